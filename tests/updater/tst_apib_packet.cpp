// Cutting APIB images into packets: where a packet starts and ends, which markers count, the
// new read position and the last-packet rule, and the failures.
#include <QtTest>

#include "updater/apib_packet.h"

namespace {
// A marker is three bytes: 0xAB, the marker byte (0x7F unless given) and 0x31. A search for one
// marker byte passes over markers that carry another.
QByteArray marker(quint8 m = 0x7F) {
    return QByteArray::fromHex("AB") + char(m) + char(0x31);
}
QByteArray data(int n, char fill = 0x55) {
    return QByteArray(n, fill);
}
}  // namespace

class TestApibPacket : public QObject {
    Q_OBJECT
private slots:
    // When a following marker ends the packet, the next position is ten bytes before that marker.
    // In the second row, start 7 plus length 43 is 50, minus 10 gives 40; in the first row, 0 + 43
    // - 10 = 33.
    void packets_data() {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<int>("markerByte");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("length");
        QTest::addColumn<qint64>("next");
        QTest::addColumn<bool>("last");
        // 3 + 40 + 3 + 100 = 146 bytes: one packet of 43, new position 33, and 33 + 300 > 146.
        QTest::newRow("example 146 bytes")
            << marker() + data(40) + marker() + data(100) << qint64(0) << 0x7F << qint64(0)
            << qint64(43) << qint64(33) << true;
        QTest::newRow("bytes before the first marker are skipped")
            << data(7) + marker() + data(40) + marker() + data(400) << qint64(0) << 0x7F
            << qint64(7) << qint64(43) << qint64(40) << false;
        // The marker at offset 5 is closer than 20 bytes to the start and is skipped. The packet
        // ends at the marker at 38, and 38 - 10 gives the next position, 28.
        QTest::newRow("a marker 5 bytes on is packet data")
            << marker() + data(2) + marker() + data(30) + marker() + data(400) << qint64(0) << 0x7F
            << qint64(0) << qint64(38) << qint64(28) << false;
        // With 0x79 as the marker byte, the 0x7F marker at 25 is plain data, and the 0x79 marker
        // at 50 ends the packet.
        QTest::newRow("special frames: 79 markers, 7F is data")
            << marker(0x79) + data(22) + marker(0x7F) + data(22) + marker(0x79) + data(400)
            << qint64(0) << 0x79 << qint64(0) << qint64(50) << qint64(40) << false;
        // From position 33 the first marker found is at 43, and the next is at 86, so the length
        // is 43 and 43 + 43 - 10 = 76. 76 + 300 is below the image's 489 bytes, so this is not the
        // last packet.
        QTest::newRow("the search starts at the read position")
            << marker() + data(40) + marker() + data(40) + marker() + data(400) << qint64(33)
            << 0x7F << qint64(43) << qint64(43) << qint64(76) << false;
        // No marker 20 or more bytes after the start: the packet runs to the end of the image.
        QTest::newRow("no further marker: runs to the end")
            << data(4) + marker() + data(500) << qint64(0) << 0x7F << qint64(4) << qint64(503)
            << qint64(507) << true;
        // The second marker is only 13 bytes after the start, too near to end the packet. All 19
        // bytes form the packet, and the next position is the image's end.
        QTest::newRow("only a near marker follows: runs to the end")
            << marker() + data(10) + marker() + data(3) << qint64(0) << 0x7F << qint64(0)
            << qint64(19) << qint64(19) << true;
    }
    void packets() {
        QFETCH(QByteArray, image);
        QFETCH(qint64, position);
        QFETCH(int, markerByte);
        QFETCH(qint64, start);
        QFETCH(qint64, length);
        QFETCH(qint64, next);
        QFETCH(bool, last);
        const ApibResult r = next_apib_packet(image, position, quint8(markerByte));
        QVERIFY(std::holds_alternative<ApibPacket>(r));
        const ApibPacket& p = std::get<ApibPacket>(r);
        QCOMPARE(p.start, start);
        QCOMPARE(qint64(p.bytes.size()), length);
        QCOMPARE(p.bytes, image.mid(start, length));
        QCOMPARE(p.nextPosition, next);
        QCOMPARE(p.last, last);
    }

    void failures_data() {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<int>("failure");
        // Only the empty image gives NotApib; a non-empty image with no usable marker gives
        // NoMarker.
        QTest::newRow("empty image") << QByteArray() << qint64(0) << int(ApibFailure::NotApib);
        QTest::newRow("no marker") << data(100) << qint64(0) << int(ApibFailure::NoMarker);
        // AB 7F at the very end lacks the 0x31, so it is not a marker.
        QTest::newRow("marker cut by the end of the image")
            << data(10) + QByteArray::fromHex("AB7F") << qint64(0) << int(ApibFailure::NoMarker);
        // The search starts at 31, past the only marker at 0, so it finds nothing.
        QTest::newRow("position past the last marker")
            << marker() + data(30) << qint64(31) << int(ApibFailure::NoMarker);
        QTest::newRow("other marker byte")
            << marker(0x79) + data(30) << qint64(0) << int(ApibFailure::NoMarker);
    }
    void failures() {
        QFETCH(QByteArray, image);
        QFETCH(qint64, position);
        QFETCH(int, failure);
        const ApibResult r = next_apib_packet(image, position, 0x7F);
        QVERIFY(std::holds_alternative<ApibFailure>(r));
        QCOMPARE(int(std::get<ApibFailure>(r)), failure);
    }
};

QTEST_APPLESS_MAIN(TestApibPacket)
#include "tst_apib_packet.moc"
