// Number texts and number reading: fixed decimals with decimal rounding, the shortest form
// for doubles and singles, the leading-number reading of typed and logged text (decimal
// only, and with the &H and &O integers of the PID gain boxes), and the numeric test of the
// settings dialogs. Locale independence is checked once for all.
#include <QLocale>
#include <QTest>
#include <limits>

#include "protocol/number_text.h"

using namespace NumberText;

class TestNumberText : public QObject {
    Q_OBJECT
private slots:
    void fixedDecimals_data();
    void fixedDecimals();
    void plainDouble_data();
    void plainDouble();
    void plainSingle_data();
    void plainSingle();
    void leading_data();
    void leading();
    void leadingWithPrefixes_data();
    void leadingWithPrefixes();
    void numeric_data();
    void numeric();
    void fullStopWhateverTheLocale();
};

void TestNumberText::fixedDecimals_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("tenth") << 12.34 << 1 << "12.3";
    QTest::newRow("negative") << -0.5 << 1 << "-0.5";
    QTest::newRow("zero") << 0.0 << 1 << "0.0";
    // A whole number still gets its decimal.
    QTest::newRow("whole gets its decimal") << 101320.0 << 1 << "101320.0";
    QTest::newRow("temperature 251/10") << 251 / 10.0 << 1 << "25.1";
    // Binary 0.15 is 0.1499999...; the user reads 0.15 and expects 0.2.
    QTest::newRow("half up on the decimal form") << 0.15 << 1 << "0.2";
    QTest::newRow("half up, exact half") << 0.25 << 1 << "0.3";
    QTest::newRow("half away from zero") << -0.25 << 1 << "-0.3";
    // 2.675 and 1.0005 are stored slightly below the half as doubles too, so these rows catch
    // rounding done on the binary value.
    QTest::newRow("2.675 to two") << 2.675 << 2 << "2.68";
    QTest::newRow("1.0005 to three") << 1.0005 << 3 << "1.001";
    QTest::newRow("below half") << 0.049 << 1 << "0.0";
    QTest::newRow("half at the first digit") << 0.05 << 1 << "0.1";
    QTest::newRow("far below the point") << 0.0004 << 1 << "0.0";
    // Rounding can carry into a new integer digit: 99.95 becomes 100.0, 9.96 becomes 10.0.
    QTest::newRow("carry into a new digit") << 99.95 << 1 << "100.0";
    QTest::newRow("carry 9.96") << 9.96 << 1 << "10.0";
    // A negative value that rounds to zero, and minus zero itself, print without a sign.
    QTest::newRow("negative rounding to zero has no sign") << -0.04 << 1 << "0.0";
    QTest::newRow("minus zero") << -0.0 << 1 << "0.0";
    QTest::newRow("three decimals of a g") << 16384 / 16384.0 << 3 << "1.000";
    QTest::newRow("three decimals rounded") << 123.456789 << 3 << "123.457";
    // -250 / 32.8 is -7.62195..., rounded at the third decimal to -7.622.
    QTest::newRow("dps") << -250 / 32.8 << 3 << "-7.622";
    QTest::newRow("two decimals") << 3.14159 << 2 << "3.14";
    // The fixed form uses no exponent, however large the value.
    QTest::newRow("huge") << 1e20 << 1 << "100000000000000000000.0";
    // Non-finite values give lower-case inf, -inf and nan, whatever the decimals.
    QTest::newRow("infinity") << inf << 1 << "inf";
    QTest::newRow("minus infinity") << -inf << 3 << "-inf";
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 1 << "nan";
}

void TestNumberText::fixedDecimals() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(fixed(value, decimals), text);
}

void TestNumberText::plainDouble_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Shortest text of a double at up to 15 significant digits, without trailing zeros or a
    // trailing point.
    QTest::newRow("pressure") << 101320.0 << "101320";
    QTest::newRow("negative whole") << -57.0 << "-57";
    QTest::newRow("resolution") << 32.8 << "32.8";
    QTest::newRow("no trailing zeros") << 16384.0 << "16384";
    // 0.1 + 0.2 is 0.30000000000000004 as a double; cut to 15 significant digits it reads 0.3.
    QTest::newRow("0.1 + 0.2 shows as 0.3") << 0.1 + 0.2 << "0.3";
    QTest::newRow("one third, 15 digits") << 1.0 / 3 << "0.333333333333333";
    QTest::newRow("15 integer digits") << 123456789012345.0 << "123456789012345";
    // Sixteen integer digits no longer fit, so the exponent form takes over: upper-case E, a sign
    // and two exponent digits.
    QTest::newRow("16 integer digits") << 1e15 << "1E+15";
    QTest::newRow("exponent with fraction") << 1.5e16 << "1.5E+16";
    QTest::newRow("small fraction") << 0.0001 << "0.0001";
    // Small fractions switch too: 0.0001 stays plain, 0.00001 becomes 1E-05.
    QTest::newRow("smaller fraction") << 0.00001 << "1E-05";
    QTest::newRow("leading zero") << 0.5 << "0.5";
    QTest::newRow("negative fraction") << -12.5 << "-12.5";
    // Minus zero prints as 0.
    QTest::newRow("minus zero") << -0.0 << "0";
}

