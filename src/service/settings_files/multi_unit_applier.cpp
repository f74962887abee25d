#include "multi_unit_applier.h"

#include "communication/polling_scheduler.h"
#include "communication/rf_service.h"
#include "communication/serial/abstract_serial_port.h"
#include "models/product_info.h"
#include "models/settings.h"
#include "service/setting_writes.h"
#include "service/unit_session.h"
#include "settings_comparison.h"
#include "utils/csv_writer.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QSaveFile>

#include <algorithm>

namespace {

struct MultiUnitTexts
{
    // Sets the translation context for the texts of both classes in this file; under another name
    // the existing translations would no longer be found.
    Q_DECLARE_TR_FUNCTIONS(MultiUnitApplier)
};

// How long the unit may stay silent while it reports the file's settings before they are
// written: a packet per 200 ms for each still missing, with room for the other traffic.
constexpr int readBaseMs = 1000;
constexpr int readPerSettingMs = 300;
constexpr int readCheckMs = 100;
// Whatever the radio does, the wait for the reads ends after this much per setting.
constexpr int readOuterPerSettingMs = 3000;

qsizetype unreported(const Settings &settings, const QSet<int> &wanted)
{
    return std::count_if(wanted.begin(), wanted.end(), [&settings](int index) {
        const std::shared_ptr<SettingValue> entry = settings.value(index);
        return !entry || !entry->initialized;
    });
}

// The setting as the user reads it: its term, else its catalog name, else its index.
QString nameOf(const UnitSession &session, int index)
{
    const std::optional<UnitSetting> setting = session.setting(index);
    if (!setting)
        return MultiUnitTexts::tr("Setting %1").arg(index);
    const QString term = setting->catalog().term.get(QLocale());
    return term.isEmpty() ? setting->catalog().name : term;
}

} // namespace

QString UnitApplyResult::text() const
{
    switch (outcome) {
    case Outcome::allWritten:
        return MultiUnitTexts::tr("All written");
    case Outcome::noAnswer:
        return MultiUnitTexts::tr("No answer");
    case Outcome::otherKind:
        return MultiUnitTexts::tr("Not sent: another kind of unit");
    case Outcome::notReadable:
        return MultiUnitTexts::tr("Not sent: the catalog cannot be read");
    case Outcome::notPermitted:
        return MultiUnitTexts::tr("Not sent: no write access");
    case Outcome::notDetermined:
        return MultiUnitTexts::tr("Not sent: which device it is is not known yet");
    case Outcome::interrupted:
        return MultiUnitTexts::tr("Interrupted: %1 of %2 written")
            .arg(writtenNames.size())
            .arg(writtenNames.size() + notWrittenNames.size());
    case Outcome::notReached:
        return MultiUnitTexts::tr("Not reached: the dongle was lost");
    case Outcome::notAll:
        break;
    }
    QStringList parts;
    if (refused > 0)
        parts.append(MultiUnitTexts::tr("%1 refused").arg(refused));
    if (withoutAnswer > 0)
        parts.append(MultiUnitTexts::tr("%1 without an answer").arg(withoutAnswer));
    return parts.join(QStringLiteral(", "));
}

QString UnitApplyResult::refusedBeforeSending() const
{
    QStringList parts;
    if (refusedAccess > 0)
        parts.append(MultiUnitTexts::tr("%1 not yours to change (access level)").arg(refusedAccess));
    if (notOnUnit > 0)
        parts.append(MultiUnitTexts::tr("%1 not on this unit").arg(notOnUnit));
    return parts.join(QStringLiteral(", "));
}

bool UnitApplyResult::endedByDongleLoss(const QList<UnitApplyResult> &results)
{
    return std::any_of(results.begin(), results.end(), [](const UnitApplyResult &result) {
        return result.outcome == Outcome::interrupted || result.outcome == Outcome::notReached;
    });
}

