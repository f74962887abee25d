/*
 * Shows the live values of one unit in a table and passes the same values on to a chart and a CSV
 * recorder. Opening the page runs load(), which fills the model from the session and then
 * subscribes to the polling; after that a change of the data log refreshes the value column and,
 * while the chart is visible, adds a sample to it. Ticks are kept in the model by item index, and
 * tickedChanged carries them to the chart's lines. The refresh interval is set on the RF service's
 * polling rather than on the page, so close() puts a fixed one back and subscribe() applies the
 * page's own.
 */
#include "device_actual_data_overview.h"

#include "communication/rf_service.h"
#include "interface/message_area.h"
#include "interface/partials/file_picker.h"
#include "interface/theme/app_icons.h"
#include "interface/theme/app_themes.h"
#include "interface/widgets/trend_view.h"
#include "service/app_services.h"
#include "service/trends/actual_data_recorder.h"
#include "service/unit_session.h"
#include "utils/detached_task.h"

#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

// The model stores no values: data() looks them up in the product's log when asked, so a change of
// the log only needs the value column announced. An empty list is skipped because its last row
// would be -1, which gives no valid index.
ActualDataTableModel::ActualDataTableModel(std::shared_ptr<ProductInfo> product, QObject *parent)
    : QAbstractTableModel(parent)
    , _product(std::move(product))
{
    connect(&_product->dataLog(), &DataLog::changed, this, [this] {
        if (!_items.isEmpty())
            emit dataChanged(index(0, valueColumn), index(int(_items.size()) - 1, valueColumn), {Qt::DisplayRole});
    });
}

// Replaces the whole list, hence a reset instead of row signals. The ticks go too, as they belong
// to items of the old list. tickedChanged comes after endResetModel(), so a listener that reads
// the model back finds the new list, and an existing chart is hidden for want of lines.
void ActualDataTableModel::setItems(QList<ActualData> items)
{
    beginResetModel();
    _items = std::move(items);
    _ticked.clear();
    endResetModel();
    emit tickedChanged();
}

// Walks the list and not the set, because a QSet has no order of its own.
QList<ActualData> ActualDataTableModel::tickedItems() const
{
    QList<ActualData> ticked;
    for (const ActualData &item : _items) {
        if (item.index && _ticked.contains(*item.index))
            ticked.append(item);
    }
    return ticked;
}

QString ActualDataTableModel::titleOf(const ActualData &item)
{
    // A suffix that is present but empty counts as none, which avoids a title such as "Speed ()".
    // The arg() with two values fills both places in one pass, so a "%2" inside the name is not
    // taken for a place to fill.
    return item.suffix && !item.suffix->isEmpty() ? QStringLiteral("%1 (%2)").arg(item.name, *item.suffix) : item.name;
}

bool ActualDataTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The check state of the tick column is the one thing a view can change here; false tells it
    // that nothing was stored.
    if (!index.isValid() || index.column() != tickColumn || role != Qt::CheckStateRole)
        return false;
    // value() gives a default item for a row past the end instead of asserting. An item without an
    // index is refused, since the tick would have no key to be kept under.
    const std::optional<qint64> item = _items.value(index.row()).index;
    if (!item)
        return false;
    if (value.toInt() == Qt::Checked)
        _ticked.insert(*item);
    else
        _ticked.remove(*item);
    // The set is already changed here, so both the repaint of the box and the chart update that
    // follows see the new state.
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit tickedChanged();
    return true;
}

Qt::ItemFlags ActualDataTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Neither case includes ItemIsSelectable or ItemIsEditable: rows cannot be selected, and the
    // box is the one part that reacts to the user.
    if (index.column() == tickColumn)
        return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
    return Qt::ItemIsEnabled;
}

int ActualDataTableModel::rowCount(const QModelIndex &parent) const
{
    // A table is flat, so a valid parent, which is a cell, has no rows below it. columnCount()
    // keeps the same rule.
    return parent.isValid() ? 0 : int(_items.size());
}

int ActualDataTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant ActualDataTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= _items.size())
        return {};
    const ActualData &item = _items[index.row()];
    // Answered before the columns are told apart, so the item index can be read from a cell of any
    // column. It is text, with "-1" for an item that has no index.
    if (role == OverviewFilterModel::indexRole)
        return QString::number(item.index.value_or(-1));
    if (index.column() == tickColumn) {
        // This column leaves the method before the display role is handled, so no text is drawn
        // beside the box.
        if (role == Qt::CheckStateRole)
            return item.index && _ticked.contains(*item.index) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::AccessibleTextRole)
            return DeviceActualDataOverview::tr("Show %1 in the chart").arg(item.name);
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    if (index.column() == nameColumn)
        return item.name;
    const QHash<int, QString> &values = _product->dataLog().formattedValues();
    // The formatted values are keyed by item index. An item the log holds no value for shows "-".
    return values.value(int(item.index.value_or(-1)), QStringLiteral("-"));
}

QVariant ActualDataTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == tickColumn)
        return QString();
    return section == nameColumn ? DeviceActualDataOverview::tr("Measurement") : DeviceActualDataOverview::tr("Value");
}

namespace {

// How far back the chart looks.
constexpr std::chrono::seconds chartSpan {300};

} // namespace

// The list is built once, at the first call. Its order is the order of the menu, with dontRefresh
// (-1) as the first entry.
const QList<int> &DeviceActualDataOverview::refreshChoices()
{
    static const QList<int> choices {dontRefresh, 500, 1000, 2000, 3000};
    return choices;
}

QString DeviceActualDataOverview::choiceLabel(int milliseconds)
{
    if (milliseconds == dontRefresh)
        return tr("Don't refresh");
    // The 'g' format drops trailing zeros: 500 becomes "0.5" and stays so, while 2000 becomes "2"
    // and needs the ".0" added. QString::number() ignores the locale, so the test for a point
    // holds in every language.
    QString seconds = QString::number(milliseconds / 1000.0, 'g', 10);
    if (!seconds.contains(QLatin1Char('.')))
        seconds += QStringLiteral(".0");
    return seconds + QLatin1Char(' ') + tr("sec");
}

