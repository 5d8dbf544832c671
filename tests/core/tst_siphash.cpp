/*
 * Tests SipHash_2_4 from three sides: its tags against a file of reference vectors, its last block
 * against one worked out by hand through the public state words, and its refusals and text helpers
 * on small inputs. A tag comes either from one call of hash, or from initialize, then updateHash
 * for each byte, then finish, and the two ways must agree. Functions ending in _data fill a table
 * whose rows QTest feeds one at a time to the function of the same name. The tests share no
 * calculator, only the static helpers that build keys and messages, so their order does not
 * matter.
 */
#include "core/siphash.h"

#include <QFile>
#include <QTest>

#include <stdexcept>

class TestSipHash : public QObject
{
    Q_OBJECT

private slots:
    void shouldMatchEveryPublishedVector_data();
    void shouldMatchEveryPublishedVector();
    void shouldPutTheTagOnTheWireMostSignificantByteFirst();
    void shouldStartWithEveryFieldZero();
    void shouldFoldTheLengthModulo256IntoTheLastWord_data();
    void shouldFoldTheLengthModulo256IntoTheLastWord();
    void shouldRefuseKeysThatAreNot16BytesAndLeaveTheStateAlone_data();
    void shouldRefuseKeysThatAreNot16BytesAndLeaveTheStateAlone();
    void shouldGiveTheSameTagWhenReused();
    void shouldReplaceAnUnfinishedComputation_data();
    void shouldReplaceAnUnfinishedComputation();
    void shouldLeaveTheTagInV0AndEmptyTheWordAfterFinish();
    void shouldReadEightBytesLittleEndian();
    void shouldRefuseFewerThanEightBytesFromTheOffset_data();
    void shouldRefuseFewerThanEightBytesFromTheOffset();
    void shouldWriteUpperCaseHex();
    void shouldRefuseHexOfMoreBytesThanGiven();
    void shouldWriteTheFourStateWordsAsText();

private:
    // The helpers stand outside the private slots because QTest would run a slot there as a test
    // of its own.
    static QByteArray referenceKey();
    static QByteArray countingBytes(int length);
    static QByteArray referenceMessageOf(int length);
};

QByteArray TestSipHash::referenceKey()
{
    return countingBytes(16);
}

QByteArray TestSipHash::countingBytes(int length)
{
    QByteArray bytes(length, '\0');
    for (int i = 0; i < length; ++i) {
        // The cast keeps the low eight bits, so the value is the index modulo 256 and neighbouring
        // bytes differ. A byte read from the wrong place therefore changes the result.
        bytes[i] = static_cast<char>(i);
    }
    return bytes;
}

QByteArray TestSipHash::referenceMessageOf(int length)
{
    return countingBytes(length);
}

void TestSipHash::shouldMatchEveryPublishedVector_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("publishedOutput");

    QFile file(QStringLiteral(SIPHASH_VECTORS_FILE));
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(file.fileName()));
    int rows = 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#')) {
            continue;
        }
        const QList<QByteArray> fields = line.split(' ');
        // A line holds a decimal length and eight hexadecimal bytes, parted by single spaces. Two
        // spaces in a row would make an empty field and fail this count.
        QCOMPARE(fields.size(), 9);
        const int length = fields[0].toInt();
        QByteArray output;
        for (int i = 1; i < 9; ++i) {
            // Base 16 here, unlike the length: a field reading 10 is the byte 16.
            output.append(static_cast<char>(fields[i].toInt(nullptr, 16)));
        }
        QTest::addRow("length %d", length) << countingBytes(length) << output;
        ++rows;
    }
    // Without this count, an empty or shortened vector file would go unnoticed, since fewer rows
    // simply mean fewer checks.
    QCOMPARE(rows, 64);
}

void TestSipHash::shouldMatchEveryPublishedVector()
{
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, publishedOutput);

    SipHash_2_4 calculator;
    const std::uint64_t tag = calculator.hash(referenceKey(), message);

    std::uint64_t expected = 0;
    for (int i = 0; i < 8; ++i) {
        // The file lists the least significant byte first, so byte i moves up by 8 * i bits. The
        // cast to an unsigned byte comes first because a signed char of 0x80 or more would spread
        // its sign over all the higher bits.
        expected |= std::uint64_t{static_cast<std::uint8_t>(publishedOutput[i])} << (8 * i);
    }
    QCOMPARE(tag, expected);

    // tagToBytes writes the most significant byte first, the opposite of the file's order, so the
    // published bytes are turned round before comparing.
    QByteArray reversed;
    for (auto it = publishedOutput.crbegin(); it != publishedOutput.crend(); ++it) {
        reversed.append(*it);
    }
    QCOMPARE(SipHash_2_4::tagToBytes(tag), reversed);
}

void TestSipHash::shouldPutTheTagOnTheWireMostSignificantByteFirst()
{
    // All eight bytes differ, so any two that changed places would show.
    QCOMPARE(SipHash_2_4::tagToBytes(0x0102030405060708ULL), QByteArray::fromHex("0102030405060708"));
}

