#pragma once

#include <QCoreApplication>

class QLineEdit;

// The clear button inside a text field, named for screen readers and in its tooltip: Qt's own
// has neither.
class ClearButton
{
    Q_DECLARE_TR_FUNCTIONS(ClearButton)

public:
    static void enable(QLineEdit *field);
};
