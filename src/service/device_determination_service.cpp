/*
 * Finds the catalog device behind a unit by comparing identifying settings read from it with what
 * each candidate expects. start() gathers the setting indices the candidates name, drops those the
 * unit's list lacks and has the rest polled. settingListener() collects the values and, once all
 * are in or the fallback timer fires, picks the candidate with the best scoreDevice(). complete()
 * keeps the first result and wakes whoever waits in completion(). The static
 * determineDiscoveredDevice() polls nothing: it only gives a product its stored device or its
 * candidates.
 */
#include "device_determination_service.h"

#include "access.h"
#include "candidate_devices.h"
#include "connected_device_service.h"
#include "product_service.h"
#include "storage/repositories.h"
#include "utils/detached_task.h"

#include <QCoroSignal>
#include <QPointer>

namespace {

// An absent value is kept as an entry of its own, so a set can be non-empty although a candidate
// names no setting for it.
void addOnce(QList<std::optional<int>> &set, std::optional<qint64> value)
{
    const std::optional<int> entry = value ? std::optional<int>(int(*value)) : std::nullopt;
    if (!set.contains(entry))
        set.append(entry);
}

// A collected value equals an expected one as numbers; absent equals only absent.
bool matches(const QHash<int, double> &collected, std::optional<qint64> index, std::optional<qint64> expected)
{
    const auto it = index ? collected.constFind(int(*index)) : collected.constEnd();
    const std::optional<double> value = it != collected.constEnd() ? std::optional<double>(*it) : std::nullopt;
    if (!value || !expected)
        return !value && !expected;
    return *value == double(*expected);
}

} // namespace

DeviceDeterminationService::DeviceDeterminationService(std::shared_ptr<ProductInfo> product, ProductService &products,
                                                       StoreService &store, ProductInfo::StoreAssociation storeResult,
                                                       int fallback, QObject *parent)
    : QObject(parent), _product(std::move(product)), _products(products), _store(store),
      _storeResult(std::move(storeResult))
{
    _fallbackTimer.setSingleShot(true);
    _fallbackTimer.setInterval(fallback);
    // The polling ends first; then -1 scores with whatever was collected so far.
    connect(&_fallbackTimer, &QTimer::timeout, this, [this] {
        dispose();
        settingListener(-1);
    });

    const QString id = _product->identifier();
    if (_product->isDetermined()) {
        _logger.info(QStringLiteral("[%1] Skipping device determination").arg(id));
        // This completes inside the constructor, before anyone can connect to the signal.
        // completion() still returns the result, because it looks at _result before it waits.
        complete(true);
        return;
    }
    _logger.info(QStringLiteral("[%1] Determining device | hwType: %2, lsVersion: %3")
                     .arg(id)
                     .arg(_product->hardwareType())
                     .arg(_product->listVersion()));
    // Deferred to the event loop, so that a caller can connect to completed() first; dropped if
    // the service is destroyed before that.
    QTimer::singleShot(0, this, [this] { runDetached(start()); });
}

DeviceDeterminationService::~DeviceDeterminationService()
{
    // The listener captures this, and the shared product may outlive the service.
    _product->settings().removeListener(&_listenerContext);
}

QCoro::Task<bool> DeviceDeterminationService::completion()
{
    if (_result)
        co_return *_result;
    const bool result = co_await qCoro(this, &DeviceDeterminationService::completed);
    co_return result;
}

void DeviceDeterminationService::complete(bool result)
{
    // The first result stands: a later call neither changes it nor emits again.
    if (_result)
        return;
    _result = result;
    emit completed(result);
}

QCoro::Task<> DeviceDeterminationService::start()
{
    QPointer<DeviceDeterminationService> self(this);
    const QString id = _product->identifier();
    SettingRepository settings(_store);
    // Looked up with the admin levels whatever the user's own, so the outcome does not depend on
    // who is signed in.
    const QStringList everyLevel = Access::levelsFor(Access::admin);
    const QList<Setting> catalogSettings =
        co_await settings.findByHardwareTypeAndListVersion(_product->hardwareType(), _product->listVersion(), everyLevel);
    if (!self)
        co_return;
    QList<int> catalogIndices;
    for (const Setting &setting : catalogSettings) {
        if (setting.index)
            catalogIndices.append(int(*setting.index));
    }

    const QList<Device> candidates = _product->devices();
    for (const Device &device : candidates) {
        addOnce(_articleIndices, device.articleNumberSettingIndex);
        addOnce(_typeIndices1, device.typeSettingIndex1);
        addOnce(_typeIndices2, device.typeSettingIndex2);
    }
    for (const auto *set : {&_articleIndices, &_typeIndices1, &_typeIndices2}) {
        for (const std::optional<int> &index : *set) {
            if (index && !_neededIndices.contains(*index))
                _neededIndices.append(*index);
        }
    }

    // A lone candidate that names no identifying settings is accepted unscored, as scoring would
    // give it 0 and reject it. The check comes before the filter below, so a lone candidate whose
    // settings are merely not in the list does not pass here.
    if (_neededIndices.isEmpty() && candidates.size() == 1) {
        _logger.info(QStringLiteral("[%1] No settings, using base: %2 | hwType: %3, lsVersion: %4")
                         .arg(id, candidates.constFirst().name)
                         .arg(_product->hardwareType())
                         .arg(_product->listVersion()));
        _product->setDeterminedDevice(candidates.constFirst(), _storeResult);
        complete(true);
        co_return;
    }

    // Only what the unit's list has can be read.
    const auto notInCatalog = [&catalogIndices](const std::optional<int> &index) {
        return index && !catalogIndices.contains(*index);
    };
    // With 10 and 42 needed and only 10 in the list, 42 goes; without a value for it, the scoring
    // would be held up until the fallback.
    _neededIndices.removeIf([&catalogIndices](int index) { return !catalogIndices.contains(index); });
    _articleIndices.removeIf(notInCatalog);
    _typeIndices1.removeIf(notInCatalog);
    _typeIndices2.removeIf(notInCatalog);

    // Nothing the radio could tell apart: the outcome is known now, not after the fallback wait.
    if (_neededIndices.isEmpty()) {
        // With nothing needed allCollected() is true, so finding no match marks the product
        // unmatched.
        settingListener(-1);
        co_return;
    }

    // The listener is in place before the product is selected for polling, so the first answer is
    // not missed.
    _product->settings().addListener(&_listenerContext, [this](int index) { settingListener(index); },
                                     QSet<int>(_neededIndices.begin(), _neededIndices.end()));
    _products.addActiveChannel(ProductService::determinationChannel);
    _products.selectProduct(_product, ProductService::determinationChannel, _neededIndices, false);
    _fallbackTimer.start();
}

