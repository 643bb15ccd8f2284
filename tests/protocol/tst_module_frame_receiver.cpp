// Vantor's receiver: every stream is fed in several chunkings and must give the same events.
#include <QtTest>
#include <stdexcept>

#include "protocol/frame.h"
#include "protocol/module_frame_receiver.h"
#include "support_receiver_feed.h"

using namespace ReceiverFeed;

namespace {

// Event text recorded for onOverlong; rows compare whole event lists, so each kind of event needs
// one fixed string.
const QString Overlong = QStringLiteral("overlong");
// Names a byte seen by the onByte hook; toUpper applies to the whole text, so byte(0x0a) gives
// "BYTE 0A", and wanted lists must be built through the same function.
QString byte(quint8 b) {
    return QStringLiteral("byte %1").arg(b, 2, 16, QChar('0')).toUpper();
}

// Collects receiver events in arrival order as strings. The callbacks capture this, so a Recorder
// must stay where it was built: a copy would keep callbacks that write into the original's list.
struct Recorder {
    ModuleFrameReceiver rx;
    QStringList events;
    explicit Recorder(bool withHook = false) {
        // RxFrame is read inside the callback, the moment the rows rely on it holding the frame
        // just completed.
        rx.onGoodFrame = [this] { events << good(rx.RxFrame()); };
        rx.onChecksumError = [this] { events << Checksum; };
        rx.onOverlong = [this] { events << Overlong; };
        // The byte hook is optional because its events would otherwise be mixed into every wanted
        // list.
        if (withHook) rx.onByte = [this](quint8 b) { events << byte(b); };
    }
};

// The stored bytes are 04 E0 E4, and E4 equals 04 + E0; rows that change it to E5 get a checksum
// error.
const QByteArray E0 = hex("A5 5A 04 E0 E4 AA");  // empty payload, a type no action handles
// Same frame with type E1; its checksum byte moves by one to E5.
const QByteArray E1 = hex("A5 5A 04 E1 E5 AA");

// 32761 stored bytes: one more than the receiver keeps.
QByteArray overlongFrame() {
    return hex("A5 5A 05") + run(32760);
}

}  // namespace

class TestModuleFrameReceiver : public QObject {
    Q_OBJECT
private slots:
    void events_data();
    void events();
    void upgradeHookSeesEveryByteFirst();
    void upgradeHookMayEndItself();
    void rxFrameLivesUntilTheNextGoodFrame();
    void callbackMayResetTheReceiver();
    void throwingCallbackLosesNoBytes();
};

