/*
 * Lets the user tick several entries of a list, within a minimum and a maximum. The dropdown shows
 * the current choice as text and opens the dialog with it; the dialog works on its own check
 * boxes, and the dropdown takes over the result only after OK. Entries are known throughout by
 * their index in the label list, so the order of the labels must stay the same.
 */
#include "multi_select_dialog.h"

#include "interface/theme/app_themes.h"
#include "interface/navigator.h"
#include "progress_button.h"
#include "utils/detached_task.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>
#include <optional>

MultiSelectDialog::MultiSelectDialog(const QString &title, const QStringList &labels, const QList<int> &selected,
                                     int minimum, int maximum, QWidget *parent)
    : QDialog(parent), _message(new QLabel(tr("Please select at least 2 items"))), _minimum(minimum), _maximum(maximum)
{
    setWindowTitle(title);
    auto *column = new QVBoxLayout(this);
    auto *heading = new QLabel(title);
    Themes::setTextStyle(heading, Themes::TextStyle::headlineMedium);
    column->addWidget(heading);

    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    for (int i = 0; i < labels.size(); ++i) {
        auto *box = new QCheckBox(labels[i]);
        box->setChecked(selected.contains(i));
        // Connected after the initial tick, so filling the list does not trigger the check while
        // rows are still missing; the constructor runs it once at the end.
        connect(box, &QCheckBox::toggled, this, &MultiSelectDialog::enforceMaximum);
        rows->addWidget(box);
        _rows.append(box);
    }
    rows->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFixedWidth(400);
    scroll->setFrameShape(QFrame::NoFrame);
    // It only holds the rows, which take the focus themselves.
    scroll->setFocusPolicy(Qt::NoFocus);
    column->addWidget(scroll);

    _message->setStyleSheet(QStringLiteral("color: red;"));
    _message->hide();
    column->addWidget(_message);

    auto *buttons = new QHBoxLayout;
    auto *cancel = new ProgressButton(tr("Cancel"), [this]() -> QCoro::Task<> {
        reject();
        co_return;
    });
    auto *ok = new ProgressButton(tr("OK"), [this]() -> QCoro::Task<> {
        confirm();
        co_return;
    });
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    column->addLayout(buttons);
    enforceMaximum();
}

// The indices come out in list order, whatever order the user ticked them in.
QList<int> MultiSelectDialog::selection() const
{
    QList<int> ticked;
    for (int i = 0; i < _rows.size(); ++i) {
        if (_rows[i]->isChecked())
            ticked.append(i);
    }
    return ticked;
}

// Asks for the label's own hidden flag, which is right even while the dialog itself is not on
// screen; isVisible() would be false then.
bool MultiSelectDialog::isMessageShown() const
{
    return !_message->isHidden();
}

// Ticked boxes stay enabled, or a full selection could never be changed. With a maximum of 3 and
// three ticked, the others are disabled; unticking one leaves 2 and enables them all again.
void MultiSelectDialog::enforceMaximum()
{
    const bool full = selection().size() >= _maximum;
    for (QCheckBox *box : _rows)
        box->setEnabled(box->isChecked() || !full);
}

// With too few ticks the dialog stays open and shows the message; otherwise it is accepted, which
// is what makes the dropdown read the selection.
void MultiSelectDialog::confirm()
{
    if (selection().size() < _minimum) {
        _message->show();
        return;
    }
    accept();
}

MultiSelectDropdown::MultiSelectDropdown(const QStringList &labels, const QString &hint, int minimum, int maximum,
                                         QWidget *parent)
    : QWidget(parent), _labels(labels), _hint(hint), _minimum(minimum), _maximum(maximum), _text(new QLabel)
{
    setObjectName(QStringLiteral("multiSelectDropdown"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(hint);
    setStyleSheet(Themes::css(QStringLiteral("QWidget#multiSelectDropdown { border: 1px solid @grey; border-radius: 5px; }")));
    setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(this);
    row->addWidget(_text, 1);
    row->addWidget(new QLabel(QStringLiteral("▾")));
    _text->setText(shownText());
}

QString MultiSelectDropdown::shownText() const
{
    if (_selection.isEmpty())
        return _hint;
    QStringList chosen;
    // An index outside the labels yields an empty string here rather than an out-of-range access.
    for (const int index : _selection)
        chosen << _labels.value(index);
    return chosen.join(QStringLiteral(", "));
}

void MultiSelectDropdown::open()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    auto *dialog = new MultiSelectDialog(_hint, _labels, _selection, _minimum, _maximum, window());
    // The choice is taken when OK closes the dialog, before the dialog goes away.
    auto picked = std::make_shared<std::optional<QList<int>>>();
    // Stays empty when the dialog is cancelled, which is how the code below tells a cancel from an
    // accepted empty selection.
    connect(dialog, &QDialog::accepted, dialog, [dialog, picked] { *picked = dialog->selection(); });
    QPointer<MultiSelectDropdown> self(this);
    // Everything is passed as a parameter, not captured: parameters are copied into the
    // coroutine's frame, while captures would die with this temporary lambda at the first
    // suspension.
    runDetached([](Navigator *nav, QPointer<MultiSelectDropdown> me, MultiSelectDialog *d,
                   std::shared_ptr<std::optional<QList<int>>> choice) -> QCoro::Task<> {
        co_await nav->showDialog(d);
        // The dropdown may have been destroyed while the dialog was open, so it is reached only
        // through the guarded pointer.
        if (!me || !*choice)
            co_return;
        me->_selection = **choice;
        me->_text->setText(me->shownText());
        emit me->selectionChanged(me->_selection);
    }(navigator, self, dialog, picked));
}

void MultiSelectDropdown::mousePressEvent(QMouseEvent *)
{
    open();
}

// Other keys go to the base class, so that they can still reach the parent widget.
void MultiSelectDropdown::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
        open();
    else
        QWidget::keyPressEvent(event);
}
