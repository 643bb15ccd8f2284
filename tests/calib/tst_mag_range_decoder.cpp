// ReportMagRange into the six extremes: the field order on the wire (maxima first), the
// sign-and-magnitude values, and a short payload that stores only its complete fields.
#include <QtTest>

#include "calib/mag_extremes.h"
#include "support/bytes.h"

using Six = QList<float>;  // min_hx, min_hy, min_hz, max_hx, max_hy, max_hz

namespace {
Six six(const MagExtremes& m) {
    return {m.min_hx, m.min_hy, m.min_hz, m.max_hx, m.max_hy, m.max_hz};
}
// RxFrame of a ReportMagRange as the receiver leaves it.
QByteArray rxFrame(const QByteArray& payload) {
    return TestBytes::rxFrame(0xA4, payload);
}
}  // namespace

class TestMagRangeDecoder : public QObject {
    Q_OBJECT
private slots:
    void storesTheFieldsItHolds_data() {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<Six>("expected");
        // Untouched fields keep the 7 they were given before the frame.
        QTest::newRow("the calibration example")
            << QByteArray::fromHex("80050010000080007FFF0001") << Six{0, 32767, 1, -5, 16, 0};
        QTest::newRow("FF FF is -32767") << QByteArray::fromHex("FFFF7FFF800000000000FFFF")
                                         << Six{0, 0, -32767, -32767, 32767, 0};
        QTest::newRow("five bytes: two fields")
            << QByteArray::fromHex("8005001000") << Six{7, 7, 7, -5, 16, 7};
        QTest::newRow("eleven bytes: five fields")
            << QByteArray::fromHex("0001000200030004000500") << Six{4, 5, 7, 1, 2, 3};
        QTest::newRow("empty payload") << QByteArray() << Six{7, 7, 7, 7, 7, 7};
        QTest::newRow("longer payload: the first twelve bytes")
            << QByteArray::fromHex("000100020003000400050006AAAA") << Six{4, 5, 6, 1, 2, 3};
    }
    void storesTheFieldsItHolds() {
        QFETCH(QByteArray, payload);
        QFETCH(Six, expected);
        MagExtremes m{7, 7, 7, 7, 7, 7};
        Decode_MagRange(rxFrame(payload), m);
        QCOMPARE(six(m), expected);
    }

    // A length byte announcing less than arrived: the checksum and the bytes after the
    // announced end are never read as a field.
    void readsNoFurtherThanTheLengthByte() {
        QByteArray frame = rxFrame(QByteArray::fromHex("80050010000080007FFF0001"));
        frame[0] = char(4 + 4);  // four payload bytes announced
        MagExtremes m{7, 7, 7, 7, 7, 7};
        Decode_MagRange(frame, m);
        QCOMPARE(six(m), (Six{7, 7, 7, -5, 16, 7}));
        Decode_MagRange(QByteArray(), m);  // nothing at all
        QCOMPARE(six(m), (Six{7, 7, 7, -5, 16, 7}));
    }
};

QTEST_APPLESS_MAIN(TestMagRangeDecoder)
#include "tst_mag_range_decoder.moc"
