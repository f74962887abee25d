#pragma once

#include <QWidget>

class MessageBox;

// The frame of the connection and synchronization pages: the primary colour, the logo header
// and a message box in dialog style in the middle.
void buildDialogPage(QWidget *page, MessageBox *box);
