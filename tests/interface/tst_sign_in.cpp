/*
 * Every test starts with a new demo backend that demands sign-in and a new window with a header
 * bar, both built by init() and taken down by cleanup(). The dialog tests open the dialog from the
 * account button, look up the form in the navigator's top page and type into whatever has the
 * focus. They then compare the interface with the account service and the stored preferences. The
 * installed language outlasts a single test, so the test that changes it puts en_US back.
 * Screenshots are written to the current directory.
 */
#include "interface/partials/app_header_bar.h"
#include "interface/partials/message_box.h"
#include "interface/partials/progress_button.h"
#include "interface/partials/sign_in_form.h"
#include "interface/tervane_application.h"
#include "interface/theme/app_themes.h"
#include "l10n/app_localizations.h"
#include "service/account_service.h"
#include "service/prefs_wrapper.h"
#include "support/await_task.h"
#include "support/backend_fixture.h"
#include "support/settled_grab.h"
#include "support/ui_fixture.h"
#include "support/widget_lookup.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>

// The account button of the header bar, the sign-in dialog and the account panel, driven by
// keyboard against the demo backend.
class TestSignIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void keyboardSignInAndOut();
    void failuresAreExplained_data();
    void failuresAreExplained();
    void everyControlIsNamed();
    void dialogAtEachWidthAndLanguage_data();
    void dialogAtEachWidthAndLanguage();
    void focusedButtonKeepsItsLabel();

private:
    QDialog *openDialogByKeyboard();
    SignInForm *form() const;
    void typeCredentials(const QString &email, const QString &password);

    // The backend is declared first and so destroyed last, after the interface that talks to it.
    std::unique_ptr<BackendFixture> _backend;
    std::unique_ptr<UiFixture> _ui;
    // Not owned here: it belongs to the page that init() builds, and each init() points it at a
    // new one.
    AppHeaderBar *_header = nullptr;
};

void TestSignIn::initTestCase()
{
    // The expected texts in the tests are English literals, so the language must not depend on the
    // machine.
    AppLocalizations::install(QLocale("en_US"));
}

void TestSignIn::init()
{
    DemoBackend::Options options = DemoBackend::demoCatalog();
    options.requireSignIn = true;
    _backend = std::make_unique<BackendFixture>(options);
    // Built from the backend fixture's options, so the backend has to exist first.
    _ui = std::make_unique<UiFixture>(_backend->options());
    // A page as the screens make it: its rows rearrange by width, so it may be made narrow.
    auto *page = new QWidget;
    page->setMinimumSize(320, 320);
    auto *column = new QVBoxLayout(page);
    _header = new AppHeaderBar(_ui->context, false, false);
    column->addWidget(_header);
    column->addStretch(1);
    _ui->navigator.push(page);
    _ui->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&_ui->window));
}

void TestSignIn::cleanup()
{
    // Awaited while the services and the backend fixture still exist; the interface is then taken
    // down before the backend.
    awaitTask(_ui->services.account().signOut());
    _ui.reset();
    _backend.reset();
}

QDialog *TestSignIn::openDialogByKeyboard()
{
    // The same button leads to the sign-in dialog or, once signed in, to the account panel, so
    // this opens either. It returns null if no dialog comes to the top in time, which callers must
    // check.
    _header->accountButton()->setFocus();
    QTest::keyClick(_header->accountButton(), Qt::Key_Space);
    if (!QTest::qWaitFor([this] { return qobject_cast<QDialog *>(_ui->navigator.top()) != nullptr; }))
        return nullptr;
    return qobject_cast<QDialog *>(_ui->navigator.top());
}

SignInForm *TestSignIn::form() const
{
    // Looked up on each call because a form lives no longer than its dialog. The result is null
    // when the top page holds no form.
    return _ui->navigator.top() ? _ui->navigator.top()->findChild<SignInForm *>() : nullptr;
}

