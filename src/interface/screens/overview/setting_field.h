#pragma once

#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;

// The rules of the setting editor.
namespace SettingField {
// The number in the text ("." as the decimal point, white space around it ignored), or none.
std::optional<double> parse(const QString &text);
// The message for a value that may not be saved; "" when it may.
QString validate(const QString &text, double minimum, double maximum, double step);
} // namespace SettingField

// The editor of a setting's value: the number, the message under it, save and cancel.
class SettingEditor : public QWidget
{
    Q_OBJECT

public:
    explicit SettingEditor(QWidget *parent = nullptr);

    QLineEdit *field() const { return _field; }
    QLabel *errorLabel() const { return _error; }
    QToolButton *saveButton() const { return _save; }
    QToolButton *cancelButton() const { return _cancel; }
    void setError(const QString &error);

signals:
    void saveRequested();
    void cancelRequested();

private:
    QLineEdit *_field;
    QLabel *_error;
    QToolButton *_save;
    QToolButton *_cancel;
};

// Opens a SettingEditor on the value cell of a writable, read setting, and saves through the
// given function only a value that passes the checks; a refused value keeps the editor open
// with its message, also when the focus leaves it.
class SettingFieldDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    struct Limits
    {
        double minimum = 0; // -infinity: no lower bound known
        double maximum = 100; // infinity: no upper bound known
        double step = 1;
        std::optional<double> value; // none: the unit has none ("not available")
        QString name;
    };
    // The limits of the setting of a row (none: it cannot be edited), and the save.
    using LimitsOf = std::function<std::optional<Limits>(const QModelIndex &index)>;
    using Save = std::function<void(const QModelIndex &index, double value)>;

    SettingFieldDelegate(LimitsOf limitsOf, Save save, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Validates and saves; false (and the message shown) when the value is refused.
    // Closes the editor once, whatever asks for it after.
    void close(SettingEditor *editor, QAbstractItemDelegate::EndEditHint hint);
    bool trySave(SettingEditor *editor) const;

    LimitsOf _limitsOf;
    Save _save;
};
