/*
 * Runs the settings list and the actual data list against simulated units, checking both what the
 * screens show and which radio frames reach the virtual dongle. The catalog is synchronized once,
 * and init and cleanup start and stop the application around each test. Tests that need a unit
 * with odd answers stop that application, put their own factory in _makeDongle and start again,
 * because the units are fixed when the dongle is made. Positive results are polled with a timeout,
 * while a check that nothing was sent or shown first lets some time pass.
 */
#include "interface/message_area.h"
#include "interface/partials/message_box.h"
#include "interface/partials/progress_button.h"
#include "interface/partials/rotating_icon_button.h"
#include "interface/screens/overview/device_actual_data_overview.h"
#include "interface/screens/overview/device_settings_overview.h"
#include "interface/screens/overview/setting_field.h"
#include "interface/tervane_application.h"
#include "interface/theme/app_themes.h"
#include "l10n/app_localizations.h"
#include "models/settings_file.h"
#include "service/copy_service.h"
#include "service/monitor/radio_monitor_model.h"
#include "service/product_catalog.h"
#include "service/unit_session.h"
#include "support/dongle_frames.h"
#include "support/sim_app_test.h"
#include "support/widget_lookup.h"
#include "utils/number_text.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QFont>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>

// The settings and actual data lists of the simulated units, and copying settings between them.
class TestOverviews : public SimAppTest
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the tests, and init and cleanup around each test function,
    // and around each data row of a function that has rows.
    void initTestCase();
    void init();
    void cleanup();
    void settingsListShowsWhatTheUserMayRead();
    void editorRefusesAndWrites();
    void ticksAndFilter();
    void listForAssistiveTechnology();
    void copyAndPaste();
    void actualDataFollowsTheInterval();
    void listsInDutch();
    void notAvailableShowsAsADash();
    // Qt Test pairs this with emptyListSaysWhy by the _data suffix, so the two names must change
    // together.
    void emptyListSaysWhy_data();
    void emptyListSaysWhy();

private:
    // The writable rows that have a value, as rows of the table shown.
    QList<int> editableRows(DeviceSettingsOverview *list) const;

private slots:
    // Qt Test finds its test functions among the private slots and runs them in order of
    // declaration. This one has to stay under a slots heading to run at all, and it comes last.
    void listFollowsSignOutAndIn();
};

namespace {

// The address as raw bytes, the form the frame counters take. The same unit is "1A2B3C" where a
// page is opened and DeviceAddress(0x1A2B3C) where the dongle is told how to behave.
const QByteArray dwtw350 = QByteArray::fromHex("1A2B3C");

} // namespace

void TestOverviews::initTestCase()
{
    synchronizeCatalog();
}

void TestOverviews::init()
{
    startOnFreshCopy();
}

void TestOverviews::cleanup()
{
    AppLocalizations::install(QLocale("en_US")); // also after a failed Dutch walk
    stopAndForget();
    // Drops a factory set by notAvailableShowsAsADash or emptyListSaysWhy, so that their altered
    // units do not turn up in the next test.
    _makeDongle = {};
}

// The rows returned count within the filter model. They fit list->filterModel() and list->table(),
// but need mapToSource before they index tableModel()->settings(). As a value cell turns editable
// only once it has a value, the tests poll this list for being non-empty to learn that the unit
// has answered.
QList<int> TestOverviews::editableRows(DeviceSettingsOverview *list) const
{
    QList<int> rows;
    for (int row = 0; row < list->filterModel()->rowCount(); ++row) {
        const QModelIndex value = list->filterModel()->index(row, SettingsTableModel::valueColumn);
        if (value.flags() & Qt::ItemIsEditable)
            rows.append(row);
    }
    return rows;
}

