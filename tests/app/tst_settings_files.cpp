#include "interface/partials/message_box.h"
#include "interface/partials/progress_button.h"
#include "interface/screens/discovery/apply_file_panel.h"
#include "interface/screens/discovery/apply_outcome_table.h"
#include "interface/screens/discovery/connected_devices_page.h"
#include "interface/screens/overview/device_settings_overview.h"
#include "interface/screens/overview/settings_compare_page.h"
#include "interface/tervane_application.h"
#include "interface/theme/app_themes.h"
#include "service/settings_files/settings_files.h"
#include "support/dongle_frames.h"
#include "interface/message_area.h"
#include "support/sim_app_test.h"
#include "support/widget_lookup.h"
#include "utils/detached_task.h"

#include <QCheckBox>
#include <QScopeGuard>
#include <QDialog>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

// Saving a unit's settings to a file, comparing a unit with it and writing the chosen rows back,
// against the simulated units.
class TestSettingsFiles : public SimAppTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void partialBackupIsAskedFor();
    void saveCompareAndApply();
    void writeNotTakenIsSaid_data();
    void writeNotTakenIsSaid();
    void otherVariantWarnsFirst();
    void damagedFileWritesNothing_data();
    void damagedFileWritesNothing();
    void compareInDutch();
    void applyFileToSeveralUnits();
    void dongleLostWhileApplying_data();
    void dongleLostWhileApplying();

private:
    // Waits until the unit has answered for at least `count` settings the user may write.
    static QList<int> writableReported(DeviceSettingsOverview *list, int count);
    // Saves the list's settings to a file in the test's folder.
    QString save(DeviceSettingsOverview *list, const QString &name);
    // Starts comparing with the file; asked about settings not in yet, compares anyway (goOn).
    bool startCompare(DeviceSettingsOverview *list, const QString &path,
                      const QString &goOn = QStringLiteral("Compare anyway"));
    SettingsComparePage *compare(DeviceSettingsOverview *list, const QString &path,
                                 const QString &goOn = QStringLiteral("Compare anyway"));
    static QList<int> differingIndices(const SettingsCompareModel *model);
    // Starts again with twins of the first default unit at these addresses besides the default
    // units, signed in as ADVANCED.
    void startWithTwins(const QList<DeviceAddress> &twins);

    // Removed with its contents when the test object is destroyed. The tests share it, so each
    // uses file names of its own.
    QTemporaryDir _files;
};

namespace {

// The address 1A2B3C as its three raw bytes, the form in which frames2411 takes a unit.
const QByteArray dwtw350 = QByteArray::fromHex("1A2B3C");

} // namespace

void TestSettingsFiles::initTestCase()
{
    // Without the folder no file can be saved. A failure in initTestCase makes Qt Test skip the
    // test functions.
    QVERIFY(_files.isValid());
    synchronizeCatalog();
}

// Qt Test calls this before each test function and before each row of a data-driven one, so both
// rows of writeNotTakenIsSaid get their own start.
void TestSettingsFiles::init()
{
    startOnFreshCopy();
}

void TestSettingsFiles::cleanup()
{
    // Two tests switch to Dutch and do not switch back, and a failed check leaves a test function
    // early. Restoring English here keeps the texts the other tests look for.
    AppLocalizations::install(QLocale("en_US"));
    stopAndForget();
    // applyFileToSeveralUnits sets a factory of its own; emptied here, it does not carry its extra
    // units into the next test.
    _makeDongle = {};
}

QList<int> TestSettingsFiles::writableReported(DeviceSettingsOverview *list, int count)
{
    SettingsTableModel *model = list->tableModel();
    QList<int> indices;
    (void)QTest::qWaitFor(
        [&] {
            // The condition runs again on each poll. Without clearing, the same index would be
            // added each time and the count would be reached with duplicates.
            indices.clear();
            for (int row = 0; row < model->rowCount(); ++row) {
                const auto value = model->valueOf(row);
                // A setting with room to change (not a one-value range).
                if (value && model->mayWrite(model->settings()[row]) && value->max > value->min)
                    indices.append(int(*model->settings()[row].index));
            }
            return indices.size() >= count;
        },
        30000);
    // On a timeout the list comes back shorter than asked for, so callers check its size. It can
    // also be longer, because each poll goes through all rows before counting.
    return indices;
}

void TestSettingsFiles::startWithTwins(const QList<DeviceAddress> &twins)
{
    stopAndForget();
    _makeDongle = [twins](const QString &link) {
        QList<SimulatedUnit> units = SimulatedUnit::defaultUnits();
        SimulatedUnit twin = units[0];
        for (const DeviceAddress address : twins) {
            twin.address = address;
            units << twin;
        }
        return std::make_unique<VirtualDongle>(units, link, 3);
    };
    startOnFreshCopy();
    signIn(_services->account(), _services->prefs(), QStringLiteral("ADVANCED"));
}

