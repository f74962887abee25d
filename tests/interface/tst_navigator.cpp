/*
 * Checks the navigator on a real QStackedWidget and RouteObserver by pushing, popping and
 * replacing routes, then comparing the stack, the depth and the ordered events a RecordingPage
 * collects. A page hears only what happens after it has subscribed, so the order of subscribe and
 * push decides whether a push is recorded. Dialogs count as routes too: showDialog returns a task,
 * which is kept and awaited once the navigator has closed the dialog.
 */
#include "interface/navigator.h"
#include "interface/route_observer.h"
#include "support/await_task.h"

#include <QDialog>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

// Records what the route observer tells it.
class RecordingPage : public QWidget, public RouteAware
{
public:
    QStringList events;
    void didPush() override { events << "push"; }
    void didPop() override { events << "pop"; }
    void didPushNext() override { events << "covered"; }
    void didPopNext() override { events << "uncovered"; }
};

class TestNavigator : public QObject
{
    Q_OBJECT

private slots:
    void pushAndPopTellTheObserver();
    void dialogsAreRoutes();
    void replaceAllLeavesOnlyTheNewPage();
};

namespace {

struct NavigatorFixture
{
    QStackedWidget stack;
    RouteObserver observer;
    // Built from the two members above, so it must stay declared after them: it is constructed
    // last and destroyed first.
    Navigator navigator{stack, observer};

    RecordingPage *page()
    {
        // No parent yet; pushing hands the page to the navigator, which deletes it after removal.
        auto *p = new RecordingPage;
        return p;
    }
};

} // namespace

void TestNavigator::pushAndPopTellTheObserver()
{
    NavigatorFixture f;
    RecordingPage *home = f.page();
    f.navigator.push(home);
    f.observer.subscribe(home, home);
    RecordingPage *detail = f.page();
    // Subscribed before its push, unlike home, which is why its list has a push and home's starts
    // with covered.
    f.observer.subscribe(detail, detail);
    f.navigator.push(detail);
    QCOMPARE(f.stack.currentWidget(), detail);
    QCOMPARE(home->events, QStringList{"covered"});
    QCOMPARE(detail->events, QStringList{"push"});

    QPointer<RecordingPage> popped(detail);
    f.navigator.pop();
    QCOMPARE(home->events, QStringList({"covered", "uncovered"}));
    QCOMPARE(f.stack.currentWidget(), home);
    QCOMPARE(f.navigator.depth(), 1);
    QTRY_VERIFY(!popped); // deleted once removed
}

void TestNavigator::dialogsAreRoutes()
{
    NavigatorFixture f;
    RecordingPage *home = f.page();
    f.navigator.push(home);
    f.observer.subscribe(home, home);

    auto *dialog = new QDialog;
    QCoro::Task<int> shown = f.navigator.showDialog(dialog);
    QCOMPARE(f.navigator.top(), dialog);
    QCOMPARE(home->events, QStringList{"covered"});

    f.navigator.pop(); // closes the dialog
    QCOMPARE(awaitTask(std::move(shown)), int(QDialog::Rejected));
    QCOMPARE(f.navigator.top(), home);
    QCOMPARE(home->events, QStringList({"covered", "uncovered"}));
}

void TestNavigator::replaceAllLeavesOnlyTheNewPage()
{
    NavigatorFixture f;
    QPointer<QWidget> first(f.page());
    f.navigator.push(first);
    f.navigator.push(f.page());
    auto *dialog = new QDialog;
    QCoro::Task<int> shown = f.navigator.showDialog(dialog);

    RecordingPage *fresh = f.page();
    f.navigator.replaceAll(fresh);
    // Replacing everything also closes the open dialog, which ends its task with Rejected just as
    // pop does.
    QCOMPARE(awaitTask(std::move(shown)), int(QDialog::Rejected));
    QCOMPARE(f.navigator.depth(), 1);
    QCOMPARE(f.navigator.top(), fresh);
    QVERIFY(f.navigator.contains(fresh));
    QVERIFY(!f.navigator.contains(first));
    QCOMPARE(f.stack.count(), 1);
    QTRY_VERIFY(!first);
}

QTEST_MAIN(TestNavigator)
#include "tst_navigator.moc"
