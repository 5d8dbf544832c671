/*
 * Asks each listed serial port for its USB manufacturer and collects the names of all ports found,
 * and of the altimeters among them.
 */
#include "core/providers/portListing.h"

#include "core/providers/libraryError.h"
#include "core/providers/serialPort.h"
#include "core/providers/serialPortLibrary.h"

#include <QLatin1String>

bool isAltimeterManufacturer(const std::optional<QString> &manufacturer)
{
    // A port without a manufacturer holds nullopt, which equals no string.
    return manufacturer == QLatin1String(altimeterManufacturer);
}

PortListing PortListing::take()
{
    PortListing listing;
    for (const QString &name : SerialPortLibrary::listPortNames()) {
        std::optional<QString> manufacturer;
        try {
            manufacturer = SerialPort(name).usbManufacturer();
        } catch (const LibraryError &) {
            // Only LibraryError skips a port; a LibraryLoadError goes on to the caller.
            continue;
        }
        listing.ports << name;
        if (isAltimeterManufacturer(manufacturer)) {
            listing.altimeters << name;
        }
    }
    return listing;
}
