#include "settings.h"

#include "utils/conversion.h"
#include "utils/number_text.h"

#include <limits>

#include "radio/setting_list_codec.h"
#include "radio/tagged_setting_codec.h"

#include <QHash>

QString unitText(int code)
{
    static const QHash<int, QString> units = {
        {1, QStringLiteral("°C")},    {2, QStringLiteral("F")},      {3, QStringLiteral("K")},
        {4, QStringLiteral("K/h")},   {5, QStringLiteral("min/K")},  {10, QStringLiteral("W")},
        {11, QStringLiteral("kW")},   {12, QStringLiteral("kWH")},   {13, QStringLiteral("MJ")},
        {14, QStringLiteral("GJ")},   {20, QStringLiteral("V")},     {21, QStringLiteral("mV")},
        {22, QStringLiteral("A")},    {23, QStringLiteral("mA")},    {24, QStringLiteral("µA")},
        {25, QStringLiteral("O")},    {26, QStringLiteral("kO")},    {40, QStringLiteral("ms")},
        {41, QStringLiteral("sec")},  {42, QStringLiteral("min")},   {43, QStringLiteral("hours")},
        {44, QStringLiteral("days")}, {45, QStringLiteral("weeks")}, {46, QStringLiteral("months")},
        {47, QStringLiteral("years")}, {50, QStringLiteral("%")},    {51, QStringLiteral("ppm")},
        {52, QStringLiteral("Hz")},   {53, QStringLiteral("RPM")},   {60, QStringLiteral("m³/h")},
        {61, QStringLiteral("L/sec")}, {62, QStringLiteral("L/min")}, {70, QStringLiteral("°")},
        {71, QStringLiteral("m")},    {72, QStringLiteral("m³")},    {80, QStringLiteral("bar")},
        {81, QStringLiteral("mbar")}, {82, QStringLiteral("Pa")},    {83, QStringLiteral("hPa")},
    };
    // A code outside the table, 0 included, gives an empty string.
    return units.value(code);
}

// ---- SettingValue ---------------------------------------------------------------------------

void SettingValue::apply(const SettingReport &report)
{
    tag = report.tag;
    type = report.type;
    // Numbers are copied even where the report flags them as not available, so readers must check
    // the flags first, as text(), lowest() and highest() do.
    value = report.value;
    min = report.min;
    max = report.max;
    step = report.step;
    unit = unitText(report.unitCode);
    available = report.valueAvailable;
    minKnown = report.minKnown;
    maxKnown = report.maxKnown;
    stepKnown = report.stepKnown;
    initialized = true;
}

QString SettingValue::text() const
{
    return available ? NumberText::shortestWithPoint(value) : NumberText::notAvailable();
}

double SettingValue::lowest() const
{
    // An unknown bound becomes infinite, so a range check against it passes instead of using a
    // meaningless number.
    return minKnown ? min : -std::numeric_limits<double>::infinity();
}

double SettingValue::highest() const
{
    return maxKnown ? max : std::numeric_limits<double>::infinity();
}

double SettingValue::writeStep() const
{
    // A zero or negative step cannot advance a value, so it is treated like an unknown one and the
    // type's resolution takes over.
    return stepKnown && step > 0 ? step : ConversionTool::resolution(type);
}

// ---- Settings -------------------------------------------------------------------------------

Settings::Settings(QObject *parent) : QObject(parent) {}

std::shared_ptr<SettingValue> Settings::value(int index) const
{
    // Callers must handle null. A pointer kept across a list rebuild stays valid but refers to an
    // entry that gets no further reports.
    if (index < 0 || index >= static_cast<int>(_settingValues.size()))
        return nullptr;
    return _settingValues[index];
}

void Settings::update2410(QByteArrayView payload)
{
    if (const std::optional<SettingReport> report = SettingListCodec::decodeAnswer(payload))
        update(*report);
}

void Settings::update2411(QByteArrayView payload)
{
    if (const std::optional<SettingReport> report = TaggedSettingCodec::decodeAnswer(payload))
        update(*report);
}

