#pragma once

#include "core/deviceSettings.h"
#include "core/providers/uploadOutcome.h"

#include <QByteArray>

#include <optional>

// What the altimeter holds as far as the tool knows: the settings message the last successful Connect read, replaced
// by what an upload wrote once the altimeter confirmed it; and whether an upload since then may have left it holding
// anything at all. The window keeps one, to tell the page what differs and to know when to ask before leaving.
class AltimeterRecord
{
public:
    // A Connect succeeded: the altimeter holds what the screen now shows (messageOnScreen, the 149-byte message), read
    // from the received message decodedFrom.
    void connected(const QByteArray &messageOnScreen, const std::optional<QByteArray> &decodedFrom);
    // Only the altimeter's own answer says what it holds: a confirmed upload replaces the record, and a failed,
    // cancelled or unanswered one leaves it uncertain.
    void uploadEnded(const UploadOutcome &outcome, const QByteArray &frame);

    // None before the first Connect.
    [[nodiscard]] std::optional<DeviceSettings> settings() const;
    // Whether the screen (messageOnScreen, decoded from received) shows something the altimeter does not hold. A
    // later, refused reply that was decoded all the same replaced the user's settings: nothing on screen is the
    // user's any more, and nothing counts as unsent.
    [[nodiscard]] bool differsFrom(const QByteArray &messageOnScreen, const std::optional<QByteArray> &received) const;
    // An upload since the last Connect failed, was cancelled or was not answered.
    [[nodiscard]] bool isUncertain() const { return m_uncertain; }

private:
    QByteArray m_holds;
    std::optional<QByteArray> m_decodedAtConnect;
    bool m_uncertain = false;
};