// Types into whatever has the focus, moving on with Tab, and submits with Enter.
void TestSignIn::typeCredentials(const QString &email, const QString &password)
{
    // The sign-in dialog must already be on top. The focus may reach the e-mail field some time
    // after the dialog opens, so it is waited for.
    QTRY_COMPARE(QApplication::focusWidget(), form()->emailField());
    QTest::keyClicks(QApplication::focusWidget(), email);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form()->passwordField());
    QVERIFY(!form()->signInButton()->isEnabled()); // the password is still empty
    QTest::keyClicks(QApplication::focusWidget(), password);
    QVERIFY(form()->signInButton()->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

void TestSignIn::keyboardSignInAndOut()
{
    QDialog *dialog = openDialogByKeyboard();
    QVERIFY(dialog);
    QCOMPARE(dialog->accessibleName(), QStringLiteral("Sign in"));
    QCOMPARE(form()->passwordField()->echoMode(), QLineEdit::Password);
    saveSettledGrab(dialog, QDir::current().filePath("sign-in.png"));

    DemoBackend::Account basic;
    // The credentials come from the backend's own account list. If several accounts had this
    // access, the last one would be used.
    for (const DemoBackend::Account &each : _backend->backend->accounts()) {
        if (each.access == "BASIC")
            basic = each;
    }
    typeCredentials(basic.email, basic.password);
    QTRY_VERIFY(!qobject_cast<QDialog *>(_ui->navigator.top())); // closed on success
    AccountService &account = _ui->services.account();
    QVERIFY(account.isSignedIn());
    // Compared as an optional, so a preference that was never stored fails just as a wrong one
    // does.
    QCOMPARE(awaitTask(_ui->services.prefs().getString(PrefKeys::access)), std::optional<QString>("BASIC"));

    // Signed in, the same button shows who it is and signs out.
    QDialog *panel = openDialogByKeyboard();
    QVERIFY(panel);
    QCOMPARE(panel->accessibleName(), QStringLiteral("Account"));
    const QStringList texts = labelTexts(panel);
    QVERIFY2(texts.join('\n').contains("Signed in as " + basic.email), qPrintable(texts.join(" | ")));
    QVERIFY(texts.join('\n').contains("Access level: BASIC"));
    saveSettledGrab(panel, QDir::current().filePath("account-panel.png"));
    ProgressButton *signOut = buttonLabelled(panel, "Sign out");
    QVERIFY(signOut);
    // The keyboard starts at the harmless control: Enter at once signs nobody out, and Space
    // closes the panel.
    QTRY_VERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("Close"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!signOut->isBusy());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_VERIFY(!qobject_cast<QDialog *>(_ui->navigator.top()));
    // Closing the panel must leave the session as it was.
    QVERIFY(account.isSignedIn());
    panel = openDialogByKeyboard();
    QVERIFY(panel);
    // The earlier pointer belonged to the panel that was closed, so the button is looked up again
    // in the new one.
    signOut = buttonLabelled(panel, "Sign out");
    QVERIFY(signOut);
    // Tab reaches it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), signOut);
    QTest::keyClick(signOut, Qt::Key_Space);
    QTRY_VERIFY(!account.isSignedIn());
    QTRY_VERIFY(!qobject_cast<QDialog *>(_ui->navigator.top()));
    // Signing out must also remove the stored token, not just change the state in memory.
    QVERIFY(!awaitTask(_ui->services.prefs().getString(PrefKeys::token)));
}

void TestSignIn::failuresAreExplained_data()
{
    QTest::addColumn<bool>("backendUp");
    QTest::addColumn<QString>("text");
    QTest::newRow("wrong password") << true << "E-mail address or password is wrong.";
    QTest::newRow("backend stopped") << false << "No internet connection";
}

void TestSignIn::failuresAreExplained()
{
    QFETCH(bool, backendUp);
    QFETCH(QString, text);
    // Stopped before the dialog opens, so the sign-in request finds nobody to answer it. The
    // password is wrong in both rows, but here the expected text is about the connection.
    if (!backendUp)
        _backend->backend.reset();
    QVERIFY(openDialogByKeyboard());
    typeCredentials("basic@demo.example", "surely-not-the-password");
    QTRY_COMPARE(form()->errorText(), text);
    // The row name becomes part of the file name with its spaces replaced: "wrong password" gives
    // sign-in-wrong-password.png.
    saveSettledGrab(_ui->navigator.top(),
        QDir::current().filePath(QStringLiteral("sign-in-%1.png").arg(QTest::currentDataTag()).replace(' ', '-')));
    // The dialog stays for another try, with the password emptied; nothing is stored.
    QVERIFY(form()->passwordField()->text().isEmpty());
    // Follows from the emptied password: the button is enabled only while there is something to
    // send.
    QTRY_VERIFY(!form()->signInButton()->isEnabled());
    QCOMPARE(QApplication::focusWidget(), form()->passwordField());
    QVERIFY(!_ui->services.account().isSignedIn());
    QVERIFY(!awaitTask(_ui->services.prefs().getString(PrefKeys::access)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!qobject_cast<QDialog *>(_ui->navigator.top()));
}

void TestSignIn::everyControlIsNamed()
{
    QDialog *dialog = openDialogByKeyboard();
    QVERIFY(dialog);
    for (QWidget *control : dialog->findChildren<QWidget *>()) {
        // Skips what the keyboard cannot reach or the user cannot see, such as inner parts of
        // compound widgets.
        if (control->focusPolicy() == Qt::NoFocus || !control->isVisible())
            continue;
        // Only fields and buttons need a name; other widgets may take the focus without one. On
        // failure the class name tells which control it was.
        if (qobject_cast<QLineEdit *>(control) || qobject_cast<QAbstractButton *>(control))
            QVERIFY2(!control->accessibleName().isEmpty(), control->metaObject()->className());
    }
}

void TestSignIn::dialogAtEachWidthAndLanguage_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("emailName");

    QTest::newRow("desktop-en") << 1100 << "en_US" << "Sign in" << "E-mail address";
    QTest::newRow("desktop-nl") << 1100 << "nl_NL" << "Aanmelden" << "E-mailadres";
    QTest::newRow("mobile-en") << 390 << "en_US" << "Sign in" << "E-mail address";
    QTest::newRow("mobile-nl") << 390 << "nl_NL" << "Aanmelden" << "E-mailadres";
}

void TestSignIn::dialogAtEachWidthAndLanguage()
{
    QFETCH(int, width);
    QFETCH(QString, locale);
    QFETCH(QString, title);
    QFETCH(QString, emailName);

    // Language and width are both set before the dialog is opened, so it is built with them.
    AppLocalizations::install(QLocale(locale));
    _ui->window.resize(width, 800);
    QTRY_COMPARE(_ui->window.width(), width);
    QDialog *dialog = openDialogByKeyboard();
    QVERIFY(dialog);
    QCOMPARE(dialog->accessibleName(), title);
    QCOMPARE(form()->emailField()->accessibleName(), emailName);
    // The box fits the window.
    QVERIFY(dialog->findChild<MessageBox *>()->width() <= width);
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    saveSettledGrab(dialog, QDir::current().filePath(QStringLiteral("sign-in-%1.png").arg(tag)));
    saveSettledGrab(&_ui->window, QDir::current().filePath(QStringLiteral("header-%1.png").arg(tag)));
    // initTestCase() installs en_US just once and init() does not repeat it, so the language is
    // put back here.
    AppLocalizations::install(QLocale("en_US"));
}

// Written out in place of QTEST_MAIN because the tests need the program's own application class,
// with its theme applied before any widget is built. The focus ring check below measures that
// theme.
int main(int argc, char *argv[])
{
    TervaneApplication app(argc, argv);
    Themes::applyDefaultTheme(app);
    TestSignIn test;
    return QTest::qExec(&test, argc, argv);
}

// The focus ring of a filled button is drawn inside the size the button asked for: with a border
// only on focus the label lost that border's width and was cut ("Annuleren" in a message box).
void TestSignIn::focusedButtonKeepsItsLabel()
{
    QWidget window;
    auto *button = new ProgressButton(QStringLiteral("Annuleren"), {}, &window);
    // Exactly the size hint, with no spare width from a layout that could hide a label being cut.
    button->resize(button->sizeHint());
    window.show();
    button->setFocus();
    QTRY_VERIFY(button->hasFocus());
    QStyleOptionButton option;
    // Taken after the focus has arrived, since initFrom() copies the widget's state at that
    // moment. It does not fill in the button's text, which is set separately.
    option.initFrom(button);
    option.text = button->text();
    QVERIFY(option.state & QStyle::State_HasFocus);
    // The rectangle the style leaves for the label in the focused state; it must be at least as
    // wide as the text in the button's font.
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    QVERIFY2(contents.width() >= button->fontMetrics().horizontalAdvance(button->text()),
        qPrintable(QStringLiteral("%1 < %2")
                       .arg(contents.width())
                       .arg(button->fontMetrics().horizontalAdvance(button->text()))));
}

#include "tst_sign_in.moc"
