#pragma once

#include "window_barrier.h"

// A modal wait the user cannot dismiss (no Escape, no tap outside, no closing the window):
// a white rounded box with a LoadingIndicator over the dimmed window. It goes when the
// navigator replaces the routes or the owner calls done().
class WaitingDialog : public WindowBarrier
{
    Q_OBJECT

public:
    WaitingDialog(QWidget *window, const QString &text);

    QString text() const { return _text; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString _text;
};