void TestOverviews::settingsListShowsWhatTheUserMayRead()
{
    DeviceSettingsOverview *list = openSettingsList("1A2B3C");
    QVERIFY(list);
    // Every setting of the unit's list version whose read level an ADVANCED user has, by index.
    const auto product = list->product()->productInfo();
    // The expected rows come straight from the catalog, not from the page, so the comparison below
    // does not check the list against itself.
    const QList<Setting> all = awaitTask(ProductCatalog(*product, _services->store()).listSettings());
    QStringList expected;
    QList<Setting> readable;
    for (const Setting &setting : all) {
        if (setting.readAccess == "BASIC" || setting.readAccess == "ADVANCED")
            readable.append(setting);
    }
    // Dereferences the index of both settings, so each readable setting must have one.
    std::sort(readable.begin(), readable.end(), [](const Setting &a, const Setting &b) { return *a.index < *b.index; });
    for (const Setting &setting : readable)
        expected.append(setting.name);
    QStringList shown;
    for (const Setting &setting : list->tableModel()->settings())
        shown.append(setting.name);
    // Compares two ordered lists of names: a missing row, an extra row and a wrong order all fail
    // here.
    QCOMPARE(shown, expected);
    QVERIFY(expected.size() < all.size()); // some are for other levels only
    QVERIFY(!list->copyButton()->isVisible());
    QVERIFY(!list->pasteButton()->isVisible()); // nothing copied
    // Values come in; a writable setting's tick is enabled, the others' not.
    QTRY_VERIFY_WITH_TIMEOUT(!editableRows(list).isEmpty(), 15000);
    for (int row = 0; row < list->tableModel()->rowCount(); ++row) {
        const QModelIndex tick = list->tableModel()->index(row, SettingsTableModel::tickColumn);
        // Both sides use rows of the source model, so no mapping is needed here, unlike with the
        // rows from editableRows.
        QCOMPARE(
            bool(tick.flags() & Qt::ItemIsEnabled), list->tableModel()->mayWrite(list->tableModel()->settings()[row]));
    }
    QCOMPARE(unnamedControls(list), QStringList());
    screenshot("settings-list-desktop.png", 1100);
    screenshot("settings-list-mobile.png", 390);
}

// Takes the row count of the signed-in list as the measure: it must drop after signing out and
// come back to exactly the same number after signing in at the ADVANCED level.
void TestOverviews::listFollowsSignOutAndIn()
{
    DeviceSettingsOverview *list = openSettingsList("1A2B3C");
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(!editableRows(list).isEmpty(), 15000);
    const int shown = list->filterModel()->rowCount();

    // Signed out, no row can be edited, and the list holds what a signed-out user may see.
    awaitTask(_services->account().signOut());
    // The sign-out itself has been awaited, but the open list may follow a little later, so its
    // rows are polled. The row count is read only after that.
    QTRY_VERIFY_WITH_TIMEOUT(editableRows(list).isEmpty(), 5000);
    QVERIFY(list->filterModel()->rowCount() < shown);

    signIn(_services->account(), _services->prefs(), QStringLiteral("ADVANCED"));
    QTRY_VERIFY_WITH_TIMEOUT(!editableRows(list).isEmpty(), 5000);
    QTRY_COMPARE(list->filterModel()->rowCount(), shown);
}

