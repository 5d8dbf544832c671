/*
 * Keeps the serial port layer pointed at the simulator, builds the messages and frames that tests
 * feed it, and collects printed text. Both captures redirect a stream of the whole process and
 * hand it back when they end, so captures of the same stream must end in reverse order of their
 * start.
 */
#include "serialLinkFixture.h"

#include "core/providers/serialPortLibrary.h"
#include "core/siphash.h"
#include "settingsMessage.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>

void SerialLinkFixture::initTestCase()
{
    qputenv(SerialPortLibrary::environmentVariable, CORVANE_SIMULATOR_DIR);
    SerialPortLibrary::unload();
}

// Several tests stand on the default scenario as the simulator starts with it.
void SerialLinkFixture::init()
{
    m_simulator.reset();
    LinkFixture::init();
}

// A test may have pointed the layer at a library that is not there; the next one finds the simulator again.
void SerialLinkFixture::cleanup()
{
    LinkFixture::cleanup();
    qputenv(SerialPortLibrary::environmentVariable, CORVANE_SIMULATOR_DIR);
}

bool SerialLinkFixture::connect()
{
    return m_link->connectToDevice(*m_alarms);
}

QByteArray SerialLinkFixture::signedFrame(const QByteArray &message)
{
    return message + SipHash_2_4::tagToBytes(SipHash_2_4().hash(key(), message));
}

QByteArray SerialLinkFixture::settingsMessage(int serialNumber, int length)
{
    TestMessage::Header header;
    header.serialNumber = serialNumber;
    header.firmwareId = QByteArray::fromHex("01020304");
    header.jumpCount = 42;
    const QByteArray message = TestMessage::settingsMessage(header, {TestMessage::Slot{1000, 3, 128, 1500}});
    // One half does nothing: for a message of 100 bytes, length 60 keeps the first 60 and adds
    // none, while 130 keeps all 100 and adds 30 zeros.
    return message.left(length) + QByteArray(std::max(0, length - int(message.size())), '\0');
}

ConsoleCapture::ConsoleCapture() : m_previous(std::cout.rdbuf(m_buffer.rdbuf())) {}

ConsoleCapture::~ConsoleCapture()
{
    std::cout.rdbuf(m_previous);
}

QString ConsoleCapture::text() const
{
    return QString::fromStdString(m_buffer.str());
}

StandardErrorCapture::StandardErrorCapture()
{
    if (m_file.open()) {
        // Text still buffered from before belongs to the real standard error, so it leaves before
        // the descriptor changes.
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        dup2(m_file.handle(), STDERR_FILENO);
    }
}

StandardErrorCapture::~StandardErrorCapture()
{
    restore();
}

QString StandardErrorCapture::text()
{
    // Reading ends the capture: later output goes to the real standard error.
    restore();
    m_file.seek(0);
    return QString::fromUtf8(m_file.readAll());
}

void StandardErrorCapture::restore()
{
    if (m_saved >= 0) {
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        // Makes the destructor's call after text() do nothing.
        m_saved = -1;
    }
}
