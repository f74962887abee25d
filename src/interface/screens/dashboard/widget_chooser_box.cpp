/*
 * Builds a dialog in which the user picks tiles for one unit and hands their identifiers to a
 * delegate. The dialog opens first and the candidates are read once it is on screen; setFilter()
 * then narrows them from _valid to _filtered, and showList() rebuilds the lines from that.
 * _selection holds positions in _filtered, so the two must change together. Mouse and keyboard
 * both end in toggle() and choose(), and the buttons sit in the surrounding MessageBox, which
 * closes on closeRequested.
 */
#include "widget_chooser_box.h"

#include "interface/partials/clear_button.h"
#include "interface/delegates/widget_chooser_delegate.h"
#include "interface/partials/message_box.h"
#include "interface/theme/app_icons.h"
#include "interface/theme/app_themes.h"
#include "l10n/app_localizations.h"
#include "models/display_product_info.h"
#include "models/widget_identifier.h"
#include "utils/detached_task.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int lineHeight = 50;

// Text that does not parse as an identifier gets the same icon as one that is neither a single
// setting nor a single data entry.
QString iconFor(const QString &identifierText)
{
    const std::optional<WidgetIdentifier> identifier = WidgetIdentifier::fromString(identifierText);
    if (identifier && identifier->isSingleSetting())
        return QStringLiteral("settings");
    if (identifier && identifier->isSingleData())
        return QStringLiteral("eye");
    return QStringLiteral("dataset");
}

} // namespace

void WidgetChooserBox::showChooser(std::shared_ptr<DisplayProductInfo> product, Products products,
                                   WidgetChooserDelegate *delegate, QWidget *context, WidgetService &widgets)
{
    auto *chooser = new WidgetChooserBox(std::move(product), std::move(products), delegate, widgets);
    auto *close = new QPushButton(tr("Close"));
    close->setObjectName(QStringLiteral("chooserClose"));
    Themes::fillButton(close);
    // Close and Select both end in closeRequested, but choose() calls the delegate first, so this
    // way out adds nothing.
    connect(close, &QPushButton::clicked, chooser, &WidgetChooserBox::closeRequested);

    MessageBox::Options options;
    options.title = tr("Select tiles you wish to add");
    options.dialogStyle = true;
    options.width = 500;
    options.height = 500;
    options.content = {chooser};
    options.buttons = {close, chooser->selectButton()};
    auto *box = new MessageBox(std::move(options));
    connect(chooser, &WidgetChooserBox::closeRequested, box, &MessageBox::closeDialog);
    // A tap beside the dialog closes it without a result.
    runDetached(MessageBox::simpleShowDialog(context, box, true));
}

// The delegate is kept twice: as a plain pointer to call, and as a QPointer that turns null when
// the object is destroyed. A delegate that is not a QObject leaves the guard null from the start,
// and choose() then hands nothing over. The widget service is held by reference and must outlive
// the chooser.
WidgetChooserBox::WidgetChooserBox(std::shared_ptr<DisplayProductInfo> product, Products products,
                                   WidgetChooserDelegate *delegate, WidgetService &widgets, QWidget *parent)
    : QWidget(parent)
    , _product(std::move(product))
    , _products(std::move(products))
    , _delegateGuard(dynamic_cast<QObject *>(delegate))
    , _delegate(delegate)
    , _widgets(widgets)
{
    setObjectName(QStringLiteral("widgetChooser"));
    setMinimumHeight(260);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(15);

    _search = new QLineEdit;
    _search->setObjectName(QStringLiteral("chooserFilter"));
    _search->setPlaceholderText(tr("Filter"));
    _search->setAccessibleName(tr("Filter"));
    ClearButton::enable(_search);
    _search->addAction(AppIcons::icon(QStringLiteral("search"), Themes::activeIconColor()), QLineEdit::LeadingPosition);
    _search->installEventFilter(this);
    connect(_search, &QLineEdit::textChanged, this, &WidgetChooserBox::setFilter);
    column->addWidget(_search);

    _list = new QListWidget;
    _list->setObjectName(QStringLiteral("chooserList"));
    _list->setAccessibleName(tr("Tiles"));
    _list->setSelectionMode(QAbstractItemView::NoSelection);
    _list->setIconSize(QSize(24, 24));
    _list->setUniformItemSizes(true);
    _list->setStyleSheet(Themes::css(QStringLiteral("QListWidget { border: none; background: white; }"
                                        "QListWidget::item { color: black; }"
                                        "QListWidget::item:focus { border: 2px solid @tertiary; }")));
    _list->installEventFilter(this);
    connect(_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { toggle(_list->row(item)); });
    column->addWidget(_list, 1);

    // Not added to the column here: showChooser() places it in the dialog's button row. showList()
    // enables it once a line is selected.
    _select = new QPushButton(tr("Select"));
    _select->setObjectName(QStringLiteral("chooserSelect"));
    Themes::fillButton(_select);
    _select->setEnabled(false);
    connect(_select, &QPushButton::clicked, this, &WidgetChooserBox::choose);
}

