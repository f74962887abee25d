#include "rf_command_queue.h"

#include "utils/detached_task.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QPointer>


QCoro::Task<bool> SendRamses2PacketCommand::execute(RadioPacketSender &sender)
{
    co_return co_await sender.sendRfMessage(-1, packet);
}

bool SendRamses2PacketCommand::shouldRejectDuplicateOf(const Command &other) const
{
    if (_description.isEmpty() || _description == QLatin1String("Unknown"))
        return false;
    const auto *send = dynamic_cast<const SendRamses2PacketCommand *>(&other);
    return send && send->_description == _description && send->packet.address1 == packet.address1;
}

void SendRamses2PacketCommand::takeOver(const Command &newer)
{
    const auto *send = dynamic_cast<const SendRamses2PacketCommand *>(&newer);
    if (send && packet.serviceType() == Ramses2RFPacket::write && send->packet.serviceType() == Ramses2RFPacket::write)
        packet = send->packet;
}

RfCommandQueue::RfCommandQueue(RadioPacketSender &sender, RadioPace pace, QObject *parent)
    : QObject(parent)
    , _sender(sender)
    , _pace(pace)
{
    _timer.setSingleShot(true);
    _timer.setInterval(tickMs);
    connect(&_timer, &QTimer::timeout, this, [this] { runDetached(runPass()); });
}

void RfCommandQueue::start()
{
    _logger.info(QStringLiteral("Starting command queue"));
    _running = true;
    schedule();
}

void RfCommandQueue::stop()
{
    _logger.info(QStringLiteral("Stopping command queue"));
    _running = false;
    _timer.stop();
}

void RfCommandQueue::schedule()
{
    // Nothing waiting, nothing armed: an idle queue never wakes the thread. A pass in progress
    // takes up what is added meanwhile, after the gap it already waits for.
    if (_running && !_queue.empty() && !_timer.isActive() && !_passRunning)
        _timer.start();
}

QCoro::Task<bool> RfCommandQueue::addAndWait(std::shared_ptr<Command> command)
{
    if (!_running) {
        _logger.warning(QStringLiteral("Message discarded, queue is not running"));
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        throw CommandQueueStopped();
    }
    _logger.finer(QStringLiteral("Adding command %1, _queue.length=%2").arg(command->description()).arg(_queue.size()));

    // The result arrives through a callback of whichever command is sent.
    auto outcome = std::make_shared<CommandOutcome>();
    Command::Callback complete = [outcome](bool result) { emit outcome->completed(result); };

    std::shared_ptr<Command> target = command;
    for (const auto &waiting : _queue) {
        if (command->shouldRejectDuplicateOf(*waiting)) {
            _logger.finer(
                QStringLiteral("Command %1 rejected, _queue.length=%2").arg(command->description()).arg(_queue.size()));
            waiting->takeOver(*command);
            // Wanted while either caller wants it; a caller without a condition always does.
            if (!command->stillWanted)
                waiting->stillWanted = {};
            else if (waiting->stillWanted)
                waiting->stillWanted = [first = waiting->stillWanted, second = command->stillWanted] {
                    return first() || second();
                };
            target = waiting;
            break;
        }
    }
    target->callbacks.push_back(std::move(complete));
    if (target == command) {
        _queue.push_back(command);
        schedule();
    }

    const bool result = co_await qCoro(outcome.get(), &CommandOutcome::completed);
    co_return result;
}

QCoro::Task<> RfCommandQueue::runPass()
{
    QPointer<RfCommandQueue> self(this);
    _passRunning = true;
    // The pass drains what is waiting even when the queue is stopped meanwhile.
    while (!_queue.empty()) {
        std::shared_ptr<Command> command = _queue.front();
        _queue.pop_front();
        if (command->stillWanted && !command->stillWanted()) {
            _logger.fine(QStringLiteral("Dropping command %1, no longer wanted").arg(command->description()));
            complete(*command, false);
            if (!self)
                co_return;
            continue;
        }
        _logger.fine(QStringLiteral("Executing command %1").arg(command->description()));
        co_await executeInternal(command);
        // A precise timer: a coarse one may fire a little early and crowd the radio.
        QTimer gap;
        gap.setTimerType(Qt::PreciseTimer);
        gap.setSingleShot(true);
        gap.start(_pace.ms(commandGapMs));
        co_await gap;
        if (!self)
            co_return;
    }
    _passRunning = false;
    schedule();
}

QCoro::Task<> RfCommandQueue::executeInternal(std::shared_ptr<Command> command)
{
    bool result = false;
    try {
        result = co_await command->execute(_sender);
    } catch (const std::exception &error) {
        // The callers still get an answer: the packet was not sent. (A logger of its own: the
        // queue may be gone by now; the command and its callers are not.)
        static const Logger queueLogger(QStringLiteral("RfCommandQueue"));
        queueLogger.severe(QStringLiteral("Error executing command: %1").arg(QString::fromUtf8(error.what())));
    }
    complete(*command, result);
}

void RfCommandQueue::complete(const Command &command, bool result)
{
    static const Logger commandLogger(QStringLiteral("RfCommand"));
    // A callback resumes its caller at once; work on a copy in case that caller queues more.
    const std::vector<Command::Callback> callbacks = command.callbacks;
    for (const Command::Callback &callback : callbacks) {
        try {
            callback(result);
        } catch (const std::exception &error) {
            commandLogger.severe(QStringLiteral("Error executing callback: %1").arg(QString::fromUtf8(error.what())));
        }
    }
}
