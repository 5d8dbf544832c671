#include "gui/widgets/linkRunner.h"

#include "core/providers/alarmProvider.h"

#include <exception>
#include <memory>
#include <utility>

namespace {

// What a command sent to the link came to. The link promises not to throw; should it still, the user sees the cause
// as a failed outcome instead of a crash, and nothing thrown crosses the thread.
template <typename Command> UploadOutcome outcomeOf(const SerialPortProvider &link, Command command)
{
    try {
        return command();
    } catch (const std::exception &error) {
        UploadOutcome outcome;
        outcome.kind = UploadOutcome::Kind::Failed;
        outcome.portName = link.connectedPortName();
        outcome.message = QString::fromLocal8Bit(error.what());
        return outcome;
    }
}

} // namespace

LinkRunner::LinkRunner(SerialPortProvider &link, QObject *parent) : QObject(parent), m_link(link)
{
    m_thread = std::thread([this]() { _run(); });
}

LinkRunner::~LinkRunner()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_link.requestCancel();
    }
    m_wake.notify_all();
    m_thread.join();
}

void LinkRunner::connectToDevice()
{
    _post([this]() -> std::function<void()> {
        auto result = std::make_shared<ConnectResult>();
        try {
            // Decoded here only to be refused here as the alarm state would refuse it; applied on the GUI thread.
            result->connected = m_link.connectToDevice([&result](const QByteArray &message) {
                result->messages.append(message);
                (void)AlarmProvider::decodeMessage(message);
            });
            result->failures = m_link.lastFailures();
            if (result->connected) {
                result->portName = m_link.connectedPortName();
            }
        } catch (const std::exception &error) {
            result->failures = m_link.lastFailures();
            result->failures.append(
                ConnectFailure{ConnectFailure::Kind::LibraryError, QString(), QString::fromLocal8Bit(error.what()), 0});
        }
        result->portsSeen = m_link.lastPortsSeen();
        return [this, result]() {
            emit connectFinished(*result);
        };
    });
}

void LinkRunner::uploadAlarms(const QByteArray &frame)
{
    _post([this, frame]() -> std::function<void()> {
        const UploadOutcome outcome = outcomeOf(m_link, [this, &frame]() { return m_link.uploadAlarms(frame); });
        return [this, outcome, frame]() {
            emit uploadFinished(outcome, frame);
        };
    });
}

void LinkRunner::testAlarm(std::int64_t tone, std::int64_t duration, std::int64_t volume)
{
    _post([this, tone, duration, volume]() -> std::function<void()> {
        const UploadOutcome outcome =
            outcomeOf(m_link, [this, tone, duration, volume]() { return m_link.testAlarm(tone, duration, volume); });
        return [this, outcome]() {
            emit testFinished(outcome);
        };
    });
}

void LinkRunner::cancel()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_link.requestCancel();
}

void LinkRunner::_post(Job job)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
    if (++m_pending == 1) {
        emit busyChanged(true);
    }
}

void LinkRunner::_run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this]() { return m_stopping || !m_jobs.empty(); });
        if (m_stopping) {
            return;
        }
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Under the lock: a cancel asked for from now on reaches this exchange, none asked for before it does.
        m_link.clearCancel();
        lock.unlock();
        std::function<void()> outcome = job();
        lock.lock();
        m_outcomes.push_back(std::move(outcome));
        QMetaObject::invokeMethod(this, &LinkRunner::_deliver, Qt::QueuedConnection);
    }
}

void LinkRunner::_deliver()
{
    std::deque<std::function<void()>> outcomes;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        outcomes.swap(m_outcomes);
    }
    for (const std::function<void()> &deliver : outcomes) {
        --m_pending;
        deliver();
        if (m_pending == 0) {
            emit busyChanged(false);
        }
    }
}
