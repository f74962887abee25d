#pragma once

#include "interface/app_context.h"
#include "models/settings_file.h"
#include "service/settings_files/apply_record.h"
#include "service/settings_files/multi_unit_applier.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class ApplyOutcomeTable;
class ProductInfo;
class ProgressButton;
class QCheckBox;
class QLabel;

// One settings file applied to the connected units the user ticks, one after another, with a
// table of what became of it on each unit that can be saved as CSV.
class ApplyFilePanel : public QWidget
{
    Q_OBJECT

public:
    ApplyFilePanel(const AppContext &context, SettingsFile file, const QString &fileName,
        QList<std::shared_ptr<ProductInfo>> units, QWidget *parent = nullptr);

    // Asks for a settings file, then shows the panel for it over `over` as a dialog.
    static void askForFile(QWidget *over, const AppContext &context, QList<std::shared_ptr<ProductInfo>> units);
    // Reads the file (a damaged one is said, nothing else happens) and shows the panel for it.
    static void openFile(
        QWidget *over, const AppContext &context, const QString &path, QList<std::shared_ptr<ProductInfo>> units);
    static void show(QWidget *over, const AppContext &context, SettingsFile file, const QString &fileName,
        QList<std::shared_ptr<ProductInfo>> units);

    // What became of each unit of a run the dongle's loss ended, over `over` as a dialog.
    static void showInterruption(QWidget *over, const AppContext &context, const ApplyRecord::Run &run);

    const QList<QCheckBox *> &unitBoxes() const { return _boxes; }
    ProgressButton *applyButton() const { return _apply; }
    ProgressButton *csvButton() const { return _csv; }
    ApplyOutcomeTable *resultTable() const { return _table; }
    QLabel *statusLabel() const { return _status; }
    bool isApplying() const { return _applying; }
    const QList<UnitApplyResult> &results() const { return _results; }

    // Applies the file to the ticked units and shows the outcome of each.
    QCoro::Task<> apply();
    bool saveCsv(const QString &path, QString *error = nullptr) const;
    // "Save as CSV…" for the outcome that `results` gives when pressed, asked over `over`.
    static ProgressButton *makeCsvButton(
        QWidget *over, const AppContext &context, std::function<QList<UnitApplyResult>()> results);

signals:
    void applied();

private:
    void showResults();

    AppContext _context;
    SettingsFile _file;
    QString _fileName;
    QList<std::shared_ptr<ProductInfo>> _units;
    QList<QCheckBox *> _boxes;
    QLabel *_status;
    ApplyOutcomeTable *_table;
    ProgressButton *_apply;
    ProgressButton *_csv;
    bool _applying = false;
    QList<UnitApplyResult> _results;
};
