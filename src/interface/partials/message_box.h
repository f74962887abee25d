#pragma once

#include <QCoroTask>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

class QBoxLayout;
class QLabel;
class QScrollArea;
class QWidget;

// The box that serves as page body, dialog and actions panel: a title, a text, extra content
// and a row of buttons, optionally drawn as a white rounded dialog with a close control.
class QToolButton;

class MessageBox : public QFrame
{
    Q_OBJECT

public:
    static constexpr qreal unbounded = std::numeric_limits<qreal>::infinity();

    struct Options
    {
        std::optional<QString> title;
        QString text;
        QList<QWidget *> buttons;
        QList<QWidget *> content;
        bool dialogStyle = false;
        bool closeControl = false;
        // The keyboard starts at the close control, not at the first button: for a box whose
        // button does what a slip of Enter should not (signing out).
        bool focusClose = false;
        Qt::Alignment titleAlignment = Qt::AlignHCenter;
        Qt::Alignment crossAlignment = Qt::AlignHCenter;
        // Closes the actions menu this box is the panel of; the close control uses it.
        std::function<void()> closeMenu;
        qreal height = unbounded;
        qreal width = unbounded;
    };

    explicit MessageBox(Options options, QWidget *parent = nullptr);

    // The close control; none without one.
    QToolButton *closeControl() const;

    // A box 300 high with one ProgressButton (shown only when a label is given).
    static MessageBox *create(const std::optional<QString> &title, const QString &text,
                              const std::optional<QString> &buttonLabel, std::function<QCoro::Task<>()> buttonAction,
                              bool dialogStyle, QList<QWidget *> content = {}, qreal width = 450);

    // A ProgressButton with the label that closes the dialog it is shown in, `above` below the
    // content, centred.
    static QWidget *closingButton(const QString &label, int above);

    // Shows the box as a modal dialog over a dimmed window while the context is still shown;
    // completes when the dialog is closed.
    static QCoro::Task<> simpleShowDialog(QWidget *context, MessageBox *box, bool barrierDismissible = false);
    // The same, giving the dialog's result: accepted, or rejected (also when it was not shown).
    static QCoro::Task<bool> showDialog(QWidget *context, MessageBox *box, bool barrierDismissible = false);
    // A question with "Cancel" (left) and "Confirm" (right), both progress buttons; true when
    // the user confirmed. onConfirm runs while the Confirm button shows its progress, before
    // the dialog closes. Dismissing the dialog otherwise answers false.
    // confirmLabel: the right button's text when it is not "Confirm".
    static QCoro::Task<bool> confirm(QWidget *context, const QString &title, const QString &text,
                                     std::function<QCoro::Task<>()> onConfirm = {}, QString confirmLabel = {});

    const Options &options() const { return _options; }
    // As wide as its width option asks where there is room.
    QSize sizeHint() const override;
    // What its parts take at this width, at least the height option.
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    // New title and text for a box made with both, for a page whose message follows a state.
    void setMessage(const QString &title, const QString &text);
    // Closes the dialog this box is shown in (accepted); nothing when it is not in one.
    void closeDialog();
    // Whether the buttons are stacked (a window at most TABLET wide).
    bool buttonsVertical() const;

signals:
    void closeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static QCoro::Task<> confirmed(std::shared_ptr<QPointer<MessageBox>> box, std::function<QCoro::Task<>()> work);
    void layOutButtons();
    void showScrollBarOnlyWhenNeeded();

    Options _options;
    QLabel *_titleLabel = nullptr;
    QLabel *_textLabel = nullptr;
    QWidget *_middle = nullptr;
    QScrollArea *_scroll = nullptr;
    QBoxLayout *_buttonRow = nullptr;
    QWidget *_buttonHolder = nullptr;
    bool _vertical = false;
};
