#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

struct sp_port;
struct sp_port_config;

// One serial port of libserialport, with the configuration it holds from its first configuration request to
// its end. Calls marked "throws" raise a LibraryError by the library's error convention, or a LibraryLoadError.
class SerialPort
{
public:
    static constexpr int readWriteMode = 3;

    // Looks the port up by name. Throws.
    explicit SerialPort(const QString &name);
    // Releases the library's port and configuration; closes the port first if this object left it open.
    ~SerialPort();
    SerialPort(const SerialPort &) = delete;
    SerialPort &operator=(const SerialPort &) = delete;

    [[nodiscard]] const QString &name() const { return m_name; }
    // None when the port has no USB manufacturer string.
    [[nodiscard]] std::optional<QString> usbManufacturer() const;

    // Success flags only: a port that did not open shows itself at the next call that needs it. Opening takes an
    // exclusive lock on the port (flock, which holds for root too, where TIOCEXCL does not) until it closes; a
    // port whose lock another program holds is closed again at once, and inUseByAnotherProgram() says so.
    bool open();
    bool close();
    // The last open() found the port's lock held by another program, and left the port closed.
    [[nodiscard]] bool inUseByAnotherProgram() const { return m_inUse; }

    // The held configuration; only the first request reads it from the port. Throws.
    sp_port_config *configuration();
    // Each changes the held configuration. Throw.
    void setBaudrate(int baudrate);
    void setBits(int bits);
    void setStopbits(int stopbits);
    void setNoParity();
    void setNoFlowControl();
    // Writes every setting of the held configuration to the port. Throws.
    void applyConfiguration();

    // The count of bytes taken. Throw.
    int nonblockingWrite(const QByteArray &bytes);
    // Waits until every byte is written, or at most timeoutMs; 0 waits without a time limit. Throws.
    int blockingWrite(const QByteArray &bytes, unsigned int timeoutMs = 0);
    // Throws away whatever the port has received and nobody has read. Throws.
    void flushInput();
    // How many bytes written have not left the port yet. Throws.
    [[nodiscard]] int outputWaiting();
    // Exactly the bytes that arrived: at most count, within timeoutMs. Throws, also for a negative result with
    // error code 0, since no byte string has a negative length.
    [[nodiscard]] QByteArray blockingRead(int count, unsigned int timeoutMs);

private:
    QString m_name;
    sp_port *m_port = nullptr;
    sp_port_config *m_configuration = nullptr;
    bool m_open = false;
    bool m_inUse = false;
};
