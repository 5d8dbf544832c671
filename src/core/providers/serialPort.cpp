/*
 * Wraps one libserialport port and owns it together with its configuration. Each library function
 * is looked up by name at run time through SerialPortLibrary, with its type taken from the header,
 * and most results pass through SerialPortLibrary::check(). A caller opens the port first, then
 * uses the setters, which only fill the held configuration, then calls applyConfiguration() to put
 * it into effect, and only then reads and writes. Releasing functions are looked up before the
 * resource they release is acquired, so a library lacking one fails early instead of leaking.
 */
#include "core/providers/serialPort.h"

#include "core/providers/libraryError.h"
#include "core/providers/serialPortLibrary.h"

#include <libserialport.h>

#include <cerrno>

#include <sys/file.h>

SerialPort::SerialPort(const QString &name) : m_name(name)
{
    const QByteArray encoded = name.toUtf8();
    const auto byName = SerialPortLibrary::resolve<decltype(&::sp_get_port_by_name)>("sp_get_port_by_name");
    (void)SerialPortLibrary::function("sp_free_port");
    SerialPortLibrary::check(byName(encoded.constData(), &m_port));
    // Covers a call that reported success but left the pointer null; the other methods rely on
    // m_port being set.
    if (!m_port) {
        throw LibraryError(QStringLiteral("The serial library gave no port for %1.").arg(name), 0);
    }
}

SerialPort::~SerialPort()
{
    // Destructors must not throw, and every function used here was resolved when the object was made
    // or when the resource was created.
    try {
        // The port is freed last, because closing it still needs it.
        if (m_open) {
            close();
        }
        if (m_configuration) {
            SerialPortLibrary::resolve<decltype(&::sp_free_config)>("sp_free_config")(m_configuration);
        }
        if (m_port) {
            SerialPortLibrary::resolve<decltype(&::sp_free_port)>("sp_free_port")(m_port);
        }
    } catch (...) {
    }
}

std::optional<QString> SerialPort::usbManufacturer() const
{
    const auto manufacturer =
        SerialPortLibrary::resolve<decltype(&::sp_get_port_usb_manufacturer)>("sp_get_port_usb_manufacturer");
    const char *text = manufacturer(m_port);
    // No manufacturer is reported as nullopt, which stays distinct from an empty text.
    if (!text) {
        return std::nullopt;
    }
    return SerialPortLibrary::decodeText(QByteArray(text));
}

bool SerialPort::open()
{
    const auto openPort = SerialPortLibrary::resolve<decltype(&::sp_open)>("sp_open");
    // Resolved now, so that the destructor can always close what was opened.
    (void)SerialPortLibrary::function("sp_close");
    const auto handle = SerialPortLibrary::resolve<decltype(&::sp_get_port_handle)>("sp_get_port_handle");
    // Cleared on each attempt, so that after a false result it tells a port locked elsewhere from
    // one that failed to open.
    m_inUse = false;
    const bool opened = openPort(m_port, static_cast<sp_mode>(readWriteMode)) == SP_OK;
    // A failed attempt on a port that is already open must not clear the flag, or the destructor
    // would leave the port open.
    m_open = m_open || opened;
    if (!opened) {
        return false;
    }
    int descriptor = -1;
    // Without a descriptor there is nothing to lock, and the port is used unlocked.
    if (handle(m_port, &descriptor) != SP_OK || descriptor < 0) {
        return true;
    }
    // Only a lock held elsewhere refuses the port: a file system without locks must not keep the altimeter away.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        // LOCK_NB makes flock() return at once instead of waiting for the other holder. The lock
        // is advisory, so it only keeps out programs that also call flock() on the device, and it
        // goes when the descriptor is closed.
        m_inUse = true;
        close();
        return false;
    }
    return true;
}

bool SerialPort::close()
{
    const bool closed = SerialPortLibrary::resolve<decltype(&::sp_close)>("sp_close")(m_port) == SP_OK;
    // A close that failed leaves the port marked open, so the destructor tries again.
    m_open = m_open && !closed;
    return closed;
}

