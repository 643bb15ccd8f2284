// The chart's decay lists accept typed text, which selects no entry even when it reads like
// one: the group's points are plotted undivided until an entry is picked from the list.
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include "instruments/strip_chart.h"
#include "support/torvik_osc.h"
#include "support_osc_frames.h"

class TestOscDecayLists : public QObject {
    Q_OBJECT
private slots:
    // Combo2 starts at "1/100"; ax = 1000 goes to channel 3.
    void typedTextSelectsNoEntry_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("keyAfter");  // a key pressed on the closed list afterwards, or 0
        QTest::addColumn<double>("point");
        QTest::newRow("an entry's text, Enter") << "1/10" << 0 << 1000.0;
        QTest::newRow("the current entry's text, Enter") << "1/100" << 0 << 1000.0;
        QTest::newRow("no entry's text") << "7" << 0 << 1000.0;
        QTest::newRow("typed, then 1/50 picked with the keys") << "abc" << int(Qt::Key_Up) << 20.0;
    }
    void typedTextSelectsNoEntry() {
        QFETCH(QString, typed);
        QFETCH(int, keyAfter);
        QFETCH(double, point);
        const auto w = TorvikOsc::connected();
        auto* combo = w->control<QComboBox>("Combo2");
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), typed);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        if (keyAfter) QTest::keyClick(combo, Qt::Key(keyAfter));
        w->port->push(TestFrames::motion(1000, 0, 0));
        VirtualTime::advance(40);
        QCOMPARE(w->control<StripChart>("iPlotX1")->series(3).value(0), point);
    }

    // Start-up selects its entries again over typed text.
    void startUpSelectsOverTypedText() {
        const auto w = TorvikOsc::connected();
        auto* combo = w->control<QComboBox>("Combo2");
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("1/100"));
        w->osc->StartUp();
        w->port->push(TestFrames::motion(1000, 0, 0));
        VirtualTime::advance(40);
        QCOMPARE(w->control<StripChart>("iPlotX1")->series(3).value(0), 10.0);
    }
};

QTEST_MAIN(TestOscDecayLists)
#include "tst_osc_decay_lists.moc"