void TestSipHash::shouldStartWithEveryFieldZero()
{
    const SipHash_2_4 calculator;
    QCOMPARE(calculator.v0, 0u);
    QCOMPARE(calculator.v1, 0u);
    QCOMPARE(calculator.v2, 0u);
    QCOMPARE(calculator.v3, 0u);
    QCOMPARE(calculator.messageLength, 0);
    QCOMPARE(calculator.wordLength, 0);
    QCOMPARE(calculator.currentWord, 0u);
}

void TestSipHash::shouldFoldTheLengthModulo256IntoTheLastWord_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("lengthByte");
    QTest::newRow("7 bytes, the length byte completes the only word") << 7 << 7;
    QTest::newRow("8 bytes, a whole word then padding") << 8 << 8;
    QTest::newRow("256 bytes") << 256 << 0;
    // The length byte keeps only the low eight bits: 300 - 256 = 44, while 256 leaves 0. A length
    // that was capped or kept whole would fail these two rows.
    QTest::newRow("300 bytes") << 300 << 44;
}

void TestSipHash::shouldFoldTheLengthModulo256IntoTheLastWord()
{
    QFETCH(int, length);
    QFETCH(int, lengthByte);

    QByteArray message(length, '\0');
    for (int i = 0; i < length; ++i) {
        // Steps of 7 modulo 256 give 256 different values before repeating, so the tail bytes
        // differ from one another and a swapped pair changes the last word.
        message[i] = static_cast<char>(i * 7 + 3);
    }
    SipHash_2_4 incremental;
    incremental.initialize(referenceKey());
    for (const char byte : message) {
        incremental.updateHash(static_cast<std::uint8_t>(byte));
    }
    QCOMPARE(int(incremental.messageLength), lengthByte);
    // The bytes left waiting for a full word: 300 % 8 is 4, and 8 % 8 is 0, as the whole word has
    // already been mixed in.
    QCOMPARE(incremental.wordLength, length % 8);

    // An independent reading of the last block: the tail bytes, zeros, then the length byte on top.
    SipHash_2_4 byHand;
    byHand.initialize(referenceKey());
    // Feeds only whole words, 296 bytes of 300, so that the state stands just before the last
    // block.
    for (int i = 0; i < length - length % 8; ++i) {
        byHand.updateHash(static_cast<std::uint8_t>(message[i]));
    }
    // The length takes the top byte, and the tail, at most seven bytes, fills up from the bottom.
    // For 300 bytes, 44 lands in bits 56 to 63 and four message bytes in bits 0 to 31.
    std::uint64_t lastWord = std::uint64_t(lengthByte) << 56;
    for (int i = length - length % 8, shift = 0; i < length; ++i, shift += 8) {
        lastWord |= std::uint64_t{static_cast<std::uint8_t>(message[i])} << shift;
    }
    // One message word goes into v3 before two rounds and into v0 after them. Then 0xff goes into
    // v2 and four closing rounds follow. These steps must keep this order to give the same tag.
    byHand.v3 ^= lastWord;
    byHand.siphash_round();
    byHand.siphash_round();
    byHand.v0 ^= lastWord;
    byHand.v2 ^= 0xff;
    for (int i = 0; i < 4; ++i) {
        byHand.siphash_round();
    }
    const std::uint64_t expected = byHand.v0 ^ byHand.v1 ^ byHand.v2 ^ byHand.v3;

    QCOMPARE(incremental.finish(), expected);
}

void TestSipHash::shouldRefuseKeysThatAreNot16BytesAndLeaveTheStateAlone_data()
{
    QTest::addColumn<int>("keyLength");
    QTest::newRow("15 bytes") << 15;
    QTest::newRow("17 bytes") << 17;
    QTest::newRow("empty") << 0;
}

void TestSipHash::shouldRefuseKeysThatAreNot16BytesAndLeaveTheStateAlone()
{
    QFETCH(int, keyLength);
    SipHash_2_4 calculator;
    calculator.initialize(referenceKey());
    // One byte is fed first so that the state differs from that of a fresh initialize, and a
    // refused key that restarted the computation would show.
    calculator.updateHash(0x42);
    const QString before = calculator.toString();
    const auto lengthBefore = calculator.messageLength;

    try {
        calculator.initialize(countingBytes(keyLength));
        QFAIL("no error raised");
    } catch (const std::invalid_argument &error) {
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Key must be exactly 16 bytes."));
    }
    QCOMPARE(calculator.toString(), before);
    // Compared by itself because toString writes only v0 to v3.
    QCOMPARE(calculator.messageLength, lengthBefore);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)calculator.hash(countingBytes(keyLength), QByteArray("abc")));
}

void TestSipHash::shouldGiveTheSameTagWhenReused()
{
    SipHash_2_4 calculator;
    // 149 is 18 words and five bytes, so the reused calculator also goes through a partly filled
    // last word.
    const QByteArray data = referenceMessageOf(149);
    const std::uint64_t first = calculator.hash(referenceKey(), data);
    QCOMPARE(calculator.hash(referenceKey(), data), first);
    QCOMPARE(SipHash_2_4().hash(referenceKey(), data), first);
}

