/*
 * Packs the call list, the activity per port and the object counts into compact JSON and unpacks
 * them again. toJson has portJson build each port's object and stores it under the port's map key;
 * fromJson walks the same keys back through portFromJson. Each key is spelled once for writing and
 * once for reading, so a field added or renamed on one side alone is lost on the way. Reading
 * reports no errors: a missing entry leaves zero, false or an empty value, or -1 inside a port's
 * configs.
 */
#include "simulator/record.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject portJson(const Record::PortRecord &port)
{
    QJsonArray writes;
    // The array keeps the list's order, and portFromJson appends in that same order: counts 3 and
    // then 5 travel as [3,5].
    for (int count : port.writes) {
        writes.append(count);
    }
    QJsonArray configs;
    for (const PortConfig &config : port.configs) {
        configs.append(config.toJson());
    }
    QJsonArray reads;
    for (const Record::Read &read : port.reads) {
        reads.append(QJsonObject{{"count", read.count}, {"timeoutMs", read.timeoutMs}, {"result", read.result}});
    }
    // The bytes as hexadecimal text: a frame holds any byte, and JSON strings are text.
    return QJsonObject{{"lookups", port.lookups},
                       {"opens", port.opens},
                       {"closes", port.closes},
                       {"open", port.open},
                       {"written", QString::fromLatin1(port.written.toHex())},
                       {"writes", writes},
                       {"configs", configs},
                       {"reads", reads}};
}

Record::PortRecord portFromJson(const QJsonObject &json)
{
    Record::PortRecord port;
    port.lookups = json.value(QLatin1String("lookups")).toInt();
    port.opens = json.value(QLatin1String("opens")).toInt();
    port.closes = json.value(QLatin1String("closes")).toInt();
    port.open = json.value(QLatin1String("open")).toBool();
    // Two digits make one byte, so "0d0a" becomes 0x0D and 0x0A. fromHex skips characters that are
    // not hex digits instead of reporting them.
    port.written = QByteArray::fromHex(json.value(QLatin1String("written")).toString().toLatin1());
    for (const QJsonValue &count : json.value(QLatin1String("writes")).toArray()) {
        port.writes << count.toInt();
    }
    for (const QJsonValue &config : json.value(QLatin1String("configs")).toArray()) {
        port.configs << PortConfig::fromJson(config.toObject());
    }
    for (const QJsonValue &value : json.value(QLatin1String("reads")).toArray()) {
        const QJsonObject read = value.toObject();
        // The braces fill Read by position, so the values must stay in its declared order: count,
        // timeoutMs, result.
        port.reads << Record::Read{read.value(QLatin1String("count")).toInt(),
                                   read.value(QLatin1String("timeoutMs")).toInt(),
                                   read.value(QLatin1String("result")).toInt()};
    }
    return port;
}

} // namespace

QByteArray Record::toJson() const
{
    QJsonObject portsJson;
    for (auto it = ports.begin(); it != ports.end(); ++it) {
        portsJson.insert(it.key(), portJson(it.value()));
    }
    const QJsonObject json{{"calls", QJsonArray::fromStringList(calls)},
                           {"ports", portsJson},
                           {"livePorts", livePorts},
                           {"liveConfigs", liveConfigs},
                           {"livePortLists", livePortLists},
                           {"liveErrorMessages", liveErrorMessages},
                           {"openDescriptors", openDescriptors},
                           {"faultsFired", faultsFired}};
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

Record Record::fromJson(const QByteArray &json)
{
    // Text that does not parse, or whose top level is not an object, gives an empty object here.
    // The result then equals a new Record, so a caller cannot tell it from a run in which nothing
    // happened.
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    Record record;
    for (const QJsonValue &call : object.value(QLatin1String("calls")).toArray()) {
        record.calls << call.toString();
    }
    const QJsonObject portsJson = object.value(QLatin1String("ports")).toObject();
    for (auto it = portsJson.begin(); it != portsJson.end(); ++it) {
        record.ports.insert(it.key(), portFromJson(it.value().toObject()));
    }
    record.livePorts = object.value(QLatin1String("livePorts")).toInt();
    record.liveConfigs = object.value(QLatin1String("liveConfigs")).toInt();
    record.livePortLists = object.value(QLatin1String("livePortLists")).toInt();
    record.liveErrorMessages = object.value(QLatin1String("liveErrorMessages")).toInt();
    record.openDescriptors = object.value(QLatin1String("openDescriptors")).toInt();
    record.faultsFired = object.value(QLatin1String("faultsFired")).toInt();
    return record;
}