QString TestSettingsFiles::save(DeviceSettingsOverview *list, const QString &name)
{
    const QString path = _files.filePath(name);
    QString error;
    // A failed save is only logged and the path is returned all the same; the caller notices when
    // the file is opened or compared.
    if (!list->saveToFile(path, &error))
        qWarning("save: %s", qPrintable(error));
    return path;
}

bool TestSettingsFiles::startCompare(DeviceSettingsOverview *list, const QString &path, const QString &goOn)
{
    // Asked or not is known as the comparison starts: it checks before anything can arrive.
    const bool asked = !list->hasAllReported();
    runDetached(list->compareWithFile(path));
    if (!asked)
        return true;
    // The question: the dialog that offers to go on.
    const auto question = [this, &goOn]() -> QDialog * {
        for (QDialog *each : _app->findChildren<QDialog *>()) {
            if (each->isVisible() && buttonLabelled(each, goOn))
                return each;
        }
        return nullptr;
    };
    if (!QTest::qWaitFor([&question] { return question() != nullptr; }, 5000))
        return false;
    // Gone, not only hidden: the next dialog is the one a test looks at.
    const QPointer<QDialog> asking(question());
    ProgressButton *button = buttonLabelled(asking, goOn);
    if (!button)
        return false;
    button->click();
    return QTest::qWaitFor([&asking] { return asking.isNull(); }, 5000);
}

SettingsComparePage *TestSettingsFiles::compare(DeviceSettingsOverview *list, const QString &path, const QString &goOn)
{
    if (!startCompare(list, path, goOn))
        return nullptr;
    if (!QTest::qWaitFor([this] { return top<SettingsComparePage>() != nullptr; }, 5000))
        return nullptr;
    return top<SettingsComparePage>();
}

QList<int> TestSettingsFiles::differingIndices(const SettingsCompareModel *model)
{
    QList<int> indices;
    for (const SettingsComparisonRow &row : model->rows()) {
        if (row.differs())
            indices.append(row.index);
    }
    return indices;
}

void TestSettingsFiles::partialBackupIsAskedFor()
{
    DeviceSettingsOverview *list = openSettingsList("1A2B3C");
    QVERIFY(list);
    // The unit stops answering before it has told every setting.
    _dongle->setUnitSilent(DeviceAddress(0x1A2B3C), true);
    list->saveButton()->click();
    QTRY_VERIFY(dialog());
    QCOMPARE(dialog()->accessibleName(), QStringLiteral("Not every setting is in yet"));
    const QString text = labelTexts(dialog()).join(' ');
    const QRegularExpressionMatch said
        = QRegularExpression("reported (\\d+) of (\\d+) settings; (\\d+) are still missing").match(text);
    QVERIFY2(said.hasMatch(), qPrintable(text));
    QCOMPARE(said.captured(1).toInt() + said.captured(3).toInt(), said.captured(2).toInt());
    QVERIFY(said.captured(3).toInt() > 0);
    QCOMPARE(unnamedControls(dialog()), QStringList());
    screenshot("save-partial-desktop-en.png", 1100);
    screenshot("save-partial-mobile-en.png", 390);
    // Cancel: nothing is saved, and no file is asked for.
    buttonLabelled(dialog(), "Cancel")->click();
    QTRY_VERIFY(!dialog());
    // The part that is in, when the user wants it: then the file is asked for.
    list->saveButton()->click();
    QTRY_VERIFY(dialog());
    // An answer on its way before the unit fell silent may have come in meanwhile.
    ProgressButton *partial = nullptr;
    for (ProgressButton *button : dialog()->findChildren<ProgressButton *>()) {
        if (QRegularExpression("^Save \\d+ settings$").match(button->text()).hasMatch())
            partial = button;
    }
    QVERIFY(partial);
    partial->click();
    QTRY_VERIFY(dialog() && dialog()->accessibleName() == "Save settings");
}

