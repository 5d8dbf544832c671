#include "gui/link/altimeterSession.h"

#include "core/backupStore.h"
#include "core/providers/alarmProvider.h"
#include "core/savedSettings.h"
#include "core/settingsCodec.h"
#include "core/settingsFileError.h"
#include "gui/link/linkRunner.h"

#include <QDateTime>
#include <QTimer>

#include <utility>

AltimeterSession::AltimeterSession(AlarmProvider &alarms, LinkRunner &runner, QObject *parent)
    : QObject(parent), m_alarms(alarms), m_runner(runner), m_backUp([](const DeviceSettings &held) {
          BackupStore().save(SavedSettings::fromDeviceSettings(held, QDateTime::currentDateTime()));
      })
{
    qRegisterMetaType<AltimeterSession::Report>();
    // Heard here alone, whichever screen started the exchange and whether or not it is still shown.
    connect(&m_runner, &LinkRunner::uploadFinished, this, &AltimeterSession::_uploadFinished);
    connect(&m_runner, &LinkRunner::readFinished, this, &AltimeterSession::_readFinished);
    connect(&m_runner, &LinkRunner::testFinished, this, [this](const UploadOutcome &outcome) {
        Report report;
        report.exchange = Report::Exchange::Test;
        report.outcome = outcome;
        emit reported(report);
    });
    connect(&m_alarms, &AlarmProvider::changed, this, &AltimeterSession::changed);
}

void AltimeterSession::setBackUp(BackUp backUp)
{
    m_backUp = std::move(backUp);
}

void AltimeterSession::connected()
{
    m_lastKnown = _messageOnScreen();
    m_sent.clear();
    m_decodedAtConnect = m_alarms.receivedMessage();
    m_holds = Holds::Known;
    emit changed();
}

AltimeterSession::Holds AltimeterSession::holds() const
{
    return m_holds;
}

std::optional<DeviceSettings> AltimeterSession::settingsOnAltimeter() const
{
    if (m_holds != Holds::Known) {
        return std::nullopt;
    }
    return SettingsCodec::decode(m_lastKnown);
}

SettingsChanges AltimeterSession::changesOnScreen() const
{
    const auto shown = m_alarms.deviceSettings();
    const std::optional<DeviceSettings> held = settingsOnAltimeter();
    if (!shown || !held || !_screenIsTheUsers()) {
        return {};
    }
    return SettingsChanges::between(*held, *shown);
}

bool AltimeterSession::hasUnsentChanges() const
{
    if (!m_alarms.deviceSettings() || !_screenIsTheUsers()) {
        return false;
    }
    switch (m_holds) {
    case Holds::Nothing:
        return false;
    case Holds::Known:
        return !changesOnScreen().isEmpty();
    case Holds::Uncertain: {
        // Only when the altimeter holds what the screen shows whichever way the upload went is nothing at stake.
        const DeviceSettings shown = *m_alarms.deviceSettings();
        const std::optional<DeviceSettings> sent = sentWhileUncertain();
        return !SettingsChanges::between(SettingsCodec::decode(m_lastKnown), shown).isEmpty() ||
               (sent && !SettingsChanges::between(*sent, shown).isEmpty());
    }
    }
    return false;
}

AltimeterSession::Start AltimeterSession::upload()
{
    // A double click queues its second press before the first has been handled: one upload answers both.
    if (m_uploading) {
        return Start::AlreadyUploading;
    }
    if (m_runner.isBusy()) {
        m_afterConfirmedUpload = {};
        return Start::LinkBusy;
    }
    m_uploading = true;
    m_backupProblem.clear();
    // The way back from an upload that went wrong is what the altimeter held before it, not what the screen shows.
    if (!m_lastKnown.isEmpty() && m_backUp) {
        try {
            m_backUp(SettingsCodec::decode(m_lastKnown));
        } catch (const SettingsFileError &error) {
            // Refusing the upload would leave the user stuck with what the altimeter holds, for want of a copy of
            // it; the user hears of it with the outcome and decides.
            m_backupProblem = error.message();
        }
    }
    emit uploadStarted();
    m_runner.uploadAlarms(m_alarms.createMessageFromSettings());
    return Start::Started;
}

