#pragma once

#include <QByteArray>

#include <functional>
#include <optional>
#include <ostream>

// The device key for this run. When its setting cannot be used, says so on one line of errorStream and in a
// message box, both naming the setting and never its value, and gives nothing: the tool must not start with a
// key that would sign the user's alarms wrongly. errorStream is asked for only then, so that a start that goes
// well never builds the standard streams.
[[nodiscard]] std::optional<QByteArray> deviceKeyOrReport(const std::function<std::ostream &()> &errorStream);