void TestNumberText::plainDouble() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(plainNumber(value), text);
}

void TestNumberText::plainSingle_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    // Singles keep 7 significant digits: 12345678 rounds to 1.234568 and needs the exponent form,
    // and 1/3 shows seven threes.
    QTest::newRow("resolution") << 32.8f << "32.8";
    QTest::newRow("tenth") << 0.1f << "0.1";
    QTest::newRow("seven digits") << 1234567.0f << "1234567";
    QTest::newRow("eight digits") << 12345678.0f << "1.234568E+07";
    QTest::newRow("one third") << 1.0f / 3 << "0.3333333";
    QTest::newRow("negative") << -25.5f << "-25.5";
}

void TestNumberText::plainSingle() {
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(plainNumberSingle(value), text);
}

void TestNumberText::leading_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // The leading number is read and the rest ignored; text with no number reads as 0.
    QTest::newRow("trailing letters") << "8192abc" << 8192.0;
    QTest::newRow("blanks around") << " 16384 " << 16384.0;
    QTest::newRow("tab and line feed") << "\t7\n" << 7.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("only blanks") << "   " << 0.0;
    QTest::newRow("fraction") << "32.8" << 32.8;
    QTest::newRow("negative") << "-12.5" << -12.5;
    QTest::newRow("plus") << "+3" << 3.0;
    // A second sign is not part of a number, so the result is 0.
    QTest::newRow("double sign") << "--5" << 0.0;
    // Blanks anywhere inside are skipped, so 1 2 3 reads as 123 and a blank after the sign is
    // allowed.
    QTest::newRow("blanks inside are skipped") << "1 2 3" << 123.0;
    QTest::newRow("blank after the sign") << "- 5" << -5.0;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("minus point first") << "-.5" << -0.5;
    QTest::newRow("point last") << "5." << 5.0;
    // A second point or a comma ends the number; the comma is never taken as a decimal separator.
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("comma stops") << "1,5" << 1.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    // D is accepted as exponent letter like E; an exponent letter without digits, or with only a
    // sign, is left off.
    QTest::newRow("D exponent") << "1D3" << 1000.0;
    QTest::newRow("negative exponent") << "2.5E-1" << 0.25;
    QTest::newRow("exponent without digits") << "1e" << 1.0;
    QTest::newRow("exponent sign without digits") << "1e+x" << 1.0;
    // Only decimal numbers lead in logs and settings: hexadecimal and octal forms are text.
    QTest::newRow("hex form") << "&H1F" << 0.0;
    QTest::newRow("hex form lower case") << "&hff" << 0.0;
    QTest::newRow("octal form") << "&O17" << 0.0;
    QTest::newRow("bare ampersand") << "&17" << 0.0;
    QTest::newRow("blank before hex form") << " &H10" << 0.0;
    // 0x1F reads just its 0; the x ends the number.
    QTest::newRow("C hex form reads its 0") << "0x1F" << 0.0;
    QTest::newRow("number before an ampersand") << "12&H1" << 12.0;
    // Overflow reads as 0, not infinity, and so does underflow.
    QTest::newRow("beyond a double") << "1e400" << 0.0;
    QTest::newRow("below a double") << "1e-400" << 0.0;
    QTest::newRow("many digits") << "000000000000000000000000012" << 12.0;
}

void TestNumberText::leading() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(leadingNumber(text), value);
}

