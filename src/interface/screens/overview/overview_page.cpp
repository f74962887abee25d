/*
 * Lays out the page that shows one unit's list and narrows that list by typed text. The
 * constructor stacks address, name, controls, filter field, notice and table, with a proxy model
 * standing between the table and the model that setModel() supplies later. Typing in the field
 * therefore hides rows without touching the source model. The first show event subscribes the page
 * to the routes and queues opened(), where a derived page can begin its work. Font sizes and
 * margins follow the window width through relayout(), which runs at construction and at each
 * resize.
 */
#include "overview_page.h"

#include "interface/partials/clear_button.h"
#include "interface/partials/app_header_bar.h"
#include "interface/theme/app_icons.h"
#include "interface/theme/app_themes.h"
#include "interface/theme/breakpoints.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include "overview_table.h"

#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

void OverviewFilterModel::setFilterText(const QString &text)
{
    // Trimming makes a field of blanks count as no filter, so every row stays. Inner spaces are
    // kept and must match.
    _text = text.trimmed();
    invalidateFilter();
}

bool OverviewFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QString &wanted = _text;
    if (wanted.isEmpty())
        return true;
    const QAbstractItemModel *model = sourceModel();
    // The index text has its own role, asked of column 0, so a row can be found by an index that
    // no column displays.
    if (model->index(sourceRow, 0, sourceParent).data(indexRole).toString().contains(wanted, Qt::CaseInsensitive))
        return true;
    // One matching column is enough: the text "12" keeps a row that displays "3120" anywhere.
    for (int column = 0; column < model->columnCount(sourceParent); ++column) {
        if (model->index(sourceRow, column, sourceParent).data().toString().contains(wanted, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The product must not be null: its identifier and name are read here, once, and the labels are
// not updated afterwards.
OverviewPage::OverviewPage(const AppContext &context, std::shared_ptr<DisplayProductInfo> product, QWidget *parent)
    : QWidget(parent)
    , _context(context)
    , _product(std::move(product))
{
    QVBoxLayout *column = AppHeaderBar::framePage(this, context);

    auto *body = _body = new QVBoxLayout;
    body->setObjectName(QStringLiteral("overviewBody"));
    body->setSpacing(8);
    _address = new QLabel(_product->identifier());
    _address->setObjectName(QStringLiteral("overviewAddress"));
    // A QLabel guesses the format by default; plain text shows an identifier that contains markup
    // characters exactly as it is.
    _address->setTextFormat(Qt::PlainText);
    body->addWidget(_address);

    auto *nameRow = new QHBoxLayout;
    _name = new QLabel(_product->name());
    _name->setObjectName(QStringLiteral("overviewName"));
    _name->setTextFormat(Qt::PlainText);
    nameRow->addWidget(_name, 1);
    _controls = new QHBoxLayout;
    _controls->setSpacing(4);
    nameRow->addLayout(_controls);
    body->addLayout(nameRow);

    _filter = new QLineEdit;
    _filter->setObjectName(QStringLiteral("overviewFilter"));
    _filter->setPlaceholderText(tr("Filter"));
    _filter->setAccessibleName(tr("Filter"));
    ClearButton::enable(_filter);
    // The magnifier only shows what the field is for; named so a screen reader does not find a
    // nameless button beside the field.
    QAction *search = _filter->addAction(
        AppIcons::icon(QStringLiteral("search"), Themes::activeIconColor()), QLineEdit::LeadingPosition);
    search->setText(tr("Filter"));
    body->addWidget(_filter);

    _notice = new QLabel;
    _notice->setObjectName(QStringLiteral("overviewNotice"));
    _notice->setTextFormat(Qt::PlainText);
    _notice->setWordWrap(true);
    _notice->setStyleSheet(QStringLiteral("color: black; font-size: 16px;"));
    _notice->hide();
    body->addWidget(_notice);

    _table = new OverviewTable;
    _table->setObjectName(QStringLiteral("overviewTable"));
    _table->verticalHeader()->hide();
    _table->setWordWrap(true);
    _table->setSelectionMode(QAbstractItemView::NoSelection);
    _table->setStyleSheet(Themes::css(QStringLiteral("QTableView { background: white; border: none; border-radius: 5px; "
                                         "gridline-color: @neutral; color: black; }"
                                         "QHeaderView::section { background: white; color: black; font-weight: bold; "
                                         "border: none; border-bottom: 1px solid @neutral; padding: 8px; }")));
    _table->horizontalHeader()->setHighlightSections(false);
    // Row heights follow the wrapped text, so a long value is shown in full instead of being cut.
    _table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    _filterModel = new OverviewFilterModel(this);
    // The table gets the proxy once, before there is a source. setModel() later changes only the
    // proxy's source, so the table's model and the filter connection stay the same.
    _table->setModel(_filterModel);
    connect(_filter, &QLineEdit::textChanged, _filterModel, &OverviewFilterModel::setFilterText);
    body->addWidget(_table, 1);
    column->addLayout(body, 1);
    relayout();
}

OverviewPage::~OverviewPage()
{
    // The pointer is null when the page was never shown or when the observer was destroyed first;
    // there is nothing to leave then.
    if (_routeObserver)
        _routeObserver->unsubscribe(this);
}

void OverviewPage::addControl(QWidget *control)
{
    _controls->addWidget(control);
}

QToolButton *OverviewPage::controlButton(const QString &icon, const QString &name, const QString &objectName)
{
    auto *button = new QToolButton;
    button->setObjectName(objectName);
    button->setIcon(AppIcons::icon(icon, Themes::activeIconColor()));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setToolTip(name);
    button->setAccessibleName(name);
    return button;
}

void OverviewPage::setNotice(const QString &text)
{
    _notice->setText(text);
    _notice->setAccessibleName(text);
    _notice->setVisible(!text.isEmpty());
}

void OverviewPage::sayWhyEmpty(VisibleCatalog::Empty why, const QString &hiddenByAccess)
{
    // There is no default: a reason without a case here would leave the previous notice standing.
    switch (why) {
    case VisibleCatalog::Empty::no:
        setNotice({});
        break;
    case VisibleCatalog::Empty::listNotInCatalog:
        setNotice(tr("This unit's list version is not in the catalog: synchronize, or the unit is newer than the "
                     "catalog."));
        break;
    case VisibleCatalog::Empty::hiddenByAccess:
        setNotice(hiddenByAccess);
        break;
    }
}

QString OverviewPage::notice() const
{
    // isHidden() tells whether the label itself was hidden, so the text is returned even while the
    // page is not on screen.
    return _notice->isHidden() ? QString() : _notice->text();
}

void OverviewPage::addAboveTable(QWidget *widget)
{
    // The table's place is looked up at each call, so widgets added one after another stand in the
    // order of the calls, the last one directly above the table.
    _body->insertWidget(_body->indexOf(_table), widget);
}

void OverviewPage::setModel(QAbstractItemModel *model)
{
    _filterModel->setSourceModel(model);
}

void OverviewPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (_routeObserver)
        return;
    _context.routes.subscribe(this, this);
    // This pointer also marks the first display as done: later show events return above and do not
    // queue opened() again.
    _routeObserver = &_context.routes;
    // Right after the first frame.
    QTimer::singleShot(0, this, [this] { opened(); });
}

void OverviewPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void OverviewPage::relayout()
{
    const bool narrow = Breakpoints::isAtMostTablet(Breakpoints::windowWidth(this));
    _address->setStyleSheet(QStringLiteral("color: black; font-weight: bold; font-size: %1px;").arg(narrow ? 24 : 32));
    _name->setStyleSheet(Themes::css(QStringLiteral("color: @secondaryText; font-size: %1px;")).arg(narrow ? 20 : 28));
    const int side = narrow ? 16 : 72;
    // The side margins take 144 pixels of the width on a wide window and 32 on a narrow one, which
    // leaves the table more room.
    _body->setContentsMargins(side, narrow ? 8 : 24, side, narrow ? 8 : 24);
}
