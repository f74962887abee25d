/*
 * Builds the shared controls, drives them with simulated clicks, key presses and direct calls, and
 * checks what the user would see. The slots share no state: each builds its own widgets, and
 * callbacks report by writing to locals captured by reference. Results that arrive through the
 * event loop, such as a finished coroutine, a new layout or a first frame, are waited for with the
 * QTRY macros. A plain QVERIFY or QCOMPARE straight after a call demands that the effect is
 * already there on return.
 */
#include "interface/partials/file_picker.h"
#include "interface/partials/message_box.h"
#include "interface/partials/multi_select_dialog.h"
#include "interface/partials/corner_overlay.h"
#include "interface/partials/device_actions_button.h"
#include "interface/partials/selected_device_overlay.h"
#include <QPushButton>
#include "interface/partials/infinite_animation.h"
#include <QToolButton>
#include <QCheckBox>
#include "interface/partials/progress_button.h"
#include "interface/partials/spinner.h"
#include "interface/after_first_frame.h"
#include "interface/navigator.h"
#include "interface/route_observer.h"
#include "support/await_task.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QTemporaryDir>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <QCoroTimer>
#include <QLabel>
#include <QTest>

// QTest runs the private slots in declaration order. confirmAnswers_data() is no test of its own:
// it fills the table from which confirmAnswers() is run once per row.
class TestSharedControls : public QObject
{
    Q_OBJECT

private slots:
    void progressButtonRunsItsActionOnce();
    void singleButtonIsCentred();
    void twoButtonsAreSpread();
    void emptyTextAndNoTitleShowOnlyContent();
    void confirmAnswers_data();
    void confirmAnswers();
    void multiSelectEnforcesItsLimits();
    void infiniteAnimationTurnsWhileShown();
    void spinnerTurnsOnlyWhileVisible();
    void cornerOverlayIsAQuarterCell();
    void actionsMenuClosesBeforeItsAction();
    void selectedOverlayToggles();
    void workFollowsTheFirstFrame();
    void workNeverOutlivesItsWindow();
    void fileDialogsReadNoFile();
};

void TestSharedControls::progressButtonRunsItsActionOnce()
{
    int runs = 0;
    ProgressButton button("START", [&runs]() -> QCoro::Task<> {
        // The count goes up before the action suspends; the 50 ms sleep then keeps the button busy
        // while the checks and the second click below are made.
        ++runs;
        co_await QCoro::sleepFor(std::chrono::milliseconds(50));
    });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY(button.isBusy());
    QVERIFY(!button.isEnabled());
    QTest::mouseClick(&button, Qt::LeftButton);
    // Waiting turns the event loop until the sleep is over. The count is compared after that, so a
    // second run started by the second click would show as 2.
    QTRY_VERIFY(!button.isBusy());
    QCOMPARE(runs, 1);
    QVERIFY(button.isEnabled());
}