// The shown product has been moved into the base class, so everything after that reads it through
// product(). The interval starts as the one the polling uses now, so opening the page does not
// change it.
DeviceActualDataOverview::DeviceActualDataOverview(
    const AppContext &context, std::shared_ptr<DisplayProductInfo> shown, QWidget *parent)
    : OverviewPage(context, std::move(shown), parent)
    , _session(new UnitSession(product()->productInfo(), context.services.visibleCatalog(),
                               context.services.settingWrites(), context.services.products(),
                               PollingSubscription::Purpose::overview, PollingSubscription::State::live, this))
    , _interval(context.services.rf().polling().actualDataIntervalMs())
    , _model(new ActualDataTableModel(this->product()->productInfo(), this))
{
    setObjectName(QStringLiteral("actualDataOverview"));
    _intervalButton
        = controlButton(QStringLiteral("refresh"), tr("Refresh interval"), QStringLiteral("intervalButton"));
    _menu = new QMenu(this);
    Themes::styleMenu(_menu, 40);
    _menu->setObjectName(QStringLiteral("intervalMenu"));
    _menu->setAccessibleName(tr("Refresh interval"));
    // popup(), not exec(): no event loop of the menu's own.
    connect(_intervalButton, &QToolButton::clicked, this, [this] {
        rebuildMenu();
        _menu->popup(_intervalButton->mapToGlobal(QPoint(0, _intervalButton->height())));
    });
    // Named and labelled by showRecording, as it starts and stops.
    _record = controlButton(QStringLiteral("circle"), QString(), QStringLiteral("recordButton"));
    _record->setIconSize(QSize(20, 20));
    _record->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Its text sits on the page, not on a filled button: dark like the page's other texts.
    QPalette text = _record->palette();
    text.setColor(QPalette::ButtonText, Qt::black);
    _record->setPalette(text);
    // Whether a click starts or stops is asked of the recorder itself, so a recording that ended
    // on its own needs no flag corrected here.
    connect(_record, &QToolButton::clicked, this, [this] {
        if (_recorder && _recorder->isRecording())
            stopRecording();
        else
            askWhereToRecord();
    });
    addControl(_record);
    addControl(_intervalButton);

    connect(_model, &ActualDataTableModel::tickedChanged, this, &DeviceActualDataOverview::showTicked);
    const std::shared_ptr<ProductInfo> info = this->product()->productInfo();
    // Samples are taken only while the chart is on screen, so a time in which it was hidden gets
    // none. The captured pointer keeps the product, and with it the log, alive as long as this
    // connection lasts.
    connect(&info->dataLog(), &DataLog::changed, this, [this, info] {
        if (_chart && _chart->widget()->isVisible())
            _chart->addSample(QDateTime::currentDateTime(), info->dataLog().values());
    });

    // The header has sections to set up only once the view has a model, so this comes before the
    // resize modes below.
    setModel(_model);
    table()->setAccessibleName(tr("Actual data"));
    QHeaderView *header = table()->horizontalHeader();
    header->setMinimumSectionSize(36);
    header->setSectionResizeMode(ActualDataTableModel::tickColumn, QHeaderView::Fixed);
    header->resizeSection(ActualDataTableModel::tickColumn, 44);
    header->setSectionResizeMode(ActualDataTableModel::nameColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(ActualDataTableModel::valueColumn, QHeaderView::ResizeToContents);
    showRecording();
}

// Builds the full set of lines anew from the ticks at every change, so there is no adding or
// removing of single lines to keep in step.
void DeviceActualDataOverview::showTicked()
{
    QList<TrendLine> lines;
    // The index can be read without a test, as tickedItems() leaves out items that have none.
    for (const ActualData &item : _model->tickedItems())
        lines.append({int(*item.index), ActualDataTableModel::titleOf(item)});
    if (!_chart && !lines.isEmpty()) {
        // Made at the first tick: most visits to the list never load the chart's libraries.
        QString error;
        _chart = TrendView::create(chartSpan, this, &error);
        // _chart stays null after a failure, so the next change of the ticks tries again.
        if (!_chart) {
            context().messages.showError(tr("The chart cannot be shown: %1").arg(error));
            return;
        }
        QWidget *view = _chart->widget();
        view->setObjectName(QStringLiteral("trendChart"));
        view->setAccessibleName(tr("Chart of the ticked values"));
        view->setMinimumHeight(220);
        view->setMaximumHeight(280); // the list below keeps most of the page
        addAboveTable(view);
    }
    // The usual case while nothing has been ticked yet, such as the tickedChanged that setItems()
    // sends at loading.
    if (!_chart)
        return;
    // With the last tick gone the chart is emptied and hidden but kept. Being hidden also stops
    // its samples.
    _chart->setLines(lines);
    _chart->widget()->setVisible(!lines.isEmpty());
}

void DeviceActualDataOverview::showRecording()
{
    const bool recording = _recorder && _recorder->isRecording();
    _record->setText(recording ? tr("Stop recording") : tr("Record"));
    _record->setAccessibleName(recording ? tr("Stop recording") : tr("Record the values to a file"));
    _record->setToolTip(_record->accessibleName());
}

void DeviceActualDataOverview::askWhereToRecord()
{
    FilePicker::ask(this, FilePicker::Purpose::save, tr("Record values"), tr("CSV files (*.csv);;All files (*)"),
        QStringLiteral("csv"), [this](const QString &path) {
            QString error;
            if (!startRecording(path, &error))
                context().messages.showError(tr("The recording could not be started: %1").arg(error));
        });
}

bool DeviceActualDataOverview::startRecording(const QString &path, QString *error)
{
    // Every item of the list, ticked or not: a recording is read later, in a spreadsheet.
    QList<ActualDataRecorder::Column> columns;
    // The columns are settled at the start of a recording. An item without an index is left out,
    // because the recorder finds its values by that number.
    for (const ActualData &item : _model->items()) {
        if (item.index)
            columns.append({int(*item.index), ActualDataTableModel::titleOf(item)});
    }
    // At most one recorder exists. A stopped one is kept until this point, so its path and row
    // count can still be read.
    delete _recorder;
    _recorder = new ActualDataRecorder(product()->productInfo(), std::move(columns), this);
    connect(_recorder, &ActualDataRecorder::failed, this, [this](const QString &why) {
        showRecording();
        context().messages.showError(tr("The recording stopped: %1").arg(why));
    });
    const bool started = _recorder->start(path, error);
    // Called after a failed start as well, since the button takes its text from the recorder's
    // state and not from this result.
    showRecording();
    if (started)
        context().messages.showMessage(tr("Recording to %1").arg(QDir::toNativeSeparators(path)));
    return started;
}

void DeviceActualDataOverview::stopRecording()
{
    // A call with no recording running does nothing, so no message about an empty recording
    // appears.
    if (!_recorder || !_recorder->isRecording())
        return;
    _recorder->stop();
    showRecording();
    context().messages.showMessage(
        tr("Recorded %1 refreshes to %2").arg(_recorder->rowCount()).arg(QDir::toNativeSeparators(_recorder->path())));
}

// Covers a page that is destroyed without having been popped. The session is a child object and
// still exists here; after didPop() the call finds the polling ended and returns.
DeviceActualDataOverview::~DeviceActualDataOverview()
{
    close();
}

// Made anew each time the menu opens, so the check mark follows _interval. An interval that is not
// among the choices leaves every entry unchecked.
void DeviceActualDataOverview::rebuildMenu()
{
    _menu->clear();
    for (const int choice : refreshChoices()) {
        QAction *item = _menu->addAction(choiceLabel(choice));
        item->setCheckable(true);
        item->setChecked(choice == _interval);
        connect(item, &QAction::triggered, this, [this, choice] { chooseInterval(choice); });
    }
}

void DeviceActualDataOverview::opened()
{
    runDetached(load());
}

QCoro::Task<> DeviceActualDataOverview::load()
{
    // The page may be destroyed while the session opens; the guarded pointer turns null then, and
    // no member may be touched after the wait.
    QPointer<DeviceActualDataOverview> self(this);
    const bool opened = co_await _session->openActualData();
    // Without a catalog the table keeps its header only, and nothing is polled.
    if (!self || !opened)
        co_return;
    _model->setItems(_session->actualData());
    sayWhyEmpty(_session->actualDataEmpty(), tr("None of this unit's values are open to your access level."));
    // From here on didPopNext() may subscribe; before this point load() will do it itself.
    _loaded = true;
    subscribe();
}

void DeviceActualDataOverview::subscribe()
{
    // Polling that close() has ended is not taken up again.
    if (_session->polling().isEnded())
        return;
    // The list is empty where the settings page passes its setting indices: this page asks for the
    // actual data alone.
    _session->polling().poll(product()->productInfo(), {}, true);
    chooseInterval(_interval);
}

// Acts on the polling first and then remembers the choice, which the menu marks and subscribe()
// applies again when the page comes back.
void DeviceActualDataOverview::chooseInterval(int milliseconds)
{
    RfService &rf = context().services.rf();
    if (milliseconds == dontRefresh)
        rf.polling().stopActualData();
    else
        rf.polling().updateActualDataInterval(milliseconds);
    _interval = milliseconds;
}

void DeviceActualDataOverview::close()
{
    if (_session->polling().isEnded())
        return;
    _session->polling().end();
    // Whatever was chosen here, "Don't refresh" included, the polling is left with the fixed
    // closing interval.
    context().services.rf().polling().updateActualDataInterval(closingIntervalMs);
}

void DeviceActualDataOverview::didPop()
{
    close();
}

void DeviceActualDataOverview::didPopNext()
{
    if (_loaded)
        subscribe();
}
