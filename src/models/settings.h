#pragma once

#include "radio/setting_report.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The decoded state of one setting of a unit.
class SettingValue
{
public:
    int tag = 0;  // parameter tag (0x2411 answers); 0 when filled from 0x2410
    int type = 0; // type code of value, limits and step
    double min = 0;
    double max = 0;
    double value = 0;
    double step = 0;
    QString unit;
    bool initialized = false;
    // False where the unit sent "not available" (see SettingReport): shown as "–", never
    // written back, copied or compared, and no bound of the editor.
    bool available = true;
    bool minKnown = true;
    bool maxKnown = true;
    bool stepKnown = true;

    // Takes what the unit reported (tag 0 and no unit from a 0x2410 answer).
    void apply(const SettingReport &report);

    // The value as the user reads it: NumberText::notAvailable() where the unit has none.
    QString text() const;
    // What a value written must keep to: an unknown bound is none (an infinity), and an unknown
    // step or one of 0 is the finest the type can hold.
    double lowest() const;
    double highest() const;
    double writeStep() const;
};

// The text of a unit code of 0x2411 answers, "" for codes without one.
QString unitText(int code);

// The last write of a setting that the unit did not take: the value asked, what the unit held
// then (none where it had no value) and why, in the user's words.
struct RefusedWrite
{
    double asked = 0;
    std::optional<double> held;
    QString reason;
};

// The setting table of one unit, filled from its 0x2410 and 0x2411 answers. Listeners are
// told per setting index: those registered for every index first, then those for that index.
class Settings : public QObject
{
    Q_OBJECT

public:
    using Listener = std::function<void(int index)>;

    explicit Settings(QObject *parent = nullptr);

    // One entry per setting index; entries are updated in place while the count stays.
    const std::vector<std::shared_ptr<SettingValue>> &settingValues() const { return _settingValues; }
    std::shared_ptr<SettingValue> value(int index) const;

    // A unit's answer of either class; too short an answer changes nothing.
    void update2410(QByteArrayView payload);
    void update2411(QByteArrayView payload);
    void update(const SettingReport &report);

    // True when every index names an initialized entry (true for none); false while empty.
    bool isInitialized(const QSet<int> &indices) const;

    // The 0x2411 write payload for the entry's current value, or for the given value; none
    // for an index out of range or not received yet.
    std::optional<QByteArray> getMessageDataTag(int index) const;
    std::optional<QByteArray> getMessageDataTagWithValue(int index, double value) const;

    // The value a write has sent and the unit has not reported yet; none when no write waits.
    // Setting or clearing it notifies the index's listeners: views show it as pending.
    std::optional<double> pendingWrite(int index) const;
    void setPendingWrite(int index, std::optional<double> value);

    // The last write of the setting that was not taken. It stays, for the views to show beside
    // the setting, until the next write of the setting or a report of another value than the
    // one held then. Setting it notifies the index's listeners.
    std::optional<RefusedWrite> refusedWrite(int index) const;
    void setRefusedWrite(int index, RefusedWrite refusal);

    // Registers the listener of `context` for these indices (every index when empty).
    // Registering the same context again adds indices; it is still called once per
    // notification. The listener goes away with its context or with removeListener.
    void addListener(QObject *context, Listener listener, const QSet<int> &indices = {});
    void removeListener(QObject *context);

private:
    struct Registration
    {
        QPointer<QObject> context;
        Listener listener;
        QSet<int> indices; // empty: every index
    };

    void notify(int index);
    Registration *find(QObject *context);

    std::vector<std::shared_ptr<SettingValue>> _settingValues;
    std::vector<Registration> _registrations;
    QHash<int, double> _pendingWrites;
    QHash<int, RefusedWrite> _refusedWrites;
};