void TestModuleFrameReceiver::events_data() {
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QList<int>>("resets");  // Reset() before the byte at these offsets
    QTest::addColumn<QStringList>("want");
    // No resets: the stream is fed without calling Reset between bytes.
    const QList<int> none;

    // A 14-byte payload with A5 5A planted at offsets 5 and 6, so the row below shows that a
    // header inside a frame is stored as data.
    QByteArray imuPayload = plainPayload(14);
    imuPayload[5] = char(0xA5);
    imuPayload[6] = char(0x5A);
    const QByteArray imu = Frame::build(0xA1, imuPayload);
    const QByteArray motion = Frame::build(0xA2, plainPayload(18));

    // Frames and header recognition.
    QTest::newRow("empty payload") << E0 << none << QStringList{good("04 E0 E4")};
    QTest::newRow("frames in arrival order")
        << imu + motion + E0 << none << QStringList{goodOf(imu), goodOf(motion), goodOf(E0)};
    // A fresh receiver accepts a lone 0x5A as a header; later rows show this holds again after a
    // good frame or a checksum error, but not after an overlong frame.
    QTest::newRow("0x5A without 0xA5 right after start")
        << hex("5A 04 E0 E4 AA") << none << QStringList{goodOf(E0)};
    // Bytes between 0xA5 and 0x5A are dropped, and the 0x5A still opens the frame.
    QTest::newRow("bytes between 0xA5 and 0x5A")
        << hex("A5 11 22 5A 04 E0 E4 AA") << none << QStringList{goodOf(E0)};
    QTest::newRow("0xA5 0x5A inside the payload is data")
        << imu << none << QStringList{goodOf(imu)};
    // The second A5 5A is stored as frame data, so E0 never completes and no event comes.
    QTest::newRow("a second header right after the first is data")
        << hex("A5 5A") + E0 << none << QStringList{};
    // Tail bytes inside the payload do not end the frame early; only the 0xAA at the end gives the
    // good event.
    QTest::newRow("0xAA inside the payload")
        << Frame::build(0xB5, hex("AA 01 AA 02 AA 03")) << none
        << QStringList{goodOf(Frame::build(0xB5, hex("AA 01 AA 02 AA 03")))};

    // Re-dispatch, checksum, and the counters starting again after a tail test.
    QTest::newRow("second tail delivers the frame again")
        << E0 + hex("AA") << none << QStringList{goodOf(E0), goodOf(E0)};
    // A good frame stays deliverable: a later 0xAA, even after unrelated bytes, delivers the same
    // frame again.
    QTest::newRow("tail after other bytes delivers it again")
        << E0 + hex("11 22 AA") << none << QStringList{goodOf(E0), goodOf(E0)};
    // After a checksum error nothing is kept for delivery, so the extra tail byte gives no event.
    QTest::newRow("tail after a checksum error is ignored")
        << hex("A5 5A 04 E0 E5 AA AA") << none << QStringList{Checksum};
    QTest::newRow("after a good frame a lone 0x5A is a header")
        << E0 + hex("5A 04 E1 E5 AA") << none << QStringList{goodOf(E0), goodOf(E1)};
    QTest::newRow("after a checksum error a lone 0x5A is a header")
        << hex("A5 5A 04 E0 E5 AA 5A 04 E1 E5 AA") << none << QStringList{Checksum, goodOf(E1)};

    // A frame in progress is only restarted by a wrapped position counter.
    QTest::newRow("wrong tail byte: the next header is data")
        << hex("A5 5A 04 E0 E4 AB") + E1 << none << QStringList{};
    // With length 0xFF the restart is pinned to one offset: 198 fill bytes restart at the 0x5A,
    // while 197 or 199 deliver nothing.
    QTest::newRow("stored 0x5A restarts once the counter wrapped back to the marker")
        << hex("A5 5A FF") + run(198) + hex("5A 04 E0 E4 AA") << none << QStringList{goodOf(E0)};
    QTest::newRow("one byte earlier it does not")
        << hex("A5 5A FF") + run(197) + hex("5A 04 E0 E4 AA") << none << QStringList{};
    QTest::newRow("one byte later it does not")
        << hex("A5 5A FF") + run(199) + hex("5A 04 E0 E4 AA") << none << QStringList{};

    // Length byte.
    QTest::newRow("length 0xFF ends after 2005 stored bytes")
        << hex("A5 5A FF 10") + run(2002) + hex("0F AA") << none
        << QStringList{good(hex("FF 10") + run(2002) + hex("0F"))};
    // 251 fill bytes would end a frame of length 255; 0xFF does not mean that, so no event.
    QTest::newRow("length 0xFF is not 255")
        << hex("A5 5A FF 10") + run(251) + hex("0F AA") << none << QStringList{};
    // Length 254 stores 253 bytes: length, type, 250 payload bytes and checksum, one fewer than
    // the length, as E0's 04 stores three bytes.
    QTest::newRow("length 254 is delivered")
        << Frame::build(0x33, plainPayload(250)) << none
        << QStringList{goodOf(Frame::build(0x33, plainPayload(250)))};
    // Lengths 0 and 1 never reach a tail, so even repeated 0xAA gives nothing.
    QTest::newRow("length 0 never completes") << hex("A5 5A 00 AA AA") << none << QStringList{};
    QTest::newRow("length 1 never completes") << hex("A5 5A 01 AA AA") << none << QStringList{};
    // With length 2 only the length byte is stored; the next 0xAA is a tail whose checksum fails.
    QTest::newRow("length 2 fails at the next tail")
        << hex("A5 5A 02 AA") << none << QStringList{Checksum};
    // Length 3 stores two bytes, and the second 03 passes as the checksum of the single byte
    // before it.
    QTest::newRow("length 3 is a two-byte frame")
        << hex("A5 5A 03 03 AA") << none << QStringList{good("03 03")};

    // The 32760-byte limit.
    QTest::newRow("32760 stored bytes are kept")
        << hex("A5 5A 05") + run(32759) << none << QStringList{};
    // One stored byte past the limit raises Overlong at once, with no tail needed.
    QTest::newRow("32761 stored bytes are overlong")
        << overlongFrame() << none << QStringList{Overlong};
    // After Overlong the tail is ignored, as the extra tail after a checksum error is.
    QTest::newRow("overlong, then the tail is ignored")
        << overlongFrame() + hex("AA") << none << QStringList{Overlong};
    // The byte that ends the frame moves the fresh counter, so a lone 0x5A is data ...
    QTest::newRow("overlong, then a lone 0x5A is no header")
        << overlongFrame() + hex("5A 04 E0 E4 AA") << none << QStringList{Overlong};
    // ... and a real header works.
    QTest::newRow("overlong, then a whole frame")
        << overlongFrame() + E0 << none << QStringList{Overlong, goodOf(E0)};

    // Reset.
    QTest::newRow("reset, then the tail of the interrupted frame")
        << E0 << QList<int>{5} << QStringList{};
    // Reset before the second 0xAA, at offset 6, ends the re-dispatch the second-tail row shows.
    QTest::newRow("reset ends the re-dispatch")
        << E0 + hex("AA") << QList<int>{6} << QStringList{goodOf(E0)};
    // Reset at offset 4, just before the 0x5A, drops the unfinished E0 frame and lets the lone
    // 0x5A open E1.
    QTest::newRow("reset inside a frame, then a lone 0x5A is a header")
        << hex("A5 5A 04 E0 5A 04 E1 E5 AA") << QList<int>{4} << QStringList{goodOf(E1)};
    // Reset exactly at the overlong boundary clears the counter the overlong byte moved, so the
    // lone 0x5A that was data in the row above now opens E0.
    QTest::newRow("reset after overlong zeroes the counter")
        << overlongFrame() + hex("5A 04 E0 E4 AA") << QList<int>{int(overlongFrame().size())}
        << QStringList{Overlong, goodOf(E0)};
}

