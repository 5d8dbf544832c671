#include "gui/link/linkRunner.h"

#include "core/providers/libraryError.h"
#include "core/providers/libraryLoadError.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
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
    struct Entry
    {
        Exchange exchange = Exchange::None;
        LinkWork work;
        Delivery delivery;
        // Set on the link's thread once the work has run; the GUI thread delivers only done entries.
        bool started = false;
        bool done = false;
    };

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable ended;
    // Every job asked for and not yet delivered, in order: waiting, running, or done and waiting for the GUI
    // thread.
    std::deque<Entry> queue;
    // A cancel asked for before the exchange it is meant for has started: it reaches that one as it starts.
    bool cancelPending = false;
    bool stopping = false;
    bool threadEnded = false;
    // Null once the runner is gone.
    LinkRunner *owner = nullptr;

    // Under the lock: the first job not yet started, or null.
    Entry *nextWaiting()
    {
        for (Entry &entry : queue) {
            if (!entry.started) {
                return &entry;
            }
        }
        return nullptr;
    }
};

LinkRunner::LinkRunner(SerialPortProvider &link, QObject *parent)
    : QObject(parent), m_link(link), m_shared(std::make_shared<Shared>())
{
    m_shared->owner = this;
    m_thread = std::thread([shared = m_shared, linkPointer = &link]() {
        std::unique_lock<std::mutex> lock(shared->mutex);
        for (;;) {
            Shared::Entry *entry = nullptr;
            shared->wake.wait(
                lock, [&shared, &entry]() { return shared->stopping || (entry = shared->nextWaiting()) != nullptr; });
            if (shared->stopping) {
                break;
            }
            entry->started = true;
            // Under the lock: a cancel asked for from now on reaches this job; one asked for while the exchange
            // waited its turn reaches it too, and nothing older does.
            linkPointer->clearCancel();
            if (entry->exchange != Exchange::None) {
                if (std::exchange(shared->cancelPending, false)) {
                    linkPointer->requestCancel();
                }
            }
            // The entry stays where it is while it runs: only the GUI thread removes entries, only done ones and only
            // from the front, and a deque keeps its elements in place when others are added at the back.
            LinkWork work = std::move(entry->work);
            lock.unlock();
            work();
            lock.lock();
            entry->done = true;
            if (shared->owner) {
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

LinkRunner::Exchange LinkRunner::currentExchange() const
{
    const std::lock_guard<std::mutex> lock(m_shared->mutex);
    for (const Shared::Entry &entry : m_shared->queue) {
        if (entry.exchange != Exchange::None) {
            return entry.exchange;
        }
    }
    return Exchange::None;
}

void LinkRunner::connectToDevice()
{
    auto result = std::make_shared<ConnectResult>();
    _post(
        Exchange::Connect,
        [result, &link = m_link]() {
            try {
                // Collected here and applied on the GUI thread, each in turn, as if the link had handed it over;
                // the link refuses a short one itself.
                result->connected =
                    link.connectToDevice([&result](const QByteArray &message) { result->messages.append(message); });
                result->failures = link.lastFailures();
                if (result->connected) {
                    result->portName = link.connectedPortName();
                }
            } catch (const std::exception &error) {
                result->failures = link.lastFailures();
                result->failures.append(ConnectFailure{ConnectFailure::Kind::LibraryError, QString(),
                                                       QString::fromLocal8Bit(error.what()), 0});
            }
            result->portsSeen = link.lastPortsSeen();
        },
        [this, result]() {
            _exchangeEnded();
            emit connectFinished(*result);
            _settle();
        });
}

void LinkRunner::uploadAlarms(const QByteArray &frame)
{
    auto outcome = std::make_shared<UploadOutcome>();
    _post(
        Exchange::Upload,
        [outcome, &link = m_link, frame]() {
            *outcome = outcomeOf(link, [&link, &frame]() { return link.uploadAlarms(frame); });
        },
        [this, outcome, frame]() {
            _exchangeEnded();
            emit uploadFinished(*outcome, frame);
            _settle();
        });
}

void LinkRunner::testAlarm(std::int64_t tone, std::int64_t duration, std::int64_t volume)
{
    auto outcome = std::make_shared<UploadOutcome>();
    _post(
        Exchange::Test,
        [outcome, &link = m_link, tone, duration, volume]() {
            *outcome =
                outcomeOf(link, [&link, tone, duration, volume]() { return link.testAlarm(tone, duration, volume); });
        },
        [this, outcome]() {
            _exchangeEnded();
            emit testFinished(*outcome);
            _settle();
        });
}

void LinkRunner::readSettings()
{
    auto outcome = std::make_shared<UploadOutcome>();
    _post(
        Exchange::Read,
        [outcome, &link = m_link]() { *outcome = outcomeOf(link, [&link]() { return link.readSettings(); }); },
        [this, outcome]() {
            _exchangeEnded();
            emit readFinished(*outcome);
            _settle();
        });
}

void LinkRunner::listPorts()
{
    struct Listed
    {
        std::optional<PortListing> listing;
        QString failure;
    };
    auto listed = std::make_shared<Listed>();
    _post(
        Exchange::None,
        [listed]() {
            try {
                listed->listing = PortListing::take();
            } catch (const LibraryLoadError &error) {
                listed->failure = error.message();
            } catch (const LibraryError &error) {
                listed->failure = error.code() != 0
                                      ? QStringLiteral("%1 (error %2)").arg(error.message()).arg(error.code())
                                      : error.message();
            } catch (const std::exception &error) {
                listed->failure = QString::fromLocal8Bit(error.what());
            }
        },
        [this, listed]() { emit portsListed(listed->listing, listed->failure); });
}

void LinkRunner::closePortIfGone()
{
    _post(
        Exchange::None, [&link = m_link]() { link.closePortIfGone(); }, []() {});
}

void LinkRunner::cancel()
{
    if (!isBusy()) {
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(m_shared->mutex);
        // Meant for the exchange the window shows, the first one asked for. One that has ended on the link's thread
        // has nothing left to stop, and a cancel kept for later would stop the next exchange instead.
        const auto current = std::find_if(m_shared->queue.cbegin(), m_shared->queue.cend(),
                                          [](const auto &queued) { return queued.exchange != Exchange::None; });
        if (current != m_shared->queue.cend() && !current->done) {
            if (current->started) {
                m_link.requestCancel();
            } else {
                m_shared->cancelPending = true;
            }
        }
    }
    if (!m_cancelling) {
        m_cancelling = true;
        emit exchangeChanged();
    }
}

void LinkRunner::_post(Exchange exchange, LinkWork work, Delivery delivery)
{
    bool firstExchange = false;
    {
        const std::lock_guard<std::mutex> lock(m_shared->mutex);
        Shared::Entry entry;
        entry.exchange = exchange;
        entry.work = std::move(work);
        entry.delivery = std::move(delivery);
        m_shared->queue.push_back(std::move(entry));
        if (exchange != Exchange::None) {
            firstExchange = std::count_if(m_shared->queue.cbegin(), m_shared->queue.cend(),
                                          [](const auto &queued) { return queued.exchange != Exchange::None; }) == 1;
        }
    }
    m_shared->wake.notify_one();
    if (firstExchange) {
        emit busyChanged(true);
        emit exchangeChanged();
    }
}

void LinkRunner::_deliver()
{
    // One at a time from the front, each taken out just before it is told: while one outcome's signal runs, the
    // exchanges after it still count as under way.
    for (;;) {
        Delivery delivery;
        {
            const std::lock_guard<std::mutex> lock(m_shared->mutex);
            if (m_shared->queue.empty() || !m_shared->queue.front().done) {
                return;
            }
            delivery = std::move(m_shared->queue.front().delivery);
            m_shared->queue.pop_front();
        }
        delivery();
    }
}

void LinkRunner::_exchangeEnded()
{
    // A cancel reaches only the exchange under way.
    m_cancelling = false;
}

void LinkRunner::_settle()
{
    if (!isBusy()) {
        emit busyChanged(false);
    }
    emit exchangeChanged();
}
