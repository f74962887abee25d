/*
 * Lets the user edit a setting's number in place in a table cell: the text is parsed, checked
 * against a range and a step, and handed to the save function only when it passes. The view calls
 * createEditor and then setEditorData; after that Return, the save button and a loss of focus go
 * through trySave and, if it agrees, close, while Escape and the cancel button go straight to
 * close. What belongs to one open editor (its row, its starting value, whether it is filled or
 * closing) is kept in dynamic properties on that widget, so the delegate itself holds only its two
 * functions.
 */
#include "setting_field.h"

#include "interface/theme/app_icons.h"
#include "interface/theme/app_themes.h"
#include "utils/logging.h"
#include "utils/number_text.h"
#include "utils/step_validator.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPersistentModelIndex>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace SettingField {

std::optional<double> parse(const QString &text)
{
    QLocale c = QLocale::c();
    // "12,5" is not a number here, nor "1,000".
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text.trimmed(), &ok);
    // "inf" and "nan" can convert with ok set, and a NaN would slip through both range comparisons
    // in validate, so only finite numbers are let out.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The first check that fails gives the message: number, then range, then step. With 0 to 10 in
// steps of 0.5, "abc" stops at the first, "12" at the second, and "3.2" gets as far as the step
// check.
QString validate(const QString &text, double minimum, double maximum, double step)
{
    const std::optional<double> value = parse(text);
    if (!value)
        return QCoreApplication::translate("SettingField", "Please enter a valid number");
    // A bound the unit did not give (an infinity) is none.
    if (*value < minimum || *value > maximum) {
        // A finite value cannot exceed an infinite maximum, so here it must have been the minimum
        // that was broken, and the message names that bound alone. The next check is the mirror
        // image.
        if (!std::isfinite(maximum))
            return QCoreApplication::translate("SettingField", "Please enter a number of at least %1")
                .arg(NumberText::shortestWithPoint(minimum));
        if (!std::isfinite(minimum))
            return QCoreApplication::translate("SettingField", "Please enter a number of at most %1")
                .arg(NumberText::shortestWithPoint(maximum));
        return QCoreApplication::translate("SettingField", "Please enter a number between %1 and %2")
            .arg(NumberText::shortestWithPoint(minimum), NumberText::shortestWithPoint(maximum));
    }
    if (!StepValidator::hasValidStep(*value, step))
        return QCoreApplication::translate("SettingField", "Please enter a number that is a multiple of %1")
            .arg(NumberText::shortestWithPoint(step));
    return QString();
}

} // namespace SettingField

SettingEditor::SettingEditor(QWidget *parent) : QWidget(parent)
{
    // The editor lies over the painted cell, whose text would show through without a background of
    // its own.
    setAutoFillBackground(true);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    // Made without a parent: the layouts give it this widget as parent, also through the nested
    // column. eventFilter finds the editor through the field's parentWidget, so a container put
    // between the two would break it.
    _field = new QLineEdit;
    _field->setObjectName(QStringLiteral("settingEditorField"));
    _field->setFrame(false);
    _field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(_field);
    _error = new QLabel;
    _error->setObjectName(QStringLiteral("settingEditorError"));
    _error->setWordWrap(true);
    _error->setStyleSheet(Themes::css(QStringLiteral("color: @error; font-size: 12px;")));
    _error->hide();
    column->addWidget(_error);
    row->addLayout(column, 1);
    const QColor iconColor = Themes::activeIconColor();
    _save = new QToolButton;
    _save->setObjectName(QStringLiteral("settingSave"));
    _save->setIcon(AppIcons::icon(QStringLiteral("save"), iconColor));
    _save->setToolTip(tr("Save"));
    _save->setAccessibleName(tr("Save"));
    _save->setAutoRaise(true);
    _cancel = new QToolButton;
    _cancel->setObjectName(QStringLiteral("settingCancel"));
    _cancel->setIcon(AppIcons::icon(QStringLiteral("cancel"), iconColor));
    _cancel->setToolTip(tr("Cancel"));
    _cancel->setAccessibleName(tr("Cancel"));
    _cancel->setAutoRaise(true);
    row->addWidget(_save);
    row->addWidget(_cancel);
    connect(_save, &QToolButton::clicked, this, &SettingEditor::saveRequested);
    connect(_cancel, &QToolButton::clicked, this, &SettingEditor::cancelRequested);
    // The view gives the focus to the editor widget; the proxy passes it on to the field, so
    // typing can start at once.
    setFocusProxy(_field);
}

// An empty text clears the message and hides the label. The description on the field lets a screen
// reader tell the reason while the focus stays there.
void SettingEditor::setError(const QString &error)
{
    _error->setText(error);
    _error->setVisible(!error.isEmpty());
    _field->setAccessibleDescription(error);
}

SettingFieldDelegate::SettingFieldDelegate(LimitsOf limitsOf, Save save, QObject *parent)
    : QStyledItemDelegate(parent), _limitsOf(std::move(limitsOf)), _save(std::move(save))
{
}

