#include "data_synchronize_finished_page.h"

#include "interface/partials/message_box.h"
#include "interface/screens/discovery/connected_devices_page.h"
#include "sync_page_frame.h"

DataSynchronizeFinishedPage::DataSynchronizeFinishedPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dataSynchronizeFinishedPage"));
    buildDialogPage(this, MessageBox::create(tr("Synchronization finished"), QString(), tr("START"),
                                             []() -> QCoro::Task<> {
                                                 ConnectedDevicesPage::replaceStack();
                                                 co_return;
                                             },
                                             true));
}
