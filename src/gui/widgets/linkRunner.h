#pragma once

#include "core/providers/serialPortProvider.h"
#include "core/providers/uploadOutcome.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// What one Connect came to, for the GUI thread to apply.
struct ConnectResult
{
    bool connected = false;
    // The port the altimeter answered on; empty unless connected.
    QString portName;
    // Every settings message a candidate answered with, in the order the link handed them over; the alarm state
    // takes each in turn, as if the link had handed it over itself.
    QList<QByteArray> messages;
    QList<ConnectFailure> failures;
    std::optional<QList<SeenPort>> portsSeen;
};

Q_DECLARE_METATYPE(ConnectResult)

// Runs the link's blocking calls on a thread of its own, so that a port that is slow, or stops taking bytes, never
// freezes the window. The exchanges run one at a time, in the order asked for; each outcome comes back on the
// GUI thread through its signal. Results travel through this object's own lock, never as shared state.
class LinkRunner : public QObject
{
    Q_OBJECT

public:
    explicit LinkRunner(SerialPortProvider &link, QObject *parent = nullptr);
    // Stops the exchange under way at its next wait and waits for the thread; an outcome not yet delivered is
    // dropped.
    ~LinkRunner() override;
    LinkRunner(const LinkRunner &) = delete;
    LinkRunner &operator=(const LinkRunner &) = delete;

    // True from the request of an exchange until its outcome has been delivered.
    [[nodiscard]] bool isBusy() const { return m_pending > 0; }

    void connectToDevice();
    void uploadAlarms(const QByteArray &frame);
    void testAlarm(std::int64_t tone, std::int64_t duration, std::int64_t volume);
    // Makes the upload or test under way stop at its next wait; it then reports Cancelled, with the port closed.
    void cancel();

signals:
    void busyChanged(bool busy);
    void connectFinished(const ConnectResult &result);
    void uploadFinished(const UploadOutcome &outcome, const QByteArray &frame);
    void testFinished(const UploadOutcome &outcome);

private:
    // Runs on the link's thread and gives what the GUI thread then does with the outcome.
    using Job = std::function<std::function<void()>()>;

    void _post(Job job);
    void _run();
    void _deliver();

    SerialPortProvider &m_link;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::deque<std::function<void()>> m_outcomes;
    bool m_stopping = false;
    // GUI thread only.
    int m_pending = 0;
    std::thread m_thread;
};
