#pragma once

#include "models/settings_file.h"
#include "overview_page.h"
#include "service/unit_session.h"
#include "settings_table_model.h"
#include "utils/loader.h"

#include <QCoroTask>
#include <QHash>

class QCheckBox;
class QToolButton;
class RotatingIconButton;

// The settings of one unit: read and polled while the list is on top, edited in place, ticked
// to be copied, and pasted from another unit of the same kind.
class DeviceSettingsOverview : public OverviewPage
{
    Q_OBJECT

public:
    DeviceSettingsOverview(const AppContext &context, std::shared_ptr<DisplayProductInfo> product,
                           QWidget *parent = nullptr);
    ~DeviceSettingsOverview() override;

    SettingsTableModel *tableModel() const { return _model; }
    QCheckBox *headerCheckBox() const { return _all; }
    QToolButton *copyButton() const { return _copy; }
    QToolButton *pasteButton() const { return _paste; }
    RotatingIconButton *refreshButton() const { return _refresh; }
    QToolButton *saveButton() const { return _save; }
    QToolButton *compareButton() const { return _compare; }
    QToolButton *reportButton() const { return _report; }
    bool canPaste() const { return _canPaste; }
    bool isLoaded() const { return _loaded; }
    // Whether the unit has reported every listed setting.
    bool hasAllReported() const { return reportedCount() >= _model->settings().size(); }

    void copySelected();
    void refresh();
    QCoro::Task<> openPasteDialog();

    // The settings of the list the unit has reported, with the unit's identity.
    SettingsFile settingsFile() const;
    // Writes settingsFile() whole or not at all; the reason in `error` when it fails.
    bool saveToFile(const QString &path, QString *error = nullptr);
    // Reads a saved file and, after a warning for a file of another kind of unit, opens the
    // comparison; a file it cannot use gives an error and nothing else.
    QCoro::Task<> compareWithFile(QString path);

    void didPop() override;
    void didPopNext() override;

protected:
    void opened() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<> load();
    // A sign-in or sign-out: the list follows the new level.
    QCoro::Task<> followAccount();
    QCoro::Task<> askCanPaste();
    QCoro::Task<> readSettings();
    void subscribe();
    void close();
    void updateControls();
    void placeHeaderCheckBox();
    void askWhereToSave();
    QCoro::Task<> saveAfterAsking();
    // True at once when every listed setting is in; otherwise the user's answer to what is
    // missing and what that means here.
    QCoro::Task<bool> goOnWithMissing(QString consequence, QString goOnLabel);
    // The listed settings the unit has reported.
    qsizetype reportedCount() const;
    void askWhichToCompare();
    QCoro::Task<> showFileError(QString text);
    // The ticks of the rows shown (under the filter), for the header box.
    QList<int> shownRows() const;

    UnitSession *_session; // its polling ends when the list closes
    Loader _loader;
    SettingsTableModel *_model;
    bool _canPaste = false;
    bool _loaded = false;
    bool _askingPaste = false;
    QCheckBox *_all;
    QToolButton *_copy;
    QToolButton *_paste;
    RotatingIconButton *_refresh;
    QToolButton *_save;
    QToolButton *_compare;
    QToolButton *_report;
};