void TestSettingsFiles::saveCompareAndApply()
{
    DeviceSettingsOverview *list = openSettingsList("1A2B3C");
    QVERIFY(list);
    const QList<int> writable = writableReported(list, 6);
    QVERIFY2(writable.size() >= 6, "the unit did not report enough settings");
    const QString path = save(list, "dwtw350.json");
    // Said with the count in words.
    QTRY_VERIFY(_app->messageArea().text().contains(QRegularExpression("^\\d+ settings saved to ")));

    // What the file holds: the unit, its catalog device and the settings it had reported.
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QString error;
    const std::optional<SettingsFile> file = SettingsFile::fromJson(saved.readAll(), &error);
    QVERIFY2(file, qPrintable(error));
    QCOMPARE(file->address, QStringLiteral("1A2B3C"));
    QCOMPARE(file->hardwareType, 18);
    QCOMPARE(file->listVersion, 3);
    QCOMPARE(file->deviceName, QStringLiteral("DWTW 350"));
    QCOMPARE(file->articleNumber, QStringLiteral("4020012"));
    const auto info = list->product()->productInfo();
    QVERIFY(file->settings.size() >= 6);
    for (const SettingsFileEntry &entry : file->settings) {
        QVERIFY2(info->settings().value(entry.index)->initialized, qPrintable(QString::number(entry.index)));
        QCOMPARE(entry.value, info->settings().value(entry.index)->value);
    }

    // Two settings changed on the unit.
    QList<int> changed;
    QMap<int, double> original;
    for (const int index : writable) {
        const auto value = info->settings().value(index);
        const bool inFile = std::any_of(file->settings.begin(), file->settings.end(),
            [index](const SettingsFileEntry &entry) { return entry.index == index; });
        if (!inFile || changed.size() == 2)
            continue;
        original.insert(index, value->value);
        const double other = value->value == value->min ? value->max : value->min;
        QVERIFY(awaitTask(_services->rf().writeSettingValue(info, index, other)));
        QTRY_COMPARE_WITH_TIMEOUT(_dongle->settingValue(info->address(), index), other, 5000);
        changed.append(index);
    }
    QCOMPARE(changed.size(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(
        !SettingsComparison::sameValue(info->settings().value(changed[1])->value, original[changed[1]]), 5000);

    // Exactly those two rows differ, and they start ticked.
    SettingsComparePage *page = compare(list, path);
    QVERIFY(page);
    SettingsCompareModel *model = page->compareModel();
    QCOMPARE(differingIndices(model), changed);
    QList<int> chosen;
    for (const SettingApplyRequest &request : model->chosenRequests())
        chosen.append(request.index);
    QCOMPARE(chosen, changed);
    QCOMPARE(page->summaryLabel()->text(), QStringLiteral("Differences: 2"));
    QVERIFY(page->applyButton()->isEnabled());
    QCOMPARE(unnamedControls(page), QStringList());
    page->filterField()->setText(QString::number(changed[0]));
    QTest::qWait(50);
    page->filterField()->clear();
    screenshot("settings-compare-desktop-en.png", 1100);
    screenshot("settings-compare-mobile-en.png", 390);

    // Apply: the two writes go out, and the unit reports the file's values again.
    QSignalSpy frames(_dongle.get(), &VirtualDongle::frameReceived);
    page->applyButton()->click();
    QTRY_VERIFY(page->isApplying());
    QTRY_VERIFY_WITH_TIMEOUT(!page->isApplying(), 15000);
    QCOMPARE(frames2411(frames, dwtw350, 22), 2);
    for (const int index : changed) {
        QCOMPARE(_dongle->settingValue(info->address(), index), original[index]);
        QCOMPARE(info->settings().value(index)->value, original[index]);
        const int row
            = int(std::find_if(model->rows().begin(), model->rows().end(), [index](const SettingsComparisonRow &r) {
                  return r.index == index;
              }) - model->rows().begin());
        QCOMPARE(model->index(row, SettingsCompareModel::statusColumn).data().toString(), QStringLiteral("Written"));
    }
    QVERIFY(differingIndices(model).isEmpty());
    QVERIFY(model->chosenRequests().isEmpty()); // what went through is no longer ticked
    QCOMPARE(page->summaryLabel()->text(), QStringLiteral("Differences: 0"));
    QTRY_VERIFY(labelTexts(_app.get()).contains("Written: 2, refused: 0, without an answer: 0"));
    screenshot("settings-compare-applied-desktop-en.png", 1100);
}

// The silent unit is given the value it already holds, so only the missing answer can lead to its
// status. The other unit answers, but with its old value.
void TestSettingsFiles::writeNotTakenIsSaid_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("status");
    QTest::newRow("silent unit") << true << "No answer";
    QTest::newRow("unit keeps its value") << false << "Refused by the unit";
}

void TestSettingsFiles::writeNotTakenIsSaid()
{
    QFETCH(bool, silent);
    QFETCH(QString, status);

    DeviceSettingsOverview *list = openSettingsList("1A2B3C");
    QVERIFY(list);
    const QList<int> writable = writableReported(list, 1);
    QVERIFY(!writable.isEmpty());
    const QString path = save(list, "not-taken.json");
    const auto info = list->product()->productInfo();
    const int index = writable[0];
    // Nothing is written between the save and this line, so this is also the value in the file.
    const double inFile = info->settings().value(index)->value;
    if (!silent) {
        // The unit holds another value than the file, and keeps it when written.
        const auto value = info->settings().value(index);
        const double other = value->value == value->min ? value->max : value->min;
        QVERIFY(awaitTask(_services->rf().writeSettingValue(info, index, other)));
        QTRY_VERIFY_WITH_TIMEOUT(!SettingsComparison::sameValue(info->settings().value(index)->value, inFile), 5000);
        // Set only after the write above has arrived, as that write makes the difference and would
        // otherwise be refused too.
        _dongle->setWriteRefused(DeviceAddress(0x1A2B3C), index, true);
    }
    // The value that must survive the apply: equal to inFile for the silent unit, the other end of
    // the range for the refusing one.
    const double held = info->settings().value(index)->value;
    SettingsComparePage *page = compare(list, path);
    QVERIFY(page);
    SettingsCompareModel *model = page->compareModel();
    int row = 0;
    while (model->rows()[row].index != index)
        ++row;
    if (silent) {
        // Nothing differs; ticked from the keyboard: the row's box and Space.
        QVERIFY(model->chosenRequests().isEmpty());
        QTableView *view = page->table();
        // The key goes to the view, which toggles the box of its current cell, so focus and
        // current index are set before Space is pressed.
        view->setFocus();
        view->setCurrentIndex(view->model()->index(row, SettingsCompareModel::tickColumn));
        QTest::keyClick(view, Qt::Key_Space);
        // A focus policy is a set of flags, so the Tab bit is tested alone; StrongFocus, for one,
        // contains it along with others.
        QVERIFY(page->applyButton()->focusPolicy() & Qt::TabFocus);
        // The write goes out, but no answer comes back: even the same value is not confirmed.
        _dongle->setUnitSilent(DeviceAddress(0x1A2B3C), true);
    }
    // Both cases arrive here with one ticked row: by the key for the silent unit, by the
    // difference itself for the other.
    QCOMPARE(model->chosenRequests().size(), 1);
    QVERIFY(page->applyButton()->isEnabled());

    QSignalSpy frames(_dongle.get(), &VirtualDongle::frameReceived);
    page->applyButton()->click();
    QTRY_VERIFY(page->isApplying());
    QTRY_VERIFY_WITH_TIMEOUT(!page->isApplying(), 15000);
    // One frame in the silent case as well: a missing answer must not make the write go out again.
    QCOMPARE(frames2411(frames, dwtw350, 22), 1);
    QCOMPARE(model->index(row, SettingsCompareModel::statusColumn).data().toString(), status);
    // What is shown is what the unit holds.
    QCOMPARE(info->settings().value(index)->value, held);
    QCOMPARE(_dongle->settingValue(info->address(), index), held);
}

void TestSettingsFiles::otherVariantWarnsFirst()
{
    DeviceSettingsOverview *list = openSettingsList("1A2B3C");
    QVERIFY(list);
    QVERIFY(writableReported(list, 3).size() >= 3);
    const QString path = save(list, "dwtw350-for-250.json");
    backToConnectedPage();
    storeConnected({"1A2B3C", "1A0099"});
    refreshUntilAllInRange();
    QVERIFY(reopen({"1A0099"}));
    DeviceSettingsOverview *other = openSettingsList("1A0099");
    QVERIFY(other);
    QVERIFY(writableReported(other, 3).size() >= 3);

    // The warning first; cancelled, nothing opens.
    QVERIFY(startCompare(other, path));
    QTRY_VERIFY(dialog());
    QString texts = labelTexts(dialog()).join(" | ");
    QVERIFY2(texts.contains("another kind of unit (DWTW 350, hardware type 18, list version 3); this unit is DWTW 250"),
        qPrintable(texts));
    screenshot("settings-compare-warning-desktop-en.png", 1100);
    buttonLabelled(dialog(), "Cancel")->click();
    QTRY_VERIFY(!dialog());
    QTest::qWait(200);
    QVERIFY(top<DeviceSettingsOverview>());

    // Confirmed: compared by index, with nothing ticked.
    QVERIFY(startCompare(other, path));
    QTRY_VERIFY(dialog());
    buttonLabelled(dialog(), "Confirm")->click();
    QTRY_VERIFY(top<SettingsComparePage>());
    SettingsComparePage *page = top<SettingsComparePage>();
    QVERIFY(page->compareModel()->chosenRequests().isEmpty());
    QVERIFY(!page->applyButton()->isEnabled());
    QVERIFY(page->summaryLabel()->text().endsWith("(by index)"));
    QVERIFY(page->summaryLabel()->accessibleName().endsWith("compared by index only"));
    QVERIFY(!page->compareModel()->rows().isEmpty());
}

void TestSettingsFiles::damagedFileWritesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    // Cut off inside the settings array, so parsing fails before any field can be looked at.
    QTest::newRow("not JSON") << QByteArray("{\"format\": 1, \"settings\": [") << "This is not a settings file";
    // The address and hardware type are absent as well, yet the version is the expected reason, so
    // it has to be reported ahead of missing fields.
    QTest::newRow("unknown format version") << QByteArray(
        R"({"format": 7, "toolVersion": "9", "savedAt": "2026-12-15T10:30:00Z", "device": {}, "settings": []})")
                                            << "format version 7";
    // Complete but for the value of its only setting. The reason must give the place, with entries
    // counted from 0.
    QTest::newRow("missing field") << QByteArray(
        R"({"format": 1, "toolVersion": "0.1", "savedAt": "2026-12-15T10:30:00Z",)"
        R"( "address": "1A2B3C", "hardwareType": 18, "listVersion": 3, "device": {},)"
        R"( "settings": [{"index": 4, "name": "x", "unit": ""}]})")
                                   << "settings[0].value";
}

