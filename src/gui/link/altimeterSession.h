#pragma once

#include "core/deviceSettings.h"
#include "core/providers/uploadOutcome.h"
#include "core/settingsChanges.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class AlarmProvider;
class LinkRunner;

// What the tool knows of the altimeter, and the only party that hears what an Upload, a Test or a read came to: what
// the altimeter holds (known, from a Connect, a confirmed upload or a read; or uncertain after an upload that may
// have left it holding anything), the upload in flight with the backup made before it, and what the screen shows
// that the altimeter does not hold. Every mark, line, question and review reads it; none keeps a copy.
class AltimeterSession : public QObject
{
    Q_OBJECT

public:
    enum class Holds
    {
        // No Connect has read an altimeter yet.
        Nothing,
        Known,
        // An upload failed, was cancelled or went unconfirmed: the altimeter may hold what was sent, what it held
        // before, or part of a frame.
        Uncertain,
    };

    // What an exchange came to, for the status line and the questions.
    struct Report
    {
        enum class Exchange
        {
            Upload,
            Test,
            Read,
        };
        Exchange exchange = Exchange::Upload;
        UploadOutcome outcome;
        // Further lines the user must see, however well it went.
        QStringList notes;
        // An upload the altimeter confirmed, of what the screen still shows.
        bool confirmedTheScreen = false;
    };

    // How Upload asks for a backup of what the altimeter held; a SettingsFileError it throws does not hold the upload
    // back.
    using BackUp = std::function<void(const DeviceSettings &held)>;

    // alarms: what the screen shows; runner: the link's thread. Both must outlive the session.
    AltimeterSession(AlarmProvider &alarms, LinkRunner &runner, QObject *parent = nullptr);

    // By default into BackupStore's folder.
    void setBackUp(BackUp backUp);

    // A Connect succeeded: the altimeter holds what the screen now shows.
    void connected();

    [[nodiscard]] Holds holds() const;
    [[nodiscard]] bool isUncertain() const { return holds() == Holds::Uncertain; }
    // What the altimeter holds; none unless known.
    [[nodiscard]] std::optional<DeviceSettings> settingsOnAltimeter() const;
    // Uncertain: the settings of the last upload that may have reached it.
    [[nodiscard]] std::optional<DeviceSettings> sentWhileUncertain() const;
    // What Upload would change on the altimeter; empty unless what it holds is known.
    [[nodiscard]] SettingsChanges changesOnScreen() const;
    // Whether leaving the screen would drop settings that may exist nowhere else: changes the altimeter lacks, or,
    // while what it holds is uncertain, a screen that differs from what it held or from what was sent.
    [[nodiscard]] bool hasUnsentChanges() const;
    // An upload this session started has not yet come back.
    [[nodiscard]] bool isUploading() const { return m_uploading; }

    enum class Start
    {
        Started,
        // One is already in flight: it answers this press too.
        AlreadyUploading,
        // Another exchange runs on the link; nothing was started.
        LinkBusy,
    };
    // Backs up what the altimeter held, then sends what the screen shows.
    Start upload();
    // The same, and runs next once the altimeter confirmed what the screen shows; any other outcome drops it.
    Start uploadThen(std::function<void()> next);
    // Reads what the altimeter holds now, leaving the screen as it is.
    Start readAgain();

signals:
    // What the altimeter holds, or what the screen shows against it, changed.
    void changed();
    void uploadStarted();
    void readStarted();
    void reported(const AltimeterSession::Report &report);

private:
    void _uploadFinished(const UploadOutcome &outcome, const QByteArray &frame);
    void _readFinished(const UploadOutcome &outcome);
    [[nodiscard]] QByteArray _messageOnScreen() const;
    // The user's settings are on screen: a later, refused reply that was decoded all the same replaced them.
    [[nodiscard]] bool _screenIsTheUsers() const;

    AlarmProvider &m_alarms;
    LinkRunner &m_runner;
    BackUp m_backUp;
    Holds m_holds = Holds::Nothing;
    // The 149-byte message the altimeter was last known to hold, kept while uncertain as the way back.
    QByteArray m_lastKnown;
    // Uncertain: the frame of the last upload that may have reached it.
    QByteArray m_sent;
    std::optional<QByteArray> m_decodedAtConnect;
    bool m_uploading = false;
    // Why the backup before the upload in flight could not be made; empty when it was made.
    QString m_backupProblem;
    std::function<void()> m_afterConfirmedUpload;
};

Q_DECLARE_METATYPE(AltimeterSession::Report)