void TestSharedControls::singleButtonIsCentred()
{
    QWidget window;
    window.resize(1000, 600);
    MessageBox *box = MessageBox::create(QStringLiteral("Title"), QStringLiteral("Text"), QStringLiteral("OK"), {},
                                         true);
    // Reparented before the window is shown, so the box appears together with it and is deleted by
    // it.
    box->setParent(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *button = box->findChild<ProgressButton *>();
    QVERIFY(button);
    // Mapped into the box's coordinates: in a box 450 wide the middle is 225, so a centre from 223
    // to 227 passes. The slack of 2 absorbs integer rounding.
    const int centre = button->mapTo(box, button->rect().center()).x();
    QVERIFY2(qAbs(centre - box->width() / 2) <= 2, qPrintable(QString::number(centre)));
    QCOMPARE(box->height(), 300);
    QCOMPARE(box->width(), 450);
}

void TestSharedControls::twoButtonsAreSpread()
{
    QWidget window;
    window.resize(1000, 600);
    MessageBox::Options options;
    options.width = 450;
    options.height = 300;
    auto *left = new QPushButton("Cancel");
    auto *right = new QPushButton("OK");
    options.buttons = {left, right};
    auto *box = new MessageBox(options, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!box->buttonsVertical());
    // Both outer margins are 25. The right button is measured at x = width(), one past its last
    // pixel, so in a box 450 wide its edge must fall exactly on 425.
    QCOMPARE(left->mapTo(box, QPoint(0, 0)).x(), 25);
    QCOMPARE(right->mapTo(box, QPoint(right->width(), 0)).x(), box->width() - 25);

    // A window at most TABLET wide stacks them.
    window.resize(700, 600);
    QTRY_VERIFY(box->buttonsVertical());
    QTRY_VERIFY(right->mapTo(box, QPoint(0, 0)).y() > left->mapTo(box, QPoint(0, 0)).y());
}

void TestSharedControls::confirmAnswers_data()
{
    // The first column holds the object name of the button to click. The second is the expected
    // answer and also tells whether the confirmed work must have run.
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("answer");
    QTest::newRow("Confirm") << "confirmButton" << true;
    QTest::newRow("Cancel") << "cancelButton" << false;
    QTest::newRow("tap outside") << "" << false;
}

void TestSharedControls::confirmAnswers()
{
    QFETCH(QString, press);
    QFETCH(bool, answer);
    QWidget window;
    auto *stack = new QStackedWidget;
    (new QVBoxLayout(&window))->addWidget(stack);
    RouteObserver routes;
    // The navigator is a local and a child of the window at once. Declared after the window, it is
    // destroyed first and leaves the window's child list, so the window does not delete it a
    // second time.
    Navigator navigator(*stack, routes);
    navigator.setParent(&window);
    auto *page = new QWidget;
    auto *behind = new QPushButton(QStringLiteral("Account"), page);
    int pressedBehind = 0;
    connect(behind, &QPushButton::clicked, [&pressedBehind] { ++pressedBehind; });
    navigator.push(page);
    window.resize(1000, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The confirmed work runs while the dialog is still shown, and only when confirmed.
    bool worked = false;
    bool shownWhileWorking = false;
    // Optional, so that "not answered yet" can be told from the answer false.
    std::optional<bool> answered;
    // The coroutine reaches its captures through the lambda object, so the lambda is kept in a
    // named variable that lives until the task has finished.
    auto asking = [&]() -> QCoro::Task<> {
        answered = co_await MessageBox::confirm(page, "Leave", "Sure?", [&]() -> QCoro::Task<> {
            worked = true;
            shownWhileWorking = qobject_cast<QDialog *>(navigator.top()) != nullptr;
            co_return;
        });
    };
    // A QCoro task starts at once and comes back here when it first suspends, with the question
    // still open.
    QCoro::Task<> running = asking();
    QTRY_VERIFY(qobject_cast<QDialog *>(navigator.top()));
    auto *dialog = qobject_cast<QDialog *>(navigator.top());
    auto *box = dialog->findChild<MessageBox *>();
    QCOMPARE(dialog->accessibleName(), QStringLiteral("Leave"));
    // Modal to all behind it: a screen reader's press on a control beneath does nothing.
    QAccessibleInterface *behindFace = QAccessible::queryAccessibleInterface(behind);
    QVERIFY(behindFace->state().disabled);
    // The action goes straight to the button's accessible interface instead of through mouse
    // events, so the dialog lying on top would not be enough to stop it.
    behindFace->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(pressedBehind, 0);
    // A wide window puts the two side by side: Cancel left, Confirm right.
    QTRY_VERIFY(!box->buttonsVertical());
    auto *cancel = box->findChild<ProgressButton *>("cancelButton");
    auto *confirm = box->findChild<ProgressButton *>("confirmButton");
    QTRY_VERIFY(cancel->mapTo(box, QPoint(0, 0)).x() < confirm->mapTo(box, QPoint(0, 0)).x());
    // Without a button name the dialog itself is clicked at (5, 5), near its top-left corner and
    // away from the box.
    if (press.isEmpty())
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    else
        box->findChild<ProgressButton *>(press)->click();
    QTRY_VERIFY(answered.has_value());
    QCOMPARE(*answered, answer);
    QCOMPARE(worked, answer);
    QCOMPARE(shownWhileWorking, answer);
    // The dialog has left the navigator by the time the answer is in.
    QCOMPARE(navigator.top(), page);
    // Finishes the coroutine while the locals it refers to still exist.
    awaitTask(std::move(running));
    QTRY_VERIFY(behind->isEnabled());
}

void TestSharedControls::emptyTextAndNoTitleShowOnlyContent()
{
    MessageBox::Options options;
    auto *content = new QLabel("content");
    options.content = {content};
    MessageBox box(options);
    // The default options have neither title nor text, so the content must be the single label in
    // the box. Being found among the children also means that the box owns it and deletes it.
    QCOMPARE(box.findChildren<QLabel *>().size(), 1);
    QCOMPARE(box.findChild<QLabel *>(), content);
}

void TestSharedControls::multiSelectEnforcesItsLimits()
{
    // Minimum and maximum are both 2: exactly two of the three rows must be ticked before the
    // dialog can be accepted.
    MultiSelectDialog dialog("Add dashboard", {"(14A1B2) DWTW 350", "(1D0001) VMC 200", "(310007) VMD 02"}, {}, 2, 2);
    dialog.show();
    dialog.row(0)->setChecked(true);
    QVERIFY(dialog.row(2)->isEnabled());
    dialog.row(1)->setChecked(true);
    QVERIFY(!dialog.row(2)->isEnabled()); // the maximum is ticked
    // A ticked row stays enabled at the maximum, since otherwise the choice could not be changed
    // any more.
    QVERIFY(dialog.row(0)->isEnabled());

    dialog.row(1)->setChecked(false);
    dialog.confirm(); // one ticked: the red message, and the dialog stays
    QVERIFY(dialog.isMessageShown());
    QVERIFY(dialog.isVisible());
    // The result of a dialog that has not finished is 0, which is also the value of Rejected, so
    // the visibility check above is what proves that it is still open.
    QCOMPARE(dialog.result(), 0);

    dialog.row(2)->setChecked(true);
    dialog.confirm();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The selection lists row indices: row 1 was unticked again, which leaves 0 and 2.
    QCOMPARE(dialog.selection(), (QList<int>{0, 2}));

    MultiSelectDropdown dropdown({"a", "b"}, "Select devices", 2, 2);
    QCOMPARE(dropdown.shownText(), QStringLiteral("Select devices"));
}

void TestSharedControls::infiniteAnimationTurnsWhileShown()
{
    auto *refresh = new QToolButton;
    refresh->setText("R");
    InfiniteAnimation turning(refresh, 2000);
    QCOMPARE(turning.angle(), 0.0);
    turning.show();
    QTRY_VERIFY(turning.angle() > 0.0);
    turning.hide();
    // Read after hide() and compared 100 ms later; an animation still running would have moved the
    // angle in that time.
    const qreal stopped = turning.angle();
    QTest::qWait(100);
    QCOMPARE(turning.angle(), stopped);
}

void TestSharedControls::spinnerTurnsOnlyWhileVisible()
{
    QWidget page;
    auto *spinner = new Spinner(32, Qt::black, &page);
    QVERIFY(!spinner->isTurning()); // built, not yet shown
    page.show();
    QVERIFY(spinner->isTurning());
    spinner->hide(); // the wait is over
    QVERIFY(!spinner->isTurning());
    // Shown again first, so that hiding the page is what stops it and not the earlier hide().
    spinner->show();
    page.hide(); // the page it sits on is left
    QVERIFY(!spinner->isTurning());
}

void TestSharedControls::cornerOverlayIsAQuarterCell()
{
    CornerOverlay overlay("A", Qt::red, 200);
    // A quarter of the 200 given: 200 / 4 = 50.
    QCOMPARE(overlay.side(), 50.0);
    QCOMPARE(overlay.size(), QSize(50, 50));
    const QImage image = overlay.grab().toImage();
    QCOMPARE(QColor(image.pixel(2, 47)).red(), 255); // bottom-left: the triangle
    // Depending on how the grab fills the background, the free corner may be transparent or have
    // another colour, so either one passes.
    QVERIFY(QColor(image.pixel(47, 2)).alpha() < 255 || QColor(image.pixel(47, 2)) != QColor(Qt::red)); // top-right: empty
}

void TestSharedControls::actionsMenuClosesBeforeItsAction()
{
    QWidget window;
    window.resize(1000, 700);
    // Starts as true, so the check below passes only if the action really ran and found the panel
    // closed.
    bool panelOpenDuringAction = true;
    // Declared before it is built because the action captures the variable by reference and reads
    // it when pressed.
    DeviceActionsButton *button = nullptr;
    button = new DeviceActionsButton({DeviceActionsButton::buildMenuItem(QIcon(), "Identify",
                                                                         [&] { panelOpenDuringAction = button->isPanelOpen(); }),
                                      DeviceActionsButton::buildMenuItem(QIcon(), "Info", [] {})},
                                     true, &window);
    window.show();
    QCOMPARE(button->toolTip(), QStringLiteral("Show actions"));
    button->click();
    QVERIFY(button->isPanelOpen());
    QVERIFY(button->isMenu());
    QCOMPARE(button->panel()->findChildren<QPushButton *>().size(), 2);
    // The height follows the number of entries: 60 for each of the two plus 100 makes 220.
    QCOMPARE(button->panel()->findChild<MessageBox *>()->height(), 60 * 2 + 100);
    button->panel()->findChildren<QPushButton *>().constFirst()->click();
    // The panel must be gone as soon as click() returns, while the action may still have to come
    // through the event loop.
    QVERIFY(!button->isPanelOpen());
    QTRY_VERIFY(!panelOpenDuringAction);

    button->click();
    QVERIFY(button->isPanelOpen());
    button->click(); // pressing again closes it
    QVERIFY(!button->isPanelOpen());
    QVERIFY(!DeviceActionsButton({}, false).isEnabled());

    // From the keyboard: focus goes into the named menu, Escape brings it back to the button.
    window.activateWindow();
    // Without an active window QApplication::focusWidget() is null, and the focus checks below
    // would have nothing to compare.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    QVERIFY(button->isPanelOpen());
    QCOMPARE(button->panel()->accessibleName(), QStringLiteral("Actions"));
    QTRY_COMPARE(QApplication::focusWidget(), button->panel()->findChildren<QPushButton *>().constFirst());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!button->isPanelOpen());
    QCOMPARE(QApplication::focusWidget(), button);
}

void TestSharedControls::selectedOverlayToggles()
{
    int toggles = 0;
    SelectedDeviceOverlay overlay([&toggles] { ++toggles; });
    overlay.resize(200, 200);
    overlay.show();
    QTest::mouseClick(&overlay, Qt::LeftButton);
    QCOMPARE(toggles, 1);
}

void TestSharedControls::workFollowsTheFirstFrame()
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    int runs = 0;
    bool exposedWhenRun = false;
    AfterFirstFrame::run(window, [&] {
        ++runs;
        exposedWhenRun = window.windowHandle()->isExposed();
    });
    // No events have been processed since show(), so a call made here would have run the work
    // directly.
    QCOMPARE(runs, 0); // not before the window is on the screen
    QTRY_COMPARE(runs, 1);
    QVERIFY(exposedWhenRun);
    // Later frames do not run it again.
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Gives a repeated call its chance to arrive before the count is compared again.
    QCoreApplication::processEvents();
    QCOMPARE(runs, 1);
}

