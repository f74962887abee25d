#include "message_box.h"

#include "interface/theme/app_themes.h"
#include "interface/navigator.h"
#include "interface/theme/breakpoints.h"
#include "progress_button.h"
#include "window_barrier.h"

#include <QBoxLayout>
#include <QResizeEvent>
#include <cmath>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The modal layer under a dialog box: dims the window and centres the box.
class BarrierDialog : public WindowBarrier
{
public:
    BarrierDialog(QWidget *window, MessageBox *box, bool dismissible)
        : WindowBarrier(window), _box(box), _dismissible(dismissible)
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(box, 0, Qt::AlignCenter);
        // Screen readers announce the dialog by the title of its box.
        if (const std::optional<QString> &title = box->options().title) {
            setWindowTitle(*title);
            setAccessibleName(*title);
        }
        connect(box, &MessageBox::closeRequested, this, &QDialog::reject);
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        WindowBarrier::showEvent(event);
        if (QToolButton *close = _box->closeControl(); close && _box->options().focusClose)
            close->setFocus(Qt::TabFocusReason);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (_dismissible && !_box->geometry().contains(event->position().toPoint()))
            reject();
    }

private:
    MessageBox *_box;
    bool _dismissible;
};

// The box's column. A layout placing the box asks the box's layout, not the box, how tall it
// must be for a width: this one answers with the box's own height for it, so that a short
// question gets a short box.
class BoxColumn : public QVBoxLayout
{
public:
    explicit BoxColumn(MessageBox *box) : QVBoxLayout(box), _box(box) {}

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // The box layout keeps what it works out here (its minimum, the parts' heights) for
        // its own use when asked for its minimum and when it places the parts.
        QVBoxLayout::heightForWidth(width);
        return _box->heightForWidth(width);
    }

private:
    MessageBox *_box;
};

} // namespace

MessageBox::MessageBox(Options options, QWidget *parent) : QFrame(parent), _options(std::move(options))
{
    setObjectName(QStringLiteral("messageBox"));
    // The width is an upper bound: a window narrower than the box gets a narrower box, with its
    // text wrapped anew, rather than a box cut off at the window's edge.
    if (std::isfinite(_options.width))
        setMaximumWidth(qRound(_options.width));
    // The height is a least one: a longer text makes the box taller, up to what the window
    // gives it, rather than hiding its end behind a scroll bar.
    if (std::isfinite(_options.height))
        setMinimumHeight(qRound(_options.height));

    auto *column = new BoxColumn(this);
    column->setContentsMargins(25, 40, 25, 25);
    column->setSpacing(0);

    if (_options.title) {
        auto *title = _titleLabel = new QLabel(*_options.title, this);
        Themes::setTextStyle(title, Themes::TextStyle::headlineMedium);
        title->setAlignment(_options.titleAlignment | Qt::AlignVCenter);
        title->setTextFormat(Qt::PlainText);
        // A long title wraps on a narrow window instead of holding the box wider than it.
        title->setWordWrap(true);
        column->addWidget(title);
    }

    auto *middle = _middle = new QWidget(this);
    auto *middleColumn = new QVBoxLayout(middle);
    middleColumn->setContentsMargins(0, 0, 0, 0);
    if (!_options.text.isEmpty()) {
        auto *text = _textLabel = new QLabel(_options.text, middle);
        Themes::setTextStyle(text, Themes::TextStyle::bodyMedium);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        text->setTextFormat(Qt::PlainText);
        // A wrapped label guesses its minimum height for a narrow width; that guess would
        // bring up the scroll bar and cut the lines short. Its height follows its width.
        text->setMinimumSize(1, 1);
        if (_options.title)
            middleColumn->addSpacing(15);
        middleColumn->addWidget(text);
    }
    middleColumn->addStretch(1);
    for (QWidget *content : _options.content)
        middleColumn->addWidget(content, 0, _options.crossAlignment);
    middleColumn->addStretch(1);
    auto *scroll = _scroll = new QScrollArea(this);
    scroll->setWidget(middle);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The middle part scrolls down only; its text wraps to the box's width.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // It only holds content: the keyboard goes to the box's controls.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    column->addWidget(scroll, 1);

    _buttonHolder = new QWidget(this);
    column->addWidget(_buttonHolder);
    _buttonRow = new QBoxLayout(QBoxLayout::LeftToRight, _buttonHolder);
    _buttonRow->setContentsMargins(0, 0, 0, 0);
    layOutButtons();

    if (_options.closeControl) {
        auto *close = new QToolButton(this);
        close->setText(QStringLiteral("✕"));
        close->setAccessibleName(tr("Close"));
        close->setToolTip(tr("Close"));
        close->setAutoRaise(true);
        close->setStyleSheet(Themes::css(QStringLiteral("QToolButton { color: @secondaryText; font-size: 18px; border: none; }")));
        close->adjustSize();
        connect(close, &QToolButton::clicked, this, [this] {
            if (_options.closeMenu) {
                _options.closeMenu();
                return;
            }
            emit closeRequested();
            if (Navigator *navigator = Navigator::of(this); navigator && !enclosingDialog(this))
                navigator->pop();
        });
        close->setObjectName(QStringLiteral("closeControl"));
    }
}

