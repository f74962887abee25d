/*
 * Shows a saved settings file beside the unit's values and writes the rows the user ticks. The
 * model turns the comparison rows into columns, follows the product's settings so that the unit
 * column and the differences stay current, and keeps ticks and outcomes by setting index, not by
 * row. The page takes the ticked rows from chosenRequests, waits until all are written, and hands
 * the outcomes back to the model, which unticks what went through. Both signals of the model lead
 * to updateControls, which keeps the summary and the button in step with it.
 */
#include "settings_compare_page.h"

#include "interface/message_area.h"
#include "interface/partials/progress_button.h"
#include "interface/theme/app_themes.h"
#include "models/product_info.h"
#include "models/settings.h"
#include "service/app_services.h"
#include "service/setting_writes.h"
#include "utils/number_text.h"

#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

// ---- model ----------------------------------------------------------------------------------

SettingsCompareModel::SettingsCompareModel(
    std::shared_ptr<ProductInfo> product, QList<SettingsComparisonRow> rows, bool tickDifferences, QObject *parent)
    : QAbstractTableModel(parent)
    , _product(std::move(product))
    , _rows(std::move(rows))
{
    for (qsizetype row = 0; row < _rows.size(); ++row) {
        // The listener below is told a setting's index and needs its row. Rows are not added,
        // removed or reordered after this constructor, so the map stays right.
        _rowOfIndex.insert(_rows[row].index, int(row));
        // A row starts ticked only if it may be chosen and differs. The page turns this off for a
        // file of another kind of unit, where the user has to tick each row.
        if (tickDifferences && _rows[row].choosable() && _rows[row].differs())
            _chosen.insert(_rows[row].index);
    }
    _product->settings().addListener(this, [this](int index) {
        const auto found = _rowOfIndex.constFind(index);
        if (found == _rowOfIndex.cend())
            return;
        SettingsComparisonRow &row = _rows[*found];
        // A value that has not been read yet says nothing about the unit, so the row keeps what it
        // had.
        const std::shared_ptr<SettingValue> value = _product->settings().value(index);
        if (!value || !value->initialized)
            return;
        // Taken before the row changes, so that differencesChanged goes out only when this reading
        // turns a difference into a match or back, not at each new value.
        const bool differed = row.differs();
        // Two fields, because an empty unitValue alone could also mean that the setting was never
        // read; data() words the two cases differently.
        row.unitNotAvailable = !value->available;
        row.unitValue = value->available ? std::optional(value->value) : std::nullopt;
        if (!value->unit.isEmpty())
            row.unit = value->unit;
        // The whole row, since the bold type in the file column and the mark in the status column
        // depend on the unit's value too.
        emit dataChanged(this->index(*found, 0), this->index(*found, columnTotal - 1));
        if (differed != row.differs())
            emit differencesChanged();
    });
}

// Counts the differing rows whether or not they may be chosen, so the number can be higher than
// that of the rows the user can tick.
int SettingsCompareModel::differenceCount() const
{
    return int(
        std::count_if(_rows.begin(), _rows.end(), [](const SettingsComparisonRow &row) { return row.differs(); }));
}

QList<SettingApplyRequest> SettingsCompareModel::chosenRequests() const
{
    QList<SettingApplyRequest> requests;
    for (const SettingsComparisonRow &row : _rows) {
        // Ticks are tested against choosable() once more, as a row can change after it was ticked.
        // Reading fileValue below relies on that test. The requests come out in row order, which
        // the set of ticks would not give.
        if (_chosen.contains(row.index) && row.choosable())
            requests.append({row.index, *row.fileValue, row.writable});
    }
    return requests;
}

void SettingsCompareModel::setOutcomes(const QHash<int, SettingApplyOutcome> &outcomes)
{
    // Replaces the outcomes of the previous apply: a row that was not part of this one goes back
    // to showing its difference.
    _outcomes = outcomes;
    // What went through is done; what did not stays ticked for another try.
    for (auto it = outcomes.cbegin(); it != outcomes.cend(); ++it) {
        if (*it == SettingApplyOutcome::written)
            _chosen.remove(it.key());
    }
    // Without rows there is no first or last index to build the range from. It runs from the tick
    // to the status because both may have changed.
    if (!_rows.isEmpty())
        emit dataChanged(index(0, tickColumn), index(int(_rows.size()) - 1, statusColumn));
    emit choiceChanged();
}

