#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The USB manufacturer string that tells the altimeter from every other serial port.
inline constexpr const char *altimeterManufacturer = "ZELK";

// Exactly the altimeter's manufacturer: same letters, same case, nothing before or after.
[[nodiscard]] bool isAltimeterManufacturer(const std::optional<QString> &manufacturer);

// The serial ports plugged in at one moment. Taking it only lists the ports and reads each one's USB manufacturer:
// no port is opened and nothing is sent, so it can run while another program uses a port.
struct PortListing
{
    QStringList ports;      // in the library's order
    QStringList altimeters; // the ports whose manufacturer is the altimeter's, in the same order

    // Throws LibraryError when the library cannot list the ports, LibraryLoadError when it cannot be loaded. A port
    // that went away between the listing and its lookup is left out, as it would be a moment later.
    [[nodiscard]] static PortListing take();

    friend bool operator==(const PortListing &a, const PortListing &b)
    {
        return a.ports == b.ports && a.altimeters == b.altimeters;
    }
    friend bool operator!=(const PortListing &a, const PortListing &b) { return !(a == b); }
};
