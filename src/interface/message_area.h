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
    // The same on red: something the user asked for cannot be done as asked.
    void showError(const QString &text, int milliseconds = 4000);
    bool isError() const { return _error; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    void present(const QString &text, int milliseconds, bool error);

    QTimer _hideTimer;
    bool _error = false;
};
