#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

// The modal layer of a dialog: a dialog that is a child of the window and covers it, dimmed.
// Drawn inside the window rather than as a translucent window of its own, which without a
// compositor turns the whole screen black. Covering the window it takes every click; Tab and
// Shift+Tab go round its own controls only, and the keyboard starts at the first of them (or
// at the layer itself when it has none, so nothing beneath hears the keys). While it is shown,
// what lies beneath is disabled as well: a screen reader's press reaches no control behind it.
class WindowBarrier : public QDialog
{
    Q_OBJECT

public:
    explicit WindowBarrier(QWidget *window);
    ~WindowBarrier() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The controls Tab reaches, in focus chain order.
    QList<QWidget *> focusableControls() const;

private:
    void releaseBeneath();

    QWidget *_window;
    // What this barrier disabled, to be enabled again when it goes.
    QList<QPointer<QWidget>> _disabled;
};

// The dialog the widget is shown in, if any. Barriers are children of the window, so
// QWidget::window() does not find them.
QDialog *enclosingDialog(QWidget *widget);