QString SettingsCompareModel::valueText(const std::optional<double> &value, const QString &unit) const
{
    if (!value)
        return {};
    const QString number = NumberText::shortest(*value);
    return unit.isEmpty() ? number : number + QLatin1Char(' ') + unit;
}

int SettingsCompareModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(_rows.size());
}

int SettingsCompareModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columnTotal;
}

QVariant SettingsCompareModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= _rows.size())
        return {};
    const SettingsComparisonRow &row = _rows[index.row()];
    // Answered before the column is looked at, so the filter gets the same text from any cell of
    // the row.
    if (role == OverviewFilterModel::indexRole)
        return QString::number(row.index);
    if (role == Qt::FontRole && row.differs() && (index.column() == fileColumn || index.column() == unitColumn)) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    // Display and screen reader share most texts; they part where the screen shows only a sign or
    // nothing, which has to be spoken in words.
    const bool text = role == Qt::DisplayRole || role == Qt::AccessibleTextRole;
    switch (index.column()) {
    case tickColumn:
        if (role == Qt::CheckStateRole)
            return _chosen.contains(row.index) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::AccessibleTextRole)
            return row.name;
        return {};
    case nameColumn:
        return text ? QVariant(row.name) : QVariant();
    case fileColumn:
        if (text)
            return row.fileValue                 ? valueText(row.fileValue, row.unit)
                : role == Qt::AccessibleTextRole ? tr("Not in the file")
                                                 : QStringLiteral("–");
        if (role == Qt::ForegroundRole && !row.fileValue)
            return QColor(ColorConstants::grey);
        return {};
    case unitColumn:
        // With no value the screen shows one and the same sign, while a screen reader is told
        // whether the unit has none or has not answered yet.
        if (text)
            return row.unitValue                 ? valueText(row.unitValue, row.unit)
                : role != Qt::AccessibleTextRole ? NumberText::notAvailable()
                : row.unitNotAvailable           ? tr("Not available")
                                                 : tr("Not read yet");
        if (role == Qt::ForegroundRole && !row.unitValue)
            return QColor(ColorConstants::grey);
        return {};
    case statusColumn: {
        // An outcome of the last apply goes before the comparison: a refused row shows its
        // refusal, not "Differs".
        const auto outcome = _outcomes.constFind(row.index);
        if (text) {
            if (outcome != _outcomes.cend())
                return SettingWrites::outcomeText(*outcome);
            return row.differs() ? tr("Differs") : role == Qt::AccessibleTextRole ? tr("Same") : QString();
        }
        if (role == Qt::ForegroundRole) {
            // Black is for written rows alone; refused or unanswered ones and plain differences
            // get the secondary colour.
            const bool fine = outcome != _outcomes.cend() && *outcome == SettingApplyOutcome::written;
            return QColor(fine ? Qt::black : ColorConstants::secondary);
        }
        return {};
    }
    default:
        return {};
    }
}

bool SettingsCompareModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != tickColumn || role != Qt::CheckStateRole)
        return false;
    // value() gives a copy, and a default row when the number is out of range; the reference keeps
    // that copy alive until the function ends.
    const SettingsComparisonRow &row = _rows.value(index.row());
    if (!row.choosable())
        return false;
    if (value.toInt() == Qt::Checked)
        _chosen.insert(row.index);
    else
        _chosen.remove(row.index);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit choiceChanged();
    return true;
}

Qt::ItemFlags SettingsCompareModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A row that may not be chosen stays checkable but not enabled, so its box is drawn greyed and
    // ignores clicks. No cell is selectable.
    if (index.column() == tickColumn)
        return _rows[index.row()].choosable() ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::ItemIsUserCheckable;
    return Qt::ItemIsEnabled;
}

QVariant SettingsCompareModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case nameColumn:
        return tr("Setting");
    case fileColumn:
        return tr("File");
    case unitColumn:
        return tr("Unit");
    case statusColumn:
        return tr("Status");
    default:
        return QString();
    }
}

// ---- screen ---------------------------------------------------------------------------------

