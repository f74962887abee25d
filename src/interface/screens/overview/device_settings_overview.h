#pragma once

#include "models/persisted/setting.h"
#include "models/settings_file.h"
#include "overview_page.h"
#include "utils/loader.h"

#include <QAbstractTableModel>
#include <QCoroTask>
#include <QHash>

class QCheckBox;
class QToolButton;
class RotatingIconButton;

// The settings of one unit the user may read: a tick per writable setting, its name, its value.
class SettingsTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { tickColumn, nameColumn, valueColumn };

    explicit SettingsTableModel(std::shared_ptr<ProductInfo> product, QObject *parent = nullptr);

    void setSettings(QList<Setting> settings, QString access);
    const QList<Setting> &settings() const { return _settings; }
    const QString &access() const { return _access; }
    bool mayWrite(const Setting &setting) const;
    // The unit's value of the setting of a row; none until the unit has reported it.
    std::shared_ptr<SettingValue> valueOf(int row) const;

    // The ticks, by setting index: one per writable setting.
    const QHash<int, bool> &selection() const { return _selection; }
    QList<int> selectedIndices() const;
    // Ticks or clears every writable setting among these rows.
    void selectRows(const QList<int> &rows, bool selected);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void selectionChanged();

private:
    std::shared_ptr<ProductInfo> _product;
    QList<Setting> _settings;
    QHash<int, int> _rowOfIndex;
    QString _access = QStringLiteral("NONE");
    QHash<int, bool> _selection;
};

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
    bool canPaste() const { return _canPaste; }
    bool isLoaded() const { return _loaded; }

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
    QCoro::Task<> askCanPaste();
    QCoro::Task<> readSettings();
    void subscribe();
    void close();
    void updateControls();
    void placeHeaderCheckBox();
    void askWhereToSave();
    void askWhichToCompare();
    QCoro::Task<> showFileError(QString text);
    // The ticks of the rows shown (under the filter), for the header box.
    QList<int> shownRows() const;

    Loader _loader;
    SettingsTableModel *_model;
    QList<int> _settingIndices;
    bool _canPaste = false;
    bool _loaded = false;
    bool _closed = false;
    bool _askingPaste = false;
    QCheckBox *_all;
    QToolButton *_copy;
    QToolButton *_paste;
    RotatingIconButton *_refresh;
    QToolButton *_save;
    QToolButton *_compare;
};
