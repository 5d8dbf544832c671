#pragma once

#include "core/providers/portListing.h"
#include "core/providers/serialPortProvider.h"
#include "core/providers/uploadOutcome.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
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

// Runs every call into the serial library on one thread of its own, so that a port that is slow, a listing that
// hangs or a library that never finishes loading never freezes the window.
//
// The threading rule: the library is not made for calls from two threads at once, so every call into it goes
// through this runner, from the port listing and the library's loading to the exchanges; nothing else calls it, on
// any thread. Only the GUI thread asks for jobs and receives their outcomes; the alarm state and the widgets are
// never touched on the link's thread.
//
// One queue holds the jobs in the order asked for. The link's thread runs the first one waiting, keeps its
// outcome in its entry, and wakes the GUI thread, which delivers the finished entries from the front, in the same
// order, through their signals. Outcomes travel under the runner's own lock rather than inside a posted call: a
// race detector does not see the hand-over inside Qt's event queue.
//
// An exchange is a Connect, an Upload or a Test: what the user waits for. Listing the ports and closing a port
// that left the listing are jobs too, but no exchange.
class LinkRunner : public QObject
{
    Q_OBJECT

public:
    enum class Exchange
    {
        None,
        Connect,
        Upload,
        Test,
        // Reading what the altimeter holds, without touching the screen.
        Read,
    };

    explicit LinkRunner(SerialPortProvider &link, QObject *parent = nullptr);
    // Stops the exchange under way at its next wait and waits a little for the thread. A library call that never
    // returns (a hung load) is left behind rather than keeping the window from closing; an outcome not yet
    // delivered is dropped.
    ~LinkRunner() override;
    LinkRunner(const LinkRunner &) = delete;
    LinkRunner &operator=(const LinkRunner &) = delete;

    // True from the request of an exchange until its outcome has been delivered.
    [[nodiscard]] bool isBusy() const { return currentExchange() != Exchange::None; }
    // The exchange under way, or the first of those asked for; None while idle.
    [[nodiscard]] Exchange currentExchange() const;
    // True while a cancel asked for has not yet come back as the exchange's outcome.
    [[nodiscard]] bool isCancelling() const { return m_cancelling; }

    void connectToDevice();
    void uploadAlarms(const QByteArray &frame);
    void testAlarm(std::int64_t tone, std::int64_t duration, std::int64_t volume);
    // Asks the known altimeter what it holds; the answer comes back through readFinished.
    void readSettings();
    // Makes the upload or test under way stop at its next wait; it then reports Cancelled, with the port closed.
    void cancel();
    // Lists the ports and reads their manufacturers; the result comes back through portsListed.
    void listPorts();
    // Closes the connected port if the listing no longer holds it: its handle died with the cable.
    void closePortIfGone();

signals:
    void busyChanged(bool busy);
    // The exchange under way changed, or a cancel was asked for.
    void exchangeChanged();
    void connectFinished(const ConnectResult &result);
    void uploadFinished(const UploadOutcome &outcome, const QByteArray &frame);
    void testFinished(const UploadOutcome &outcome);
    void readFinished(const UploadOutcome &outcome);
    // listing: none when listing failed, with failure saying why in the library's words.
    void portsListed(const std::optional<PortListing> &listing, const QString &failure);

private:
    // Runs on the link's thread: the library calls of one job. It keeps its outcome where its delivery finds it.
    using LinkWork = std::function<void()>;
    // Runs on the GUI thread once the job's work is done, and tells the outcome through the runner's signals.
    using Delivery = std::function<void()>;
    struct Shared;

    void _post(Exchange exchange, LinkWork work, Delivery delivery);
    void _deliver();
    // Called on the GUI thread for each exchange's outcome, before its signal and after it.
    void _exchangeEnded();
    void _settle();

    SerialPortProvider &m_link;
    std::shared_ptr<Shared> m_shared;
    bool m_cancelling = false;
    std::thread m_thread;
};
