/*
 * Puts a message box into the shared page frame and lets its START button replace the routes with
 * the connected devices page.
 */
#include "data_synchronize_finished_page.h"

#include "interface/partials/message_box.h"
#include "interface/routes.h"
#include "sync_page_frame.h"

DataSynchronizeFinishedPage::DataSynchronizeFinishedPage(const AppContext &context, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dataSynchronizeFinishedPage"));
    // The callback holds its own copy of the context, so it depends neither on the page nor on the
    // constructor's argument.
    buildDialogPage(this, MessageBox::create(tr("Synchronization finished"), QString(), tr("START"),
                                             [context]() -> QCoro::Task<> {
                                                 Routes::replaceWithConnectedDevices(context);
                                                 co_return;
                                             },
                                             true));
}
