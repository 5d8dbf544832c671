/*
 * Tests the Units functions that turn metres into feet and back, milliseconds into text, typed
 * seconds into milliseconds, and typed text into numbers. Nearly all tests are tables of inputs
 * and expected results, with rows chosen at rounding edges and at the limits of 64-bit integers
 * and doubles. The parsing functions and the seconds conversion return an optional, where no value
 * means refused input and must not be confused with zero. Two tests run existing tables again
 * under a comma locale, so a row added to such a table is checked both ways.
 */
#include "commaLocale.h"
#include "core/units.h"

#include <QTest>

#include <cmath>

using OptionalInt = std::optional<std::int64_t>;
using OptionalReal = std::optional<double>;

class TestUnits : public QObject
{
    Q_OBJECT

private slots:
    void shouldShowAltitudes_data();
    void shouldShowAltitudes();
    void shouldGiveBackTheMetresItStartedFromThroughFeet();
    void shouldConvertTypedFeet_data();
    void shouldConvertTypedFeet();
    void shouldFormatDurationsWithOneDecimalAndHalvesUp_data();
    void shouldFormatDurationsWithOneDecimalAndHalvesUp();
    void shouldFormatDurationsTheSameUnderACommaLocale_data();
    void shouldFormatDurationsTheSameUnderACommaLocale();
    void shouldReadRealNumbersTheSameUnderACommaLocale_data();
    void shouldReadRealNumbersTheSameUnderACommaLocale();
    void shouldConvertTypedSeconds_data();
    void shouldConvertTypedSeconds();
    void shouldReadWholeNumbers_data();
    void shouldReadWholeNumbers();
    void shouldReadRealNumbers_data();
    void shouldReadRealNumbers();
};

void TestUnits::shouldShowAltitudes_data()
{
    QTest::addColumn<qint64>("metres");
    QTest::addColumn<bool>("metric");
    QTest::addColumn<qint64>("shown");
    QTest::newRow("metric unchanged") << qint64(1234) << true << qint64(1234);
    // The expected values follow 3.28 feet to the metre, rounded to a whole foot: 25 * 3.28 is
    // exactly 82, 1 * 3.28 rounds to 3, and 2 * 3.28 = 6.56 rounds to 7.
    QTest::newRow("1000 m in feet") << qint64(1000) << false << qint64(3280);
    QTest::newRow("25 m in feet") << qint64(25) << false << qint64(82);
    QTest::newRow("limit 8000 m") << qint64(8000) << false << qint64(26240);
    QTest::newRow("1 m rounds down") << qint64(1) << false << qint64(3);
    QTest::newRow("2 m rounds up") << qint64(2) << false << qint64(7);
    QTest::newRow("largest decoded altitude") << qint64(65535) << false << qint64(214955);
}

void TestUnits::shouldShowAltitudes()
{
    QFETCH(qint64, metres);
    QFETCH(bool, metric);
    QFETCH(qint64, shown);
    QCOMPARE(Units::displayAltitude(metres, metric), shown);
}

void TestUnits::shouldGiveBackTheMetresItStartedFromThroughFeet()
{
    // Rounding to a whole foot moves the value by at most half a foot, about 0.15 m. That is less
    // than half a metre, so rounding on the way back lands on the same metre.
    for (std::int64_t metres = 0; metres <= 8000; ++metres) {
        QCOMPARE(Units::metresFromFeet(Units::displayAltitude(metres, false)), metres);
    }
}

void TestUnits::shouldConvertTypedFeet_data()
{
    QTest::addColumn<qint64>("feet");
    QTest::addColumn<qint64>("metres");
    QTest::newRow("3280 ft") << qint64(3280) << qint64(1000);
    // 26241 / 3.28 is about 8000.3 and rounds to 8000, while one foot more gives about 8000.6 and
    // rounds to 8001.
    QTest::newRow("26241 ft") << qint64(26241) << qint64(8000);
    QTest::newRow("26242 ft") << qint64(26242) << qint64(8001);
    // -1 / 3.28 is about -0.3 and rounds to 0, while -2 / 3.28 is about -0.6 and rounds to -1.
    QTest::newRow("-1 ft") << qint64(-1) << qint64(0);
    QTest::newRow("-2 ft, half away from zero") << qint64(-2) << qint64(-1);
}

void TestUnits::shouldConvertTypedFeet()
{
    QFETCH(qint64, feet);
    QFETCH(qint64, metres);
    QCOMPARE(Units::metresFromFeet(feet), metres);
}