void TestSettingsFiles::damagedFileWritesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);

    DeviceSettingsOverview *list = openSettingsList("1A2B3C");
    QVERIFY(list);
    const QString path = _files.filePath(QStringLiteral("damaged-%1.json").arg(QTest::currentDataTag()));
    QFile damaged(path);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write(content);
    // Closing flushes the buffered bytes; the comparison opens the file by its path and could
    // otherwise read it incomplete.
    damaged.close();

    QSignalSpy frames(_dongle.get(), &VirtualDongle::frameReceived);
    runDetached(list->compareWithFile(path));
    QTRY_VERIFY(dialog());
    const QString texts = labelTexts(dialog()).join(" | ");
    QVERIFY2(texts.contains("cannot be compared") && texts.contains(reason), qPrintable(texts));
    // currentDataTag() returns a plain char pointer; with a QByteArray on one side the texts are
    // compared, not the pointers.
    if (QTest::currentDataTag() == QByteArray("not JSON"))
        screenshot("settings-file-error-desktop-en.png", 1100);
    buttonLabelled(dialog(), "Close")->click();
    QTRY_VERIFY(!dialog());
    // Leaves time for a stray write to reach the dongle; counted at once, the frames could be 0
    // merely because it was too early.
    passRadioTime(1000);
    QVERIFY(top<DeviceSettingsOverview>());
    QCOMPARE(frames2411(frames, dwtw350, 22), 0);
}

