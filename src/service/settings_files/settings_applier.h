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
    written, // the unit answered the read after the write with the new value
    refusedRange, // outside the unit's minimum and maximum: not sent
    refusedStep, // not on the unit's step: not sent
    refusedAccess, // the user may not write it: not sent
    notSent, // the radio did not take the write
    notConfirmed, // written, but the unit did not report the value after the next read
};

struct SettingApplyRequest
{
    int index = 0;
    double value = 0;
    bool writable = false;
};

// Writes chosen values to a unit through the radio, each only within the unit's range and step,
// then reads them back to see which the unit took.
namespace SettingsApplier {

// Why a value would not be sent to the setting; none when it may be.
std::optional<SettingApplyOutcome> refusal(const SettingValue &setting, double value, bool writable);

// Writes the requests one after another, then reads the written ones again and waits up to
// `answerTimeout` for the answers. Every request gets an outcome.
QCoro::Task<QHash<int, SettingApplyOutcome>> apply(RfService &rf, std::shared_ptr<ProductInfo> product,
    QList<SettingApplyRequest> requests, std::chrono::milliseconds answerTimeout);

} // namespace SettingsApplier

// Counts the unit's answers for a set of settings once each is armed; tells when all came.
class SettingAnswerWaiter : public QObject
{
    Q_OBJECT

public:
    explicit SettingAnswerWaiter(ProductInfo &product);
    ~SettingAnswerWaiter() override;

    // Answers for this index count from now on.
    void arm(int index);
    bool allAnswered() const { return _armed == _answered; }
    bool hasAnswered(int index) const { return _answered.contains(index); }

signals:
    void answered();

private:
    ProductInfo &_product;
    QSet<int> _armed;
    QSet<int> _answered;
};
