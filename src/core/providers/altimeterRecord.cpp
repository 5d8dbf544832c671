/*
 * Remembers the altimeter's contents as message bytes and compares them with the bytes on screen;
 * settings() decodes them afresh on each call. connected() sets the baseline and a confirmed
 * upload moves it on.
 */
#include "core/providers/altimeterRecord.h"

#include "core/settingsCodec.h"

void AltimeterRecord::connected(const QByteArray &messageOnScreen, const std::optional<QByteArray> &decodedFrom)
{
    m_holds = messageOnScreen;
    m_decodedAtConnect = decodedFrom;
    m_uncertain = false;
}

void AltimeterRecord::uploadEnded(const UploadOutcome &outcome, const QByteArray &frame)
{
    switch (outcome.kind) {
    case UploadOutcome::Kind::Confirmed:
        // Drops the signature that follows the 149-byte message, so that differsFrom() compares
        // like with like.
        m_holds = frame.left(SettingsCodec::messageSize);
        m_uncertain = false;
        break;
    case UploadOutcome::Kind::Failed:
    case UploadOutcome::Kind::Unconfirmed:
    case UploadOutcome::Kind::Cancelled:
        m_uncertain = true;
        break;
    case UploadOutcome::Kind::NotConnected:
    case UploadOutcome::Kind::Sent:
    case UploadOutcome::Kind::NotKept:
    case UploadOutcome::Kind::Unplugged:
    case UploadOutcome::Kind::OtherAltimeter:
    case UploadOutcome::Kind::NotAnswering:
        // Neither field changes, so uncertainty left by an earlier upload remains.
        break;
    }
}

std::optional<DeviceSettings> AltimeterRecord::settings() const
{
    if (m_holds.isEmpty()) {
        return std::nullopt;
    }
    return SettingsCodec::decode(m_holds);
}

bool AltimeterRecord::differsFrom(const QByteArray &messageOnScreen, const std::optional<QByteArray> &received) const
{
    return received == m_decodedAtConnect && messageOnScreen != m_holds;
}
