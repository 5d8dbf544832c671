#pragma once

#include <QByteArray>

#include <optional>
#include <ostream>

// The device key for this run. When its setting cannot be used, says so on one line of errorStream and in a
// message box, both naming the setting and never its value, and gives nothing: the tool must not start with a
// key that would sign the user's alarms wrongly.
[[nodiscard]] std::optional<QByteArray> deviceKeyOrReport(std::ostream &errorStream);
