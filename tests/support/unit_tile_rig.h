#pragma once

#include "interface/widgets/unit_tiles/controls_widget.h"
#include "models/product_info.h"
#include "service/product_service.h"
#include "service/tile.h"
#include "service/widget_context.h"
#include "support/await_task.h"
#include "support/catalog_fixture.h"
#include "support/recorded_radio.h"

#include <QMap>
#include <QPair>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <memory>

using Write = QPair<int, int>; // setting index, value written
using Values = QMap<int, double>;

// A 0x2411 answer of a whole-number setting (type 0x00) with its tag equal to its index.
inline QByteArray answer2411(int index, int value, int count)
{
    QByteArray data(23, '\0');
    data[2] = char(index);
    data[3] = char(index);
    data[8] = char(value);
    data[16] = char(255); // max
    data[20] = char(1);   // step
    data[21] = char(count);
    return data;
}

// Actual data as 32-bit floats (type 0xF0, which can carry NaN), or as signed tenths (type
// 0x91, as units report temperatures), every index up to the highest one given; those not given
// read 0.
inline void feedData(ProductInfo &product, const Values &values, bool tenths = false)
{
    const int count = values.isEmpty() ? 0 : values.lastKey() + 1;
    const int width = tenths ? 2 : 4;
    product.dataLog().updateTypes(QByteArray(count, char(tenths ? 0x91 : 0xF0)));
    QByteArray bytes(count * width, '\0');
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (tenths) {
            qToBigEndian(qint16(std::lround(it.value() * 10)), bytes.data() + it.key() * width);
            continue;
        }
        const float value = float(it.value());
        quint32 bits;
        std::memcpy(&bits, &value, sizeof bits);
        qToBigEndian(bits, bytes.data() + it.key() * width);
    }
    product.dataLog().updateValueData(bytes);
}

inline QStringList activeLabels(const ControlsWidget *controls)
{
    QStringList labels;
    for (const ControlButton *button : controls->buttons()) {
        if (button->isActive())
            labels << button->text();
    }
    return labels;
}

inline ControlButton *buttonLabelled(const ControlsWidget *controls, const QString &label)
{
    for (ControlButton *button : controls->buttons()) {
        if (button->text() == label)
            return button;
    }
    return nullptr;
}

// What the unit tiles' tests share: a catalog of the settings and data the four tiles use, a unit
// fed with real answers, and the radio their writes go to.
class UnitTileRig
{
protected:
    UnitTileRig();

    std::shared_ptr<ProductInfo> unit(int settingCount, const Values &settings, const Values &data);
    WidgetContext context(const std::shared_ptr<ProductInfo> &product, QList<int> settings, QList<int> data);
    // The 0x2411 writes sent after the first `packetCount` packets.
    QList<Write> writesSince(int packetCount) const;
    int packetCount() const { return int(_port->sentPackets().size()); }
    // Writes of one test go out before the next test counts its own.
    void drain() const
    {
        QTRY_COMPARE(_port->commandQueue().waitingCount(), 0);
        QTest::qWait(50);
    }

    class NoDelegate : public TileActionDelegate
    {
    public:
        void closeTileAction(Contextable &) override {}
    };

    const QList<int> dwtwSettings{4, 5, 6, 29};
    const QList<int> dwtwData{0, 1, 2, 3, 4, 5, 6, 7};
    NoDelegate noDelegate;
    std::unique_ptr<CatalogFixture> _catalog;
    ProductService _products;
    RecordingSerialPort *_port = nullptr;
    std::unique_ptr<RecordedRadio> _radio;
};

inline UnitTileRig::UnitTileRig()
{
    _catalog = std::make_unique<CatalogFixture>();
    for (int index : {0, 4, 5, 6, 29, 82, 83, 150})
        _catalog->addSetting(index, "BASIC", "BASIC");
    const QMap<int, QString> suffixes{{0, "ppm"}, {1, "ppm"}, {2, "%"},   {3, "°C"},  {4, "°C"},  {6, "m³/h"},
                                      {7, "m³/h"}, {8, "%"},  {10, "%"}, {11, "°C"}, {12, "°C"}, {13, ""},
                                      {15, "%"},   {17, "ppm"}};
    for (int index = 0; index <= 17; ++index)
        _catalog->addData(index, "BASIC", CatalogFixture::texts({{"en", QStringLiteral("Data %1").arg(index)}}),
                          suffixes.contains(index) ? std::optional(suffixes[index]) : std::nullopt);
    _radio = std::make_unique<RecordedRadio>(_products);
    _port = _radio->port;
}

inline std::shared_ptr<ProductInfo> UnitTileRig::unit(int settingCount, const Values &settings, const Values &data)
{
    auto product = CatalogFixture::unit(0x1A2B3C);
    for (auto it = settings.begin(); it != settings.end(); ++it)
        product->settings().update2411(answer2411(it.key(), int(it.value()), settingCount));
    if (!data.isEmpty())
        feedData(*product, data);
    return product;
}

inline WidgetContext UnitTileRig::context(const std::shared_ptr<ProductInfo> &product, QList<int> settings, QList<int> data)
{
    return *awaitTask(WidgetContext::fromIdentifier(product, WidgetIdentifier(settings, data), *_catalog->store));
}

inline QList<Write> UnitTileRig::writesSince(int count) const
{
    QList<Write> writes;
    const QList<Ramses2RFPacket> packets = _port->sentPackets();
    for (qsizetype i = count; i < packets.size(); ++i) {
        const Ramses2RFPacket &packet = packets[i];
        if (packet.messageClass == 0x2411 && packet.serviceType() == Ramses2RFPacket::write)
            writes.append({quint8(packet.data[2]), quint8(packet.data[8])});
    }
    return writes;
}
