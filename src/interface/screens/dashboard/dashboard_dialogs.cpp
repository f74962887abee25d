/*
 * Builds the message boxes of a dashboard and waits for them in coroutines. The device choice
 * fills a box with one button per unit and returns the unit clicked. The notice about withheld
 * tiles turns into a sign-in offer when nobody is signed in. The plain notices share one set of
 * options.
 */
#include "dashboard_dialogs.h"

#include "interface/theme/app_themes.h"
#include "interface/partials/message_box.h"
#include "interface/partials/sign_in_form.h"
#include "service/account_service.h"
#include "utils/detached_task.h"

#include <QPointer>
#include <QPushButton>

namespace {

MessageBox::Options notice(const QString &title, const QString &text)
{
    MessageBox::Options options;
    options.title = title;
    options.text = text;
    options.dialogStyle = true;
    options.width = 450;
    options.height = 300;
    options.buttons = {MessageBox::closingButton(MessageBox::tr("OK"), 15)};
    return options;
}

} // namespace

QCoro::Task<std::shared_ptr<DisplayProductInfo>> DashboardDialogs::chooseDevice(
    QWidget *dashboard, QList<std::shared_ptr<DisplayProductInfo>> products)
{
    // The dashboard may be deleted while the box is open, so it is watched rather than trusted to
    // be there after the wait.
    QPointer<QWidget> alive(dashboard);
    // Shared between the click handlers and this coroutine, so the result does not depend on the
    // box or its buttons still existing. It stays null when the box is closed without a click.
    auto chosen = std::make_shared<std::shared_ptr<DisplayProductInfo>>();
    QList<QWidget *> lines;
    for (const std::shared_ptr<DisplayProductInfo> &product : std::as_const(products)) {
        auto *line = new QPushButton(QStringLiteral("%1 (%2)").arg(product->name(), product->identifier()));
        line->setObjectName(QStringLiteral("deviceChoice"));
        line->setFlat(true);
        line->setStyleSheet(Themes::css(QStringLiteral("QPushButton { text-align: left; padding: 12px; color: black; }"
                                           "QPushButton:focus { border: 2px solid @tertiary; border-radius: 4px; }")));
        QObject::connect(line, &QPushButton::clicked, line, [chosen, product] { *chosen = product; });
        lines.append(line);
    }
    MessageBox::Options options;
    options.title = tr("Choose a device");
    options.dialogStyle = true;
    options.width = 400;
    options.height = 300;
    options.content = lines;
    auto *box = new MessageBox(std::move(options));
    // Connected after the handlers that store the choice. Qt calls slots in the order they were
    // connected, so the unit is recorded before the box closes.
    for (QWidget *line : std::as_const(lines))
        QObject::connect(static_cast<QPushButton *>(line), &QPushButton::clicked, box, &MessageBox::closeDialog);
    co_await MessageBox::simpleShowDialog(dashboard, box, true);
    if (!alive)
        co_return std::shared_ptr<DisplayProductInfo>();
    co_return *chosen;
}

QCoro::Task<bool> DashboardDialogs::showWithheld(QWidget *dashboard, AccountService &account, QStringList settings,
                                                QStringList data)
{
    const QString separator = tr(", ");
    QStringList sentences;
    // Only a list with names in it gets a sentence; with both filled, the two are joined by a
    // space.
    if (!settings.isEmpty())
        sentences.append(tr("Your access level does not show these settings: %1.").arg(settings.join(separator)));
    if (!data.isEmpty())
        sentences.append(tr("Your access level does not show these values: %1.").arg(data.join(separator)));
    const QString title = tr("No access");
    if (!account.isSignedIn()) {
        sentences.append(tr("Sign in to see what your account gives access to."));
        co_return co_await SignInForm::offer(dashboard, account, title, sentences.join(QLatin1Char(' ')));
    }
    co_await MessageBox::simpleShowDialog(dashboard, new MessageBox(notice(title, sentences.join(QLatin1Char(' ')))));
    // Nobody signed in through this dialog, so the caller has no reason to fetch tiles again.
    co_return false;
}

QCoro::Task<> DashboardDialogs::showSupportNotStarted(QWidget *dashboard)
{
    // The service has logged why; the user learns that nothing was started.
    co_await MessageBox::simpleShowDialog(
        dashboard, new MessageBox(notice(tr("Start support request"),
                                         tr("The support request could not be started. Check that you are signed "
                                            "in and connected to the internet, then try again."))));
}
