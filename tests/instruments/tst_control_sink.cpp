// The sink both main windows' decoders write into by control name: names checked when it is
// bound, texts and values shown on the flush (newest wins), a lamp changed once per flush,
// text boxes, lists and buttons at once, and writes to names it was not bound to reported.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "instruments/control_sink.h"
#include "instruments/instrument_label.h"
#include "instruments/lamp.h"
#include "instruments/led_bar.h"
#include "instruments/thermometer.h"

namespace {

// A form with one control of each kind the decoders write.
struct Form {
    Form() {
        auto name = [](QWidget* w, const char* n) { w->setObjectName(QLatin1String(n)); };
        name(label = new QLabel(QStringLiteral("X"), &root), "Label16");
        name(caption = new InstrumentLabel(&root), "iLabelX1");
        name(box = new QLineEdit(&root), "Text1");
        name(bar = new LedBar(&root), "iLedBarX1");
        name(thermometer = new Thermometer(&root), "iThermometerX1");
        name(lamp = new Lamp(&root), "iLedRectangleX3");
        name(list = new QComboBox(&root), "Combo1");
        name(button = new QPushButton(&root), "Command6");
        list->addItems({QStringLiteral("a"), QStringLiteral("b")});
        button->setEnabled(false);
        bar->setRange(0, 200);
        thermometer->setRange(0, 50);
        sink.onPending = [this] { ++pendingCalls; };
        sink.bind(&root, {"Label16", "iLabelX1", "Text1", "iLedBarX1", "iThermometerX1",
                          "iLedRectangleX3", "Combo1", "Command6"});
    }
    QWidget root;
    QLabel* label;
    InstrumentLabel* caption;
    QLineEdit* box;
    LedBar* bar;
    Thermometer* thermometer;
    Lamp* lamp;
    QComboBox* list;
    QPushButton* button;
    ControlSink sink;
    int pendingCalls = 0;
};

}  // namespace

class TestControlSink : public QObject {
    Q_OBJECT
    enum Write { Text, Value, Toggle, Select };
private slots:
    void bindReportsNamesNoControlHas() {
        Form f;
        QVERIFY(f.sink.unresolved().isEmpty());
        QTest::ignoreMessage(QtWarningMsg, "ControlSink: no control named Lable16");
        f.sink.bind(&f.root, {"Label16", "Lable16"});
        QCOMPARE(f.sink.unresolved(), QStringList{"Lable16"});
        f.sink.setText(QStringLiteral("Label16"), QStringLiteral("高度:1.0m"));
        f.sink.flush();
        QCOMPARE(f.label->text(), QStringLiteral("高度:1.0m"));
    }

    // A name the sink was not bound to, or a write its control cannot take, is reported once
    // and changes nothing.
    void unboundWritesAreReported_data() {
        QTest::addColumn<int>("write");
        QTest::addColumn<QString>("name");
        QTest::newRow("misspelt label") << int(Text) << "Lable16";
        QTest::newRow("a form's control not bound") << int(Text) << "Label17";
        QTest::newRow("a value for a label") << int(Value) << "Label16";
        QTest::newRow("a toggle for a bar") << int(Toggle) << "iLedBarX1";
        QTest::newRow("an entry of a label") << int(Select) << "Label16";
    }
    void unboundWritesAreReported() {
        QFETCH(int, write);
        QFETCH(QString, name);
        Form f;
        auto* other = new QLabel(QStringLiteral("Y"), &f.root);
        other->setObjectName(QStringLiteral("Label17"));
        QTest::ignoreMessage(QtWarningMsg, qPrintable("ControlSink: nothing bound to " + name +
                                                      " can take this write"));
        for (int i = 0; i < 3; ++i) {  // reported once, however often it is written
            switch (write) {
                case Text:
                    f.sink.setText(name, QStringLiteral("1"));
                    break;
                case Value:
                    f.sink.setValue(name, 1);
                    break;
                case Toggle:
                    f.sink.toggle(name);
                    break;
                case Select:
                    f.sink.select(name, 1);
                    break;
            }
        }
        QCOMPARE(f.sink.unknown(), QStringList{name});
        QVERIFY(!f.sink.pending());
        QCOMPARE(f.pendingCalls, 0);
        f.sink.flush();
        QCOMPARE(f.label->text(), QStringLiteral("X"));
        QCOMPARE(other->text(), QStringLiteral("Y"));
        QCOMPARE(f.bar->value(), 0.0);
    }