void TestSettingsFiles::compareInDutch()
{
    AppLocalizations::install(QLocale("nl_NL"));
    Routes::replaceWithConnectedDevices(_app->context());
    QTRY_VERIFY(top<ConnectedDevicesPage>());
    DeviceSettingsOverview *list = openSettingsList("1A2B3C");
    QVERIFY(list);
    QCOMPARE(list->saveButton()->accessibleName(), QStringLiteral("Opslaan in bestand…"));
    QCOMPARE(list->compareButton()->accessibleName(), QStringLiteral("Vergelijken met bestand…"));
    QVERIFY(writableReported(list, 4).size() >= 4);
    SettingsComparePage *page = compare(list, save(list, "nl.json"), QStringLiteral("Toch vergelijken"));
    QVERIFY(page);
    QCOMPARE(page->summaryLabel()->text(), QStringLiteral("Verschillen: 0"));
    QCOMPARE(unnamedControls(page), QStringList());
    screenshot("settings-compare-desktop-nl.png", 1100);
    screenshot("settings-compare-mobile-nl.png", 390);
}

// One file to four connected units: the one it was saved from, a twin that keeps one setting as
// it is, a twin that goes silent once the writes reach it, and a unit of another kind. Each ends
// as it should, and one unit's failure stops none of the others.
void TestSettingsFiles::applyFileToSeveralUnits()
{
    const DeviceAddress refusing(0x1A2B40);
    const DeviceAddress silent(0x1A2B41);
    startWithTwins({refusing, silent});
    const QStringList units = {"1A2B3C", "1A2B40", "1A2B41", "1D0001"};
    storeConnected(units, {{"1A2B40", "DWTW 350"}, {"1A2B41", "DWTW 350"}});
    refreshUntilAllInRange();

    // The file holds two settings that the twins have otherwise.
    QVERIFY(reopen({"1A2B3C"}));
    DeviceSettingsOverview *list = openSettingsList("1A2B3C");
    QVERIFY(list);
    const QList<int> writable = writableReported(list, 2);
    QVERIFY(writable.size() >= 2);
    const auto source = list->product()->productInfo();
    const int kept = writable[0];
    const int taken = writable[1];
    QHash<int, double> original;
    for (const int index : {kept, taken}) {
        const auto value = source->settings().value(index);
        original.insert(index, value->value);
        const double other = value->value == value->min ? value->max : value->min;
        QVERIFY(awaitTask(_services->rf().writeSettingValue(source, index, other)));
        QTRY_VERIFY_WITH_TIMEOUT(
            !SettingsComparison::sameValue(source->settings().value(index)->value, original[index]), 5000);
    }
    const QString path = save(list, "for-the-block.json");
    // The file holds what the list had read when it was saved; those of it an ADVANCED user may
    // not write are left alone on every unit, and counted as refused, with their reason.
    int notWritable = 0;
    {
        const std::optional<SettingsFile> saved = SettingsFiles::load(path);
        QVERIFY(saved);
        for (const SettingsFileEntry &entry : saved->settings) {
            for (const Setting &setting : list->tableModel()->settings()) {
                if (setting.index && int(*setting.index) == entry.index && !list->tableModel()->mayWrite(setting))
                    ++notWritable;
            }
        }
    }
    const double keptInFile = source->settings().value(kept)->value;
    const double takenInFile = source->settings().value(taken)->value;
    backToConnectedPage();
    auto *page = top<ConnectedDevicesPage>();
    QVERIFY(page->applyFileControl()->isVisible());

    _dongle->setWriteRefused(refusing, kept, true);
    // The silent twin stops answering at the first of its settings the run reads or writes.
    const QByteArray silentBytes = QByteArray::fromHex("1A2B41");
    connect(
        _dongle.get(), &VirtualDongle::frameReceived, this, [this, silent, silentBytes](int, const QByteArray &data) {
            if (data.contains(silentBytes + QByteArray::fromHex("2411")))
                _dongle->setUnitSilent(silent, true);
        });
    QSignalSpy frames(_dongle.get(), &VirtualDongle::frameReceived);

    page->applyFileAt(path);
    ApplyFilePanel *panel = nullptr;
    QTRY_VERIFY((panel = _app->findChild<ApplyFilePanel *>()) != nullptr);
    QCOMPARE(unnamedControls(panel->window()), QStringList());
    for (QCheckBox *box : panel->unitBoxes()) {
        for (const QString &unit : units)
            box->setChecked(box->isChecked() || box->text().contains(unit));
    }
    // Meanwhile the radio forgets the units and hears them again, as it does units it has not
    // heard for a while: the file goes to the units as the radio knows them now.
    RfService &rf = _services->rf();
    rf.resetProductList();
    const QList<DeviceAddress> addresses = {source->address(), refusing, silent, DeviceAddress(0x1D0001)};
    QVERIFY(QTest::qWaitFor([&rf, &addresses] { return rf.sendAvailabilityCheck(addresses); }, 5000));
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(addresses.begin(), addresses.end(),
                                 [&rf](DeviceAddress address) { return rf.product(address) != nullptr; }),
        5000);
    QVERIFY(rf.product(source->address()) != source);
    panel->applyButton()->click();
    QTRY_VERIFY(panel->isApplying());
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isApplying(), 90000);
    disconnect(_dongle.get(), &VirtualDongle::frameReceived, this, nullptr);

    QHash<QString, QString> table;
    QTableWidget *results = panel->resultTable();
    QVERIFY(results->isVisible());
    QCOMPARE(results->rowCount(), units.size());
    for (int row = 0; row < results->rowCount(); ++row)
        table.insert(results->item(row, 0)->text().mid(1, 6), results->item(row, 1)->text());
    const QString refusedOnlyThose
        = notWritable > 0 ? QStringLiteral("%1 refused").arg(notWritable) : QStringLiteral("All written");
    const QHash<QString, QString> expected = {{"1A2B3C", refusedOnlyThose},
        {"1A2B40", QStringLiteral("%1 refused").arg(notWritable + 1)}, {"1A2B41", "No answer"},
        {"1D0001", "Not sent: another kind of unit"}};
    QCOMPARE(table, expected);
    // What the simulated units hold now.
    QCOMPARE(_dongle->settingValue(refusing, taken), takenInFile);
    QCOMPARE(_dongle->settingValue(refusing, kept), original[kept]);
    QVERIFY(!SettingsComparison::sameValue(keptInFile, original[kept]));
    QCOMPARE(_dongle->settingValue(silent, taken), original[taken]);
    QCOMPARE(_dongle->settingValue(source->address(), taken), takenInFile);
    // Nothing was written to the unit of another kind.
    QCOMPARE(frames2411(frames, QByteArray::fromHex("1D0001"), 22), 0);

    const QString csv = _files.filePath("outcome.csv");
    QString error;
    QVERIFY2(panel->saveCsv(csv, &error), qPrintable(error));
    QFile saved(csv);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll());
    // Unit, name, outcome, written, unchanged, refused, without an answer, reason.
    QHash<QString, QStringList> rows;
    for (const QString &line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        rows.insert(line.section(QLatin1Char(','), 0, 0), line.split(QLatin1Char(',')));
    QCOMPARE(rows.value("1A2B40").mid(0, 4),
             (QStringList {"1A2B40", "DWTW 350", QStringLiteral("%1 refused").arg(notWritable + 1), "1"}));
    QCOMPARE(rows.value("1A2B40").mid(5, 2), (QStringList {QString::number(notWritable + 1), "0"}));
    if (notWritable > 0)
        QCOMPARE(rows.value("1A2B40").value(7), QStringLiteral("%1 not yours to change (access level)").arg(notWritable));
    QCOMPARE(rows.value("1A2B41").value(2), QStringLiteral("No answer"));
    QCOMPARE(rows.value("1D0001").mid(2, 5), (QStringList {"Not sent: another kind of unit", "0", "0", "0", "0"}));
    QVERIFY2(text.contains("another kind of unit (DWTW 350, hardware type 18, list version 3)"), qPrintable(text));
    screenshot("apply-file-desktop-en.png", 1100);
    screenshot("apply-file-mobile-en.png", 390);

    // In Dutch, before anything is ticked.
    QWidget *box = panel;
    while (box && !qobject_cast<MessageBox *>(box))
        box = box->parentWidget();
    QVERIFY(box);
    qobject_cast<MessageBox *>(box)->closeDialog();
    QTRY_VERIFY(!_app->findChild<ApplyFilePanel *>());
    AppLocalizations::install(QLocale("nl_NL"));
    page->applyFileAt(path);
    QTRY_VERIFY((panel = _app->findChild<ApplyFilePanel *>()) != nullptr);
    QCOMPARE(panel->applyButton()->text(), QStringLiteral("Toepassen"));
    QCOMPARE(unnamedControls(panel->window()), QStringList());
    screenshot("apply-file-desktop-nl.png", 1100);
    screenshot("apply-file-mobile-nl.png", 390);
}

