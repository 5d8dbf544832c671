/*
 * Computes a 64-bit tag from a 16-byte key and a message, holding the running state in the object
 * between calls. A computation starts with initialize, takes the message through updateHash and
 * ends with finish; hash runs the three in that order. Bytes gather in currentWord, and each full
 * word of eight is mixed into v0 to v3.
 */
#include "core/siphash.h"

#include <stdexcept>
#include <string>

namespace {

constexpr std::uint64_t rotl(std::uint64_t x, int b)
{
    // b must stay between 1 and 63, as a shift by 64 is undefined.
    return (x << b) | (x >> (64 - b));
}

} // namespace

void SipHash_2_4::initialize(const QByteArray &key)
{
    // Checked before any state changes, so a refused key leaves the earlier computation as it was.
    if (key.size() != 16) {
        throw std::invalid_argument("Key must be exactly 16 bytes.");
    }
    const std::uint64_t k0 = bytesLEtoLong(key, 0);
    const std::uint64_t k1 = bytesLEtoLong(key, 8);
    v0 = 0x736f6d6570736575ULL ^ k0;
    v1 = 0x646f72616e646f6dULL ^ k1;
    v2 = 0x6c7967656e657261ULL ^ k0;
    v3 = 0x7465646279746573ULL ^ k1;
    messageLength = 0;
    // A computation left unfinished must not leak its half-filled word into this one.
    wordLength = 0;
    currentWord = 0;
}

void SipHash_2_4::updateHash(int byte)
{
    // Wraps at 256, as only the low byte of the length enters the tag: 300 bytes count as 44.
    messageLength = static_cast<std::uint8_t>(messageLength + 1);
    currentWord |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(byte)) << (8 * wordLength);
    ++wordLength;
    if (wordLength == 8) {
        v3 ^= currentWord;
        siphash_round();
        siphash_round();
        v0 ^= currentWord;
        wordLength = 0;
        currentWord = 0;
    }
}

void SipHash_2_4::siphash_round()
{
    v0 += v1;
    v2 += v3;
    v1 = rotl(v1, 13);
    v3 = rotl(v3, 16);
    v1 ^= v0;
    v3 ^= v2;
    v0 = rotl(v0, 32);
    v2 += v1;
    v0 += v3;
    v1 = rotl(v1, 17);
    v3 = rotl(v3, 21);
    v1 ^= v2;
    v3 ^= v0;
    v2 = rotl(v2, 32);
}

std::uint64_t SipHash_2_4::finish()
{
    // Taken before the padding, which updateHash counts too.
    const std::uint8_t length = messageLength;
    // Zeros fill the last word up to its top byte, which the length takes. After 10 bytes, two are
    // pending, so five zeros and then 10 complete it.
    while (wordLength < 7) {
        updateHash(0);
    }
    updateHash(length);
    v2 ^= 0xff;
    for (int i = 0; i < 4; ++i) {
        siphash_round();
    }
    // The tag overwrites v0, so the next message needs initialize first.
    v0 = v0 ^ v1 ^ v2 ^ v3;
    return v0;
}

std::uint64_t SipHash_2_4::hash(const QByteArray &key, const QByteArray &data)
{
    initialize(key);
    for (const char byte : data) {
        updateHash(static_cast<std::uint8_t>(byte));
    }
    return finish();
}

QString SipHash_2_4::toString() const
{
    QString text;
    const std::uint64_t words[] = {v0, v1, v2, v3};
    for (int i = 0; i < 4; ++i) {
        text += QStringLiteral("v%1=").arg(i) + toHex(tagToBytes(words[i]), 8) + QLatin1Char(' ');
    }
    return text;
}

std::uint64_t SipHash_2_4::bytesLEtoLong(const QByteArray &bytes, qsizetype offset)
{
    // A negative offset would read before the string; it is refused like a short one.
    if (offset < 0 || bytes.size() - offset < 8) {
        throw std::invalid_argument("Less then 8 bytes starting from offset: " + std::to_string(offset));
    }
    std::uint64_t value = 0;
    for (int j = 0; j < 8; ++j) {
        // The inner cast stops a byte of 0x80 or above from sign-extending over the higher ones.
        value |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes[offset + j])) << (8 * j);
    }
    return value;
}

QString SipHash_2_4::toHex(const QByteArray &bytes, qsizetype count)
{
    if (bytes.size() < count) {
        throw std::invalid_argument("Less then " + std::to_string(count) + " bytes starting from offset: 0");
    }
    static constexpr char digits[] = "0123456789ABCDEF";
    QString text;
    for (qsizetype i = 0; i < count; ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        text += QLatin1Char(digits[byte >> 4]);
        text += QLatin1Char(digits[byte & 0x0f]);
    }
    return text;
}

QByteArray SipHash_2_4::tagToBytes(std::uint64_t tag)
{
    QByteArray bytes(8, '\0');
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<char>(tag >> (56 - 8 * i));
    }
    return bytes;
}
