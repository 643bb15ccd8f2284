// The optical-flow window: ReportFlow frames over the fake port, the totals on the four bars
// of the cross, the one-second reset on virtual time and "坐标清零", and the pointer placed
// through the pointer seam (which records the positions) for every report.
#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "flightctl/flow_pointer.h"
#include "flightctl/optical_flow.h"
#include "instruments/led_bar.h"
#include "support/torvik_osc.h"
#include "support_flight_frames.h"

class TestOpticalFlow : public QObject {
    Q_OBJECT

    std::unique_ptr<TorvikOsc> m_w;

    Optical_Flow* window() const { return m_w->osc->findChild<Optical_Flow*>(); }
    QString label(const char* name) const {
        return window()->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    // Left, right, top and bottom bar: iLedBarX2, iLedBarX1, iLedBarX3, iLedBarX4.
    QList<double> bars() const {
        QList<double> v;
        for (const char* name : {"iLedBarX2", "iLedBarX1", "iLedBarX3", "iLedBarX4"})
            v << window()->findChild<LedBar*>(QString::fromLatin1(name))->value();
        return v;
    }
    void report(int x, int y) { m_w->port->push(FlightFrames::flow(x, y)); }

private slots:
    void init() { m_w = TorvikOsc::connected(); }
    void cleanup() { m_w.reset(); }

    void firstReportLoadsTheWindowHiddenAndShowsIt() {
        QVERIFY(!window());
        report(10, -5);
        QVERIFY(window() && !window()->isVisible());
        QCOMPARE(label("Label1"), QStringLiteral("Motion X :10"));
        QCOMPARE(label("Label2"), QStringLiteral("Motion Y :-5"));
        QCOMPARE(label("Label3"), QStringLiteral("X坐标 : 10"));
        QCOMPARE(label("Label4"), QStringLiteral("Y坐标 : -5"));
        // Positive X on the left bar, negative Y on the top bar.
        QCOMPARE(bars(), (QList<double>{10, 0, 5, 0}));
        // The pointer goes to the frame's values; the screen's top edge holds -5.
        QCOMPARE(m_w->pointer, (QList<QPoint>{{10, 0}}));
        m_w->osc->findChild<QAction*>(QStringLiteral("optical"))->trigger();
        QVERIFY(window()->isVisible());
        QCOMPARE(window()->windowTitle(), QStringLiteral("Optical_Flow"));
        QCOMPARE(label("Label1"), QStringLiteral("Motion X :10"));
    }

    void reportsAccumulateBeyondTheBarRange() {
        report(60, 7);
        VirtualTime::advance(500);
        report(60, 8);
        QCOMPARE(label("Label3"), QStringLiteral("X坐标 : 120"));
        QCOMPARE(label("Label4"), QStringLiteral("Y坐标 : 15"));
        QCOMPARE(bars(), (QList<double>{120, 0, 0, 15}));
        // Each report's own values, not the totals.
        QCOMPARE(m_w->pointer, (QList<QPoint>{{60, 7}, {60, 8}}));
        report(-200, -30);
        QCOMPARE(bars(), (QList<double>{0, 80, 15, 0}));
        QCOMPARE(window()->totalX(), -80.0f);
    }

    void coordinateReturnsToZeroASecondAfterTheLastReport() {
        report(60, -20);
        VirtualTime::advance(600);
        report(0, 0);  // no motion, but a fresh countdown
        QCOMPARE(m_w->pointer.last(), QPoint(0, 0));
        QCOMPARE(bars(), (QList<double>{60, 0, 20, 0}));
        VirtualTime::advance(999);
        QCOMPARE(bars(), (QList<double>{60, 0, 20, 0}));
        VirtualTime::advance(1);
        QCOMPARE(bars(), (QList<double>{0, 0, 0, 0}));
        QCOMPARE(window()->totalX(), 0.0f);
        QCOMPARE(window()->totalY(), 0.0f);
        // The labels keep the last totals.
        QCOMPARE(label("Label3"), QStringLiteral("X坐标 : 60"));
        QCOMPARE(label("Label4"), QStringLiteral("Y坐标 : -20"));
        // The next report starts from zero.
        report(5, 5);
        QCOMPARE(label("Label3"), QStringLiteral("X坐标 : 5"));
    }

    void clearButtonResetsAtOnce() {
        report(-30, 40);
        QCOMPARE(bars(), (QList<double>{0, 30, 0, 40}));
        window()->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        VirtualTime::advance(1);
        QCOMPARE(bars(), (QList<double>{0, 0, 0, 0}));
        QCOMPARE(label("Label3"), QStringLiteral("X坐标 : -30"));
        QVERIFY(!window()->Timer1.enabled());
    }

    void minusZeroIsZero() {
        m_w->port->push(FlightFrames::frame(0x0F, "80008000"));
        QCOMPARE(label("Label1"), QStringLiteral("Motion X :0"));
        QCOMPARE(label("Label2"), QStringLiteral("Motion Y :0"));
        QCOMPARE(m_w->pointer, (QList<QPoint>{{0, 0}}));
    }

    void loadTimerFiresOnceAfter200ms() {
        m_w->osc->opticalFlow();
        QVERIFY(window()->Timer1.enabled());
        QCOMPARE(window()->Timer1.interval(), Optical_Flow::LoadResetMs);
        VirtualTime::advance(200);
        QVERIFY(!window()->Timer1.enabled());
        QCOMPARE(label("Label3"), QStringLiteral("Label3"));
    }

    void closedWindowIsLoadedAfreshByTheNextReport() {
        report(50, 50);
        window()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window());
        report(1, 2);
        QVERIFY(window() && !window()->isVisible());
        QCOMPARE(label("Label3"), QStringLiteral("X坐标 : 1"));
    }

    void positionsOffTheScreenAreClamped_data() {
        QTest::addColumn<QPoint>("p");
        QTest::addColumn<QPoint>("placed");
        QTest::newRow("inside") << QPoint(10, 20) << QPoint(10, 20);
        QTest::newRow("negative") << QPoint(-32767, -5) << QPoint(0, 0);
        QTest::newRow("beyond the right edge") << QPoint(32767, 500) << QPoint(1279, 500);
        QTest::newRow("beyond the bottom") << QPoint(3, 1024) << QPoint(3, 1023);
    }
    void positionsOffTheScreenAreClamped() {
        QFETCH(QPoint, p);
        QFETCH(QPoint, placed);
        QCOMPARE(FlowPointer::clampToScreen(p, QRect(0, 0, 1280, 1024)), placed);
        // A screen to the left of the primary one starts at negative x.
        QCOMPARE(FlowPointer::clampToScreen(QPoint(-5000, 5), QRect(-1920, 0, 3200, 1080)),
                 QPoint(-1920, 5));
    }

    void pointerIsClampedToThisScreen() {
        const QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
        report(32767, 32767);
        QCOMPARE(m_w->pointer, (QList<QPoint>{screen.bottomRight()}));
    }
};

QTEST_MAIN(TestOpticalFlow)
#include "tst_optical_flow.moc"