void TestNumberText::leadingWithPrefixes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // The &H and &O prefixes read unsigned hexadecimal and octal integers; text without a prefix
    // falls back to the decimal reading.
    QTest::newRow("hex") << "&H10" << 16.0;
    QTest::newRow("hex, lower case") << "&h1f" << 31.0;
    QTest::newRow("hex digits of both cases") << "&HaB" << 171.0;
    QTest::newRow("octal") << "&O17" << 15.0;
    QTest::newRow("octal, lower case") << "&o17" << 15.0;
    // After &H, E is a digit: 10E3 hex is 4096 + 14*16 + 3 = 4323, not ten times a thousand.
    QTest::newRow("E is a hex digit, not an exponent") << "&H10E3" << 4323.0;
    QTest::newRow("hex stops at a non-digit") << "&H1Gx" << 1.0;
    // The integer ends at the first character that is not a digit of its base: the G, the point or
    // the 8.
    QTest::newRow("hex is an integer") << "&H1.8" << 1.0;
    QTest::newRow("octal stops at 8") << "&O178" << 15.0;
    // A prefix with no valid digit after it reads as 0.
    QTest::newRow("hex without digits") << "&H" << 0.0;
    QTest::newRow("octal without digits") << "&O" << 0.0;
    QTest::newRow("no hex digit") << "&HG1" << 0.0;
    QTest::newRow("no octal digit") << "&O8" << 0.0;
    QTest::newRow("blanks before") << "  &H10" << 16.0;
    // Blanks are skipped here too, even between the ampersand and the letter.
    QTest::newRow("blanks inside") << "& H 1 F" << 31.0;
    // A sign on either side of the prefix gives 0, as prefixed numbers are unsigned.
    QTest::newRow("sign before the prefix") << "-&H10" << 0.0;
    QTest::newRow("sign after the prefix") << "&H-10" << 0.0;
    // An ampersand not followed by H or O reads as 0.
    QTest::newRow("ampersand alone") << "&" << 0.0;
    QTest::newRow("ampersand and digits") << "&17" << 0.0;
    QTest::newRow("other prefix") << "&B101" << 0.0;
    // All ones read as the full unsigned value, not -1.
    QTest::newRow("16 bits, no sign bit") << "&HFFFF" << 65535.0;
    QTest::newRow("32 bits, no sign bit") << "&HFFFFFFFF" << 4294967295.0;
    QTest::newRow("octal 16 bits") << "&O177777" << 65535.0;
    // 300 hex digits exceed any double, so the result is 0, as with 1e400.
    QTest::newRow("beyond a double") << "&H" + QString(300, u'F') << 0.0;
    // Decimal text reads as before.
    QTest::newRow("decimal, trailing letters") << "12abc" << 12.0;
    QTest::newRow("decimal fraction") << "-2.5e1x" << -25.0;
    QTest::newRow("number before an ampersand") << "12&H1" << 12.0;
    QTest::newRow("C hex form reads its 0") << "0x1F" << 0.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
}

void TestNumberText::leadingWithPrefixes() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(leadingNumberWithPrefixes(text), value);
}

void TestNumberText::numeric_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    QTest::newRow("whole") << "16384" << true;
    QTest::newRow("blanks around") << " 16384 " << true;
    QTest::newRow("tabs around") << "\t65.5\t" << true;
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("negative") << "-2.5" << true;
    QTest::newRow("plus") << "+1" << true;
    QTest::newRow("point first") << ".5" << true;
    QTest::newRow("point last") << "5." << true;
    QTest::newRow("exponent") << "1e3" << true;
    QTest::newRow("D exponent, signed") << "1.5D-2" << true;
    // isNumeric is stricter than leadingNumber: the whole text, with blanks only at the ends, must
    // be one decimal number.
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks") << "   " << false;
    QTest::newRow("trailing letter") << "12a" << false;
    QTest::newRow("thousands separator") << "1,000" << false;
    QTest::newRow("currency") << "$5" << false;
    // A blank inside fails here, while leadingNumber reads 1 2 as 12.
    QTest::newRow("blank inside") << "1 2" << false;
    QTest::newRow("blank after sign") << "- 5" << false;
    // Partial numbers fail: an exponent letter without digits, a lone point or a lone sign.
    QTest::newRow("exponent without digits") << "1e" << false;
    QTest::newRow("point alone") << "." << false;
    QTest::newRow("sign alone") << "-" << false;
    // Prefixed integers are not numeric, even though leadingNumberWithPrefixes reads them.
    QTest::newRow("hex") << "&H10" << false;
    // A number too big for a double is not numeric.
    QTest::newRow("beyond a double") << "1e400" << false;
}

void TestNumberText::numeric() {
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QCOMPARE(isNumeric(text), numeric);
}

void TestNumberText::fullStopWhateverTheLocale() {
    // The current default locale is kept so it can be restored.
    const QLocale before;
    // German uses a comma as decimal separator, so any conversion that follows the default locale
    // would show here.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString texts = fixed(-0.5, 1) + u' ' + plainNumber(32.8) + u' ' +
                          plainNumberSingle(1.5f) + u' ' + plainNumber(1.5e16);
    const double read = leadingNumber(u"32.8");
    const bool numeric = isNumeric(u"2.5");
    // Restored before any QCOMPARE, since a failing comparison returns at once and would leave the
    // German default in place for later tests.
    QLocale::setDefault(before);
    QCOMPARE(texts, QStringLiteral("-0.5 32.8 1.5 1.5E+16"));
    QCOMPARE(read, 32.8);
    QVERIFY(numeric);
}

QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_number_text.moc"