void TestUnits::shouldFormatDurationsWithOneDecimalAndHalvesUp_data()
{
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("1000") << qint64(1000) << "1.0";
    QTest::newRow("500") << qint64(500) << "0.5";
    QTest::newRow("0") << qint64(0) << "0.0";
    // 1.25 is exact in binary, a true half, and goes up.
    QTest::newRow("1250, an exact half") << qint64(1250) << "1.3";
    // The expected text follows the seconds as a double, not the whole milliseconds. 1.15 is
    // stored slightly below its decimal value and gives 1.1, where integer rounding, (1150 + 50) /
    // 100, would give 1.2. 1.05 is stored slightly above and goes up.
    QTest::newRow("1150, the double lies below 1.15") << qint64(1150) << "1.1";
    QTest::newRow("1050") << qint64(1050) << "1.1";
    QTest::newRow("2250") << qint64(2250) << "2.3";
    QTest::newRow("1249") << qint64(1249) << "1.2";
    QTest::newRow("65535") << qint64(65535) << "65.5";
    QTest::newRow("9950, the double lies below 9.95") << qint64(9950) << "9.9";
    QTest::newRow("9960 carries") << qint64(9960) << "10.0";
    QTest::newRow("99999 carries twice") << qint64(99999) << "100.0";
    // Halves move away from zero, so a negative one goes down to -1.3.
    QTest::newRow("-1250") << qint64(-1250) << "-1.3";
    // -0.01 rounds to zero, and the text must then carry no minus sign.
    QTest::newRow("-10 rounds to zero") << qint64(-10) << "0.0";
}

void TestUnits::shouldFormatDurationsWithOneDecimalAndHalvesUp()
{
    QFETCH(qint64, milliseconds);
    QFETCH(QString, text);
    QCOMPARE(Units::formatDuration(milliseconds), text);
}

void TestUnits::shouldFormatDurationsTheSameUnderACommaLocale_data()
{
    // Called from here, it fills the table of the test being set up, so both tests get the same
    // rows.
    shouldFormatDurationsWithOneDecimalAndHalvesUp_data();
}

void TestUnits::shouldFormatDurationsTheSameUnderACommaLocale()
{
    QFETCH(qint64, milliseconds);
    QFETCH(QString, text);
    // A named local lives until the function returns and so spans the call below; an unnamed
    // temporary would be gone by the end of this line. The expected texts keep their decimal
    // point.
    const CommaLocale comma;
    QVERIFY_COMMA_LOCALE(comma);
    QCOMPARE(Units::formatDuration(milliseconds), text);
}

void TestUnits::shouldReadRealNumbersTheSameUnderACommaLocale_data()
{
    shouldReadRealNumbers_data();
}

void TestUnits::shouldReadRealNumbersTheSameUnderACommaLocale()
{
    QFETCH(QString, text);
    QFETCH(OptionalReal, value);
    const CommaLocale comma;
    QVERIFY_COMMA_LOCALE(comma);
    QCOMPARE(Units::parseRealNumber(text), value);
}

void TestUnits::shouldConvertTypedSeconds_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<OptionalInt>("milliseconds");
    QTest::newRow("1.3") << 1.3 << OptionalInt(1300);
    QTest::newRow("10") << 10.0 << OptionalInt(10000);
    QTest::newRow("0.0004") << 0.0004 << OptionalInt(0);
    // 0.0005 s is half a millisecond and rounds to 1, while 0.0004 s is 0.4 ms and rounds to 0.
    QTest::newRow("0.0005 half away from zero") << 0.0005 << OptionalInt(1);
    QTest::newRow("-0.5") << -0.5 << OptionalInt(-500);
    QTest::newRow("infinite") << HUGE_VAL << OptionalInt();
    // 1e17 s is 1e20 ms, above the 64-bit limit of about 9.2e18, so no value comes back.
    QTest::newRow("beyond 64 bits") << 1e17 << OptionalInt();
}

void TestUnits::shouldConvertTypedSeconds()
{
    QFETCH(double, seconds);
    QFETCH(OptionalInt, milliseconds);
    QCOMPARE(Units::millisecondsFromSeconds(seconds), milliseconds);
}