sp_port_config *SerialPort::configuration()
{
    // Created on first use and then reused, so successive setters add to the same configuration.
    // That first use reads the port's current values, which libserialport allows only on an open
    // port.
    if (m_configuration) {
        return m_configuration;
    }
    const auto newConfig = SerialPortLibrary::resolve<decltype(&::sp_new_config)>("sp_new_config");
    const auto getConfig = SerialPortLibrary::resolve<decltype(&::sp_get_config)>("sp_get_config");
    (void)SerialPortLibrary::function("sp_free_config");
    sp_port_config *configuration = nullptr;
    SerialPortLibrary::check(newConfig(&configuration));
    // Held before it is filled: a failed read of the port leaves it held, and released with the port.
    m_configuration = configuration;
    SerialPortLibrary::check(getConfig(m_port, m_configuration));
    return m_configuration;
}

void SerialPort::setBaudrate(int baudrate)
{
    const auto set = SerialPortLibrary::resolve<decltype(&::sp_set_config_baudrate)>("sp_set_config_baudrate");
    SerialPortLibrary::check(set(configuration(), baudrate));
}

void SerialPort::setBits(int bits)
{
    const auto set = SerialPortLibrary::resolve<decltype(&::sp_set_config_bits)>("sp_set_config_bits");
    SerialPortLibrary::check(set(configuration(), bits));
}

void SerialPort::setStopbits(int stopbits)
{
    const auto set = SerialPortLibrary::resolve<decltype(&::sp_set_config_stopbits)>("sp_set_config_stopbits");
    SerialPortLibrary::check(set(configuration(), stopbits));
}

void SerialPort::setNoParity()
{
    const auto set = SerialPortLibrary::resolve<decltype(&::sp_set_config_parity)>("sp_set_config_parity");
    SerialPortLibrary::check(set(configuration(), SP_PARITY_NONE));
}

void SerialPort::setNoFlowControl()
{
    const auto set = SerialPortLibrary::resolve<decltype(&::sp_set_config_flowcontrol)>("sp_set_config_flowcontrol");
    SerialPortLibrary::check(set(configuration(), SP_FLOWCONTROL_NONE));
}

void SerialPort::applyConfiguration()
{
    const auto set = SerialPortLibrary::resolve<decltype(&::sp_set_config)>("sp_set_config");
    // Settings that no setter touched go back as they were read from the port.
    SerialPortLibrary::check(set(m_port, configuration()));
}

int SerialPort::nonblockingWrite(const QByteArray &bytes)
{
    const auto write = SerialPortLibrary::resolve<decltype(&::sp_nonblocking_write)>("sp_nonblocking_write");
    // Returns how many bytes were accepted, which can be fewer than given; the caller has to send
    // the rest.
    return SerialPortLibrary::check(write(m_port, bytes.constData(), size_t(bytes.size())));
}

int SerialPort::blockingWrite(const QByteArray &bytes, unsigned int timeoutMs)
{
    const auto write = SerialPortLibrary::resolve<decltype(&::sp_blocking_write)>("sp_blocking_write");
    // When the time runs out the result is the count written so far. A timeout of 0 waits without
    // limit in libserialport.
    return SerialPortLibrary::check(write(m_port, bytes.constData(), size_t(bytes.size()), timeoutMs));
}

void SerialPort::flushInput()
{
    const auto flush = SerialPortLibrary::resolve<decltype(&::sp_flush)>("sp_flush");
    // Discards bytes received but not yet read, so that an old reply is not taken for the next
    // one.
    SerialPortLibrary::check(flush(m_port, SP_BUF_INPUT));
}

int SerialPort::outputWaiting()
{
    const auto waiting = SerialPortLibrary::resolve<decltype(&::sp_output_waiting)>("sp_output_waiting");
    return SerialPortLibrary::check(waiting(m_port));
}

QByteArray SerialPort::blockingRead(int count, unsigned int timeoutMs)
{
    const auto read = SerialPortLibrary::resolve<decltype(&::sp_blocking_read)>("sp_blocking_read");
    QByteArray buffer(count, Qt::Uninitialized);
    const int result = SerialPortLibrary::check(read(m_port, buffer.data(), size_t(count), timeoutMs));
    // Keeps a failure apart from a timeout without data, which gives 0 and so an empty array.
    if (result < 0) {
        throw LibraryError(
            QStringLiteral("Reading from %1 failed with result %2 and no error code.").arg(m_name).arg(result), 0);
    }
    // The buffer starts uninitialized, so the part not filled must go: if 157 bytes are asked for
    // and 40 arrive in time, 40 are returned. Callers must check the size.
    buffer.truncate(std::min(result, count));
    return buffer;
}
