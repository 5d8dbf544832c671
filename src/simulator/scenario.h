#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// What the simulated world holds: its ports in listing order and how its listing and clock behave. A test's control
// and the simulator read it from the same definition, as JSON across the shared library's C interface, so that the
// two cannot drift apart.
struct Scenario
{
    enum class Behaviour
    {
        Altimeter,     // answers the settings request with its settings, signed with the device key setting
        WrongMac,      // answers like an altimeter whose key differs: the MAC never matches; refuses uploads
        RawReply,      // answers the settings request with `reply`, byte for byte
        NoReply,       // an ordinary serial port: takes every byte, never answers
        CannotOpen,    // sp_open fails with `errorCode` (default EACCES 13); later calls on the handle fail too
        FailingRead,   // opens and takes writes, but sp_blocking_read fails with `errorCode` (default EIO 5)
        FailingLookup, // listed, but sp_get_port_by_name fails with `errorCode` (default ENOENT 2): unplugged
        // The ones below answer the settings request like Altimeter; each then has one trouble.
        FailingWrite,          // every sp_blocking_write fails with `errorCode` (default EIO 5); reads still work
        KeepsOldSettings,      // takes an upload whose MAC is right, and keeps its old settings all the same
        SilentAfterUpload,     // stores an upload as Altimeter does, then never answers again
        UnpluggedAfterConnect, // pulled out once its settings have been read: gone from the listing, and
                               // every later call on its handle fails with EIO 5, except sp_close
        SlowStorage,           // stores an upload for `storageMs` (default 500), reading nothing meanwhile
        LateAnswer,            // its first answer after its first upload comes `lateAnswerMs` (default 300) late
        // The two below answer Connect, then hold the tool's calls up, really waiting, whatever the clock:
        StallsWrites, // stops reading: a waiting write takes nothing and waits its time limit, or until the port
                      // is closed or unplugged when it has none
        StallsReads,  // its answers are held up: every read gives nothing and takes its whole time limit
        NeverDrains,  // its port stops sending: what the tool writes stays in the output queue for good (counted by
                      // sp_output_waiting), and sp_drain waits until the port is closed or unplugged
    };

    struct Port
    {
        std::optional<QString> name;            // none: the listing gives a null name for this entry
        std::optional<QByteArray> manufacturer; // raw bytes of the USB manufacturer string; none: not a USB port
        Behaviour behaviour = Behaviour::NoReply;
        QByteArray reply;      // RawReply only
        QByteArray settings;   // an altimeter's 149-byte message; empty: the default one
        int replyDelayMs = 50; // when the first reply byte arrives after the request
        int lateBytes = 0;     // the last lateBytes of the reply arrive only after lateDelayMs
        int lateDelayMs = 1000;
        int errorCode = -1;          // -1: the behaviour's usual errno
        int blockingWriteLimit = -1; // each sp_blocking_write takes at most this many bytes; -1: all of them
        // Storing an upload takes this long, and the bytes that come meanwhile wait in the altimeter's UART;
        // -1: the behaviour's usual (500 for SlowStorage, else 0). Any altimeter behaviour can have it.
        int storageMs = -1;
        // The first answer after the first upload comes this long after its request, in place of replyDelayMs;
        // -1: the behaviour's usual (300 for LateAnswer, else not late). Any altimeter behaviour can have it.
        int lateAnswerMs = -1;
        // Another program holds the port's lock: sp_open succeeds, and a lock taken on its handle is refused.
        bool heldByAnotherProgram = false;
    };

    QList<Port> ports;
    // false: the simulated clock advances without sleeping, so reads return at once with what would have
    // arrived within their time limit. true (the default scenario) really waits, like the device.
    bool realTime = false;
    std::optional<int> listingError; // sp_list_ports fails with this code (0 allowed)...
    int listingsBeforeError = 0;     // ...after this many listings succeeded
    // Every sp_list_ports really waits this long before it answers, whatever the clock: a listing that hangs.
    int listingDelayMs = 0;

    [[nodiscard]] static Port ordinaryPort(const QString &name);
    // A port whose USB manufacturer string names the altimeter's maker, answering as an altimeter.
    [[nodiscard]] static Port altimeter(const QString &name, const QByteArray &settings = {});

    // The name a behaviour has in JSON and in CORVANE_SIMULATOR_ALTIMETER, and back; none for a name no behaviour has.
    [[nodiscard]] static QString behaviourName(Behaviour behaviour);
    [[nodiscard]] static std::optional<Behaviour> behaviourNamed(const QString &name);

    [[nodiscard]] QByteArray toJson() const;
    // None when the JSON is malformed or names a behaviour that does not exist.
    [[nodiscard]] static std::optional<Scenario> fromJson(const QByteArray &json);
};