// Goes through four stages on one setting: input the editor refuses, a write the unit confirms, a
// write it refuses and a write it does not answer. They build on each other: from the second stage
// on the unit holds `chosen`, and the last two both try to go back to `before`.
void TestOverviews::editorRefusesAndWrites()
{
    // The editor is closed once, by the view it belongs to.
    QTest::failOnWarning(QRegularExpression("closeEditor"));
    DeviceSettingsOverview *list = openSettingsList("1A2B3C");
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(!editableRows(list).isEmpty(), 15000);
    const int row = editableRows(list).first();
    // The table is edited by filter row, while settings() and valueOf() go by source row, so both
    // numbers are kept.
    const int sourceRow = list->filterModel()->mapToSource(list->filterModel()->index(row, 0)).row();
    const std::shared_ptr<SettingValue> value = list->tableModel()->valueOf(sourceRow);
    // Connected before the first edit and not cleared later, so the write counts below add up over
    // the whole test: 0, 1, still 1, then 2.
    QSignalSpy frames(_dongle.get(), &VirtualDongle::frameReceived);

    // This index and `shown` below are plain, not persistent, and are used until the end of the
    // test. Nothing in between may filter, sort or reset the model.
    const QModelIndex cell = list->filterModel()->index(row, SettingsTableModel::valueColumn);
    list->table()->edit(cell);
    auto *editor = list->table()->findChild<SettingEditor *>();
    QVERIFY(editor);
    QVERIFY(editor->field()->accessibleName().startsWith(list->tableModel()->settings()[sourceRow].name + ", from "));
    // Captures the editor by reference because each edit creates or finds another one and assigns
    // it to the same variable. Captured by value, later calls would type into the first editor.
    const auto enter = [&editor](const QString &text) {
        editor->field()->setText(text);
        QTest::keyClick(editor->field(), Qt::Key_Return);
    };
    enter("12,5");
    QCOMPARE(editor->errorLabel()->text(), QStringLiteral("Please enter a valid number"));
    // One step above the maximum, the nearest value outside the range: with a maximum of 100 and a
    // step of 5 this enters 105.
    enter(NumberText::shortestWithPoint(value->max + value->step));
    QVERIFY(editor->errorLabel()->text().startsWith("Please enter a number between "));
    // Half a step above the minimum is off the grid yet within the range only if a whole step fits
    // in it. With 0 to 100 in steps of 5 it enters 2.5. Without this condition a narrow range
    // could give the range message instead, and a step of 0 would enter the minimum itself.
    if (value->step > 0 && value->step <= value->max - value->min) {
        enter(NumberText::shortestWithPoint(value->min + value->step / 2));
        QVERIFY2(editor->errorLabel()->text().startsWith("Please enter a number that is a multiple of "),
            qPrintable(editor->errorLabel()->text()));
    }
    passRadioTime(1000);
    // None of the refused entries may have led to a write.
    QCOMPARE(frames2411(frames, dwtw350, 22), 0);

    const double before = value->value;
    // Picks a neighbouring value that differs from the present one and stays in range. With a
    // maximum of 100 and a step of 5, 90 becomes 95, and 100, which has no room above it, becomes
    // 95 as well.
    const double chosen = before + value->step <= value->max ? before + value->step : before - value->step;
    enter(NumberText::shortestWithPoint(chosen));
    // A closed editor may still exist until the event loop deletes it, so a hidden one counts as
    // closed too.
    QVERIFY(!list->table()->findChild<SettingEditor *>() || !list->table()->findChild<SettingEditor *>()->isVisible());
    // Shown as chosen, in grey, until the unit reports it; the table keeps the unit's value.
    const QModelIndex shown = list->filterModel()->index(row, SettingsTableModel::valueColumn);
    // The catalog index, not the row, identifies the setting in the pending writes and in the
    // dongle's refusals.
    const auto setting = int(*list->tableModel()->settings()[sourceRow].index);
    const auto info = list->product()->productInfo();
    QCOMPARE(info->settings().pendingWrite(setting), std::optional<double>(chosen));
    QCOMPARE(shown.data().toString(), NumberText::shortestWithPoint(chosen));
    QVERIFY(shown.data(Qt::AccessibleTextRole).toString().endsWith(", waiting for the unit"));
    QCOMPARE(list->tableModel()->valueOf(sourceRow)->value, before);
    QTRY_COMPARE_WITH_TIMEOUT(frames2411(frames, dwtw350, 22), 1, 5000);
    // The unit answers the write with the new value: confirmed, no longer pending.
    QTRY_COMPARE_WITH_TIMEOUT(list->tableModel()->valueOf(sourceRow)->value, chosen, 5000);
    QTRY_VERIFY(!info->settings().pendingWrite(setting));
    QCOMPARE(shown.data(Qt::AccessibleTextRole).toString(), NumberText::shortestWithPoint(chosen));
    // Still one frame after the confirmation: the write was not repeated.
    QCOMPARE(frames2411(frames, dwtw350, 22), 1);

    // A unit that keeps its value: shown again once it answers, and the window says why.
    _dongle->setWriteRefused(DeviceAddress(0x1A2B3C), setting, true);
    list->table()->edit(cell);
    editor = list->table()->findChild<SettingEditor *>();
    QVERIFY(editor);
    enter(NumberText::shortestWithPoint(before));
    QTRY_COMPARE_WITH_TIMEOUT(frames2411(frames, dwtw350, 22), 2, 5000);
    // The window names the setting, the value asked and the unit's; the row keeps saying it.
    const UnitSetting named(list->tableModel()->settings()[sourceRow], info, QStringLiteral("ADVANCED"),
                            _services->settingWrites());
    // Uses the term in the current locale and falls back to the catalog name if that term is
    // empty.
    const QString term = named.catalog().term.get(QLocale()).isEmpty() ? named.catalog().name : named.catalog().term.get(QLocale());
    // The asked value is `before` and the held one `chosen`, since the earlier write succeeded.
    // Passing the three texts in one arg call fills the places in a single pass, so a percent sign
    // with a digit inside a term is not taken for a place.
    const QString told = QStringLiteral("%1 was not changed to %2: Refused by the unit. The unit holds %3.")
                             .arg(term, named.textOf(before), named.textOf(chosen));
    // The second argument prints the labels present at the time of a failure, which shows a
    // wording that is merely different.
    QTRY_VERIFY2_WITH_TIMEOUT(labelTexts(_app.get()).contains(told), qPrintable(labelTexts(_app.get()).join(" | ")), 5000);
    QVERIFY(!info->settings().pendingWrite(setting));
    QCOMPARE(list->tableModel()->valueOf(sourceRow)->value, chosen);
    const QString refused = QStringLiteral("%1, not changed to %2: Refused by the unit")
                                .arg(NumberText::shortestWithPoint(chosen), NumberText::shortestWithPoint(before));
    QCOMPARE(shown.data().toString(), refused);
    // Sighted users and screen readers get the same full sentence here, unlike in the pending
    // state, where only the accessible text mentions the wait.
    QCOMPARE(shown.data(Qt::AccessibleTextRole).toString(), refused);
    QCOMPARE(shown.data(Qt::ForegroundRole).value<QColor>(), ColorConstants::error);
    screenshot("settings-list-refused-desktop.png", 1100);
    screenshot("settings-list-refused-mobile.png", 390);

    // A unit that does not answer: pending, slanted and grey, until the wait ends.
    _dongle->setWriteRefused(DeviceAddress(0x1A2B3C), setting, false);
    // The refusal is lifted before the unit goes silent, so the reason given must be the missing
    // answer and not the earlier refusal.
    _dongle->setUnitSilent(DeviceAddress(0x1A2B3C), true);
    list->table()->edit(cell);
    editor = list->table()->findChild<SettingEditor *>();
    QVERIFY(editor);
    enter(NumberText::shortestWithPoint(before));
    QVERIFY(shown.data(Qt::FontRole).value<QFont>().italic());
    // Brings the row into view, as the screenshots are there to show its pending look.
    list->table()->scrollTo(shown);
    screenshot("settings-list-pending-desktop.png", 1100);
    screenshot("settings-list-pending-mobile.png", 390);
    // Allows more time than the refusal above, because this message comes only when the wait for
    // an answer has run out.
    QTRY_VERIFY_WITH_TIMEOUT(labelTexts(_app.get()).contains(
        QStringLiteral("%1 was not changed to %2: No answer. The unit holds %3.")
            .arg(term, named.textOf(before), named.textOf(chosen))), 8000);
    QVERIFY(!info->settings().pendingWrite(setting));
    QCOMPARE(shown.data().toString(), QStringLiteral("%1, not changed to %2: No answer")
                                          .arg(NumberText::shortestWithPoint(chosen), NumberText::shortestWithPoint(before)));
    _dongle->setUnitSilent(DeviceAddress(0x1A2B3C), false);
}

