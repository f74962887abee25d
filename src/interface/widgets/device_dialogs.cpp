/*
 * Builds what the two dialogs about a unit show: a table of hardware facts and the catalog
 * description. The facts are first gathered as plain label and value pairs, without any widget,
 * and showHardwareInformation then turns each pair into one grid row. The table is a snapshot:
 * later changes of the unit do not reach an open dialog.
 */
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

// Room for the title and the widest label with its value; still within a phone's width.
constexpr int minimumDialogWidth = 340;

// Gives the free functions here a tr(). The name in the macro is the translation context, so
// changing it would detach the existing translations.
struct DeviceDialogs
{
    Q_DECLARE_TR_FUNCTIONS(DeviceDialogs)
};

} // namespace

QList<std::pair<QString, QString>> hardwareInformationRows(const DisplayDevice &device)
{
    // The object's dynamic type decides which rows exist: only a DisplayProductInfo carries live
    // data. Its productInfo() is dereferenced unchecked, so it must not be null.
    if (const auto *inRange = dynamic_cast<const DisplayProductInfo *>(&device)) {
        const ProductInfo &product = *inRange->productInfo();
        QList<std::pair<QString, QString>> rows = {
            {DeviceDialogs::tr("Address"), product.identifier()},
            {DeviceDialogs::tr("Type"), QString::number(product.hardwareType())},
            {DeviceDialogs::tr("Version"), QString::number(product.softwareVersion())},
        };
        if (product.date())
            rows.append({DeviceDialogs::tr("Date"), product.date()->toString(QStringLiteral("yyyy-MM-dd"))});
        rows.append({DeviceDialogs::tr("List"), QString::number(product.listVersion())});
        rows.append({DeviceDialogs::tr("Signal strength"), QString::number(product.rssiLevel())});
        return rows;
    }
    const QString unknown = QStringLiteral("-");
    // The identifier stands in as the address unless a remembered unit has a stored one, which
    // then replaces it.
    QString address = device.identifier();
    if (const auto *remembered = dynamic_cast<const DisplayConnectedDevice *>(&device)) {
        if (remembered->connectedDevice().deviceAddress)
            address = remembered->connectedDevice().deviceAddress->identifier();
    }
    return {
        {DeviceDialogs::tr("Address"), address},
        {DeviceDialogs::tr("Name"), device.name().isEmpty() ? unknown : device.name()},
        {DeviceDialogs::tr("Type"), unknown},
        {DeviceDialogs::tr("Version"), unknown},
        {DeviceDialogs::tr("List"), unknown},
        {DeviceDialogs::tr("Signal strength"), unknown},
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
    // Constructed on the table, the layout makes it the parent of each label added below, so the
    // labels are deleted with it.
    auto *grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(4);
    const QList<std::pair<QString, QString>> rows = hardwareInformationRows(*device);
    for (int row = 0; row < rows.size(); ++row) {
        auto *label = new QLabel(rows[row].first);
        label->setStyleSheet(QStringLiteral("font-weight: 600; color: black;"));
        auto *value = new QLabel(rows[row].second);
        // Names can hold characters that look like markup; plain text shows them as they are.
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
    options.title = DeviceDialogs::tr("Hardware information");
    options.buttons = {MessageBox::closingButton(DeviceDialogs::tr("Close"), 15)};
    runDetached(MessageBox::simpleShowDialog(context, new MessageBox(std::move(options)), true));
}

void showDeviceDescription(QWidget *context, const Device &device)
{
    // The name is passed as the title and the HTML as the body; an empty description still opens
    // the dialog, so callers check first whether there is one.
    showHtmlDialog(context, device.name, descriptionHtml(device), QSize(450, 550));
}
