// The main window at its design size and bigger: the design size is the minimum, extra width
// and height go to the strip chart and the message log, the instruments keep their sizes and
// their places relative to the chart, and nothing is cut off.
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>

#include "instruments/strip_chart.h"
#include "support/torvik_osc.h"

class TestOscLayout : public QObject {
    Q_OBJECT

    std::unique_ptr<TorvikOsc> m_w;

    QRect at(const char* name) const {
        auto* w = m_w->osc->findChild<QWidget*>(QString::fromLatin1(name));
        if (!w) qFatal("no control %s", name);
        return w->geometry();
    }
    void resizeTo(QSize s) {
        m_w->osc->resize(s);
        QCoreApplication::processEvents();
    }
    // Every visible control lies inside its parent: nothing is cut off.
    void verifyNothingCutOff() const {
        for (QWidget* w : m_w->osc->centralWidget()->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(m_w->osc.get()) || !w->parentWidget()) continue;
            const QRect inside(QPoint(0, 0), w->parentWidget()->size());
            QVERIFY2(inside.contains(w->geometry()),
                     qPrintable(w->objectName() + QStringLiteral(" leaves ") +
                                w->parentWidget()->objectName()));
        }
    }

private slots:
    void init() {
        m_w = std::make_unique<TorvikOsc>();
        m_w->create();
        m_w->osc->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_w->osc.get()));
        VirtualTime::advance(200);
    }
    void cleanup() { m_w.reset(); }

    void designSizeIsTheMinimum() {
        QCOMPARE(m_w->osc->minimumSize(), QSize(1017, 640));
        resizeTo(QSize(600, 400));
        QCOMPARE(m_w->osc->size(), QSize(1017, 640));
        QCOMPARE(at("iPlotX1"), QRect(62, 16, 793, 337));
        verifyNothingCutOff();
    }

    void extraSizeGoesToTheChartAndTheLog_data() {
        QTest::addColumn<QSize>("grow");
        QTest::newRow("wider") << QSize(300, 0);
        QTest::newRow("taller") << QSize(0, 250);
        QTest::newRow("both") << QSize(583, 384);
    }
    void extraSizeGoesToTheChartAndTheLog() {
        QFETCH(QSize, grow);
        const int dx = grow.width(), dy = grow.height();
        resizeTo(QSize(1017, 640) + grow);
        QCOMPARE(at("iPlotX1"), QRect(62, 16, 793 + dx, 337 + dy));
        QCOMPARE(at("Fram_OSC"), QRect(0, 48, 1017 + dx, 461 + dy));
        // Right of the chart: the compass column keeps its size and its gap to the chart.
        QCOMPARE(at("iCompassX1"), QRect(868 + dx, 14, 137, 137));
        QCOMPARE(at("Frame7"), QRect(858 + dx, 152, 157, 82));
        QCOMPARE(at("Piczitai"), QRect(858 + dx, 236, 157, 117));
        QCOMPARE(at("Command6"), QRect(777 + dx, 0, 76, 17));
        // Left of it: the thermometer and the bar stay.
        QCOMPARE(at("iThermometerX1"), QRect(3, 48, 27, 244));
        // Under it: the group frames follow the chart's bottom.
        QCOMPARE(at("Frame6"), QRect(4, 356 + dy, 200, 102));
        QCOMPARE(at("Frame4"), QRect(610, 356 + dy, 200, 102));
        QCOMPARE(at("Frame5"), QRect(812 + dx, 356 + dy, 201, 102));
        // The message panel runs along the bottom and its log takes the width.
        QCOMPARE(at("iPanelX1"), QRect(0, 509 + dy, 1017 + dx, 109));
        QCOMPARE(at("Text_msg"), QRect(4, 24, 928 + dx, 80));
        QCOMPARE(at("Command3"), QRect(940 + dx, 28, 72, 28));
        QCOMPARE(at("Image1"), QRect(969 + dx, 4, 40, 40));
        verifyNothingCutOff();
        // Back to the design size, back to the design places.
        resizeTo(QSize(1017, 640));
        QCOMPARE(at("iPlotX1"), QRect(62, 16, 793, 337));
        QCOMPARE(at("iCompassX1"), QRect(868, 14, 137, 137));
    }

    // A window maximised on a full-HD screen.
    void fullScreenWindowIsABiggerChart() {
        resizeTo(QSize(1920, 1050));
        QCOMPARE(at("iPlotX1").size(), QSize(793 + 903, 337 + 410));
        verifyNothingCutOff();
    }

    void picMainAndImage1AreShown() {
        auto* caption = m_w->osc->findChild<QLabel*>(QStringLiteral("Label23"));
        QVERIFY(caption->isVisible());
        QCOMPARE(caption->text(), QStringLiteral("3D"));
        // The "3D" box itself, with its caption on it.
        auto* picMain = m_w->osc->findChild<QWidget*>(QStringLiteral("picMain"));
        QVERIFY(picMain && picMain->isVisible());
        QVERIFY(!picMain->size().isEmpty());
        QVERIFY(picMain->geometry().intersects(caption->geometry()) ||
                picMain->isAncestorOf(caption));
        auto* image = m_w->osc->findChild<QLabel*>(QStringLiteral("Image1"));
        QVERIFY(image->isVisible());
        QVERIFY(!image->pixmap().isNull());
    }
};

QTEST_MAIN(TestOscLayout)
#include "tst_osc_layout.moc"