    // Many frames before a flush: every control shows the newest, only at the flush, and the
    // window is told once that a tick is needed.
    void textsAndValuesShowOnTheFlushNewestWins() {
        Form f;
        for (int i = 1; i <= 3; ++i) {
            f.sink.setText(QStringLiteral("Label16"), QStringLiteral("高度:%1.0m").arg(i));
            f.sink.setText(QStringLiteral("iLabelX1"), QStringLiteral("2%1.0C").arg(i));
            f.sink.setValue(QStringLiteral("iLedBarX1"), 10.0 * i);
            f.sink.setValue(QStringLiteral("iThermometerX1"), 20.0 + i);
        }
        QCOMPARE(f.pendingCalls, 1);
        QVERIFY(f.sink.pending());
        QCOMPARE(f.label->text(), QStringLiteral("X"));
        QCOMPARE(f.bar->value(), 0.0);
        f.sink.flush();
        QVERIFY(!f.sink.pending());
        QCOMPARE(f.label->text(), QStringLiteral("高度:3.0m"));
        QCOMPARE(f.caption->caption(), QStringLiteral("23.0C"));
        QCOMPARE(f.bar->value(), 30.0);
        QCOMPARE(f.thermometer->value(), 23.0);
        // The next write after a flush asks for a tick again.
        f.sink.setText(QStringLiteral("Label16"), QStringLiteral("高度:4.0m"));
        QCOMPARE(f.pendingCalls, 2);
    }

    // Text boxes (the user edits them), lists and buttons change at once, without a flush.
    void boxesListsAndButtonsAtOnce() {
        Form f;
        f.sink.setText(QStringLiteral("Text1"), QStringLiteral("-12.5"));
        f.sink.select(QStringLiteral("Combo1"), 1);
        f.sink.enable(QStringLiteral("Command6"));
        QCOMPARE(f.box->text(), QStringLiteral("-12.5"));
        QCOMPARE(f.list->currentIndex(), 1);
        QVERIFY(f.button->isEnabled());
        QVERIFY(!f.sink.pending());
        QCOMPARE(f.pendingCalls, 0);
    }

    // The lamp blinks at the flush's pace whatever the frame rate, and stands still once the
    // frames stop.
    void lampChangesOncePerFlush_data() {
        QTest::addColumn<int>("toggles");
        QTest::addColumn<bool>("lit");
        QTest::newRow("no frame") << 0 << false;
        QTest::newRow("one frame") << 1 << true;
        QTest::newRow("two frames") << 2 << true;
        QTest::newRow("ten frames") << 10 << true;
    }
    void lampChangesOncePerFlush() {
        QFETCH(int, toggles);
        QFETCH(bool, lit);
        Form f;
        for (int i = 0; i < toggles; ++i) f.sink.toggle(QStringLiteral("iLedRectangleX3"));
        f.sink.flush();
        QCOMPARE(f.lamp->isLit(), lit);
        f.sink.flush();  // no frames since
        QCOMPARE(f.lamp->isLit(), lit);
        for (int i = 0; i < toggles; ++i) f.sink.toggle(QStringLiteral("iLedRectangleX3"));
        f.sink.flush();
        QCOMPARE(f.lamp->isLit(), false);
    }

    // A window that goes while texts wait for it takes them with it.
    void aControlGoneBeforeTheFlush() {
        Form f;
        f.sink.setText(QStringLiteral("Label16"), QStringLiteral("高度:1.0m"));
        f.sink.setValue(QStringLiteral("iLedBarX1"), 5);
        delete f.label;
        f.sink.flush();
        QCOMPARE(f.bar->value(), 5.0);
    }
};

QTEST_MAIN(TestControlSink)
#include "tst_control_sink.moc"
