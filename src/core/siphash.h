#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// SipHash-2-4, fed one byte at a time. The altimeter signs and checks every settings frame with it.
class SipHash_2_4
{
public:
    SipHash_2_4() = default;

    void initialize(const QByteArray &key);
    void updateHash(int byte);
    void siphash_round();
    [[nodiscard]] std::uint64_t finish();
    [[nodiscard]] std::uint64_t hash(const QByteArray &key, const QByteArray &data);
    [[nodiscard]] QString toString() const;

    [[nodiscard]] static std::uint64_t bytesLEtoLong(const QByteArray &bytes, qsizetype offset);
    [[nodiscard]] static QString toHex(const QByteArray &bytes, qsizetype count);

    // The tag as it travels on the wire: most significant byte first.
    [[nodiscard]] static QByteArray tagToBytes(std::uint64_t tag);

    std::uint64_t v0 = 0;
    std::uint64_t v1 = 0;
    std::uint64_t v2 = 0;
    std::uint64_t v3 = 0;
    std::uint8_t messageLength = 0;
    int wordLength = 0;
    std::uint64_t currentWord = 0;
};