SettingsComparePage::SettingsComparePage(const AppContext &context, std::shared_ptr<DisplayProductInfo> shown,
    QList<SettingsComparisonRow> rows, std::optional<QString> mismatch, QWidget *parent)
    : OverviewPage(context, std::move(shown), parent)
    , _model(new SettingsCompareModel(product()->productInfo(), std::move(rows), !mismatch, this))
    , _mismatch(std::move(mismatch))
{
    setObjectName(QStringLiteral("settingsCompare"));
    _summary = new QLabel;
    _summary->setObjectName(QStringLiteral("compareSummary"));
    _summary->setTextFormat(Qt::PlainText);
    if (_mismatch)
        _summary->setToolTip(*_mismatch);
    addControl(_summary);
    _apply = new ProgressButton(tr("Apply"), [this] { return apply(); });
    _apply->setObjectName(QStringLiteral("applyButton"));
    _apply->setAccessibleName(tr("Apply the ticked settings"));
    addControl(_apply);

    // The model has to be set before the header is arranged, as the calls for single columns need
    // the sections it brings.
    setModel(_model);
    QTableView *view = table();
    view->setAccessibleName(tr("Comparison with the file"));
    QHeaderView *header = view->horizontalHeader();
    // Sets the mode of all columns, so it must come before the exceptions for single ones, which
    // it would otherwise overwrite.
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The names take what the values leave; on a phone they wrap.
    header->setSectionResizeMode(SettingsCompareModel::nameColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(SettingsCompareModel::tickColumn, QHeaderView::Fixed);
    header->setMinimumSectionSize(36);
    header->resizeSection(SettingsCompareModel::tickColumn, 36);
    connect(_model, &SettingsCompareModel::choiceChanged, this, &SettingsComparePage::updateControls);
    connect(_model, &SettingsCompareModel::differencesChanged, this, &SettingsComparePage::updateControls);
    // The model may have ticked rows in its constructor, before anything was connected, so the
    // first state is fetched by hand.
    updateControls();
}

void SettingsComparePage::updateControls()
{
    const int differences = _model->differenceCount();
    // Short enough for the name row of a phone; the full sentence is what a screen reader says.
    _summary->setText(
        _mismatch ? tr("Differences: %1 (by index)").arg(differences) : tr("Differences: %1").arg(differences));
    // With three differences and a mismatch the label shows "Differences: 3 (by index)" and is
    // read out as "Settings that differ: 3, compared by index only".
    QString spoken = tr("Settings that differ: %1").arg(differences);
    if (_mismatch)
        spoken += QStringLiteral(", ") + tr("compared by index only");
    _summary->setAccessibleName(spoken);
    // Asks for the requests rather than the ticks, so a ticked row that can no longer be chosen
    // does not enable the button.
    _apply->setEnabled(!_applying && !_model->chosenRequests().isEmpty());
}

QCoro::Task<> SettingsComparePage::apply()
{
    // A copy taken before the wait: ticks changed during the writing do not alter what is being
    // written.
    const QList<SettingApplyRequest> requests = _model->chosenRequests();
    if (requests.isEmpty() || _applying)
        co_return;
    // The page can be closed while the coroutine waits. After co_await no member may be touched
    // until this pointer has been checked.
    QPointer<SettingsComparePage> self(this);
    _applying = true;
    updateControls();
    // Fetched now, because context() belongs to the page; its own pointer covers the message area
    // going away during the wait.
    QPointer<MessageArea> messages(&context().messages);
    const QHash<int, SettingApplyOutcome> outcomes
        = co_await context().services.settingWrites().writeAll(product()->productInfo(), requests);
    if (!self)
        co_return;
    // Lowered before setOutcomes, whose choiceChanged runs updateControls; with the flag still up
    // that call would leave the button disabled.
    _applying = false;
    _model->setOutcomes(outcomes);
    updateControls();
    // Sums up the outcomes by kind: three written, one refused and one unanswered give "Written:
    // 3, refused: 1, without an answer: 1".
    const SettingApplyCounts counts = SettingApplyCounts::of(outcomes);
    if (messages)
        messages->showMessage(tr("Written: %1, refused: %2, without an answer: %3")
                                  .arg(counts.written)
                                  .arg(counts.refused)
                                  .arg(counts.withoutAnswer));
}