// Feeds each row in every chunking, with a fresh Recorder each time so no state carries over; the
// failure text names the chunking that differed.
void TestModuleFrameReceiver::events() {
    QFETCH(QByteArray, stream);
    QFETCH(QList<int>, resets);
    QFETCH(QStringList, want);
    for (const Chunking& c : chunkings(stream.size())) {
        Recorder r;
        feed(r.rx, stream, c.sizes, resets);
        if (r.events != want) QFAIL(qPrintable(mismatch(c.name, r.events, want)));
    }
}

// The hook sees each byte before the frame logic: all six bytes of E0 come before its good event,
// and the second tail's byte comes before the re-delivery.
void TestModuleFrameReceiver::upgradeHookSeesEveryByteFirst() {
    const QByteArray stream = E0 + hex("AA");
    QStringList want;
    for (int i = 0; i < 6; ++i) want << byte(quint8(E0[i]));
    want << goodOf(E0) << byte(0xAA) << goodOf(E0);
    for (const Chunking& c : chunkings(stream.size())) {
        Recorder r(true);
        feed(r.rx, stream, c.sizes);
        if (r.events != want) QFAIL(qPrintable(mismatch(c.name, r.events, want)));
    }
}

void TestModuleFrameReceiver::upgradeHookMayEndItself() {
    // The updater's hook ends the upgrade from inside itself; the rest of the chunk goes on to
    // the frame logic alone.
    Recorder r;
    int seen = 0;
    // The hook clears onByte on its third call and then reads its own capture; the size check only
    // passes if the receiver keeps the running callable alive until it returns.
    r.rx.onByte = [&, big = QByteArray(64, 'x')](quint8) {
        if (++seen == 3) r.rx.onByte = nullptr;
        QCOMPARE(big.size(), 64);
    };
    r.rx.Feed(E0 + E1);
    // No call after the removal, and both frames still arrive, so the rest of the chunk reached
    // the frame logic.
    QCOMPARE(seen, 3);
    QCOMPARE(r.events, (QStringList{goodOf(E0), goodOf(E1)}));
}

