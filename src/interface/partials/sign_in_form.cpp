#include "sign_in_form.h"

#include "interface/theme/app_themes.h"
#include "message_box.h"
#include "progress_button.h"
#include "service/account_service.h"
#include "service/api_service.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

SignInForm::SignInForm(AccountService &account, QWidget *parent)
    : QWidget(parent)
    , _account(account)
    , _email(new QLineEdit(this))
    , _password(new QLineEdit(this))
    , _error(new QLabel(this))
    , _button(new ProgressButton(tr("Sign in"), [this] { return submit(); }, this))
{
    setObjectName(QStringLiteral("signInForm"));
    // Sets up one field and returns its caption, which the caller places above it; the buddy link
    // ties the two together for screen readers.
    const auto field = [this](QLineEdit *edit, const QString &label) {
        auto *caption = new QLabel(label, this);
        Themes::setTextStyle(caption, Themes::TextStyle::bodyMedium);
        caption->setBuddy(edit);
        edit->setAccessibleName(label);
        edit->setMinimumHeight(36);
        connect(edit, &QLineEdit::textChanged, this, &SignInForm::updateButton);
        connect(edit, &QLineEdit::returnPressed, this, [this] {
            if (_button->isEnabled())
                _button->click();
        });
        return caption;
    };
    _email->setObjectName(QStringLiteral("email"));
    _email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    _password->setObjectName(QStringLiteral("password"));
    _password->setEchoMode(QLineEdit::Password);
    _error->setObjectName(QStringLiteral("signInError"));
    _error->setStyleSheet(Themes::css(QStringLiteral("color: @error;")));
    _error->setWordWrap(true);
    _error->setTextFormat(Qt::PlainText);
    // A hidden widget takes no room in the layout, so the column has no gap here until showError()
    // gets a text.
    _error->hide();
    _button->setAccessibleName(tr("Sign in"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 20, 0, 0);
    column->setSpacing(6);
    column->addWidget(field(_email, tr("E-mail address")));
    column->addWidget(_email);
    column->addSpacing(8);
    column->addWidget(field(_password, tr("Password")));
    column->addWidget(_password);
    column->addSpacing(8);
    column->addWidget(_error);
    column->addSpacing(12);
    column->addWidget(_button, 0, Qt::AlignHCenter);
    setTabOrder(_email, _password);
    setTabOrder(_password, _button);
    // Both fields are still empty, so this disables the button from the start.
    updateButton();
}

QCoro::Task<> SignInForm::showDialog(QWidget *context, AccountService &account)
{
    auto *form = new SignInForm(account);
    // As wide as the window allows, up to 420; the fields take the whole width.
    const int width = context ? std::min(420, context->window()->width() - 20) : 420;
    // In a window 400 wide the dialog gets 380 and the form asks for at least 320; without a
    // context these are 420 and 360.
    form->setMinimumWidth(width - 60);
    MessageBox::Options options;
    options.title = tr("Sign in");
    options.dialogStyle = true;
    options.closeControl = true;
    options.width = width;
    options.height = 420; // room for a two-line error without scrolling
    options.titleAlignment = Qt::AlignLeft;
    options.crossAlignment = Qt::AlignLeft;
    options.content = {form};
    auto *box = new MessageBox(std::move(options));
    QPointer<MessageBox> shown(box);
    connect(form, &SignInForm::signedIn, box, [shown] {
        if (shown)
            shown->closeDialog();
    });
    form->_email->setFocus();
    co_await MessageBox::simpleShowDialog(context, box, true);
}

// The title and the text are taken by value because a coroutine can outlive its caller's
// temporaries. The account is a reference and has to live until the task is done.
QCoro::Task<bool> SignInForm::offer(QWidget *context, AccountService &account, QString title, QString text)
{
    QPointer<QWidget> alive(context);
    const bool wanted = co_await MessageBox::confirm(context, title, text, {}, tr("Sign in"));
    // After "Cancel", or when the context has gone during the question, no dialog opens, but the
    // account is still asked: it may have been signed in elsewhere meanwhile.
    if (!wanted || !alive)
        co_return account.isSignedIn();
    co_await showDialog(alive, account);
    co_return account.isSignedIn();
}

QString SignInForm::errorText() const
{
    // isVisible() is also false while a parent is hidden, so a text that is set but cannot be seen
    // counts as no failure.
    return _error->isVisible() ? _error->text() : QString();
}

void SignInForm::updateButton()
{
    // An address of spaces only leaves the button disabled, while a password of spaces is
    // accepted, since spaces can be part of it.
    _button->setEnabled(!_email->text().trimmed().isEmpty() && !_password->text().isEmpty());
}

void SignInForm::showError(const QString &text)
{
    _error->setText(text);
    _error->setVisible(!text.isEmpty());
}

QCoro::Task<> SignInForm::submit()
{
    QPointer<SignInForm> self(this);
    showError(QString());
    QString failure;
    try {
        AccountService &account = _account;
        co_await account.signIn(_email->text(), _password->text());
    } catch (const SignInRefused &) {
        failure = tr("E-mail address or password is wrong.");
    } catch (const UnusableToken &) {
        failure = tr("The backend's answer to the sign-in cannot be used. Please try again later or contact support.");
    } catch (const NetworkLibraryMissing &) {
        failure = tr("The tool's network library cannot be loaded. Please install the tool again.");
    } catch (const NetworkError &) {
        failure = tr("No internet connection");
    } catch (const std::exception &) {
        failure = tr("Something went wrong.");
    }
    if (!self)
        co_return;
    // The password is not kept once it was sent. The button enables itself when its action
    // ends; it follows the fields again from the next turn.
    _password->clear();
    QTimer::singleShot(0, this, &SignInForm::updateButton);
    if (!failure.isEmpty()) {
        showError(failure);
        _password->setFocus();
        co_return;
    }
    emit signedIn();
}
