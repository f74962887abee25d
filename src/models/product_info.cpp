/*
 * Follows one unit from a list of candidate devices to a settled outcome. setDeterminedDevice cuts
 * the list to one device at once but leaves storing and the changed() signal to the event loop,
 * while setUnmatched signals immediately. updateIdentification refreshes its fields without a
 * signal, and name() adapts to how much is known.
 */
#include "product_info.h"

#include "utils/detached_task.h"
#include "utils/logging.h"
#include "utils/number_text.h"

#include <QPointer>
#include <QTimer>

namespace {

constexpr int maxRfMessageLength = 49;

} // namespace

ProductInfo::ProductInfo(DeviceAddress address, int manufacturerSubId, int hardwareType, int softwareVersion,
                         int listVersion, LocalizedString description, int rssiLevel, std::optional<QDate> date)
    : _address(address)
    , _manufacturerSubId(manufacturerSubId)
    , _hardwareType(hardwareType)
    , _softwareVersion(softwareVersion)
    , _listVersion(listVersion)
    , _date(date)
    , _description(std::move(description))
    , _rssiLevel(rssiLevel)
{
}

// The sub id, hardware type and list version feed identity(), so new values here also change
// equality and hash. The result is true for any input.
bool ProductInfo::updateIdentification(int manufacturerSubId, int hardwareType, int softwareVersion, int listVersion,
                                       int rssiLevel)
{
    _manufacturerSubId = manufacturerSubId;
    _hardwareType = hardwareType;
    _softwareVersion = softwareVersion;
    _listVersion = listVersion;
    _rssiLevel = rssiLevel;
    _maxSupportedRfMsgLength = maxRfMessageLength;
    return true;
}

// Before determination this is merely the first candidate, so check isDetermined() before relying
// on it.
std::optional<Device> ProductInfo::getAssociatedDevice() const
{
    if (_devices.isEmpty())
        return std::nullopt;
    return _devices.constFirst();
}

namespace {

// The words at the start that every candidate's name shares ("DWTW" of "DWTW 300" and
// "DWTW 350"): what is known of an undetermined unit without naming a model it may not be.
QString sharedName(const QList<Device> &candidates)
{
    if (candidates.isEmpty())
        return QString();
    QStringList words = candidates.constFirst().name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const Device &candidate : candidates) {
        const QStringList other = candidate.name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        qsizetype same = 0;
        while (same < words.size() && same < other.size() && words[same] == other[same])
            ++same;
        // The prefix can only shrink: "DWTW 300" then "DWTW 350" cuts two words to one, and a
        // differing first word leaves none.
        words.resize(same);
    }
    return words.join(QLatin1Char(' '));
}

} // namespace

QString ProductInfo::name() const
{
    if (_isDetermined && !_devices.isEmpty())
        return _devices.constFirst().name;
    // Until then the first candidate's model name would be wrong for every other candidate.
    if (const QString own = _description.get(); !own.isEmpty())
        return own;
    return sharedName(_devices);
}

void ProductInfo::setDeterminedDevice(const Device &device, StoreAssociation store)
{
    _devices = {device};
    _isDetermined = true;
    // With this as context, the call is dropped if the product is destroyed before the timer
    // fires. Device and callback are captured by value because the caller's arguments may be gone
    // by then.
    QTimer::singleShot(0, this, [this, device, store = std::move(store)] {
        runDetached(storeAssociationAndNotify(device, store));
    });
}

void ProductInfo::setUnmatched()
{
    // A repeated call emits nothing, and a product already determined is not marked.
    if (_unmatched || _isDetermined)
        return;
    _unmatched = true;
    emit changed();
}

QCoro::Task<> ProductInfo::storeAssociationAndNotify(Device device, StoreAssociation store)
{
    // The product can be destroyed while the store is awaited. The identifier is therefore copied
    // beforehand, and self must be tested before any member is used after the co_await.
    QPointer<ProductInfo> self(this);
    const QString id = identifier();
    if (store) {
        try {
            QCoro::Task<> storing = store(id, device);
            co_await std::move(storing);
        } catch (const std::exception &error) {
            // Listeners still learn of the determination; only the stored record lags behind.
            Logger(QStringLiteral("ProductInfo"))
                .severe(QStringLiteral("[%1] Storing the determined device failed: %2")
                            .arg(id, QString::fromUtf8(error.what())));
        }
    }
    if (self)
        emit self->changed();
}

QString ProductInfo::getFormattedSetting(int index) const
{
    const auto entry = _settings.value(index);
    if (!entry)
        return QString();
    const auto shown = [](double value, bool known) {
        return known ? NumberText::shortestWithPoint(value) : NumberText::notAvailable();
    };
    return QStringLiteral(" %1 [%2, %3, %4]; \n")
        .arg(entry->text(), shown(entry->min, entry->minKnown), shown(entry->max, entry->maxKnown),
             shown(entry->step, entry->stepKnown));
}