// RxFrame keeps the 2005-byte frame through a frame failing its checksum (04 + E1 is E5, not E4),
// an overlong frame and Reset; only a later good frame replaces it, even with no onGoodFrame
// callback.
void TestModuleFrameReceiver::rxFrameLivesUntilTheNextGoodFrame() {
    Recorder r;
    QByteArray kept;
    r.rx.onGoodFrame = [&] { kept = r.rx.RxFrame(); };
    r.rx.Feed(hex("A5 5A FF 10") + run(2002) + hex("0F AA"));
    QCOMPARE(r.rx.RxFrame().size(), 2005);
    r.rx.Feed(hex("A5 5A 04 E1 E4 AA") + overlongFrame());
    r.rx.Reset();
    QCOMPARE(r.rx.RxFrame().size(), 2005);
    const QByteArray first = kept;
    r.rx.onGoodFrame = nullptr;
    r.rx.Feed(E0);
    // kept unchanged shows the cleared callback was not called for E0, while RxFrame was still
    // replaced.
    QCOMPARE(kept, first);
    QCOMPARE(text(r.rx.RxFrame()), QStringLiteral("04 E0 E4"));
}

void TestModuleFrameReceiver::callbackMayResetTheReceiver() {
    Recorder r;
    r.rx.onGoodFrame = [&] {
        r.events << good(r.rx.RxFrame());
        // Reset inside the callback ends the re-dispatch, so the 0xAA after E0 delivers nothing
        // and E1 is then read from its header.
        r.rx.Reset();
    };
    r.rx.Feed(E0 + hex("AA") + E1);
    QCOMPARE(r.events, (QStringList{goodOf(E0), goodOf(E1)}));
}

// Both callbacks throw, yet Feed works through the whole chunk: the list holds E0, E1 and the
// checksum error of the last frame (04 + E2 is E6, not E5), and the logic_error from E0's delivery
// is what reaches the caller, since no runtime_error is caught here.
void TestModuleFrameReceiver::throwingCallbackLosesNoBytes() {
    Recorder r(true);
    // Replaces the recording hook from the constructor, so no byte events enter the list.
    r.rx.onByte = [&](quint8 b) {
        if (b == 0xE1) throw std::runtime_error("updater failed");
    };
    r.rx.onGoodFrame = [&] {
        r.events << good(r.rx.RxFrame());
        throw std::logic_error("decoder failed");
    };
    try {
        r.rx.Feed(E0 + E1 + hex("A5 5A 04 E2 E5 AA"));
        QFAIL("no exception");
    } catch (const std::logic_error& e) {
        QCOMPARE(QByteArray(e.what()), QByteArray("decoder failed"));
    }
    QCOMPARE(r.events, (QStringList{goodOf(E0), goodOf(E1), Checksum}));
    // Still in step: a frame split around a throwing hook completes.
    r.events.clear();
    r.rx.onGoodFrame = [&] { r.events << good(r.rx.RxFrame()); };
    // The hook throws at the type byte E1, yet that byte is taken: feeding the rest completes the
    // frame.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, r.rx.Feed(hex("A5 5A 04 E1")));
    r.rx.Feed(hex("E5 AA"));
    QCOMPARE(r.events, QStringList{goodOf(E1)});
}

// Runs without a QApplication object; the tests call the receiver directly.
QTEST_APPLESS_MAIN(TestModuleFrameReceiver)
#include "tst_module_frame_receiver.moc"