void TestUnits::shouldReadWholeNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<OptionalInt>("value");
    QTest::newRow("plain") << "100" << OptionalInt(100);
    QTest::newRow("spaces around") << "  100 " << OptionalInt(100);
    QTest::newRow("plus sign") << "+7" << OptionalInt(7);
    QTest::newRow("minus sign") << "-2" << OptionalInt(-2);
    QTest::newRow("largest") << "9223372036854775807" << OptionalInt(std::numeric_limits<std::int64_t>::max());
    QTest::newRow("smallest") << "-9223372036854775808" << OptionalInt(std::numeric_limits<std::int64_t>::min());
    // One more than the largest 64-bit value is refused, neither wrapped nor capped.
    QTest::newRow("too large") << "9223372036854775808" << OptionalInt();
    QTest::newRow("empty") << "" << OptionalInt();
    QTest::newRow("blank") << "   " << OptionalInt();
    QTest::newRow("fraction") << "12.5" << OptionalInt();
    QTest::newRow("exponent") << "1e3" << OptionalInt();
    QTest::newRow("word") << "abc" << OptionalInt();
    // Spaces are dropped only at the ends; one between digits makes the text no number.
    QTest::newRow("inner space") << "1 000" << OptionalInt();
    QTest::newRow("sign alone") << "-" << OptionalInt();
    QTest::newRow("hexadecimal") << "0x10" << OptionalInt();
}

void TestUnits::shouldReadWholeNumbers()
{
    QFETCH(QString, text);
    QFETCH(OptionalInt, value);
    QCOMPARE(Units::parseWholeNumber(text), value);
}

void TestUnits::shouldReadRealNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<OptionalReal>("value");
    QTest::newRow("whole") << "10" << OptionalReal(10.0);
    QTest::newRow("fraction") << "1.5" << OptionalReal(1.5);
    QTest::newRow("spaces around") << " 2.5  " << OptionalReal(2.5);
    QTest::newRow("leading point") << ".5" << OptionalReal(0.5);
    QTest::newRow("trailing point") << "5." << OptionalReal(5.0);
    QTest::newRow("exponent") << "1e1" << OptionalReal(10.0);
    QTest::newRow("negative exponent") << "25E-1" << OptionalReal(2.5);
    QTest::newRow("signs") << "-0.25" << OptionalReal(-0.25);
    QTest::newRow("plus sign") << "+3" << OptionalReal(3.0);
    // Well-formed text beyond the range of a double still has a value, an infinite one. Refusing
    // it is left to a later step, as millisecondsFromSeconds does for infinity.
    QTest::newRow("overflow is infinite") << "1e999" << OptionalReal(HUGE_VAL);
    QTest::newRow("underflow is zero") << "1e-999" << OptionalReal(0.0);
    const QString zeros(400, QLatin1Char('0'));
    // A 1 with 400 zeros and e-10 is 1e390, above the largest double of about 1.8e308. The sign of
    // the exponent alone would wrongly suggest zero.
    QTest::newRow("huge with a negative exponent") << "1" + zeros + "e-10" << OptionalReal(HUGE_VAL);
    QTest::newRow("huge negative with a negative exponent") << "-1" + zeros + "e-10" << OptionalReal(-HUGE_VAL);
    // The 1 stands at decimal place 401, so the number is 1e-391, too small for a double despite
    // its positive exponent.
    QTest::newRow("tiny with a positive exponent") << "0." + zeros + "1e10" << OptionalReal(0.0);
    QTest::newRow("huge fraction") << "1" + zeros + ".5" << OptionalReal(HUGE_VAL);
    // The exponent itself overflows a 64-bit integer, yet the text is still a number: infinite
    // here, zero with a minus sign.
    QTest::newRow("exponent beyond 64 bits") << "1e99999999999999999999" << OptionalReal(HUGE_VAL);
    QTest::newRow("tiny exponent beyond 64 bits") << "1e-99999999999999999999" << OptionalReal(0.0);
    QTest::newRow("empty") << "" << OptionalReal();
    QTest::newRow("word") << "abc" << OptionalReal();
    // This row also runs under the comma locale, where a comma must still be refused.
    QTest::newRow("comma") << "1,5" << OptionalReal();
    QTest::newRow("NaN") << "NaN" << OptionalReal();
    // The word is refused although 1e999 gives the same infinity: a number has to be written in
    // digits.
    QTest::newRow("inf") << "inf" << OptionalReal();
    QTest::newRow("point alone") << "." << OptionalReal();
    QTest::newRow("exponent alone") << "e5" << OptionalReal();
    QTest::newRow("hexadecimal float") << "0x1p3" << OptionalReal();
}

void TestUnits::shouldReadRealNumbers()
{
    QFETCH(QString, text);
    QFETCH(OptionalReal, value);
    QCOMPARE(Units::parseRealNumber(text), value);
}

QTEST_GUILESS_MAIN(TestUnits)
#include "tst_units.moc"
