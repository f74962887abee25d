#include "device_dialogs.h"

#include "interface/partials/message_box.h"
#include "interface/partials/html_dialog.h"
#include "l10n/app_localizations.h"
#include "models/display_connected_device.h"
#include "models/display_product_info.h"
#include "utils/detached_task.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>

namespace {

// The narrowest a dialog box gets; the hardware table needs no more.
constexpr int minimumDialogWidth = 280;

QString tr(const char *text)
{
    return QCoreApplication::translate("DeviceWidget", text);
}

} // namespace

QList<std::pair<QString, QString>> hardwareInformationRows(const DisplayDevice &device)
{
    // The labels are the same in every language.
    if (const auto *inRange = dynamic_cast<const DisplayProductInfo *>(&device)) {
        const ProductInfo &product = *inRange->productInfo();
        QList<std::pair<QString, QString>> rows = {
            {QStringLiteral("Address"), product.identifier()},
            {QStringLiteral("Type"), QString::number(product.hardwareType())},
            {QStringLiteral("Version"), QString::number(product.softwareVersion())},
        };
        if (product.date())
            rows.append({QStringLiteral("Date"), product.date()->toString(QStringLiteral("yyyy-MM-dd"))});
        rows.append({QStringLiteral("List"), QString::number(product.listVersion())});
        rows.append({QStringLiteral("Rssi"), QString::number(product.rssiLevel())});
        return rows;
    }
    const QString unknown = QStringLiteral("-");
    QString address = device.identifier();
    if (const auto *remembered = dynamic_cast<const DisplayConnectedDevice *>(&device)) {
        if (remembered->connectedDevice().deviceAddress)
            address = remembered->connectedDevice().deviceAddress->identifier();
    }
    return {
        {QStringLiteral("Address"), address},
        {QStringLiteral("Name"), device.name().isEmpty() ? unknown : device.name()},
        {QStringLiteral("Type"), unknown},
        {QStringLiteral("Version"), unknown},
        {QStringLiteral("List"), unknown},
        {QStringLiteral("Rssi"), unknown},
    };
}

QString descriptionHtml(const Device &device)
{
    return device.description.get(AppLocalizations::currentLanguage());
}

void showHardwareInformation(QWidget *context, std::shared_ptr<DisplayDevice> device)
{
    auto *table = new QWidget;
    table->setObjectName(QStringLiteral("hardwareInformation"));
    auto *grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(4);
    const QList<std::pair<QString, QString>> rows = hardwareInformationRows(*device);
    for (int row = 0; row < rows.size(); ++row) {
        auto *label = new QLabel(rows[row].first);
        label->setStyleSheet(QStringLiteral("font-weight: 600; color: black;"));
        auto *value = new QLabel(rows[row].second);
        value->setTextFormat(Qt::PlainText);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(label, row, 0);
        grid->addWidget(value, row, 1);
    }
    MessageBox::Options options;
    options.dialogStyle = true;
    options.height = 300;
    options.width = minimumDialogWidth;
    options.content = {table};
    options.buttons = {MessageBox::closingButton(tr("Close"), 15)};
    runDetached(MessageBox::simpleShowDialog(context, new MessageBox(std::move(options)), true));
}

void showDeviceDescription(QWidget *context, const Device &device)
{
    showHtmlDialog(context, device.name, descriptionHtml(device), QSize(450, 550));
}