void TestSharedControls::workNeverOutlivesItsWindow()
{
    int runs = 0;
    {
        QWidget window;
        window.show();
        // The window is destroyed at the end of this block before the event loop has turned, so
        // the work is still pending at that moment.
        AfterFirstFrame::run(window, [&runs] { ++runs; });
    }
    // Waits 200 ms beyond latestMs, so that work still pending would have been counted by then.
    QTest::qWait(AfterFirstFrame::latestMs + 200);
    QCOMPARE(runs, 0);
}

// A file dialog must not open a file to pick its icon or kind: some (/proc/kmsg) never answer,
// and the toolkit asks on the window's thread. A file whose contents and name disagree shows it.
void TestSharedControls::fileDialogsReadNoFile()
{
    QTemporaryDir folder;
    // The name has no extension, so only the contents can reveal the kind of file.
    QFile file(folder.filePath(QStringLiteral("report")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<<>>\nendobj\n");
    file.close();
    const QFileInfo report(file.fileName());
    const QString byContents = QFileIconProvider().type(report);
    // Proves that the stock provider does look inside on this system. Without this, the name-only
    // check further down could pass without showing anything.
    QVERIFY2(byContents.contains(QStringLiteral("PDF")), qPrintable(byContents)); // what reading shows

    QWidget window;
    const QPointer<QFileDialog> dialog = FilePicker::ask(
        &window, FilePicker::Purpose::save, QStringLiteral("Save"), QStringLiteral("All files (*)"), {}, [](const QString &) {});
    QVERIFY(dialog);
    QCOMPARE(dialog->iconProvider(), FilePicker::nameOnlyIcons());
    const QAbstractFileIconProvider *icons = dialog->iconProvider();
    QVERIFY(!icons->type(report).contains(QStringLiteral("PDF")));
    QVERIFY(!icons->icon(report).isNull());
    QFile json(folder.filePath(QStringLiteral("notes.json")));
    QVERIFY(json.open(QIODevice::WriteOnly));
    json.close();
    const QFileInfo named(json.fileName());
    // Where the name is enough, as for an extension or a folder, the provider must agree with the
    // stock one.
    QCOMPARE(icons->type(named), QFileIconProvider().type(named));
    QCOMPARE(icons->type(QFileInfo(folder.path())), QFileIconProvider().type(QFileInfo(folder.path())));
    dialog->close();
}

// Supplies main() with a QApplication. The class has Q_OBJECT in a source file, so its moc output
// is included after it.
QTEST_MAIN(TestSharedControls)
#include "tst_shared_controls.moc"
