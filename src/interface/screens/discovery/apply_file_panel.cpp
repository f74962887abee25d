/*
 * Builds the dialog in which one loaded settings file is applied to the units the user ticks, and
 * the dialog that reports a run cut short. Control passes from askForFile through openFile, which
 * loads the file, to show, which wraps the panel in a message box. Pressing the apply button runs
 * apply(), a coroutine that hands the ticked units to a MultiUnitApplier, stores the outcome in
 * the shared ApplyRecord and then fills the table. Dialogs and coroutines can outlast the widgets
 * they started from, so callbacks hold a QPointer and check it before touching a widget.
 */
#include "apply_file_panel.h"

#include "apply_outcome_table.h"
#include "interface/message_area.h"
#include "interface/partials/file_picker.h"
#include "interface/partials/message_box.h"
#include "interface/partials/progress_button.h"
#include "interface/theme/app_themes.h"
#include "models/product_info.h"
#include "service/app_services.h"
#include "service/settings_files/apply_record.h"
#include "service/settings_files/settings_files.h"
#include "utils/detached_task.h"
#include "utils/number_text.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

ApplyFilePanel::ApplyFilePanel(const AppContext &context, SettingsFile file, const QString &fileName,
    QList<std::shared_ptr<ProductInfo>> units, QWidget *parent)
    : QWidget(parent)
    , _context(context)
    , _file(std::move(file))
    , _fileName(fileName)
    , _units(std::move(units))
{
    setObjectName(QStringLiteral("applyFile"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 16);
    column->setSpacing(6);
    // The address alone names the source when the file has no device name or an empty one.
    const QString kind = _file.deviceName && !_file.deviceName->isEmpty()
        ? tr("%1, saved from %2 (%3)").arg(fileName, *_file.deviceName, _file.address)
        : tr("%1, saved from %2").arg(fileName, _file.address);
    auto *source = new QLabel(kind);
    Themes::setTextStyle(source, Themes::TextStyle::bodyMedium);
    source->setWordWrap(true);
    // The label would otherwise guess the format, and a file or device name containing markup
    // would be rendered instead of shown as written.
    source->setTextFormat(Qt::PlainText);
    column->addWidget(source);
    auto *question = new QLabel(tr("Apply its settings to:"));
    question->setStyleSheet(QStringLiteral("font-weight: 600;"));
    column->addWidget(question);
    // The box at index i belongs to the unit at index i; apply() relies on this pairing, so both
    // lists must keep the same order and length.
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
    QList<std::pair<QString, QString>> rows;
    for (const std::shared_ptr<ProductInfo> &unit : std::as_const(_units))
        rows.append({unit->identifier(), unit->name()});
    // Every unit has its row from the start; its outcome comes with the apply.
    _table = new ApplyOutcomeTable(rows);
    column->addWidget(_table, 1);

    // Neither button is put into the column here: show() passes both to the message box, which
    // places them in its button row.
    _apply = new ProgressButton(tr("Apply"), [this] { return apply(); });
    _apply->setObjectName(QStringLiteral("applyButton"));
    _csv = makeCsvButton(this, _context, [this] { return _results; });
    _csv->setEnabled(false);
}

// The outcome is fetched through a function, not passed as a list, because the button is made
// before there is one. The function is called only once a path has been chosen, so the CSV holds
// what is current at that moment.
ProgressButton *ApplyFilePanel::makeCsvButton(
    QWidget *over, const AppContext &context, std::function<QList<UnitApplyResult>()> results)
{
    QPointer<QWidget> guard(over);
    // The press comes long after this function has returned, so the lambdas need their own copy,
    // not the caller's reference.
    const AppContext copied = context;
    auto *button = new ProgressButton(tr("Save as CSV…"), [guard, copied, results]() -> QCoro::Task<> {
        if (!guard)
            co_return;
        FilePicker::ask(guard, FilePicker::Purpose::save, tr("Save outcome"), tr("CSV files (*.csv)"),
            QStringLiteral("csv"), [guard, copied, results](const QString &path) {
                // Checked a second time because `over` may be destroyed while the file picker is
                // open; the panel's `results` reads its members and must not run after that.
                if (!guard)
                    return;
                QString error;
                if (MultiUnitApplier::saveCsv(results(), path, &error))
                    copied.messages.showMessage(tr("Outcome saved to %1").arg(QDir::toNativeSeparators(path)));
                else
                    copied.messages.showError(tr("The outcome could not be saved: %1").arg(error), 8000);
            });
    });
    button->setObjectName(QStringLiteral("csvButton"));
    return button;
}

void ApplyFilePanel::askForFile(QWidget *over, const AppContext &context, QList<std::shared_ptr<ProductInfo>> units)
{
    QPointer<QWidget> guard(over);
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
    // An empty optional means the load failed, with the reason in `error`; no panel is created
    // then.
    std::optional<SettingsFile> file = SettingsFiles::load(path, &error);
    if (!file) {
        context.messages.showError(tr("%1 cannot be applied: %2").arg(QDir::toNativeSeparators(path), error), 8000);
        return;
    }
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

// Works without a panel: the table and summary are built from the recorded run alone, so it can be
// shown after the panel that started the run is gone.
void ApplyFilePanel::showInterruption(QWidget *over, const AppContext &context, const ApplyRecord::Run &run)
{
    QList<std::pair<QString, QString>> rows;
    for (const UnitApplyResult &result : run.results)
        rows.append({result.identifier, result.name});
    auto *table = new ApplyOutcomeTable(rows);
    table->showResults(run.results);
    auto *summary = new QLabel(ApplyOutcomeTable::summaryOf(run.results));
    summary->setObjectName(QStringLiteral("applyStatus"));
    summary->setWordWrap(true);
    summary->setTextFormat(Qt::PlainText);
    MessageBox::Options options;
    options.title = tr("Applying the file was interrupted");
    options.text = tr("The dongle was lost at %1 while %2 was applied. What became of each unit:")
                       .arg(QLocale().toString(run.endedAt.time(), QLocale::ShortFormat), run.fileName);
    options.dialogStyle = true;
    options.closeControl = true;
    options.width = 560;
    // The height grows by 26 for each row: four units give 380 + 104 = 484.
    options.height = 380 + 26 * qreal(run.results.size());
    options.titleAlignment = Qt::AlignLeft;
    options.crossAlignment = Qt::Alignment();
    options.content = {table, summary};
    // The button keeps its own copy, since `run` is only a reference and may be gone when the
    // button is pressed.
    const QList<UnitApplyResult> results = run.results;
    options.buttons = {makeCsvButton(over, context, [results] { return results; }), MessageBox::closingButton(tr("OK"), 0)};
    auto *box = new MessageBox(std::move(options));
    box->setObjectName(QStringLiteral("applyInterrupted"));
    box->setAccessibleName(tr("Applying the file was interrupted"));
    // The dialog says it now: the window's note that it would be shown is done.
    context.messages.hide();
    runDetached(MessageBox::simpleShowDialog(over, box));
}

QCoro::Task<> ApplyFilePanel::apply()
{
    QList<std::shared_ptr<ProductInfo>> chosen;
    for (qsizetype i = 0; i < _boxes.size(); ++i) {
        if (_boxes[i]->isChecked())
            chosen.append(_units[i]);
    }
    // A second call during a run returns without touching the status, so the progress text stays.
    // The hint to tick a unit appears only when nothing is ticked.
    if (chosen.isEmpty() || _applying) {
        if (chosen.isEmpty())
            _status->setText(tr("Tick at least one unit."));
        co_return;
    }
    QPointer<ApplyFilePanel> self(this);
    _applying = true;
    for (QCheckBox *box : std::as_const(_boxes))
        box->setEnabled(false);
    // Results of an earlier run stay in `_results` until this one ends; the button is off
    // meanwhile so that they can't be saved as the new outcome.
    _csv->setEnabled(false);
    const int total = int(chosen.size());
    MultiUnitApplier applier(_context.services.rf(), _context.services.visibleCatalog(),
        _context.services.settingWrites(), _context.services.products());
    // `position` counts from zero within `chosen`, not `_units`. With the first and third of three
    // units ticked, position 1 is the third unit and reads "2 of 2".
    const auto progress = [self, chosen, total](int position) {
        if (self)
            self->_status->setText(
                tr("Applying to %1 (%2 of %3)…").arg(chosen[position]->identifier()).arg(position + 1).arg(total));
    };
    // Kept also when this panel goes meanwhile (a lost dongle takes every screen away), as long
    // as the services are there.
    const QPointer<ApplyRecord> record(&_context.services.applyRecord());
    // Copied before the wait, because members can't be read after it unless the panel still
    // exists.
    const QString fileName = _fileName;
    const QList<UnitApplyResult> results = co_await applier.apply(_file, chosen, progress);
    // Must come before the check of `self`: returning first would lose the outcome of a run whose
    // panel has gone.
    if (record)
        record->keep(fileName, results);
    if (!self)
        co_return;
    // Reached only while the panel exists, as its own table is about to show this outcome.
    // Otherwise the record is kept without being marked.
    if (record)
        record->markShown();
    _results = results;
    _applying = false;
    for (QCheckBox *box : std::as_const(_boxes))
        box->setEnabled(true);
    showResults();
    // Emitted last, so a slot already finds isApplying() false and the new results in place.
    emit applied();
}

// Reads `_results`, which must be set beforehand. An empty list leaves the CSV button disabled.
void ApplyFilePanel::showResults()
{
    _table->showResults(_results);
    _csv->setEnabled(!_results.isEmpty());
    _status->setText(ApplyOutcomeTable::summaryOf(_results));
}

// Writes the same outcome as the CSV button but without asking for a path; the caller gets the
// failure text through `error`.
bool ApplyFilePanel::saveCsv(const QString &path, QString *error) const
{
    return MultiUnitApplier::saveCsv(_results, path, error);
}
