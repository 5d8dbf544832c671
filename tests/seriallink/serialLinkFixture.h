#pragma once

// What the serial link's tests share on top of LinkFixture: the simulator found again before each test, the link's
// Connect, the messages and frames its scenarios hand the simulated altimeter, and the capture of what the link and
// the simulator print. A test class derives from it in place of LinkFixture and declares no initTestCase(), init()
// or cleanup() of its own.

#include "core/providers/alarmProvider.h"
#include "linkFixture.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryFile>

#include <sstream>

class SerialLinkFixture : public LinkFixture
{
    Q_OBJECT

protected:
    SerialLinkFixture() = default;
    ~SerialLinkFixture() override = default;

protected slots:
    void initTestCase();
    void init();
    void cleanup();

protected:
    [[nodiscard]] bool connect();

    // The message signed with the key the link checks it with, as an altimeter sends it.
    [[nodiscard]] static QByteArray signedFrame(const QByteArray &message);

    // A settings message told apart by its serial number, with one alarm.
    // Cut short or followed by zeros to the given length.
    [[nodiscard]] static QByteArray settingsMessage(int serialNumber, int length = AlarmProvider::messageSize);
};

// What the link prints while it lives.
class ConsoleCapture
{
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture &) = delete;
    ConsoleCapture &operator=(const ConsoleCapture &) = delete;

    [[nodiscard]] QString text() const;

private:
    std::ostringstream m_buffer;
    std::streambuf *m_previous;
};

// What the simulated altimeter reports on standard error meanwhile.
class StandardErrorCapture
{
public:
    StandardErrorCapture();
    ~StandardErrorCapture();
    StandardErrorCapture(const StandardErrorCapture &) = delete;
    StandardErrorCapture &operator=(const StandardErrorCapture &) = delete;

    [[nodiscard]] QString text();

private:
    void restore();

    QTemporaryFile m_file;
    int m_saved = -1;
};