QCoro::Task<QList<UnitApplyResult>> MultiUnitApplier::apply(
    SettingsFile file, QList<std::shared_ptr<ProductInfo>> units, std::function<void(int)> progress)
{
    // Heard from the port for as long as the run lasts: after a loss nothing more is sent, not
    // even once the dongle is back, and the user learns what became of each unit.
    const auto lost = std::make_shared<bool>(false);
    QObject watch;
    QObject::connect(&_rf.serialPort(), &AbstractSerialPort::dongleLost, &watch, [lost] { *lost = true; });
    QList<UnitApplyResult> results;
    // Every unit of another kind is told before the first write goes out.
    QList<bool> fits;
    for (std::shared_ptr<ProductInfo> &unit : units) {
        unit = current(unit);
        UnitApplyResult result;
        result.identifier = unit->identifier();
        result.name = unit->name();
        const std::optional<QString> mismatch = SettingsComparison::mismatch(file, *unit);
        // A unit of the board whose device is not told yet may be another variant: its indices
        // may mean other things, so nothing is sent to it.
        const std::optional<QString> undetermined = SettingsComparison::undetermined(file, *unit);
        fits.append(!mismatch && !undetermined);
        if (mismatch) {
            result.outcome = UnitApplyResult::Outcome::otherKind;
            result.reason = *mismatch;
        } else if (undetermined) {
            result.outcome = UnitApplyResult::Outcome::notDetermined;
            result.reason = *undetermined;
        }
        results.append(result);
    }
    for (qsizetype i = 0; i < units.size(); ++i) {
        if (!fits[i])
            continue;
        if (*lost) {
            results[i].outcome = UnitApplyResult::Outcome::notReached;
            results[i].reason = MultiUnitTexts::tr("The dongle was lost before anything was written to this unit.");
            continue;
        }
        if (progress)
            progress(int(i));
        const UnitApplyResult result = co_await applyTo(file, current(units[i]), lost);
        results[i] = result;
    }
    co_return results;
}

std::shared_ptr<ProductInfo> MultiUnitApplier::current(const std::shared_ptr<ProductInfo> &unit) const
{
    // A unit the radio forgot and heard again is a new record there, and only that one hears
    // the unit's answers. One that is not heard now stays as it was: it gets no answers.
    std::shared_ptr<ProductInfo> heard = _rf.product(unit->address());
    return heard ? heard : unit;
}

