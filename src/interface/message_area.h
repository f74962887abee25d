#pragma once

#include <QLabel>
#include <QTimer>

#include <functional>

class QToolButton;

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
    // The same with an "Undo" button at its end, for a step that loses something stored: the
    // button runs undo and takes the message away. Another message replaces the offer.
    void showUndo(const QString &text, std::function<void()> undo, int milliseconds = 8000);
    QToolButton *undoButton() const { return _undo; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    void present(const QString &text, int milliseconds, bool error, std::function<void()> undo);

    QTimer _hideTimer;
    QToolButton *_undo;
    std::function<void()> _undoAction;
    bool _error = false;
};