// Follows the header check box through its three states, first over the whole list and then over
// filtered rows. It does not wait for values, as ticking here depends on mayWrite alone.
void TestOverviews::ticksAndFilter()
{
    DeviceSettingsOverview *list = openSettingsList("1A2B3C");
    QVERIFY(list);
    SettingsTableModel *model = list->tableModel();
    QList<int> writable;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->mayWrite(model->settings()[row]))
            writable.append(row);
    }
    // With a single writable row, unticking one could never give the partly ticked state checked
    // below.
    QVERIFY(writable.size() >= 3);
    for (const int row : writable)
        model->setData(model->index(row, 0), Qt::Checked, Qt::CheckStateRole);
    // Fully checked although rows that may not be written stay unticked: the header box counts the
    // writable rows only.
    QCOMPARE(list->headerCheckBox()->checkState(), Qt::Checked);
    QVERIFY(list->copyButton()->isVisible());
    model->setData(model->index(writable.first(), 0), Qt::Unchecked, Qt::CheckStateRole);
    QCOMPARE(list->headerCheckBox()->checkState(), Qt::PartiallyChecked);
    list->headerCheckBox()->click(); // partly ticked: clears
    QCOMPARE(list->headerCheckBox()->checkState(), Qt::Unchecked);
    QVERIFY(model->selectedIndices().isEmpty());
    QVERIFY(!list->copyButton()->isVisible());

    // The filter narrows the rows as the user types; the header box acts on those rows only.
    const QString name = model->settings()[writable.last()].name;
    // Types all but the last character, though at least four: a name of 20 characters is cut to
    // 19, while one of 4 or fewer is typed whole. The text is long enough to narrow the list and
    // still finds the row.
    QTest::keyClicks(list->filterField(), name.left(std::max<qsizetype>(4, name.size() - 1)));
    QVERIFY(list->filterModel()->rowCount() >= 1);
    QVERIFY(list->filterModel()->rowCount() < model->rowCount());
    list->headerCheckBox()->click();
    const QList<int> ticked = model->selectedIndices();
    QVERIFY(!ticked.isEmpty());
    // Fewer ticks than rows are fine, since the filter may also leave rows that cannot be written.
    QVERIFY(ticked.size() <= list->filterModel()->rowCount());
    list->filterField()->clear();
    // The ticks outlive the filter. With the full list back, they cover just a part of the
    // writable rows.
    QCOMPARE(list->headerCheckBox()->checkState(), Qt::PartiallyChecked);
    // A screen reader's toggle does what a click does: partly ticked, it clears.
    QAccessibleInterface *all = QAccessible::queryAccessibleInterface(list->headerCheckBox());
    all->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(model->selectedIndices().isEmpty());
    QCOMPARE(list->headerCheckBox()->checkState(), Qt::Unchecked);
    all->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // From the cleared state the toggle ticks each writable row, so the number of ticks equals the
    // number found at the start.
    QCOMPARE(model->selectedIndices().size(), writable.size());
    QCOMPARE(list->headerCheckBox()->checkState(), Qt::Checked);
    // An index finds its row too.
    list->filterField()->setText(QString::number(*model->settings()[writable.first()].index));
    // At least one and not exactly one, because the digits may match other rows as well.
    QVERIFY(list->filterModel()->rowCount() >= 1);
}

