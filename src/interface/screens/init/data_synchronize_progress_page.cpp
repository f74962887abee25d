#include "data_synchronize_progress_page.h"

#include "interface/theme/app_themes.h"
#include "communication/rf_service.h"
#include "interface/navigator.h"
#include "interface/partials/message_box.h"
#include "interface/partials/sign_in_form.h"
#include "interface/partials/spinner.h"
#include "interface/routes.h"
#include "service/account_service.h"
#include "service/api_service.h"
#include "service/app_services.h"
#include "service/synchronization_service.h"
#include "sync_page_frame.h"
#include "utils/detached_task.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

DataSynchronizeProgressPage::DataSynchronizeProgressPage(const AppContext &context, QWidget *parent)
    : QWidget(parent), _context(context), _service(context.services.synchronization()), _progress(new QProgressBar)
{
    setObjectName(QStringLiteral("dataSynchronizeProgressPage"));
    // A thousand steps, matching the factor in showProgress() and the unit of progressPermille();
    // the three have to change together.
    _progress->setRange(0, 1000);
    _progress->setValue(0);
    _progress->setTextVisible(false);
    _progress->setFixedHeight(8);
    _progress->setAccessibleName(tr("Progress:"));
    _progress->setStyleSheet(Themes::css(QStringLiteral("QProgressBar { background: @neutral; border: none; border-radius: 4px; }"
                                            "QProgressBar::chunk { background: @primary; border-radius: 4px; }")));

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(tr("Progress:"));
    Themes::setTextStyle(label, Themes::TextStyle::bodyMedium);
    row->addWidget(label);
    row->addWidget(_progress, 1);
    column->addLayout(row);
    column->addSpacing(20);
    column->addWidget(new Spinner, 0, Qt::AlignHCenter);

    MessageBox::Options options;
    options.title = tr("Status: Synchronizing");
    options.text = tr("The device data is being downloaded from the server. Please wait.");
    options.dialogStyle = true;
    options.width = 450;
    options.height = 300;
    options.content = {content};
    options.crossAlignment = {}; // the progress row takes the box's whole width
    buildDialogPage(this, new MessageBox(std::move(options)));
    connect(&_service, &SynchronizationService::changed, this, &DataSynchronizeProgressPage::showProgress);
    // One run per visit, started once the page is up.
    QTimer::singleShot(0, this, &DataSynchronizeProgressPage::start);
}

// Asks whether the navigator holds the page, not whether the widget is visible, so a page covered
// by a dialog still counts.
bool DataSynchronizeProgressPage::isShown() const
{
    return _context.navigator.contains(this);
}

void DataSynchronizeProgressPage::start()
{
    if (_started)
        return;
    _started = true;
    QPointer<DataSynchronizeProgressPage> self(this);
    runDetached(_service.synchronizeDongle(
        [self] {
            if (!self || !self->isShown())
                return;
            self->_context.services.rf().resetProductList();
            self->_context.navigator.push(Routes::synchronizationFinished(self->_context));
        },
        [self] {
            if (self)
                self->showError(tr("Something went wrong."),
                                tr("A problem occurred during the synchronization. Please try again later."));
        },
        [self](std::exception_ptr error) {
            if (!self)
                return;
            // The tool's own library missing is no matter of the connection: said as what it is.
            try {
                if (error)
                    std::rethrow_exception(error);
            } catch (const NetworkLibraryMissing &) {
                self->showError(tr("The tool is damaged"),
                                tr("Its network library cannot be loaded. Please install the tool again."));
                return;
            } catch (...) {
            }
            self->showError(tr("No internet connection"),
                            tr("A working internet connection is required. Please make sure you are connected "
                               "to the internet."));
        },
        [self] {
            if (self)
                runDetached(self->offerSignIn());
        }));
}

QCoro::Task<> DataSynchronizeProgressPage::offerSignIn()
{
    QPointer<DataSynchronizeProgressPage> self(this);
    const bool signedIn = co_await SignInForm::offer(
        this, _context.services.account(), tr("Sign-in required"),
        tr("The server gives the catalog to signed-in users only. Sign in, and the synchronization starts again."));
    // The page may have been deleted or taken off the navigator during the sign-in. The pointer is
    // tested first, because isShown() needs a living page.
    if (!self || !isShown())
        co_return;
    if (!signedIn) {
        Routes::replaceWithConnectedDevices(_context);
        co_return;
    }
    // Once the sign-in dialog is gone, from the start.
    QTimer::singleShot(0, this, [this] {
        // Without this, start() would return at its own guard.
        _started = false;
        start();
    });
}

void DataSynchronizeProgressPage::showProgress()
{
    // A total of zero is shown as no progress and keeps the division valid. With 200 items in
    // total and 50 left, the bar stands at 1000 * (1 - 0.25) = 750.
    const int total = _service.totalItemsNeedingSync();
    _progress->setValue(total == 0 ? 0 : qRound(1000.0 * (1.0 - double(_service.itemsNeedingSync()) / total)));
}

void DataSynchronizeProgressPage::showError(const QString &title, const QString &text)
{
    // The callback must close the box, yet it is made before the box exists. Both share this
    // holder, which is filled in after creation and turns null if the box is deleted.
    auto box = std::make_shared<QPointer<MessageBox>>();
    QPointer<DataSynchronizeProgressPage> self(this);
    MessageBox *created = MessageBox::create(title, text, tr("OK"), [box, self]() -> QCoro::Task<> {
        if (*box)
            (*box)->closeDialog();
        // Leave on the next turn, once the dialog is gone.
        QTimer::singleShot(0, [self] {
            // The timer has no context object, so it fires even when the page is gone; hence the
            // test before the page is used.
            if (self && self->isShown())
                Routes::replaceWithConnectedDevices(self->_context);
        });
        co_return;
    }, true);
    *box = created;
    runDetached(MessageBox::simpleShowDialog(this, created));
}