QSize MessageBox::sizeHint() const
{
    QSize hint = QFrame::sizeHint();
    if (std::isfinite(_options.width))
        hint.setWidth(qRound(_options.width));
    hint.setHeight(heightForWidth(hint.width()));
    return hint;
}

bool MessageBox::hasHeightForWidth() const
{
    return true;
}

int MessageBox::heightForWidth(int width) const
{
    // What title, text, content and buttons take at this width (the scroll area's own guess
    // would leave a short text in a tall box), at least the height the options ask.
    const QMargins margins = layout()->contentsMargins();
    const int inner = std::max(1, width - margins.left() - margins.right());
    int needed = margins.top() + margins.bottom() + _buttonHolder->sizeHint().height();
    if (_titleLabel)
        needed += _titleLabel->heightForWidth(inner);
    needed += _middle->hasHeightForWidth() ? _middle->heightForWidth(inner) : _middle->sizeHint().height();
    return std::isfinite(_options.height) ? std::max(qRound(_options.height), needed) : needed;
}

MessageBox *MessageBox::create(const std::optional<QString> &title, const QString &text,
                               const std::optional<QString> &buttonLabel, std::function<QCoro::Task<>()> buttonAction,
                               bool dialogStyle, QList<QWidget *> content, qreal width)
{
    Options options;
    options.title = title;
    options.text = text;
    options.dialogStyle = dialogStyle;
    options.width = width;
    options.height = 300;
    if (buttonLabel) {
        if (!buttonAction)
            buttonAction = []() -> QCoro::Task<> { co_return; };
        auto *spaced = new QWidget;
        auto *layout = new QVBoxLayout(spaced);
        layout->setContentsMargins(0, 25, 0, 0);
        layout->addWidget(new ProgressButton(*buttonLabel, std::move(buttonAction)));
        options.buttons = {spaced};
    }
    options.content = std::move(content);
    return new MessageBox(std::move(options));
}

QWidget *MessageBox::closingButton(const QString &label, int above)
{
    auto *spaced = new QWidget;
    auto *layout = new QVBoxLayout(spaced);
    layout->setContentsMargins(0, above, 0, 0);
    QPointer<QWidget> holder(spaced);
    layout->addWidget(new ProgressButton(label, [holder]() -> QCoro::Task<> {
        if (holder) {
            if (QDialog *dialog = enclosingDialog(holder))
                dialog->accept();
        }
        co_return;
    }), 0, Qt::AlignHCenter);
    return spaced;
}

QCoro::Task<> MessageBox::simpleShowDialog(QWidget *context, MessageBox *box, bool barrierDismissible)
{
    co_await showDialog(context, box, barrierDismissible);
}

QCoro::Task<bool> MessageBox::showDialog(QWidget *context, MessageBox *box, bool barrierDismissible)
{
    Navigator *navigator = Navigator::of(context);
    if (!context || !context->isVisible() || !navigator) {
        delete box;
        co_return false;
    }
    auto *dialog = new BarrierDialog(context->window(), box, barrierDismissible);
    const int result = co_await navigator->showDialog(dialog);
    co_return result == QDialog::Accepted;
}

