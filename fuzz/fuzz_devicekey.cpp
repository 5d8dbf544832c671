// The device key reader on any text: exactly 32 hexadecimal digits give their 16 bytes, anything else nothing.
#include "core/deviceKey.h"

#include <QRegularExpression>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray key = DeviceKey::parse(text);
    if (key.isEmpty()) {
        return 0;
    }
    static const QRegularExpression hexDigit(QStringLiteral("[0-9A-Fa-f]"));
    if (key.size() != 16 || text.count(hexDigit) != 32 || key != QByteArray::fromHex(text.toLatin1())) {
        std::abort();
    }
    return 0;
}
