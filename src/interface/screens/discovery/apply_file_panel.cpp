/*
 * Applies one settings file to the units the user ticks and shows what became of each.
 * askForFile() gets a path, openFile() loads it and show() puts the panel in a dialog; from there
 * apply() hands the ticked units to MultiUnitApplier and showResults() fills the table from
 * _results, which saveCsv() also writes out. Check boxes and table rows follow the order of
 * _units, and that index is what ties them together. Loading and applying can outlast the widgets,
 * so callbacks and the code after the wait test a QPointer first.
 */
#include "apply_file_panel.h"

#include "interface/message_area.h"
#include "interface/partials/file_picker.h"
#include "interface/partials/message_box.h"
#include "interface/partials/progress_button.h"
#include "interface/theme/app_themes.h"
#include "models/product_info.h"
#include "service/app_services.h"
#include "service/settings_files/settings_files.h"
#include "utils/detached_task.h"
#include "utils/number_text.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QVBoxLayout>

ApplyFilePanel::ApplyFilePanel(const AppContext &context, SettingsFile file, const QString &fileName,
    QList<std::shared_ptr<ProductInfo>> units, QWidget *parent)
    : QWidget(parent)
    , _context(context)
    , _file(std::move(file))
    , _units(std::move(units))
{
    setObjectName(QStringLiteral("applyFile"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 16);
    column->setSpacing(6);
    // The form of arg() with several texts replaces all marks in one pass, so a file or device
    // name that itself contains %2 is shown as it is. An empty device name is treated like a
    // missing one.
    const QString kind = _file.deviceName && !_file.deviceName->isEmpty()
        ? tr("%1, saved from %2 (%3)").arg(fileName, *_file.deviceName, _file.address)
        : tr("%1, saved from %2").arg(fileName, _file.address);
    auto *source = new QLabel(kind);
    Themes::setTextStyle(source, Themes::TextStyle::bodyMedium);
    source->setWordWrap(true);
    // The names come from outside the program; as plain text, any markup in them is displayed
    // rather than interpreted.
    source->setTextFormat(Qt::PlainText);
    column->addWidget(source);
    auto *question = new QLabel(tr("Apply its settings to:"));
    question->setStyleSheet(QStringLiteral("font-weight: 600;"));
    column->addWidget(question);
    // One box per unit, in the order of _units: apply() takes box i to mean unit i, so no unit may
    // be skipped here.
    for (const std::shared_ptr<ProductInfo> &unit : std::as_const(_units)) {
        auto *box = new QCheckBox(QStringLiteral("(%1) %2").arg(unit->identifier(), unit->name()));
        box->setAccessibleName(box->text());
        _boxes.append(box);
        column->addWidget(box);
    }
    _status = new QLabel(tr("Each ticked unit gets the file's settings that differ, one unit after another."));
    _status->setObjectName(QStringLiteral("applyStatus"));
    _status->setWordWrap(true);
    column->addWidget(_status);
    _table = new QTableWidget(0, 2);
    _table->setObjectName(QStringLiteral("applyResults"));
    _table->setAccessibleName(tr("Outcome per unit"));
    _table->setHorizontalHeaderLabels({tr("Unit"), tr("Outcome")});
    _table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    _table->horizontalHeader()->setStretchLastSection(true);
    _table->verticalHeader()->hide();
    _table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _table->setSelectionMode(QAbstractItemView::NoSelection);
    _table->setMinimumHeight(150);
    // Every unit has its row from the start; its outcome comes with the apply.
    _table->setRowCount(int(_units.size()));
    for (int row = 0; row < _units.size(); ++row) {
        _table->setItem(row, 0,
            new QTableWidgetItem(QStringLiteral("(%1) %2").arg(_units[row]->identifier(), _units[row]->name())));
        _table->setItem(row, 1, new QTableWidgetItem(NumberText::notAvailable()));
    }
    _table->resizeRowsToContents();
    column->addWidget(_table, 1);

    _apply = new ProgressButton(tr("Apply"), [this] { return apply(); });
    _apply->setObjectName(QStringLiteral("applyButton"));
    // The path arrives through a callback that may run after the panel is gone, hence the guard.
    // The task itself ends as soon as the picker has been asked.
    _csv = new ProgressButton(tr("Save as CSV…"), [this]() -> QCoro::Task<> {
        QPointer<ApplyFilePanel> self(this);
        FilePicker::ask(this, FilePicker::Purpose::save, tr("Save outcome"), tr("CSV files (*.csv)"),
            QStringLiteral("csv"), [self](const QString &path) {
                if (!self)
                    return;
                QString error;
                if (self->saveCsv(path, &error))
                    self->_context.messages.showMessage(tr("Outcome saved to %1").arg(QDir::toNativeSeparators(path)));
                else
                    self->_context.messages.showError(tr("The outcome could not be saved: %1").arg(error), 8000);
            });
        co_return;
    });
    _csv->setObjectName(QStringLiteral("csvButton"));
    // There is nothing to save before the first apply; showResults() enables the button once
    // outcomes exist.
    _csv->setEnabled(false);
}

void ApplyFilePanel::askForFile(QWidget *over, const AppContext &context, QList<std::shared_ptr<ProductInfo>> units)
{
    QPointer<QWidget> guard(over);
    // The callback keeps its own copy, because the caller's reference may no longer be valid when
    // a file is picked.
    const AppContext copied = context;
    FilePicker::ask(over, FilePicker::Purpose::open, tr("Apply file to units"), FilePicker::settingsFilesFilter(),
        QStringLiteral("json"), [guard, copied, units](const QString &path) {
            if (guard)
                openFile(guard, copied, path, units);
        });
}

void ApplyFilePanel::openFile(
    QWidget *over, const AppContext &context, const QString &path, QList<std::shared_ptr<ProductInfo>> units)
{
    QString error;
    // An empty result means the file could not be used; the reason is then in error and no dialog
    // opens.
    std::optional<SettingsFile> file = SettingsFiles::load(path, &error);
    if (!file) {
        context.messages.showError(tr("%1 cannot be applied: %2").arg(QDir::toNativeSeparators(path), error), 8000);
        return;
    }
    // Only the name without its folder is passed on, since it serves as a label in the panel.
    show(over, context, std::move(*file), QFileInfo(path).fileName(), std::move(units));
}

void ApplyFilePanel::show(QWidget *over, const AppContext &context, SettingsFile file, const QString &fileName,
    QList<std::shared_ptr<ProductInfo>> units)
{
    auto *panel = new ApplyFilePanel(context, std::move(file), fileName, std::move(units));
    MessageBox::Options options;
    options.title = tr("Apply file to units");
    options.dialogStyle = true;
    options.closeControl = true;
    options.width = 560;
    // Room for the units and the table of outcomes; a small window scrolls.
    options.height = 420 + 26 * qreal(panel->_units.size());
    options.titleAlignment = Qt::AlignLeft;
    options.crossAlignment = Qt::Alignment();
    options.content = {panel};
    options.buttons = {panel->_csv, panel->_apply};
    auto *box = new MessageBox(std::move(options));
    box->setAccessibleName(tr("Apply file to units"));
    runDetached(MessageBox::simpleShowDialog(over, box));
}

// Runs as a coroutine on the button's behalf. The ticks are read once at the start, and the boxes
// stay disabled until the outcomes are in, so what is ticked on screen matches what is being
// applied.
QCoro::Task<> ApplyFilePanel::apply()
{
    QList<std::shared_ptr<ProductInfo>> chosen;
    for (qsizetype i = 0; i < _boxes.size(); ++i) {
        if (_boxes[i]->isChecked())
            chosen.append(_units[i]);
    }
    // A second call during a run ends without a word, so two runs from this panel cannot overlap;
    // a call without ticks leaves a hint instead.
    if (chosen.isEmpty() || _applying) {
        if (chosen.isEmpty())
            _status->setText(tr("Tick at least one unit."));
        co_return;
    }
    QPointer<ApplyFilePanel> self(this);
    _applying = true;
    for (QCheckBox *box : std::as_const(_boxes))
        box->setEnabled(false);
    // _results still holds the previous run until this one ends, so it cannot be exported in
    // between.
    _csv->setEnabled(false);
    const int total = int(chosen.size());
    // A local of the coroutine, so it lives on across the wait below.
    MultiUnitApplier applier(_context.services.rf(), _context.services.visibleCatalog(),
        _context.services.settingWrites(), _context.services.products());
    // The position counts from zero within the chosen units, not within _units: position 0 of
    // three reads as 1 of 3. The list is captured by value, so the callback does not depend on
    // this function's locals.
    const auto progress = [self, chosen, total](int position) {
        if (self)
            self->_status->setText(
                tr("Applying to %1 (%2 of %3)…").arg(chosen[position]->identifier()).arg(position + 1).arg(total));
    };
    const QList<UnitApplyResult> results = co_await applier.apply(_file, chosen, progress);
    if (!self)
        co_return;
    // Replaces the earlier outcomes instead of adding to them, so the table and the CSV cover the
    // latest run only.
    _results = results;
    _applying = false;
    for (QCheckBox *box : std::as_const(_boxes))
        box->setEnabled(true);
    showResults();
    emit applied();
}

void ApplyFilePanel::showResults()
{
    int allWritten = 0;
    for (int row = 0; row < _units.size(); ++row) {
        const QString identifier = _units[row]->identifier();
        // Outcomes are matched by identifier, not by position, because _results may cover fewer
        // units than the table has rows. With units A, B, C and only C ticked, the single outcome
        // belongs in the third row.
        const auto result = std::find_if(_results.cbegin(), _results.cend(),
            [&identifier](const UnitApplyResult &each) { return each.identifier == identifier; });
        // A unit that was not ticked this time shows no outcome.
        auto *outcome = new QTableWidgetItem(result == _results.cend() ? NumberText::notAvailable() : result->text());
        if (result != _results.cend()) {
            outcome->setToolTip(result->reason);
            if (!result->reason.isEmpty())
                outcome->setData(Qt::AccessibleDescriptionRole, result->reason);
            allWritten += result->outcome == UnitApplyResult::Outcome::allWritten ? 1 : 0;
        }
        // The table takes ownership of the new item and deletes the one it replaces.
        _table->setItem(row, 1, outcome);
    }
    _table->resizeRowsToContents();
    _csv->setEnabled(!_results.isEmpty());
    // The total is the number of outcomes, not of rows: with four units, three outcomes and two of
    // them fully written, it says 2 of 3.
    QStringList lines = {tr("Done: %1 of %2 units hold the file's settings.").arg(allWritten).arg(_results.size())};
    // Why a unit got nothing, in words (the table has room for the outcome only).
    for (const UnitApplyResult &result : std::as_const(_results)) {
        if (!result.reason.isEmpty())
            lines.append(QStringLiteral("%1: %2").arg(result.identifier, result.reason));
    }
    _status->setText(lines.join(QLatin1Char('\n')));
}

// Writes the outcomes of the last finished run. The caller learns of a failure from the return
// value and takes the reason from error.
bool ApplyFilePanel::saveCsv(const QString &path, QString *error) const
{
    return MultiUnitApplier::saveCsv(_results, path, error);
}
