#pragma once

#include <QLabel>
#include <QTimer>

// The short message shown at the bottom of the window for a few seconds.
class MessageArea : public QLabel
{
    Q_OBJECT

public:
    explicit MessageArea(QWidget *window);

    void showMessage(const QString &text, int milliseconds = 4000);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QTimer _hideTimer;
};