// Reads and operates the table through QAccessible, the way a screen reader does, and compares the
// outcome with the models and the real editor widget.
void TestOverviews::listForAssistiveTechnology()
{
    DeviceSettingsOverview *list = openSettingsList("1A2B3C");
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(!editableRows(list).isEmpty(), 15000);
    const int row = editableRows(list).first();
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(list->table());
    QVERIFY(table && table->tableInterface());
    // Assistive technology must see the filtered rows, so that the row numbers from editableRows
    // fit cellAt as well.
    QCOMPARE(table->tableInterface()->rowCount(), list->filterModel()->rowCount());
    QCOMPARE(table->tableInterface()->columnDescription(SettingsTableModel::valueColumn),
             list->filterModel()->headerData(SettingsTableModel::valueColumn, Qt::Horizontal).toString());

    // A tick cell is a check box that its toggle action ticks.
    QAccessibleInterface *tick = table->tableInterface()->cellAt(row, SettingsTableModel::tickColumn);
    QVERIFY(tick);
    QCOMPARE(tick->role(), QAccessible::CheckBox);
    QVERIFY(tick->state().checkable);
    QVERIFY(!tick->state().checked);
    QVERIFY(!tick->text(QAccessible::Name).isEmpty());
    tick->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(tick->state().checked);
    // Looks in the model too: the action has to change the data, not just the state the interface
    // reports.
    QCOMPARE(list->filterModel()->index(row, SettingsTableModel::tickColumn).data(Qt::CheckStateRole).toInt(),
             int(Qt::Checked));
    tick->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(!tick->state().checked);

    // A value's press opens its editor, which is then the cell's child and found where it stands.
    QAccessibleInterface *value = table->tableInterface()->cellAt(row, SettingsTableModel::valueColumn);
    QVERIFY(value);
    QVERIFY(value->state().editable);
    // The starting point for the check below: without an open editor the cell has no child.
    QCOMPARE(value->childCount(), 0);
    value->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    auto *editor = list->table()->findChild<SettingEditor *>();
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(value->childCount(), 1);
    QAccessibleInterface *shown = value->child(0);
    QVERIFY(shown);
    QCOMPARE(shown->object(), editor);
    // childAt expects screen coordinates, hence the mapping from the editor's own.
    const QPoint centre = editor->mapToGlobal(editor->rect().center());
    QAccessibleInterface *found = table->childAt(centre.x(), centre.y());
    QVERIFY(found);
    QCOMPARE(found->object(), editor);
    QTest::keyClick(editor->field(), Qt::Key_Escape);
    // Escape closes the editor, but the widget may go only in a later turn of the event loop, so
    // the count is polled.
    QTRY_COMPARE(value->childCount(), 0);
}

