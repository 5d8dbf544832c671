# `cpack -G DEB` in a build folder configured with CMAKE_INSTALL_PREFIX=/usr makes the Debian package. It holds
# what `cmake --install` installs and nothing else: the simulator and the tests have no install rules.

set(CPACK_PACKAGE_NAME "corvane-classic")
set(CPACK_PACKAGE_VENDOR "Corvane Instruments")
set(CPACK_PACKAGE_CONTACT "Corvane Instruments <support@corvane.com>")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration tool for the Corvane audible altimeter")
set(CPACK_PACKAGE_DESCRIPTION
    "Corvane Classic reads the settings of a Corvane audible altimeter plugged in\n"
    "by USB: serial number, firmware, jump count and altitude alarms. It lets the\n"
    "user edit the alarms and options, play a tone as a test, and upload the\n"
    "settings back as a signed frame.\n"
    "\n"
    "A udev rule gives the user logged in at the computer access to the\n"
    "altimeter's serial port, without the dialout group.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://${CORVANE_WEBSITE_HOST}/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libserialport is opened with dlopen when Connect is first pressed, so dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libserialport0")
# The Upgrade dialog opens the maker's page in the browser through xdg-open; Qt's translations put the file dialog
# and the message boxes in the same language as the tool; Qt's Wayland plugin lets it run on a Wayland desktop
# without XWayland, where Qt would otherwise abort for want of a platform.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${PROJECT_SOURCE_DIR}/data/postinst;${PROJECT_SOURCE_DIR}/data/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
