/*
 * Turns a scenario into compact JSON text and back, one helper pair handling a single port and the
 * public pair the list around it. Writer and reader share nothing but the key texts, so a key
 * renamed on one side alone reads as a missing field and quietly gives the fallback. Reading
 * refuses the whole text for broken JSON, a top level that is no object or an unknown behaviour;
 * other odd values fall back.
 */
#include "simulator/scenario.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <utility>

namespace {

using Behaviour = Scenario::Behaviour;

// One table both ways, so that a behaviour a test can name is one the simulator knows.
constexpr std::pair<const char *, Behaviour> behaviourNames[] = {
    {"altimeter", Behaviour::Altimeter},
    {"wrongMac", Behaviour::WrongMac},
    {"raw", Behaviour::RawReply},
    {"noReply", Behaviour::NoReply},
    {"cannotOpen", Behaviour::CannotOpen},
    {"failingRead", Behaviour::FailingRead},
    {"failingLookup", Behaviour::FailingLookup},
    {"failingWrite", Behaviour::FailingWrite},
    {"keepsOldSettings", Behaviour::KeepsOldSettings},
    {"silentAfterUpload", Behaviour::SilentAfterUpload},
    {"unpluggedAfterConnect", Behaviour::UnpluggedAfterConnect},
    {"slowStorage", Behaviour::SlowStorage},
    {"lateAnswer", Behaviour::LateAnswer},
    {"stallsWrites", Behaviour::StallsWrites},
    {"stallsReads", Behaviour::StallsReads},
    {"neverDrains", Behaviour::NeverDrains},
};

// Byte strings travel as hexadecimal text: a manufacturer string or a reply may be in any encoding, or none.
QJsonValue hexJson(const QByteArray &bytes)
{
    // Hex digits are plain ASCII, so Latin-1 loses nothing: the bytes 41 00 become "4100", zero
    // byte included.
    return QString::fromLatin1(bytes.toHex());
}

// A missing or non-string value gives empty bytes, and fromHex skips characters that are no hex
// digits, so malformed text is not reported.
QByteArray fromHexJson(const QJsonValue &value)
{
    return QByteArray::fromHex(value.toString().toLatin1());
}

QJsonObject portJson(const Scenario::Port &port)
{
    // An unset name or manufacturer is written as null, which keeps it apart from one that is set
    // but empty.
    return QJsonObject{{"name", port.name ? QJsonValue(*port.name) : QJsonValue()},
                       {"manufacturer", port.manufacturer ? hexJson(*port.manufacturer) : QJsonValue()},
                       {"behaviour", Scenario::behaviourName(port.behaviour)},
                       {"reply", hexJson(port.reply)},
                       {"settings", hexJson(port.settings)},
                       {"replyDelayMs", port.replyDelayMs},
                       {"lateBytes", port.lateBytes},
                       {"lateDelayMs", port.lateDelayMs},
                       {"errorCode", port.errorCode},
                       {"blockingWriteLimit", port.blockingWriteLimit},
                       {"storageMs", port.storageMs},
                       {"lateAnswerMs", port.lateAnswerMs},
                       {"heldByAnotherProgram", port.heldByAnotherProgram}};
}

std::optional<Scenario::Port> portFromJson(const QJsonObject &json)
{
    // A missing behaviour reads as an empty name, which the table lacks, so the port is refused
    // like one with an unknown behaviour.
    const auto behaviour = Scenario::behaviourNamed(json.value(QLatin1String("behaviour")).toString());
    if (!behaviour) {
        return std::nullopt;
    }
    Scenario::Port port;
    // Testing the type first keeps null as unset; toString alone would turn it into a name that is
    // set but empty.
    if (json.value(QLatin1String("name")).isString()) {
        port.name = json.value(QLatin1String("name")).toString();
    }
    if (json.value(QLatin1String("manufacturer")).isString()) {
        port.manufacturer = fromHexJson(json.value(QLatin1String("manufacturer")));
    }
    port.behaviour = *behaviour;
    port.reply = fromHexJson(json.value(QLatin1String("reply")));
    port.settings = fromHexJson(json.value(QLatin1String("settings")));
    // A field left out keeps its usual value.
    port.replyDelayMs = json.value(QLatin1String("replyDelayMs")).toInt(port.replyDelayMs);
    // The fallback also covers a value of the wrong type or with a fraction, such as "12" or 1.5.
    port.lateBytes = json.value(QLatin1String("lateBytes")).toInt(port.lateBytes);
    port.lateDelayMs = json.value(QLatin1String("lateDelayMs")).toInt(port.lateDelayMs);
    port.errorCode = json.value(QLatin1String("errorCode")).toInt(port.errorCode);
    // A negative limit lets a blocking write take everything. With 3, a write of 10 bytes returns
    // 3, and with 0 it returns 0.
    port.blockingWriteLimit = json.value(QLatin1String("blockingWriteLimit")).toInt(port.blockingWriteLimit);
    port.storageMs = json.value(QLatin1String("storageMs")).toInt(port.storageMs);
    port.lateAnswerMs = json.value(QLatin1String("lateAnswerMs")).toInt(port.lateAnswerMs);
    port.heldByAnotherProgram = json.value(QLatin1String("heldByAnotherProgram")).toBool(port.heldByAnotherProgram);
    return port;
}

} // namespace