// Copies from one unit, then visits two others: one that must accept the settings and one that
// must not offer to paste. The copied settings have to survive the page changes in between.
void TestOverviews::copyAndPaste()
{
    // Copy three settings of the DWTW 350.
    DeviceSettingsOverview *source = openSettingsList("1A2B3C");
    QVERIFY(source);
    SettingsTableModel *model = source->tableModel();
    QList<int> rows;
    // Looks for three rows that may be written and already have a value. It is called again and
    // again by the polling below while values come in, so it starts from an empty list each time.
    const auto choose = [&] {
        rows.clear();
        for (int row = 0; row < model->rowCount() && rows.size() < 3; ++row) {
            const auto value = model->valueOf(row);
            if (value && model->mayWrite(model->settings()[row]))
                rows.append(row);
        }
        return rows.size() == 3;
    };
    QTRY_VERIFY_WITH_TIMEOUT(choose(), 20000);
    for (const int row : rows)
        model->setData(model->index(row, 0), Qt::Checked, Qt::CheckStateRole);
    source->copyButton()->click();
    QTRY_VERIFY(labelTexts(_app.get()).contains("Copied 3 settings"));
    // A button that should stay hidden cannot be polled for, so this leaves it time to appear
    // wrongly before the check.
    QTest::qWait(300);
    QVERIFY(!source->pasteButton()->isVisible()); // not into the unit it came from
    // A copy of the map from setting index to value, kept as the reference for what the second
    // unit must report at the end.
    const QMap<int, double> copied = _services->copies().copiedSettings();
    QCOMPARE(copied.size(), 3);

    // The DWTW 250 of the same control board: once its settings are read, it may take them.
    _app->navigator().pop();
    // Two pops, as the list lies on top of the unit's dashboard, which lies on top of the
    // connected devices page.
    _app->navigator().pop();
    QTRY_VERIFY(top<ConnectedDevicesPage>());
    storeConnected({"1A2B3C", "1A0099"});
    refreshUntilAllInRange();
    QVERIFY(reopen({"1A0099"}));
    DeviceSettingsOverview *target = openSettingsList("1A0099");
    QVERIFY(target);
    QTRY_VERIFY_WITH_TIMEOUT(target->pasteButton()->isVisible(), 20000);
    screenshot("settings-paste-desktop.png", 1100);
    target->pasteButton()->click();
    QTRY_VERIFY(dialog());
    const QStringList texts = labelTexts(dialog());
    QVERIFY2(texts.contains("Are you sure you want to paste 3 setting from DWTW 350?"), qPrintable(texts.join(" | ")));
    // Connected just before the paste is confirmed, so that just the frames from here on are
    // counted: one write for each of the three settings.
    QSignalSpy frames(_dongle.get(), &VirtualDongle::frameReceived);
    buttonLabelled(dialog(), "Paste Settings")->click();
    QTRY_VERIFY(labelTexts(_app.get()).contains("Pasted 3 settings"));
    QTRY_VERIFY(!dialog());
    const QByteArray dwtw250 = QByteArray::fromHex("1A0099");
    QTRY_COMPARE_WITH_TIMEOUT(frames2411(frames, dwtw250, 22), 3, 5000);
    // The unit reports the pasted values.
    const auto targetProduct = target->product()->productInfo();
    for (auto it = copied.cbegin(); it != copied.cend(); ++it)
        targetProduct->settings().value(it.key())->value = -12345; // only the unit's answer restores it
    target->refresh();
    for (auto it = copied.cbegin(); it != copied.cend(); ++it)
        QTRY_COMPARE_WITH_TIMEOUT(targetProduct->settings().value(it.key())->value, it.value(), 20000);

    // Not into a unit of another control board.
    _app->navigator().pop();
    _app->navigator().pop();
    QTRY_VERIFY(top<ConnectedDevicesPage>());
    storeConnected({"1A2B3C", "1A0099", "1D0001"});
    refreshUntilAllInRange();
    QVERIFY(reopen({"1D0001"}));
    DeviceSettingsOverview *other = openSettingsList("1D0001");
    QVERIFY(other);
    // Gives the radio time to read the unit's settings. Checked at once, the button could be
    // hidden merely because nothing had been read yet.
    passRadioTime(3000);
    QVERIFY(!other->pasteButton()->isVisible());
}

