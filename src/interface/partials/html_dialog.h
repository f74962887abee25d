#pragma once

#include <QSize>
#include <QString>

class QWidget;

// Shows marked-up text in a dialog over the context's window, with one "Close" button; a tap
// outside closes it too. Its links go to the browser only when they are valid web addresses.
void showHtmlDialog(QWidget *context, const QString &title, const QString &html, QSize size);