QCoro::Task<bool> MessageBox::confirm(QWidget *context, const QString &title, const QString &text,
                                      std::function<QCoro::Task<>()> onConfirm, QString confirmLabel)
{
    if (confirmLabel.isEmpty())
        confirmLabel = tr("Confirm");
    // The buttons are made before their box; they reach it through this shared reference.
    auto box = std::make_shared<QPointer<MessageBox>>();
    auto *cancel = new ProgressButton(tr("Cancel"), [box]() -> QCoro::Task<> {
        if (*box)
            emit (*box)->closeRequested();
        co_return;
    });
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // A plain lambda handing copies to the coroutine: the button (and this lambda with it) may
    // be gone when the confirmed work ends.
    auto *confirmButton = new ProgressButton(confirmLabel, [box, onConfirm] { return confirmed(box, onConfirm); });
    confirmButton->setObjectName(QStringLiteral("confirmButton"));

    Options options;
    options.title = title;
    options.text = text;
    options.dialogStyle = true;
    options.width = 450;
    options.height = 300;
    options.buttons = {cancel, confirmButton};
    *box = new MessageBox(std::move(options));
    co_return co_await showDialog(context, *box, true);
}

QCoro::Task<> MessageBox::confirmed(std::shared_ptr<QPointer<MessageBox>> box, std::function<QCoro::Task<>()> work)
{
    if (work) {
        QCoro::Task<> running = work();
        co_await std::move(running);
    }
    if (*box)
        (*box)->closeDialog();
}

void MessageBox::setMessage(const QString &title, const QString &text)
{
    Q_ASSERT(_titleLabel && _textLabel);
    _options.title = title;
    _options.text = text;
    if (_titleLabel)
        _titleLabel->setText(title);
    if (_textLabel)
        _textLabel->setText(text);
    updateGeometry();
}

void MessageBox::closeDialog()
{
    if (QDialog *dialog = enclosingDialog(this))
        dialog->accept();
}

bool MessageBox::buttonsVertical() const
{
    return _vertical;
}

void MessageBox::layOutButtons()
{
    const bool vertical = Breakpoints::isAtMostTablet(Breakpoints::windowWidth(this));
    if (vertical == _vertical && _buttonRow->count() > 0)
        return;
    _vertical = vertical;
    while (_buttonRow->count() > 0)
        delete _buttonRow->takeAt(0);
    _buttonRow->setDirection(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    const auto &buttons = _options.buttons;
    if (buttons.size() == 1) {
        _buttonRow->addWidget(buttons.first(), 0, Qt::AlignCenter);
        return;
    }
    for (int i = 0; i < buttons.size(); ++i) {
        if (i > 0)
            _buttonRow->addStretch(1);
        _buttonRow->addWidget(buttons[i], 0, vertical ? Qt::AlignHCenter : Qt::Alignment());
    }
}

void MessageBox::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    window()->installEventFilter(this);
    layOutButtons();
    showScrollBarOnlyWhenNeeded();
}

void MessageBox::showScrollBarOnlyWhenNeeded()
{
    // A scroll bar that the text does not need narrows the lines and covers their ends: the
    // area decides for its full width whether its content fits.
    const int width = _scroll->width();
    const int needed = _middle->hasHeightForWidth() ? _middle->heightForWidth(width) : _middle->sizeHint().height();
    _scroll->setVerticalScrollBarPolicy(needed <= _scroll->height() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

bool MessageBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window() && event->type() == QEvent::Resize)
        layOutButtons();
    return QFrame::eventFilter(watched, event);
}

QToolButton *MessageBox::closeControl() const
{
    return findChild<QToolButton *>(QStringLiteral("closeControl"), Qt::FindDirectChildrenOnly);
}

void MessageBox::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    showScrollBarOnlyWhenNeeded();
    // The close control keeps 25 from the top and the right edge.
    if (QToolButton *close = closeControl())
        close->move(width() - 25 - close->width(), 25 - close->height() / 2);
}

void MessageBox::paintEvent(QPaintEvent *event)
{
    if (_options.dialogStyle) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 15, 15);
        painter.fillPath(shape, Qt::white);
    }
    QFrame::paintEvent(event);
}
