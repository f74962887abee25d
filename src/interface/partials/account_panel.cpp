/*
 * Builds a dialog from the account's details as they are when it opens, and waits for it to close.
 * Its button starts a second coroutine that signs out first and closes the dialog afterwards; the
 * two share a guarded pointer to the box.
 */
#include "account_panel.h"

#include "interface/theme/app_themes.h"
#include "message_box.h"
#include "progress_button.h"
#include "service/account_service.h"

#include <QLabel>
#include <QPointer>

#include <algorithm>
#include <memory>

namespace {

// Signs out, then closes the panel it was asked from.
QCoro::Task<> signOutAndClose(AccountService &account, std::shared_ptr<QPointer<MessageBox>> panel)
{
    // The panel can be closed and deleted during this wait; the QPointer then reads null and the
    // close is skipped.
    co_await account.signOut();
    if (*panel)
        (*panel)->closeDialog();
}

} // namespace

QCoro::Task<> AccountPanel::showDialog(QWidget *context, AccountService &account)
{
    auto *details = new QLabel;
    Themes::setTextStyle(details, Themes::TextStyle::bodyMedium);
    // Markup characters in the account's values appear literally.
    details->setTextFormat(Qt::PlainText);
    details->setWordWrap(true);
    details->setText(tr("Signed in as %1").arg(account.email()) + QLatin1Char('\n')
                     + tr("Company: %1").arg(account.company()) + QLatin1Char('\n')
                     + tr("Access level: %1").arg(account.access()));
    details->setContentsMargins(0, 16, 0, 16);
    MessageBox::Options options;
    options.title = tr("Account");
    options.dialogStyle = true;
    options.closeControl = true;
    // Enter at once must not sign out.
    options.focusClose = true;
    // A 360 pixel window gives 340; from 420 up, or without a context, it stays 400.
    options.width = context ? std::min(400, context->window()->width() - 20) : 400;
    options.height = 280;
    options.titleAlignment = Qt::AlignLeft;
    options.crossAlignment = Qt::AlignLeft;
    options.content = {details};
    // The button is made before its box, so its lambda captures this empty holder, filled once the
    // box exists.
    auto shown = std::make_shared<QPointer<MessageBox>>();
    AccountService *signedIn = &account;
    auto *signOut = new ProgressButton(tr("Sign out"), [signedIn, shown] { return signOutAndClose(*signedIn, shown); });
    signOut->setAccessibleName(tr("Sign out"));
    options.buttons = {signOut};
    auto *box = new MessageBox(std::move(options));
    *shown = box;
    co_await MessageBox::simpleShowDialog(context, box, true);
}