QWidget *SettingFieldDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                            const QModelIndex &index) const
{
    // Without limits the setting cannot be edited, and a null editor tells the view to open none.
    const std::optional<Limits> limits = _limitsOf(index);
    if (!limits)
        return nullptr;
    auto *editor = new SettingEditor(parent);
    // A persistent index follows its row when rows are inserted or moved while the editor is open,
    // and turns invalid when the row goes away.
    editor->setProperty("row", QVariant::fromValue(QPersistentModelIndex(index)));
    const bool bounded = std::isfinite(limits->minimum) && std::isfinite(limits->maximum);
    editor->field()->setAccessibleName(
        bounded ? tr("%1, from %2 to %3").arg(limits->name, NumberText::shortestWithPoint(limits->minimum),
                                              NumberText::shortestWithPoint(limits->maximum))
                : limits->name);
    // Keys and focus changes arrive at the line edit, not at the widget around it, so the filter
    // has to sit there. The cast is needed because createEditor is const.
    editor->field()->installEventFilter(const_cast<SettingFieldDelegate *>(this));
    connect(editor, &SettingEditor::saveRequested, this, [this, editor] {
        if (trySave(editor))
            const_cast<SettingFieldDelegate *>(this)->close(editor, QAbstractItemDelegate::NoHint);
    });
    connect(editor, &SettingEditor::cancelRequested, this, [this, editor] {
        const_cast<SettingFieldDelegate *>(this)->close(editor, QAbstractItemDelegate::RevertModelCache);
    });
    return editor;
}

void SettingFieldDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *settingEditor = static_cast<SettingEditor *>(editor);
    // A rebuild while editing keeps what the user typed.
    if (settingEditor->property("started").toBool())
        return;
    // The view calls this again when the cell's data changes; the mark makes the first call the
    // only one that fills the field.
    settingEditor->setProperty("started", true);
    const std::optional<Limits> limits = _limitsOf(index);
    // Nothing to start from where the unit has no value: the field waits for one.
    const std::optional<double> value = limits ? limits->value : std::optional<double>(0.0);
    settingEditor->field()->setText(value ? NumberText::shortestWithPoint(*value) : QString());
    settingEditor->field()->selectAll();
    // An invalid variant stands for "no value at the start"; trySave reads it for the log line
    // only.
    settingEditor->setProperty("startingValue", value ? QVariant(*value) : QVariant());
}

void SettingFieldDelegate::setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const
{
    // Saved by trySave, which checks the value first; Qt's own commit has nothing to add.
}

void SettingFieldDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

void SettingFieldDelegate::close(SettingEditor *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Once: the view lets go of the editor at the first close, and the focus leaving it as it
    // goes would close it a second time.
    if (editor->property("closing").toBool())
        return;
    // Set before the signal: the view reacts to closeEditor at once, and the focus event this
    // causes comes back into eventFilter while the emit is still running.
    editor->setProperty("closing", true);
    emit closeEditor(editor, hint);
}

// True means that the editor may close, not that something was written: it is also the answer when
// the row has no limits any more or an empty field was left empty.
bool SettingFieldDelegate::trySave(SettingEditor *editor) const
{
    const QModelIndex index = editor->property("row").value<QPersistentModelIndex>();
    // Asked again instead of kept from createEditor, because the row, its limits or its value may
    // have changed while the user typed.
    const std::optional<Limits> limits = _limitsOf(index);
    if (!limits)
        return true;
    const QString text = editor->field()->text();
    // Left empty on a setting the unit has no value for: nothing to write.
    if (!limits->value && text.trimmed().isEmpty())
        return true;
    const QString error = SettingField::validate(text, limits->minimum, limits->maximum, limits->step);
    // Also called with an empty text, which takes away the message of an earlier refused try.
    editor->setError(error);
    if (!error.isEmpty())
        return false;
    // validate has parsed this same text, so the optional holds a number here.
    const double value = *SettingField::parse(text);
    Logger(QStringLiteral("SettingField"))
        .fine(QStringLiteral("Value changed from %1 to %2")
                  .arg(editor->property("startingValue").isValid()
                           ? NumberText::shortestWithPoint(editor->property("startingValue").toDouble())
                           : NumberText::notAvailable(),
                       NumberText::shortestWithPoint(value)));
    _save(index, value);
    return true;
}

bool SettingFieldDelegate::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    auto *editor = field ? qobject_cast<SettingEditor *>(field->parentWidget()) : nullptr;
    if (!editor)
        return QStyledItemDelegate::eventFilter(watched, event);
    // While the editor is closing its events pass untouched, so the focus leaving it cannot save a
    // second time or write a value the user has just cancelled.
    if (editor->property("closing").toBool())
        return false;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (trySave(editor))
                close(editor, QAbstractItemDelegate::NoHint);
            // The key is consumed even when the value was refused; the editor then stays open with
            // the message.
            return true;
        }
        if (key == Qt::Key_Escape) {
            close(editor, QAbstractItemDelegate::RevertModelCache);
            return true;
        }
        // Other keys go on to the field. The base filter is not asked, as it would take Tab as
        // "commit and edit the next cell", while here Tab can move on to the buttons.
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        // Focus moving to the editor's own buttons is not leaving it.
        if (editor->isAncestorOf(QApplication::focusWidget()))
            return false;
        if (trySave(editor))
            close(editor, QAbstractItemDelegate::NoHint);
        // False in both cases, since the line edit must still handle its own loss of focus.
        return false;
    }
    return false;
}