QCoro::Task<UnitApplyResult> MultiUnitApplier::applyTo(SettingsFile file, std::shared_ptr<ProductInfo> unit,
                                                       std::shared_ptr<bool> lost)
{
    UnitApplyResult result;
    result.identifier = unit->identifier();
    result.name = unit->name();
    UnitSession session(unit, _catalog, _writes, _products, PollingSubscription::Purpose::overview);
    const bool opened = co_await session.openSettings();
    if (!opened) {
        result.outcome = UnitApplyResult::Outcome::notReadable;
        result.reason = MultiUnitTexts::tr("The catalog cannot be read.");
        co_return result;
    }

    // The file's settings that the user may write on this unit: read first, so that range and
    // step are the unit's own. The others are not the user's to change and are left alone.
    // Those left alone count as refused, each with its reason: a unit is never "All written"
    // with some of the file not written.
    QSet<int> wanted;
    QSet<int> seen;
    QList<int> polled;
    for (const SettingsFileEntry &entry : file.settings) {
        if (seen.contains(entry.index))
            continue;
        seen.insert(entry.index);
        const std::optional<UnitSetting> setting = session.setting(entry.index);
        if (setting && setting->mayWrite()) {
            wanted.insert(entry.index);
            polled.append(entry.index);
        } else if (setting || (entry.index >= 0 && size_t(entry.index) < unit->settings().settingValues().size())) {
            // Shown but not writable, or in the unit's list but not shown to this user.
            ++result.refusedAccess;
        } else {
            ++result.notOnUnit;
        }
    }
    result.refused = result.refusedAccess + result.notOnUnit;
    // Nothing of the file is the user's to change (signed out, say): that is no success.
    if (wanted.isEmpty() && !file.settings.isEmpty()) {
        result.outcome = UnitApplyResult::Outcome::notPermitted;
        result.reason = MultiUnitTexts::tr("You may not change any setting of the file on this unit.");
        if (result.notOnUnit > 0)
            result.reason += QLatin1Char(' ') + result.refusedBeforeSending() + QLatin1Char('.');
        co_return result;
    }
    session.polling().poll(unit, polled, false);
    // The limit is for the unit's silence: it starts once the first read has gone out, and each
    // answer gives the rest their time anew, so that a radio slowed by other traffic (or a busy
    // machine) does not make an answering unit silent. A read that never goes out ends the wait
    // at the outer limit.
    const RadioPace pace = _rf.serialPort().pace();
    // The radio may end with the services while the reads are waited for.
    const QPointer<RfService> radio(&_rf);
    const auto readLimit = [&pace](qsizetype left) {
        return QDeadlineTimer(pace.duration(readBaseMs + readPerSettingMs * int(left)));
    };
    const QDeadlineTimer outerLimit(pace.duration(readBaseMs + readOuterPerSettingMs * int(polled.size())));
    QElapsedTimer since;
    since.start();
    bool asked = false;
    qsizetype left = unreported(unit->settings(), wanted);
    QDeadlineTimer deadline = readLimit(left);
    while (left > 0 && !(asked && deadline.hasExpired()) && !outerLimit.hasExpired()) {
        co_await QCoro::sleepFor(pace.duration(readCheckMs));
        if (!radio || *lost)
            break;
        if (!asked && radio->polling().askedWithin(unit->address(), wanted, pace.radioMs(since.elapsed()) + 1)) {
            asked = true;
            deadline = readLimit(left);
        }
        const qsizetype now = unreported(unit->settings(), wanted);
        if (now < left)
            deadline = readLimit(now);
        left = now;
    }
    // Read as far as it goes: no more reads while the writes go out. The unit stays selected,
    // as the radio takes the answers of selected units only, until the session ends.
    session.polling().poll(unit, {}, false);
    if (*lost) {
        result.outcome = UnitApplyResult::Outcome::notReached;
        result.reason = MultiUnitTexts::tr("The dongle was lost before anything was written to this unit.");
        co_return result;
    }

    QList<SettingApplyRequest> requests;
    const QList<SettingsComparisonRow> rows
        = SettingsComparison::compare(file, session.settings(), session.access(), unit->settings());
    for (const SettingsComparisonRow &row : rows) {
        if (!row.fileValue || !wanted.contains(row.index))
            continue;
        if (row.unitNotAvailable)
            ++result.refused;
        else if (!row.unitValue)
            ++result.withoutAnswer;
        else if (!row.differs())
            ++result.unchanged;
        else
            requests.append({row.index, *row.fileValue, true});
    }
    if (!requests.isEmpty()) {
        const QHash<int, SettingApplyOutcome> outcomes = co_await _writes.writeAll(unit, requests);
        const SettingApplyCounts counts = SettingApplyCounts::of(outcomes);
        result.written += counts.written;
        result.refused += counts.refused;
        result.withoutAnswer += counts.withoutAnswer;
        if (*lost) {
            // Only what the unit confirmed counts as written; the rest may or may not have arrived.
            for (const SettingApplyRequest &request : std::as_const(requests)) {
                const QString name = nameOf(session, request.index);
                if (outcomes.value(request.index, SettingApplyOutcome::notSent) == SettingApplyOutcome::written)
                    result.writtenNames.append(name);
                else
                    result.notWrittenNames.append(name);
            }
            result.outcome = UnitApplyResult::Outcome::interrupted;
            result.reason = MultiUnitTexts::tr("The dongle was lost while this unit was written.");
            if (!result.writtenNames.isEmpty())
                result.reason += QLatin1Char(' ')
                    + MultiUnitTexts::tr("Written: %1.").arg(result.writtenNames.join(QStringLiteral(", ")));
            if (!result.notWrittenNames.isEmpty())
                result.reason += QLatin1Char(' ')
                    + MultiUnitTexts::tr("Not written or not confirmed: %1.")
                          .arg(result.notWrittenNames.join(QStringLiteral(", ")));
            co_return result;
        }
    }
    result.reason = result.refusedBeforeSending();
    // A unit that answered nothing is that, whatever was left alone before sending.
    const int refusedByUnitOrRange = result.refused - result.refusedAccess - result.notOnUnit;
    if (result.refused == 0 && result.withoutAnswer == 0)
        result.outcome = UnitApplyResult::Outcome::allWritten;
    else if (result.written == 0 && result.unchanged == 0 && refusedByUnitOrRange == 0 && result.withoutAnswer > 0)
        result.outcome = UnitApplyResult::Outcome::noAnswer;
    else
        result.outcome = UnitApplyResult::Outcome::notAll;
    co_return result;
}

bool MultiUnitApplier::saveCsv(const QList<UnitApplyResult> &results, const QString &path, QString *error)
{
    // The rows go to a temporary file that takes the place of the one at path only on commit(), so
    // a failed export leaves an earlier table as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    CsvWriter csv(file);
    bool whole = csv.writeRow({MultiUnitTexts::tr("Unit"), MultiUnitTexts::tr("Name"), MultiUnitTexts::tr("Outcome"),
        MultiUnitTexts::tr("Written"), MultiUnitTexts::tr("Unchanged"), MultiUnitTexts::tr("Refused"),
        MultiUnitTexts::tr("Without an answer"), MultiUnitTexts::tr("Reason")});
    for (const UnitApplyResult &result : results) {
        // Once a row has failed, the && keeps further rows from being written, and commit() below
        // is not reached.
        whole = whole
            && csv.writeRow({result.identifier, result.name, result.text(), QString::number(result.written),
                QString::number(result.unchanged), QString::number(result.refused),
                QString::number(result.withoutAnswer), result.reason});
    }
    if (!whole || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
