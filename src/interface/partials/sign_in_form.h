#pragma once

#include <QCoroTask>
#include <QWidget>

class AccountService;
class QLabel;
class QLineEdit;
class ProgressButton;

// The fields of the sign-in dialog: e-mail address and password, the "Sign in" button (enabled
// once both are filled; Enter in a field presses it) and a red line saying why a sign-in failed.
class SignInForm : public QWidget
{
    Q_OBJECT

public:
    SignInForm(AccountService &account, QWidget *parent = nullptr);

    // Shows the form as a dialog over the context's window; completes when it is closed.
    static QCoro::Task<> showDialog(QWidget *context, AccountService &account);
    // Says why signing in is needed, with "Cancel" and "Sign in"; the latter opens the sign-in
    // dialog. True when the user is signed in once it closes.
    static QCoro::Task<bool> offer(QWidget *context, AccountService &account, QString title, QString text);

    QLineEdit *emailField() const { return _email; }
    QLineEdit *passwordField() const { return _password; }
    ProgressButton *signInButton() const { return _button; }
    // The failure shown, "" when none.
    QString errorText() const;

signals:
    void signedIn();

private:
    QCoro::Task<> submit();
    void updateButton();
    void showError(const QString &text);

    AccountService &_account;
    QLineEdit *_email;
    QLineEdit *_password;
    QLabel *_error;
    ProgressButton *_button;
};