// Follows the chosen interval from the menu to the polling scheduler and on to the frames sent,
// then checks that leaving the list undoes the choice.
void TestOverviews::actualDataFollowsTheInterval()
{
    DeviceActualDataOverview *list = openActualDataList("1A2B3C");
    QVERIFY(list);
    QCOMPARE(list->selectedInterval(), 2000);
    ActualDataTableModel *model = list->tableModel();
    QVERIFY(model->rowCount() > 0);
    // A cell shows "-" until its first value has come in.
    QTRY_VERIFY_WITH_TIMEOUT(model->index(0, ActualDataTableModel::valueColumn).data().toString() != "-", 10000);
    // The menu offers the five choices with the present one marked.
    list->intervalButton()->click();
    QTRY_VERIFY(list->intervalMenu()->isVisible());
    QStringList labels;
    // Adds an asterisk to the checked item, so one comparison covers the texts, their order and
    // the mark.
    for (QAction *item : list->intervalMenu()->actions())
        labels.append(item->text() + (item->isChecked() ? "*" : ""));
    QCOMPARE(labels, (QStringList {"Don't refresh", "0.5 sec", "1.0 sec", "2.0 sec*", "3.0 sec"}));
    // Its items can be read: dark text on the light menu.
    QVERIFY2(darkPixels(list->intervalMenu()) > 200, "the menu's items are not drawn legibly");
    list->intervalMenu()->grab().save("interval-menu-en.png");
    // Item 1 is "0.5 sec" in the order checked above, hence the 500 ms expected below.
    list->intervalMenu()->actions()[1]->trigger();
    // Triggering an action from code does not close its menu as a click would.
    list->intervalMenu()->hide();

    // The choice is the polling's interval, and the values keep coming at it.
    PollingScheduler &polling = _services->rf().polling();
    QCOMPARE(polling.actualDataIntervalMs(), 500);
    QVERIFY(polling.isPollingActualData());
    QSignalSpy frames(_dongle.get(), &VirtualDongle::frameReceived);
    // One frame could be a read that was already due; a second shows that the reads repeat.
    QTRY_VERIFY_WITH_TIMEOUT(frames2401(frames, dwtw350) >= 2, 5000);
    list->chooseInterval(3000);
    QCOMPARE(polling.actualDataIntervalMs(), 3000);
    QVERIFY(polling.isPollingActualData());
    // "Don't refresh" ends the reads: after one already asked for, none goes out.
    list->chooseInterval(DeviceActualDataOverview::dontRefresh);
    QVERIFY(!polling.isPollingActualData());
    // Lets a read that was already asked for go out before the spy is cleared, otherwise it would
    // be counted as a new one.
    passRadioTime(500);
    frames.clear();
    QTest::qWait(3 * 500); // three of the fast intervals
    QCOMPARE(frames2401(frames, dwtw350), 0);
    QCOMPARE(unnamedControls(list), QStringList());
    screenshot("actual-data-desktop.png", 1100);
    screenshot("actual-data-mobile.png", 390);

    _app->navigator().pop();
    QTRY_VERIFY(top<DeviceDetail>());
    // Back at the 2000 ms the list opened with, although refreshing was switched off: the choice
    // does not outlast the page.
    QCOMPARE(_services->rf().polling().actualDataIntervalMs(), 2000);
}

// Both lists at Dutch settings: headers, menus and names in Dutch, at both widths.
void TestOverviews::listsInDutch()
{
    AppLocalizations::install(QLocale("nl_NL"));
    // The language changes after init has started the application, so the page is replaced to have
    // its texts made in Dutch.
    Routes::replaceWithConnectedDevices(_app->context());
    QTRY_VERIFY(top<ConnectedDevicesPage>());
    DeviceSettingsOverview *settings = openSettingsList("1A2B3C");
    QVERIFY(settings);
    QTRY_VERIFY_WITH_TIMEOUT(!editableRows(settings).isEmpty(), 15000);
    QCOMPARE(settings->copyButton()->accessibleName(), QStringLiteral("Instellingen kopiëren"));
    QCOMPARE(unnamedControls(settings), QStringList());
    screenshot("settings-list-desktop-nl.png", 1100);
    screenshot("settings-list-mobile-nl.png", 390);
    _app->navigator().pop();
    QTRY_VERIFY(top<DeviceDetail>());

    top<DeviceDetail>()->openActualDataList();
    // The first half guards the second: top() gives null as long as another page is in front.
    QTRY_VERIFY_WITH_TIMEOUT(top<DeviceActualDataOverview>() && top<DeviceActualDataOverview>()->isLoaded(), 10000);
    auto *values = top<DeviceActualDataOverview>();
    QCOMPARE(
        values->tableModel()->headerData(ActualDataTableModel::nameColumn, Qt::Horizontal, Qt::DisplayRole).toString(),
        QStringLiteral("Meting"));
    QCOMPARE(unnamedControls(values), QStringList());
    passRadioTime(2500); // a round of values
    screenshot("actual-data-desktop-nl.png", 1100);
    screenshot("actual-data-mobile-nl.png", 390);
}