// The dongle pulled while a file goes to three units: the run stops there. Once it is back the
// connected page shows what became of each unit (written; interrupted, with which settings; not
// reached), and nothing of the run goes out after the replug.
void TestSettingsFiles::dongleLostWhileApplying_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("nl") << "nl";
    QTest::newRow("de") << "de";
}

void TestSettingsFiles::dongleLostWhileApplying()
{
    QFETCH(QString, language);
    const bool english = language == QLatin1String("en");
    // Three twins: on a busy machine a twin may leave its reads unanswered and get no write, so
    // the loss comes at the first write to whichever twin gets one, with a twin after it.
    const QList<DeviceAddress> twins = {DeviceAddress(0x1A2B40), DeviceAddress(0x1A2B41), DeviceAddress(0x1A2B42)};
    startWithTwins(twins);
    const QStringList units = {"1A2B3C", "1A2B40", "1A2B41", "1A2B42"};
    storeConnected(units, {{"1A2B40", "DWTW 350"}, {"1A2B41", "DWTW 350"}, {"1A2B42", "DWTW 350"}});
    refreshUntilAllInRange();

    // Three settings that the twins hold otherwise.
    QVERIFY(reopen({"1A2B3C"}));
    DeviceSettingsOverview *list = openSettingsList("1A2B3C");
    QVERIFY(list);
    const QList<int> writable = writableReported(list, 3);
    QVERIFY(writable.size() >= 3);
    const auto source = list->product()->productInfo();
    QHash<int, double> inFile;
    for (const int index : writable.mid(0, 3)) {
        const auto value = source->settings().value(index);
        const double before = value->value;
        const double other = before == value->min ? value->max : value->min;
        QVERIFY(awaitTask(_services->rf().writeSettingValue(source, index, other)));
        QTRY_VERIFY_WITH_TIMEOUT(!SettingsComparison::sameValue(source->settings().value(index)->value, before), 5000);
        inFile.insert(index, source->settings().value(index)->value);
    }
    const QString path = save(list, "three-changes.json");
    backToConnectedPage();
    auto *page = top<ConnectedDevicesPage>();
    AppLocalizations::install(QLocale(language));
    const auto backToEnglish = qScopeGuard([] { AppLocalizations::install(QLocale("en_US")); });

    QSignalSpy frames(_dongle.get(), &VirtualDongle::frameReceived);
    const auto writesTo = [&frames](DeviceAddress address) {
        return frames2411(frames, QByteArray::fromHex(address.identifier().toLatin1()), 22);
    };
    QObject trigger; // the connection ends with this function, also when a check fails
    bool pulled = false;
    connect(_dongle.get(), &VirtualDongle::frameReceived, &trigger, [this, &twins, &writesTo, &pulled] {
        if (pulled || std::none_of(twins.begin(), twins.end(), [&writesTo](DeviceAddress twin) { return writesTo(twin) > 0; }))
            return;
        pulled = true;
        QTimer::singleShot(0, _dongle.get(), [this] { _dongle->unplug(); });
    });
    page->applyFileAt(path);
    ApplyFilePanel *panel = nullptr;
    QTRY_VERIFY((panel = _app->findChild<ApplyFilePanel *>()) != nullptr);
    for (QCheckBox *box : panel->unitBoxes())
        box->setChecked(true);
    panel->applyButton()->click();

    // Every screen goes with the dongle; the run ends and is kept, and the window says so.
    QTRY_VERIFY_WITH_TIMEOUT(pulled || !panel->isApplying(), 60000);
    QVERIFY2(pulled, qPrintable(panel->statusLabel()->text()));
    QTRY_VERIFY_WITH_TIMEOUT(!_app->findChild<ApplyFilePanel *>(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(_services->applyRecord().last().has_value(), 60000);
    const ApplyRecord::Run run = *_services->applyRecord().last();
    QVERIFY(run.interrupted);
    QCOMPARE(run.fileName, QStringLiteral("three-changes.json"));
    QCOMPARE(run.results.size(), units.size());
    // One unit interrupted; those before it are done, those after it not reached.
    qsizetype cutAt = -1;
    for (qsizetype i = 0; i < run.results.size(); ++i) {
        if (run.results[i].outcome == UnitApplyResult::Outcome::interrupted)
            cutAt = i;
    }
    QVERIFY2(cutAt >= 1 && cutAt < units.size() - 1, qPrintable(ApplyOutcomeTable::summaryOf(run.results)));
    for (qsizetype i = 0; i < cutAt; ++i)
        QVERIFY(!UnitApplyResult::endedByDongleLoss({run.results[i]}));
    for (qsizetype i = cutAt + 1; i < run.results.size(); ++i)
        QCOMPARE(run.results[i].outcome, UnitApplyResult::Outcome::notReached);
    const UnitApplyResult cut = run.results[cutAt];
    const DeviceAddress cutAddress = twins[cutAt - 1];
    QVERIFY(cut.writtenNames.size() + cut.notWrittenNames.size() <= 3);
    QVERIFY(!cut.notWrittenNames.isEmpty());
    QVERIFY2(cut.reason.contains(cut.notWrittenNames.first()), qPrintable(cut.reason));
    if (english) {
        QCOMPARE(cut.text(), QStringLiteral("Interrupted: %1 of %2 written")
                                 .arg(cut.writtenNames.size())
                                 .arg(cut.writtenNames.size() + cut.notWrittenNames.size()));
        QVERIFY2(cut.reason.contains(QStringLiteral("Not written or not confirmed: ") + cut.notWrittenNames.first()),
            qPrintable(cut.reason));
        QCOMPARE(run.results.last().text(), QStringLiteral("Not reached: the dongle was lost"));
    }
    // What the unit confirmed it holds.
    int holding = 0;
    for (auto each = inFile.cbegin(); each != inFile.cend(); ++each)
        holding += SettingsComparison::sameValue(_dongle->settingValue(cutAddress, each.key()), each.value()) ? 1 : 0;
    QVERIFY(holding >= cut.writtenNames.size());
    auto *messages = _app->findChild<MessageArea *>();
    QVERIFY(messages);
    QVERIFY2(messages->isVisible() && messages->text().contains(QStringLiteral("three-changes.json")),
        qPrintable(messages->text()));
    if (english)
        QVERIFY(messages->text().startsWith(QStringLiteral("Applying three-changes.json was interrupted")));
    const int cutWritesAtLoss = writesTo(cutAddress);

    // Back: the outcome is shown over the connected page, once.
    QVERIFY(!_dongle->plugInProcess().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(_app->findChild<MessageBox *>(QStringLiteral("applyInterrupted")), 30000);
    auto *shown = _app->findChild<MessageBox *>(QStringLiteral("applyInterrupted"));
    auto *table = shown->findChild<ApplyOutcomeTable *>();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), units.size());
    QCOMPARE(table->item(int(cutAt), 1)->text(), cut.text());
    QCOMPARE(table->item(int(cutAt), 1)->data(Qt::AccessibleDescriptionRole).toString(), cut.reason);
    QCOMPARE(table->item(table->rowCount() - 1, 1)->text(), run.results.last().text());
    QCOMPARE(unnamedControls(shown->window()), QStringList());
    QVERIFY(!messages->isVisible());
    if (english) {
        QVERIFY(shown->findChild<QLabel *>(QStringLiteral("applyStatus"))
                    ->text()
                    .startsWith(QStringLiteral("Stopped when the dongle was lost: ")));
    }
    QVERIFY(!_services->applyRecord().takeUnshownInterruption());
    screenshot(QStringLiteral("apply-interrupted-desktop-%1.png").arg(language), 1100);
    screenshot(QStringLiteral("apply-interrupted-mobile-%1.png").arg(language), 390);
    const QString csv = _files.filePath("interrupted.csv");
    QVERIFY(MultiUnitApplier::saveCsv(run.results, csv));
    QFile saved(csv);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(saved.readAll()).contains(run.results.last().text()));

    // Nothing of the run after the replug.
    passRadioTime(4000);
    QCOMPARE(writesTo(cutAddress), cutWritesAtLoss);
    for (qsizetype i = cutAt; i < twins.size(); ++i)
        QCOMPARE(writesTo(twins[i]), 0);
}

int main(int argc, char *argv[])
{
    // Qt needs the application object before any widget is made. The test is declared after it and
    // so is destroyed first.
    TervaneApplication app(argc, argv);
    Themes::applyDefaultTheme(app);
    TestSettingsFiles test;
    // The result becomes the exit code: 0 when no test failed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings_files.moc"
