#pragma once

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>

#include <chrono>
#include <memory>
#include <optional>

class ProductInfo;
class RfService;
class SettingValue;

// What became of one setting the user chose to write.
enum class SettingApplyOutcome {
    written, // the unit reported the new value after the write: confirmed
    refusedRange, // outside the unit's minimum and maximum: not sent
    refusedStep, // not on the unit's step: not sent
    refusedAccess, // the user may not write it: not sent
    notSent, // the radio did not take the write
    refusedByUnit, // written, but the unit reported another value afterwards
    noAnswer, // written, but the unit reported nothing within the wait
    superseded, // a later write of the same setting took its place before the unit reported it
};

// How many settings of one apply ended which way, as the screens report it.
struct SettingApplyCounts
{
    int written = 0;
    int refused = 0; // before sending (range, step, access), by the unit, or replaced
    int withoutAnswer = 0; // not sent, or sent without an answer

    static SettingApplyCounts of(const QHash<int, SettingApplyOutcome> &outcomes);
};

struct SettingApplyRequest
{
    int index = 0;
    double value = 0;
    bool writable = false;
};

// Writes chosen values to a unit through the radio, each only within the unit's range and step,
// and takes what the unit reports afterwards as the outcome.
namespace SettingsApplier {

// How long the writers wait for the unit's reports after their writes: a unit answers within a
// few hundred milliseconds, so a missing answer is a lost packet or a silent unit.
inline constexpr std::chrono::milliseconds defaultAnswerTimeout {3000};

// Why a value would not be sent to the setting; none when it may be.
std::optional<SettingApplyOutcome> refusal(const SettingValue &setting, double value, bool writable);

// Writes the requests one after another; the unit's answer to a write counts as its report, and
// the written ones it has not answered are read again. Waits up to `answerTimeout` for the
// reports. Every request gets an outcome.
QCoro::Task<QHash<int, SettingApplyOutcome>> apply(RfService &rf, std::shared_ptr<ProductInfo> product,
    QList<SettingApplyRequest> requests, std::chrono::milliseconds answerTimeout);

} // namespace SettingsApplier

// Counts the unit's answers for a set of settings once each is armed; tells when all came.
class SettingAnswerWaiter : public QObject
{
    Q_OBJECT

public:
    explicit SettingAnswerWaiter(std::shared_ptr<ProductInfo> product);
    ~SettingAnswerWaiter() override;

    // Answers for this index count from now on.
    void arm(int index);
    bool allAnswered() const { return _armed == _answered; }
    bool hasAnswered(int index) const { return _answered.contains(index); }

signals:
    void answered();

private:
    std::shared_ptr<ProductInfo> _product;
    QSet<int> _armed;
    QSet<int> _answered;
};