void TestSipHash::shouldReplaceAnUnfinishedComputation_data()
{
    QTest::addColumn<int>("fedBytes");
    // Each row stops inside a word, with one, seven or three bytes waiting, which initialize must
    // drop. The last has also mixed a whole word into the state.
    QTest::newRow("one byte") << 1;
    QTest::newRow("seven bytes") << 7;
    QTest::newRow("a word and three bytes") << 11;
}

void TestSipHash::shouldReplaceAnUnfinishedComputation()
{
    QFETCH(int, fedBytes);
    const QByteArray data = referenceMessageOf(149);
    SipHash_2_4 calculator;
    calculator.initialize(referenceKey());
    for (int i = 0; i < fedBytes; ++i) {
        calculator.updateHash(0xA5);
    }
    QCOMPARE(calculator.hash(referenceKey(), data), SipHash_2_4().hash(referenceKey(), data));

    calculator.initialize(referenceKey());
    for (int i = 0; i < fedBytes; ++i) {
        calculator.updateHash(0x5A);
    }
    // The second initialize comes with no finish before it, so the waiting 0x5A bytes must not
    // reach the new tag.
    calculator.initialize(referenceKey());
    for (const char byte : data) {
        calculator.updateHash(static_cast<std::uint8_t>(byte));
    }
    QCOMPARE(calculator.finish(), SipHash_2_4().hash(referenceKey(), data));
}

void TestSipHash::shouldLeaveTheTagInV0AndEmptyTheWordAfterFinish()
{
    SipHash_2_4 calculator;
    const std::uint64_t tag = calculator.hash(referenceKey(), referenceMessageOf(13));
    QCOMPARE(calculator.v0, tag);
    QCOMPARE(calculator.wordLength, 0);
    QCOMPARE(calculator.currentWord, 0u);
}

void TestSipHash::shouldReadEightBytesLittleEndian()
{
    const QByteArray bytes = countingBytes(12);
    // Offset 4 is the last that leaves eight of the 12 bytes. Byte 04 becomes the lowest and 0b
    // the highest.
    QCOMPARE(SipHash_2_4::bytesLEtoLong(bytes, 4), 0x0b0a090807060504ULL);
    QCOMPARE(SipHash_2_4::bytesLEtoLong(QByteArray::fromHex("ffffffffffffffff"), 0), ~0ULL);
}

void TestSipHash::shouldRefuseFewerThanEightBytesFromTheOffset_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("message");
    QTest::newRow("offset 8 of 12") << 8 << QStringLiteral("Less then 8 bytes starting from offset: 8");
    // Seven bytes remain from offset 5, one too few.
    QTest::newRow("offset 5 of 12") << 5 << QStringLiteral("Less then 8 bytes starting from offset: 5");
    QTest::newRow("negative offset") << -1 << QStringLiteral("Less then 8 bytes starting from offset: -1");
}

void TestSipHash::shouldRefuseFewerThanEightBytesFromTheOffset()
{
    QFETCH(int, offset);
    QFETCH(QString, message);
    try {
        (void)SipHash_2_4::bytesLEtoLong(countingBytes(12), offset);
        QFAIL("no error raised");
    } catch (const std::invalid_argument &error) {
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
}

void TestSipHash::shouldWriteUpperCaseHex()
{
    QCOMPARE(SipHash_2_4::toHex(QByteArray::fromHex("0aff"), 2), QStringLiteral("0AFF"));
    // The count limits the output: the third byte, 3c, is left out.
    QCOMPARE(SipHash_2_4::toHex(QByteArray::fromHex("0aff3c"), 2), QStringLiteral("0AFF"));
    QCOMPARE(SipHash_2_4::toHex(QByteArray(), 0), QString());
}

void TestSipHash::shouldRefuseHexOfMoreBytesThanGiven()
{
    try {
        (void)SipHash_2_4::toHex(countingBytes(3), 4);
        QFAIL("no error raised");
    } catch (const std::invalid_argument &error) {
        // The message names the count asked for, 4, not the three bytes given.
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Less then 4 bytes starting from offset: 0"));
    }
}

void TestSipHash::shouldWriteTheFourStateWordsAsText()
{
    const QString zero = QStringLiteral("0000000000000000");
    // One arg call replaces every %1, so the same zeros fill all four words. The space at the end
    // belongs to the expected text.
    QCOMPARE(SipHash_2_4().toString(), QStringLiteral("v0=%1 v1=%1 v2=%1 v3=%1 ").arg(zero));

    SipHash_2_4 calculator;
    calculator.v0 = 0x0123456789abcdefULL;
    calculator.v3 = 0xff;
    QCOMPARE(calculator.toString(), QStringLiteral("v0=0123456789ABCDEF v1=%1 v2=%1 v3=00000000000000FF ").arg(zero));
}

QTEST_GUILESS_MAIN(TestSipHash)
#include "tst_siphash.moc"
