#pragma once

#include "ramses2.h"
#include "utils/logging.h"
#include "utils/radio_pace.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// What a queued command needs of the link: one packet transmitted.
class RadioPacketSender
{
public:
    virtual ~RadioPacketSender() = default;

    // Transmits a packet; a negative time sends the 4-byte time field as zeros.
    virtual QCoro::Task<bool> sendRfMessage(qint64 time, Ramses2RFPacket packet) = 0;
};

// The wait of a command added while the queue is stopped fails with this.
class CommandQueueStopped : public std::runtime_error
{
public:
    CommandQueueStopped() : std::runtime_error("Message discarded, queue is not running") {}
};

// One radio transmission waiting in the queue, with the callers waiting for its result.
class Command
{
public:
    using Callback = std::function<void(bool)>;

    virtual ~Command() = default;

    virtual QCoro::Task<bool> execute(RadioPacketSender &sender) = 0;
    virtual bool shouldRejectDuplicateOf(const Command &other) const = 0;
    // A newer duplicate was merged into this waiting command; what it carries may replace ours.
    virtual void takeOver(const Command &newer) { Q_UNUSED(newer) }
    virtual QString description() const = 0;

    std::vector<Callback> callbacks;
    // Asked just before sending: a read nobody waits for any more (its screen closed, its unit
    // deselected) is dropped and its callers get false. Empty: always sent.
    std::function<bool()> stillWanted;
};

// Sends one RAMSES II packet through the dongle.
class SendRamses2PacketCommand : public Command
{
public:
    SendRamses2PacketCommand(Ramses2RFPacket packet, QString description)
        : packet(std::move(packet)), _description(std::move(description))
    {
    }

    QCoro::Task<bool> execute(RadioPacketSender &sender) override;
    // The same request to the same unit while the first one still waits; "Unknown" and
    // undescribed commands are never merged.
    bool shouldRejectDuplicateOf(const Command &other) const override;
    // A write merged into a waiting one sends the newer value: the unit is to hold what was
    // chosen last, not what was chosen first. A read stays as it is.
    void takeOver(const Command &newer) override;
    QString description() const override { return _description; }

    Ramses2RFPacket packet;

private:
    QString _description;
};

// Carries one command's result to a caller waiting for it.
class CommandOutcome : public QObject
{
    Q_OBJECT

signals:
    void completed(bool result);
};

// The one first-in first-out queue of radio transmissions: one at a time, 200 ms apart,
// identical waiting requests merged, those no longer wanted dropped unsent (no gap is spent on
// them), nothing accepted while stopped. Event driven: an added
// command wakes it (within a tick); while nothing waits no timer runs.
class RfCommandQueue : public QObject
{
    Q_OBJECT

public:
    static constexpr int commandGapMs = 200;
    static constexpr int tickMs = 10;

    explicit RfCommandQueue(RadioPacketSender &sender, RadioPace pace = {}, QObject *parent = nullptr);

    // Queues the command and waits for its result (or for that of the identical command it
    // was merged into). Throws CommandQueueStopped, one event-loop turn later, when stopped.
    QCoro::Task<bool> addAndWait(std::shared_ptr<Command> command);

    void start();
    void stop();
    bool isRunning() const { return _running; }
    // Whether a wake-up is armed (the tick after an add); never while the queue is idle.
    bool isTimerArmed() const { return _timer.isActive(); }
    int waitingCount() const { return static_cast<int>(_queue.size()); }

private:
    void schedule();
    QCoro::Task<> runPass();
    QCoro::Task<> executeInternal(std::shared_ptr<Command> command);
    // Hands the result to every caller waiting for the command.
    static void complete(const Command &command, bool result);

    Logger _logger{QStringLiteral("RfCommandQueue")};
    RadioPacketSender &_sender;
    RadioPace _pace;
    std::deque<std::shared_ptr<Command>> _queue;
    QTimer _timer;
    bool _running = false;
    bool _passRunning = false;
};