void Settings::update(const SettingReport &report)
{
    const int index = report.index;
    const int count = report.count;
    if (count == 0)
        return;
    if (static_cast<int>(_settingValues.size()) != count) {
        // The unit's list changed: earlier values no longer mean the same indices.
        _settingValues.clear();
        _refusedWrites.clear();
        _settingValues.reserve(count);
        for (int i = 0; i < count; ++i)
            _settingValues.push_back(std::make_shared<SettingValue>());
    }
    if (index >= count)
        return;
    SettingValue &entry = *_settingValues[index];
    entry.apply(report);
    // A refusal is about the value held then: another value since makes it history.
    if (const auto refused = _refusedWrites.constFind(index); refused != _refusedWrites.cend()) {
        const std::optional<double> now = entry.available ? std::optional(entry.value) : std::nullopt;
        if (now != refused->held)
            _refusedWrites.erase(refused);
    }
    notify(index);
}

bool Settings::isInitialized(const QSet<int> &indices) const
{
    if (_settingValues.empty())
        return false;
    // An empty set passes as soon as a list exists, even if no entry has been reported.
    for (const int index : indices) {
        const auto entry = value(index);
        if (!entry || !entry->initialized)
            return false;
    }
    return true;
}

std::optional<QByteArray> Settings::getMessageDataTag(int index) const
{
    const auto entry = value(index);
    if (!entry || !entry->initialized)
        return std::nullopt;
    // Repeats the last reported value, not a pending one.
    return getMessageDataTagWithValue(index, entry->value);
}

std::optional<QByteArray> Settings::getMessageDataTagWithValue(int index, double newValue) const
{
    const auto entry = value(index);
    if (!entry || !entry->initialized)
        return std::nullopt;
    return TaggedSettingCodec::encodeWrite(entry->tag, entry->type, newValue);
}

// The result points into _registrations, so use it before adding or removing a registration.
Settings::Registration *Settings::find(QObject *context)
{
    for (Registration &registration : _registrations) {
        if (registration.context == context)
            return &registration;
    }
    return nullptr;
}

std::optional<double> Settings::pendingWrite(int index) const
{
    const auto found = _pendingWrites.constFind(index);
    return found == _pendingWrites.cend() ? std::nullopt : std::optional<double>(*found);
}

void Settings::setPendingWrite(int index, std::optional<double> value)
{
    if (value) {
        _pendingWrites.insert(index, *value);
        _refusedWrites.remove(index);
    } else if (!_pendingWrites.remove(index)) {
        return;
    }
    notify(index);
}

std::optional<RefusedWrite> Settings::refusedWrite(int index) const
{
    const auto found = _refusedWrites.constFind(index);
    return found == _refusedWrites.cend() ? std::nullopt : std::optional<RefusedWrite>(*found);
}

void Settings::setRefusedWrite(int index, RefusedWrite refusal)
{
    _refusedWrites.insert(index, std::move(refusal));
    notify(index);
}

void Settings::addListener(QObject *context, Listener listener, const QSet<int> &indices)
{
    // A context has one registration: the new listener replaces the old, while the indices merge.
    // {3} then {5} gives {3, 5}; {3} then an empty set gives every index.
    if (Registration *existing = find(context)) {
        existing->listener = std::move(listener);
        // Either registration for every index makes it one for every index.
        if (existing->indices.isEmpty() || indices.isEmpty())
            existing->indices.clear();
        else
            existing->indices.unite(indices);
        return;
    }
    _registrations.push_back({context, std::move(listener), indices});
    // Reached for new contexts only, so registering again adds no second connection.
    connect(context, &QObject::destroyed, this, [this, context] { removeListener(context); });
}

void Settings::removeListener(QObject *context)
{
    // Null contexts go too: a QPointer already reads null when destroyed is emitted, so comparing
    // addresses alone would miss the dying object.
    std::erase_if(_registrations, [context](const Registration &r) { return r.context == context || !r.context; });
    disconnect(context, &QObject::destroyed, this, nullptr);
}

void Settings::notify(int index)
{
    // A listener may add or remove listeners; work on a snapshot and skip those removed since.
    std::vector<std::pair<QPointer<QObject>, Listener>> everyIndex;
    std::vector<std::pair<QPointer<QObject>, Listener>> thisIndex;
    for (const Registration &registration : _registrations) {
        if (registration.indices.isEmpty())
            everyIndex.emplace_back(registration.context, registration.listener);
        else if (registration.indices.contains(index))
            thisIndex.emplace_back(registration.context, registration.listener);
    }
    for (const auto *group : {&everyIndex, &thisIndex}) {
        for (const auto &[context, listener] : *group) {
            // An earlier listener may have destroyed this context or removed its registration, so
            // both are checked right before the call. Listeners added during the pass wait for the
            // next notification.
            if (context && find(context))
                listener(index);
        }
    }
}