void WidgetChooserBox::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget can be shown more than once, but the candidates are read the first time only.
    if (_loadStarted)
        return;
    _loadStarted = true;
    // On the next turn, so that the dialog is drawn before the catalog is read.
    QTimer::singleShot(0, this, [this] { runDetached(load()); });
    _search->setFocus();
}

QCoro::Task<> WidgetChooserBox::load()
{
    // The dialog may be closed and this widget deleted during the wait, so members are touched
    // afterwards only if self still stands.
    QPointer<WidgetChooserBox> self(this);
    QList<WidgetService::Candidate> valid = co_await _widgets.getValidTilesForDevice(
        _product->productInfo(), _products, QLocale(AppLocalizations::currentLanguage()));
    if (!self)
        co_return;
    _valid = std::move(valid);
    _loaded = true;
    // Takes up what was typed during the wait, when _valid was still empty and no line could
    // match.
    setFilter(_search->text());
}

void WidgetChooserBox::setFilter(const QString &filter)
{
    _selection.clear();
    const QString wanted = filter.toLower();
    _filtered.clear();
    for (const WidgetService::Candidate &candidate : std::as_const(_valid)) {
        // Case is ignored on both sides and the match may be anywhere in the text, so s;12 would
        // also find an identifier s;120.
        if (wanted.isEmpty() || candidate.identifier.toLower().contains(wanted)
            || candidate.label.toLower().contains(wanted))
            _filtered.append(candidate);
    }
    showList();
}

void WidgetChooserBox::showList()
{
    _list->clear();
    QFont bold = _list->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    for (qsizetype i = 0; i < _filtered.size(); ++i) {
        const bool selected = _selection.contains(int(i));
        auto *item = new QListWidgetItem(
            AppIcons::icon(iconFor(_filtered[i].identifier), selected ? QColor(Qt::white) : Themes::activeIconColor()),
            _filtered[i].label);
        item->setFont(bold);
        item->setSizeHint(QSize(0, lineHeight));
        item->setBackground(selected ? ColorConstants::primary : QColor(Qt::white));
        item->setForeground(selected ? QColor(Qt::white) : QColor(Qt::black));
        // The flags below leave out ItemIsUserCheckable, so a click does not flip this mark by
        // itself; it follows _selection at each rebuild.
        item->setCheckState(selected ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::AccessibleDescriptionRole, _filtered[i].identifier);
        // The check box tells a screen reader which lines are selected, the colour tells the eye.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        _list->addItem(item);
    }
    _select->setEnabled(!_selection.isEmpty());
}

void WidgetChooserBox::toggle(int position)
{
    // Also catches -1, which currentRow() gives when no line is current.
    if (position < 0 || position >= _filtered.size())
        return;
    // Toggling 4, 1, 4 and 4 leaves the selection as 1, 4: a line selected again goes to the end.
    if (!_selection.removeOne(position))
        _selection.append(position);
    // Clearing the list in showList() loses the current row, so it is put back for keyboard use.
    // Without one, the toggled line becomes current.
    const int current = _list->currentRow();
    showList();
    _list->setCurrentRow(current >= 0 ? current : position);
}

void WidgetChooserBox::choose()
{
    // Enter gets here even while the Select button is disabled; the dialog then stays open.
    if (_selection.isEmpty())
        return;
    QStringList identifiers;
    for (const int position : std::as_const(_selection))
        identifiers.append(_filtered[position].identifier);
    if (_delegateGuard && _delegate)
        _delegate->didChooseWidgets(identifiers, _product);
    emit closeRequested();
}

bool WidgetChooserBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        choose();
        return true;
    }
    if (watched == _search && key->key() == Qt::Key_Down && _list->count() > 0) {
        _list->setFocus();
        // Before any line was current this is -1 and the first line is taken; otherwise the
        // earlier line is kept.
        _list->setCurrentRow(std::max(0, _list->currentRow()));
        return true;
    }
    // Space is taken from the list only; in the search field it remains a character to type.
    if (watched == _list && key->key() == Qt::Key_Space) {
        toggle(_list->currentRow());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