// The manufacturer stays unset, so sp_get_port_usb_manufacturer answers null for this port.
Scenario::Port Scenario::ordinaryPort(const QString &name)
{
    Port port;
    port.name = name;
    return port;
}

// The settings are raw bytes here; they become hex only when the scenario is written.
Scenario::Port Scenario::altimeter(const QString &name, const QByteArray &settings)
{
    Port port;
    port.name = name;
    port.manufacturer = QByteArray("ZELK");
    port.behaviour = Behaviour::Altimeter;
    port.settings = settings;
    return port;
}

QString Scenario::behaviourName(Behaviour behaviour)
{
    for (const auto &[name, named] : behaviourNames) {
        if (named == behaviour) {
            return QLatin1String(name);
        }
    }
    // A behaviour without a row in the table gets an empty name, which the reader refuses, so each
    // new enum value needs its row.
    return {};
}

std::optional<Scenario::Behaviour> Scenario::behaviourNamed(const QString &name)
{
    for (const auto &[text, behaviour] : behaviourNames) {
        // The match is exact, case included: "Raw" does not find "raw".
        if (name == QLatin1String(text)) {
            return behaviour;
        }
    }
    return std::nullopt;
}

QByteArray Scenario::toJson() const
{
    QJsonArray portsJson;
    for (const Port &port : ports) {
        portsJson.append(portJson(port));
    }
    const QJsonObject json{{"ports", portsJson},
                           {"realTime", realTime},
                           {"listingsBeforeError", listingsBeforeError},
                           {"listingDelayMs", listingDelayMs},
                           {"listingError", listingError ? QJsonValue(*listingError) : QJsonValue()}};
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

std::optional<Scenario> Scenario::fromJson(const QByteArray &json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    Scenario scenario;
    for (const QJsonValue &value : object.value(QLatin1String("ports")).toArray()) {
        // An element that is no object becomes an empty one and so fails for want of a behaviour.
        // One such port rejects the scenario, rather than leaving a test with fewer ports than it
        // asked for.
        const std::optional<Port> port = portFromJson(value.toObject());
        if (!port) {
            return std::nullopt;
        }
        scenario.ports.append(*port);
    }
    const QJsonValue listingError = object.value(QLatin1String("listingError"));
    // JSON numbers are doubles, so this tells a set code, 0 included, from the null written for
    // none.
    if (listingError.isDouble()) {
        scenario.listingError = listingError.toInt();
    }
    // These fallbacks are written out, unlike those of a port, so they don't follow a changed
    // default in Scenario.
    scenario.listingsBeforeError = object.value(QLatin1String("listingsBeforeError")).toInt(0);
    scenario.listingDelayMs = object.value(QLatin1String("listingDelayMs")).toInt(0);
    scenario.realTime = object.value(QLatin1String("realTime")).toBool(false);
    return scenario;
}
