#include "fuzz_support.h"

#include "communication/polled_products.h"
#include "communication/rf_service.h"
#include "communication/serial/abstract_serial_port.h"

// Everything the dongle may send, through the whole receive path: the frame decoder, the
// parser with its acknowledgements, de-duplication and identification reader, and the RF
// service's answer handlers with the settings and actual data of every unit they create.
// The first byte of the input is the connection state the bytes arrive in.
namespace {

// A port whose writes always succeed at once, so that acknowledgements and requests leave
// nothing pending.
class SilentPort : public AbstractSerialPort
{
public:
    using AbstractSerialPort::AbstractSerialPort;
    QCoro::Task<bool> sendRaw(QByteArray) override { co_return true; }
    QCoro::Task<bool> connect() override { co_return true; }
};

// Every unit counts as selected, so that its answers reach the device model.
class EveryProductActive : public PolledProducts
{
public:
    bool isActiveProduct(const ProductInfo &) const override { return true; }
    QList<std::pair<std::shared_ptr<ProductInfo>, QList<int>>> getActiveSelectedProductsWithSettings() const override
    {
        return {};
    }
    bool hasActiveSettingsSelectedProducts() const override { return false; }
    QList<std::shared_ptr<ProductInfo>> getActiveSelectedProductsWithActualData() const override { return {}; }
    bool hasActiveActualDataSelectedProducts() const override { return false; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::silenceLog();
    Fuzz::ensureApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input = Fuzz::bytes(data, size);
    if (input.isEmpty())
        return 0;
    EveryProductActive products;
    RfService service([](SerialParserOwner &owner) { return std::make_unique<SilentPort>(owner); }, products, {});
    AbstractSerialPort &port = service.serialPort();
    // The radio address 14A1B2, the one the seed inputs address their answers to.
    port.setSerialNo(QStringLiteral("HCCP_USBRF_00A1B2"));
    port.setConnectionstate(static_cast<SerialConnectionState>(static_cast<quint8>(input[0]) % 4));
    port.handleReceivedData(input.sliced(1));

    for (const std::shared_ptr<ProductInfo> &product : service.products()) {
        const Settings &settings = product->settings();
        Fuzz::require(settings.settingValues().size() <= 256, "a unit has at most 256 settings");
        for (int index = 0; index < static_cast<int>(settings.settingValues().size()); ++index) {
            product->getFormattedSetting(index);
            const std::optional<QByteArray> write = settings.getMessageDataTag(index);
            Fuzz::require(!write || write->size() == 22, "a setting write carries 22 bytes");
        }
        const DataLog &log = product->dataLog();
        // Positions are laid out with the first types received.
        Fuzz::require(log.positions().isEmpty() || log.positions().size() == log.types().size() + 1,
                      "every actual data index has a position");
    }
    return 0;
}