AltimeterSession::Start AltimeterSession::uploadThen(std::function<void()> next)
{
    const Start started = upload();
    if (started != Start::LinkBusy) {
        m_afterConfirmedUpload = std::move(next);
    }
    return started;
}

AltimeterSession::Start AltimeterSession::readAgain()
{
    if (m_runner.isBusy()) {
        return Start::LinkBusy;
    }
    emit readStarted();
    m_runner.readSettings();
    return Start::Started;
}

void AltimeterSession::_uploadFinished(const UploadOutcome &outcome, const QByteArray &frame)
{
    using Kind = UploadOutcome::Kind;
    m_uploading = false;
    switch (outcome.kind) {
    case Kind::Confirmed:
        m_lastKnown = frame.left(SettingsCodec::messageSize);
        m_sent.clear();
        m_holds = Holds::Known;
        break;
    case Kind::NotKept:
        // An answer that passed the check says what the altimeter holds; one that failed it says nothing.
        if (outcome.held && !outcome.wrongMac) {
            m_lastKnown = SettingsCodec::encode(*outcome.held);
            m_sent.clear();
            m_holds = Holds::Known;
        } else {
            m_sent = frame;
            m_holds = Holds::Uncertain;
        }
        break;
    case Kind::Failed:
    case Kind::Unconfirmed:
    case Kind::Cancelled:
        m_sent = frame;
        m_holds = Holds::Uncertain;
        break;
    case Kind::NotConnected:
    case Kind::Sent:
    case Kind::Unplugged:
    case Kind::OtherAltimeter:
    case Kind::NotAnswering:
    case Kind::InUse:
        // Nothing reached the altimeter.
        break;
    }

    Report report;
    report.exchange = Report::Exchange::Upload;
    report.outcome = outcome;
    // Edits stay allowed while an upload runs: what it confirms is the frame it sent, which the screen may no longer
    // show.
    const bool screenChanged = m_alarms.createMessageFromSettings() != frame;
    report.confirmedTheScreen = outcome.kind == Kind::Confirmed && !screenChanged;
    if (const QString backupProblem = std::exchange(m_backupProblem, {}); !backupProblem.isEmpty()) {
        report.notes.append(
            tr("The settings the altimeter held before this upload could not be backed up. %1").arg(backupProblem));
    }
    if (outcome.kind == Kind::Confirmed && screenChanged) {
        report.notes.append(tr("The settings on screen changed while it ran: press Upload to send them too."));
    }
    std::function<void()> next = std::exchange(m_afterConfirmedUpload, {});
    emit changed();
    emit reported(report);
    // A question that offered Upload goes on only once the altimeter has confirmed what the screen shows.
    if (next && report.confirmedTheScreen) {
        QTimer::singleShot(0, this, next);
    }
}

void AltimeterSession::_readFinished(const UploadOutcome &outcome)
{
    if (outcome.kind == UploadOutcome::Kind::Confirmed && outcome.held) {
        m_lastKnown = SettingsCodec::encode(*outcome.held);
        m_sent.clear();
        m_holds = Holds::Known;
    }
    Report report;
    report.exchange = Report::Exchange::Read;
    report.outcome = outcome;
    emit changed();
    emit reported(report);
}

std::optional<DeviceSettings> AltimeterSession::sentWhileUncertain() const
{
    if (m_holds != Holds::Uncertain || m_sent.size() < SettingsCodec::messageSize) {
        return std::nullopt;
    }
    return SettingsCodec::decode(m_sent.left(SettingsCodec::messageSize));
}

QByteArray AltimeterSession::_messageOnScreen() const
{
    return m_alarms.createMessageFromSettings().left(SettingsCodec::messageSize);
}

bool AltimeterSession::_screenIsTheUsers() const
{
    return m_alarms.receivedMessage() == m_decodedAtConnect;
}