// An index of -1 scores right away; any other is collected first. With 10 and 11 needed, the value
// of 10 returns early and that of 11 goes on to the scoring.
void DeviceDeterminationService::settingListener(int index)
{
    const auto allCollected = [this] {
        return std::all_of(_neededIndices.begin(), _neededIndices.end(),
                           [this](int needed) { return _collectedValues.contains(needed); });
    };
    if (index != -1 && !allCollected()) {
        if (const auto entry = _product->settings().value(index))
            _collectedValues.insert(index, entry->value);
        // The last needed value scores at once: waiting for the next notification would cost
        // a whole settings period and change nothing in the outcome.
        if (!allCollected())
            return;
    }

    const QString id = _product->identifier();
    std::optional<Device> best;
    int bestScore = 0;
    for (const Device &device : _product->devices()) {
        const int score = scoreDevice(device);
        // As bestScore starts at 0 and the comparison is strict, a candidate that matches nothing
        // is never chosen, and of equal scores the first in the list wins.
        if (score > bestScore) {
            bestScore = score;
            best = device;
        }
    }
    if (!best) {
        _logger.warning(QStringLiteral("[%1] No match found | hwType: %2, lsVersion: %3")
                            .arg(id)
                            .arg(_product->hardwareType())
                            .arg(_product->listVersion()));
        // Only a unit that told everything asked is known to be missing; a silent one may
        // still be in the catalog.
        if (allCollected())
            _product->setUnmatched();
        complete(false);
    } else {
        _logger.info(QStringLiteral("[%1] Match found: %2 | hwType: %3, lsVersion: %4")
                         .arg(id, best->name)
                         .arg(_product->hardwareType())
                         .arg(_product->listVersion()));
        _product->setDeterminedDevice(*best, _storeResult);
        complete(true);
        _fallbackTimer.stop();
    }
    _product->settings().removeListener(&_listenerContext);
}

// The article number outweighs both type settings together: 100 against 2 + 1 = 3, and a full
// match gives 103. Between the type settings the first beats the second. A setting the candidate
// does not name adds nothing.
int DeviceDeterminationService::scoreDevice(const Device &device) const
{
    int score = 0;
    if (device.articleNumberSettingIndex && !_articleIndices.isEmpty()
        && matches(_collectedValues, device.articleNumberSettingIndex, device.articleNumber))
        score += 100;
    if (device.typeSettingIndex1 && !_typeIndices1.isEmpty()
        && matches(_collectedValues, device.typeSettingIndex1, device.typeSettingValue1))
        score += 2;
    if (device.typeSettingIndex2 && !_typeIndices2.isEmpty()
        && matches(_collectedValues, device.typeSettingIndex2, device.typeSettingValue2))
        score += 1;
    return score;
}

// A match stops the fallback timer, which is the only caller in this class, so the owner then has
// to call this to end the polling.
void DeviceDeterminationService::dispose()
{
    _products.removeActiveChannel();
    _products.deselectProduct(*_product, ProductService::determinationChannel);
    _product->settings().removeListener(&_listenerContext);
}

QCoro::Task<> DeviceDeterminationService::determineDiscoveredDevice(
    std::shared_ptr<ProductInfo> product, ConnectedDeviceService &connected, CandidateDevices &candidates)
{
    const std::optional<ConnectedDevice> record = co_await connected.device(product->identifier());
    // A record may name a device that is not found; the product then goes on to the candidates
    // like one without a record.
    if (record && record->associatedDeviceId) {
        const std::optional<Device> device = co_await connected.associatedDevice(*record);
        if (device)
            product->setDeterminedDevice(*device);
    }
    // Candidates the product already has are kept. Setting them does not determine the device yet,
    // but finding none for the hardware type settles it as unmatched.
    if (product->devices().isEmpty() && !product->isDetermined()) {
        product->setDevices(co_await candidates.ofHardwareType(product->hardwareType()));
        if (product->devices().isEmpty())
            product->setUnmatched();
    }
}
