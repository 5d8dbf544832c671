#include "gui/widgets/linkRunner.h"

#include "core/providers/alarmProvider.h"
#include "core/providers/libraryError.h"
#include "core/providers/libraryLoadError.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <utility>

namespace {

// Long enough for any exchange to reach its next wait after a cancel; a call that takes longer never returns.
constexpr std::chrono::seconds joinLimit{3};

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

// What the link's thread and the runner share. The thread holds it too, so that a thread left behind in a call
// that never returns finds it still there, with no runner to deliver to.
struct LinkRunner::Shared
{
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable ended;
    // Each job with whether it is an exchange, which a cancel may reach.
    std::deque<std::pair<Job, bool>> jobs;
    // An exchange is running on the link's thread now.
    bool exchangeRunning = false;
    // A cancel asked for before the exchange it is meant for has started: it reaches that one as it starts.
    bool cancelPending = false;
    // Done on the link's thread, waiting for the GUI thread. They travel under the lock, not inside a posted call,
    // so that a race detector sees every hand-over the way it happens.
    std::deque<Delivery> deliveries;
    bool stopping = false;
    bool threadEnded = false;
    // Null once the runner is gone.
    LinkRunner *owner = nullptr;
};

LinkRunner::LinkRunner(SerialPortProvider &link, QObject *parent)
    : QObject(parent), m_link(link), m_shared(std::make_shared<Shared>())
{
    m_shared->owner = this;
    m_thread = std::thread([shared = m_shared, linkPointer = &link]() {
        std::unique_lock<std::mutex> lock(shared->mutex);
        for (;;) {
            shared->wake.wait(lock, [&shared]() { return shared->stopping || !shared->jobs.empty(); });
            if (shared->stopping) {
                break;
            }
            auto [job, exchange] = std::move(shared->jobs.front());
            shared->jobs.pop_front();
            // Under the lock: a cancel asked for from now on reaches this job; one asked for while the exchange
            // waited its turn reaches it too, and nothing older does.
            linkPointer->clearCancel();
            if (exchange) {
                shared->exchangeRunning = true;
                if (std::exchange(shared->cancelPending, false)) {
                    linkPointer->requestCancel();
                }
            }
            lock.unlock();
            Delivery delivery = job();
            lock.lock();
            shared->exchangeRunning = false;
            // Posted to the runner from this one thread: the GUI thread receives the outcomes in order.
            if (shared->owner) {
                shared->deliveries.push_back(std::move(delivery));
                QMetaObject::invokeMethod(shared->owner, &LinkRunner::_deliver, Qt::QueuedConnection);
            }
        }
        shared->threadEnded = true;
        shared->ended.notify_all();
    });
}

LinkRunner::~LinkRunner()
{
    std::unique_lock<std::mutex> lock(m_shared->mutex);
    m_shared->stopping = true;
    m_shared->owner = nullptr;
    m_link.requestCancel();
    m_shared->wake.notify_all();
    const bool ended = m_shared->ended.wait_for(lock, joinLimit, [this]() { return m_shared->threadEnded; });
    lock.unlock();
    if (ended) {
        m_thread.join();
    } else {
        // A library call that hangs (a load from a FIFO, a listing that never returns) must not keep the window
        // from closing; the process ends around it.
        m_thread.detach();
    }
}

void LinkRunner::connectToDevice()
{
    _post(
        [this, &link = m_link]() -> Delivery {
            ConnectResult result;
            try {
                // Decoded here only to be refused here as the alarm state would refuse it; applied on the GUI
                // thread.
                result.connected = link.connectToDevice([&result](const QByteArray &message) {
                    result.messages.append(message);
                    (void)AlarmProvider::decodeMessage(message);
                });
                result.failures = link.lastFailures();
                if (result.connected) {
                    result.portName = link.connectedPortName();
                }
            } catch (const std::exception &error) {
                result.failures = link.lastFailures();
                result.failures.append(ConnectFailure{ConnectFailure::Kind::LibraryError, QString(),
                                                      QString::fromLocal8Bit(error.what()), 0});
            }
            result.portsSeen = link.lastPortsSeen();
            return [this, result]() {
                _exchangeEnded();
                emit connectFinished(result);
                _settle();
            };
        },
        Exchange::Connect);
}

void LinkRunner::uploadAlarms(const QByteArray &frame)
{
    _post(
        [this, &link = m_link, frame]() -> Delivery {
            const UploadOutcome outcome = outcomeOf(link, [&link, &frame]() { return link.uploadAlarms(frame); });
            return [this, outcome, frame]() {
                _exchangeEnded();
                emit uploadFinished(outcome, frame);
                _settle();
            };
        },
        Exchange::Upload);
}

void LinkRunner::testAlarm(std::int64_t tone, std::int64_t duration, std::int64_t volume)
{
    _post(
        [this, &link = m_link, tone, duration, volume]() -> Delivery {
            const UploadOutcome outcome =
                outcomeOf(link, [&link, tone, duration, volume]() { return link.testAlarm(tone, duration, volume); });
            return [this, outcome]() {
                _exchangeEnded();
                emit testFinished(outcome);
                _settle();
            };
        },
        Exchange::Test);
}

void LinkRunner::listPorts()
{
    _post([this]() -> Delivery {
        std::optional<PortListing> listing;
        QString failure;
        try {
            listing = PortListing::take();
        } catch (const LibraryLoadError &error) {
            failure = error.message();
        } catch (const LibraryError &error) {
            failure = error.code() != 0 ? QStringLiteral("%1 (error %2)").arg(error.message()).arg(error.code())
                                        : error.message();
        } catch (const std::exception &error) {
            failure = QString::fromLocal8Bit(error.what());
        }
        return [this, listing, failure]() { emit portsListed(listing, failure); };
    });
}

void LinkRunner::closePortIfGone()
{
    _post([&link = m_link]() -> Delivery {
        link.closePortIfGone();
        return []() {};
    });
}

void LinkRunner::cancel()
{
    if (!isBusy()) {
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(m_shared->mutex);
        if (m_shared->exchangeRunning) {
            m_link.requestCancel();
        } else {
            m_shared->cancelPending = true;
        }
    }
    if (!m_cancelling) {
        m_cancelling = true;
        emit exchangeChanged();
    }
}

void LinkRunner::_post(Job job, Exchange exchange)
{
    {
        const std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->jobs.emplace_back(std::move(job), exchange != Exchange::None);
    }
    m_shared->wake.notify_one();
    if (exchange == Exchange::None) {
        return;
    }
    m_exchanges.push_back(exchange);
    if (m_exchanges.size() == 1) {
        emit busyChanged(true);
        emit exchangeChanged();
    }
}

void LinkRunner::_deliver()
{
    std::deque<Delivery> deliveries;
    {
        const std::lock_guard<std::mutex> lock(m_shared->mutex);
        deliveries.swap(m_shared->deliveries);
    }
    for (const Delivery &delivery : deliveries) {
        delivery();
    }
}

void LinkRunner::_exchangeEnded()
{
    m_exchanges.pop_front();
    // A cancel reaches only the exchange under way.
    m_cancelling = false;
}

void LinkRunner::_settle()
{
    if (m_exchanges.empty()) {
        emit busyChanged(false);
    }
    emit exchangeChanged();
}