void TestOverviews::notAvailableShowsAsADash()
{
    // The unit lacks every setting but the two that tell its variant: it answers the others with
    // the "not available" placeholder as value.
    stopAndForget();
    _makeDongle = [](const QString &link) {
        QList<SimulatedUnit> units = SimulatedUnit::defaultUnits();
        for (int index = 0; index < 256; ++index) {
            // Marks the indices 0 to 255 except 2 and 41 as missing, 254 in total.
            if (index != 41 && index != 2)
                units[0].notAvailable.insert(index);
        }
        return std::make_unique<VirtualDongle>(units, link, 3);
    };
    startOnFreshCopy();
    DeviceSettingsOverview *list = openSettingsList("1A2B3C");
    QVERIFY(list);
    // A setting answered with the placeholder still counts as having a value, so its row becomes
    // editable and this wait ends.
    QTRY_VERIFY_WITH_TIMEOUT(!editableRows(list).isEmpty(), 15000);
    const int row = editableRows(list).first();
    const QModelIndex cell = list->filterModel()->index(row, SettingsTableModel::valueColumn);
    // The cell shows the sign, while a screen reader gets words for it.
    QCOMPARE(cell.data().toString(), NumberText::notAvailable());
    QCOMPARE(cell.data(Qt::AccessibleTextRole).toString(), QStringLiteral("Not available"));
    const int setting = int(*list->tableModel()->settings()[list->filterModel()->mapToSource(cell).row()].index);

    // The monitor says so too.
    RadioMonitorModel &monitor = _services->radioMonitor();
    monitor.flush();
    bool named = false;
    for (int r = 0; r < monitor.rowCount() && !named; ++r) {
        // The colon after the index keeps a longer number from matching: for setting 4 the start
        // is "index 4:", which a line on setting 41 does not have.
        named = monitor.index(r, RadioMonitorModel::summary)
                    .data()
                    .toString()
                    .startsWith(QStringLiteral("index %1: %2 of ").arg(setting).arg(NumberText::notAvailable()));
    }
    QVERIFY(named);

    // The editor starts empty, and Enter on it writes nothing.
    QSignalSpy frames(_dongle.get(), &VirtualDongle::frameReceived);
    list->table()->edit(cell);
    auto *editor = list->table()->findChild<SettingEditor *>();
    QVERIFY(editor);
    // The field must not hold the placeholder, which would otherwise be there as text to edit.
    QCOMPARE(editor->field()->text(), QString());
    QTest::keyClick(editor->field(), Qt::Key_Return);
    QTRY_VERIFY(!list->table()->findChild<SettingEditor *>() || !list->table()->findChild<SettingEditor *>()->isVisible());
    passRadioTime(1000);
    QCOMPARE(frames2411(frames, dwtw350, 22), 0);

    // A settings file saved from the unit has no value for it.
    const QList<SettingsFileEntry> saved = SettingsFile::reported(list->product()->productInfo()->settings(), {});
    // none_of is also true of an empty list, so the check below proves something only if entries
    // were saved.
    QVERIFY(!saved.isEmpty());
    QVERIFY(std::none_of(saved.begin(), saved.end(), [setting](const SettingsFileEntry &entry) {
        return entry.index == setting;
    }));
    screenshot("settings-list-not-available.png", 1100);
}

// The column names must equal those in the QFETCH lines of the test, which runs once for each row.
void TestOverviews::emptyListSaysWhy_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("notice");
    QTest::newRow("en") << "en_US"
                        << "This unit's list version is not in the catalog: synchronize, or the unit is newer than "
                           "the catalog.";
    QTest::newRow("nl") << "nl_NL"
                        << "De lijstversie van dit apparaat staat niet in de catalogus: synchroniseer, of het "
                           "apparaat is nieuwer dan de catalogus.";
}

// Opens the list of a unit whose list version the catalog lacks, and expects no rows and a notice
// in the row's language.
void TestOverviews::emptyListSaysWhy()
{
    QFETCH(QString, locale);
    QFETCH(QString, notice);
    // A unit newer than the catalog: its list version is not there.
    stopAndForget();
    _makeDongle = [](const QString &link) {
        QList<SimulatedUnit> units = SimulatedUnit::defaultUnits();
        units[1].listVersion = 9; // 1D0001
        return std::make_unique<VirtualDongle>(units, link, 3);
    };
    startOnFreshCopy();
    // Installed after the application has started, so the page is replaced next to pick up the
    // language.
    AppLocalizations::install(QLocale(locale));
    Routes::replaceWithConnectedDevices(_app->context());
    QTRY_VERIFY(top<ConnectedDevicesPage>());
    DeviceSettingsOverview *settings = openSettingsList("1D0001");
    QVERIFY(settings);
    QCOMPARE(settings->tableModel()->rowCount(), 0);
    QCOMPARE(settings->notice(), notice);
    // Puts "en" or "nl" in the file name, so that the second data row does not overwrite the first
    // one's picture.
    screenshot(QStringLiteral("settings-list-empty-%1.png").arg(locale.left(2)), 1100);
    screenshot(QStringLiteral("settings-list-empty-mobile-%1.png").arg(locale.left(2)), 390);
}

// Written out instead of using a QTEST macro, because the pages need the program's own application
// class and theme. The application must exist before any widget, and the result of qExec becomes
// the exit code, which is 0 when no test failed.
int main(int argc, char *argv[])
{
    TervaneApplication app(argc, argv);
    Themes::applyDefaultTheme(app);
    TestOverviews test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_overviews.moc"
