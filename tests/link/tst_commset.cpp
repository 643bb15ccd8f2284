// The port settings dialog: load-time caption and selections, OK with accepted and refused
// choices and the OSC.ini it writes, "默认值", "取消", later showings, ports beyond the list,
// the device tips and Vantor's variant. Offscreen, fake port, temporary program directory.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "instruments/titled_panel.h"
#include "link/commset.h"
#include "platform/fake_serial_port.h"
#include "platform/profile_file.h"
#include "platform/program_dir.h"
#include "platform/window_slot.h"

namespace {

// A port whose "Com N" entries resolve to the devices a test names.
class DescribedPort : public FakeSerialPort {
public:
    // Device descriptions in port order: entry 0 describes Com 1, entry 1 describes Com 2.
    // deviceTips replaces the list while the dialog is hidden to see the tips follow.
    QStringList devices;
    QString describe(int n) const override {
        // QStringList::value gives the fallback for any out-of-range index. With two devices, Com
        // 3 to Com 16 get the fallback text, and describe(0) asks for index -1 and gets it too.
        return devices.value(n - 1, QStringLiteral("不存在"));
    }
};

// Owns everything one dialog test needs. C++ builds members in declaration order and destroys them
// in reverse, so the dialog (declared last) goes first, before the port, log and directory its
// factory captured.
struct Fixture {
    // The body runs after every member exists, so dir.path() is ready. Redirecting ProgramDir
    // before any dialog is made puts OSC.ini in the temporary directory. The port starts as COM3
    // at 9600,n,8,1, which the ok_data rows assume.
    explicit Fixture(ProgramVariant variant = ProgramVariant::Torvik) : variant(variant) {
        ProgramDir::setOverride(dir.path());
        (void)port.setPortNumber(3);
        (void)port.setSettings(QStringLiteral("9600,n,8,1"));
    }
    // Runs before the members are destroyed, so the override is cleared before QTemporaryDir
    // deletes the directory it points at.
    ~Fixture() { ProgramDir::setOverride(QString()); }

    // Reads a key of the COM section of OSC.ini. The ok rows compare its Port and Settings with
    // what the port ended up with.
    QString ini(const QString& key) const {
        return Read_ini(QStringLiteral("COM"), key, ProgramDir::file(QStringLiteral("OSC.ini")));
    }
    // Used to prove that loading, cancelling or showing writes no file at all.
    bool iniExists() const { return QFile::exists(ProgramDir::file(QStringLiteral("OSC.ini"))); }

    // Declared first, so it outlives the dialog that may still write OSC.ini into it.
    QTemporaryDir dir;
    DescribedPort port;
    // Captions the dialog hands to its logger, in order. ok and laterShowings expect exactly one
    // per OK.
    QStringList log;
    // The factory reads this each time it builds a dialog, so a reloaded dialog keeps the
    // fixture's variant.
    const ProgramVariant variant;
    // Held as the main windows hold it: the close box unloads it.
    WindowSlot<CommSet> dialog{CloseBox::Unloads, [this] {
                                   // Builds a CommSet whenever the slot holds none: at the first
                                   // get(), and again after the close box unloaded the previous
                                   // one. Each copy shares the fixture's port and logger.
                                   return std::make_unique<CommSet>(
                                       port, variant, [this](const QString& t) { log << t; });
                               }};
};

// Picks an entry with the arrow keys, as a user does on a closed list.
void pick(QComboBox* combo, const QString& entry) {
    // findText matches the whole text exactly, so "Com 1" does not find "Com 16".
    const int index = combo->findText(entry);
    QVERIFY2(index >= 0, qPrintable(entry));
    // A pick of the entry already shown would press no key. One step away and back makes the index
    // really change, as a user's pick would. Index 0 steps down, because Up has nowhere to go.
    if (combo->currentIndex() == index)  // step away and back, so the pick is a real one
        QTest::keyClick(combo, index > 0 ? Qt::Key_Up : Qt::Key_Down);
    // Each key moves one entry. From 115200 at index 10 to 9600 at index 4 takes six Up presses.
    while (combo->currentIndex() != index)
        QTest::keyClick(combo, combo->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
}

// Picks an entry from the open drop-down list.
void pickFromPopup(QComboBox* combo, const QString& entry) {
    const int index = combo->findText(entry);
    QVERIFY2(index >= 0, qPrintable(entry));
    // Goes through the open list's own selection, unlike pick's arrow keys. ok uses this to show
    // that a list pick counts again after typing.
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    // Only highlights the row. Return on the view is what chooses it and closes the popup, which
    // the last check proves.
    view->setCurrentIndex(combo->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QVERIFY(!view->isVisible());
}

// Types over the field and confirms with Enter.
void type(QComboBox* combo, const QString& text) {
    // Without selectAll the keys would append: "115200" followed by typing "250000" would read
    // "115200250000".
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), text);
    // Return ends the edit. The ok rows show the dialog then treats the field as having no chosen
    // entry, even when the text equals one.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
}

// "" leaves the combo alone; "type:xyz" types xyz; "list:xyz" picks xyz from the drop-down
// list; anything else is an entry picked with the keys. Steps are separated by "|".
void choose(QComboBox* combo, const QString& steps) {
    // An empty step string is a no-op, so an ok_data row can leave a combo at its load-time
    // selection.
    if (steps.isEmpty()) return;
    // Steps run left to right. "type:abc|list:38400" types abc, then picks 38400 from the popup.
    // mid(5) drops the five-character prefix.
    for (const QString& step : steps.split(u'|')) {
        if (step.startsWith(QLatin1String("type:")))
            type(combo, step.mid(5));
        else if (step.startsWith(QLatin1String("list:")))
            pickFromPopup(combo, step.mid(5));
        else
            pick(combo, step);
    }
}

// Item texts in list order, for comparing whole lists at once.
QStringList entries(const QComboBox* combo) {
    QStringList list;
    for (int i = 0; i < combo->count(); ++i) list << combo->itemText(i);
    return list;
}

// Gives "Com 1" through "Com n" with the space, as Combo1 shows them. Torvik expects 16 and Vantor
// 14.
QStringList portEntries(int n) {
    QStringList list;
    for (int i = 1; i <= n; ++i) list << QStringLiteral("Com %1").arg(i);
    return list;
}

// Torvik's Label5 text. The Vantor variant expects only its opening part, checked in vantor().
const QString TorvikLabel5 = QStringLiteral(
    "  请选择Pellix 对应的串口号。否则将不能进行正常的数据接收,请选择低于16号的端口。"
    "或者从任务管理器中强制改变端口号");

}  // namespace

class TestCommSet : public QObject {
    Q_OBJECT
private slots:
    void controls();
    void firstShowing();
    void ok_data();
    void ok();
    void defaultsThenCancel();
    void refusedChoiceStoresTheSettingsAsTheyWere();
    void laterShowings();
    void portBeyondList_data();
    void portBeyondList();
    void vantor();
    void deviceTips();
    void nothingClipped_data();
    void nothingClipped();
};

// Checks the Torvik layout before and after the first show: texts, panel, entry lists,
// editability, object names and modelessness.
void TestCommSet::controls() {
    Fixture f;
    CommSet& d = f.dialog.get();
    // Holds only before the first show. firstShowing sees show() replace it with the
    // current-setting caption.
    QCOMPARE(d.windowTitle(), QStringLiteral("OSC ComPort"));  // until it is shown
    QCOMPARE(d.Label1->text(), QStringLiteral("串口号"));
    QCOMPARE(d.Label2->text(), QStringLiteral("波特率"));
    QCOMPARE(d.Label3->text(), QStringLiteral("数据位数"));
    QCOMPARE(d.Label4->text(), QStringLiteral("停止位"));
    QCOMPARE(d.Label5->text(), TorvikLabel5);
    QCOMPARE(d.Command1->text(), QStringLiteral("默认值"));
    QCOMPARE(d.Com_set_O->text(), QStringLiteral("确定"));
    QCOMPARE(d.Comm_set_C->text(), QStringLiteral("取消"));
    QVERIFY(d.iPanelX1);
    QCOMPARE(d.iPanelX1->title(), QStringLiteral("端口设置"));
    QCOMPARE(d.iPanelX1->size(), QSize(321, 273));
    QVERIFY(!d.iPanelX1->hasBorder());
    QCOMPARE(entries(d.Combo1), portEntries(16));
    QCOMPARE(entries(d.Combo2), (QStringList{"600", "1200", "2400", "4800", "9600", "14400",
                                             "19200", "38400", "56000", "57600", "115200"}));
    QCOMPARE(entries(d.Combo3), (QStringList{"5 bits", "6 bits", "7 bits", "8 bits"}));
    QCOMPARE(entries(d.Combo4), (QStringList{"1 bit", "1.5 bits", "2 bits"}));
    // Editable combos let a user type values outside the lists, which several ok rows do.
    for (QComboBox* c : {d.Combo1, d.Combo2, d.Combo3, d.Combo4}) QVERIFY(c->isEditable());
    // nothingClipped names failing widgets by objectName, so an empty name would leave its
    // messages blank.
    for (QWidget* w : std::initializer_list<QWidget*>{d.Label1, d.Combo1, d.Label5, d.Command1,
                                                      d.Com_set_O, d.Comm_set_C})
        QCOMPARE(w->objectName().isEmpty(), false);
    QCOMPARE(d.Combo1->objectName(), QStringLiteral("Combo1"));
    QCOMPARE(d.Com_set_O->objectName(), QStringLiteral("Com_set_O"));

    // Modeless: show() returns at once and the owner stays usable.
    d.show();
    QVERIFY(d.isVisible());
    QVERIFY(!d.isModal());
    QCOMPARE(d.windowModality(), Qt::NonModal);
}

void TestCommSet::firstShowing() {
    Fixture f;
    CommSet& d = f.dialog.get();
    d.show();
    // Built at show from the port's number and settings. COM3 with "9600,n,8,1" reads "Current
    // Setting [ Com3 9600,n,8,1 ]".
    QCOMPARE(d.windowTitle(), QStringLiteral("Current Setting [ Com3 9600,n,8,1 ]"));
    // Entries start at Com 1, so Com 3 is index 2.
    QCOMPARE(d.listIndex(d.Combo1), 2);
    QCOMPARE(d.Combo1->currentText(), QStringLiteral("Com 3"));
    // Always 115200, 8 bits, 1 bit at load, not what the port runs at.
    QCOMPARE(d.Combo2->currentText(), QStringLiteral("115200"));
    // 115200 is the last of the 11 baud entries.
    QCOMPARE(d.listIndex(d.Combo2), 10);
    QCOMPARE(d.Combo3->currentText(), QStringLiteral("8 bits"));
    QCOMPARE(d.Combo4->currentText(), QStringLiteral("1 bit"));
    QVERIFY(f.log.isEmpty());
    // Showing alone writes no OSC.ini.
    QVERIFY(!f.iniExists());
}

// The four choice columns use choose()'s step syntax. port and settings are what the port must
// hold after OK.
void TestCommSet::ok_data() {
    QTest::addColumn<bool>("portOpen");
    QTest::addColumn<QString>("portChoice");
    QTest::addColumn<QString>("baudChoice");
    QTest::addColumn<QString>("dataChoice");
    QTest::addColumn<QString>("stopChoice");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("settings");

    // The port starts as COM3 at 9600,n,8,1.
    QTest::newRow("Com 7 9600 7 bits 2 bits") << false << "Com 7"
                                              << "9600"
                                              << "7 bits"
                                              << "2 bits" << 7 << "9600,n,7,2";
    // Untouched combos still hold the load-time 115200, 8 bits and 1 bit, so OK moves COM3 from
    // 9600 to 115200.
    QTest::newRow("no change switches to 115200") << false << ""
                                                  << ""
                                                  << ""
                                                  << "" << 3 << "115200,n,8,1";
    QTest::newRow("Com 16 600 5 bits 1.5 bits") << false << "Com 16"
                                                << "600"
                                                << "5 bits"
                                                << "1.5 bits" << 16 << "600,n,5,1.5";
    // A typed value in any settings combo keeps the port's whole settings string, while the port
    // number is still applied. Port and settings are decided independently.
    QTest::newRow("typed baud keeps settings") << false << "Com 5"
                                               << "type:250000"
                                               << ""
                                               << "" << 5 << "9600,n,8,1";
    // Typed text selects no entry even when it reads like one.
    QTest::newRow("typed baud equal to an entry") << false << ""
                                                  << "type:19200"
                                                  << "6 bits"
                                                  << "" << 3 << "9600,n,8,1";
    QTest::newRow("typed data bits keep settings") << false << ""
                                                   << "57600"
                                                   << "type:7"
                                                   << "" << 3 << "9600,n,8,1";
    QTest::newRow("typed stop bits keep settings") << false << ""
                                                   << "57600"
                                                   << ""
                                                   << "type:2 bits" << 3 << "9600,n,8,1";
    // The mirror case: a typed port keeps the number at 3, but the picked settings 4800,n,6,1.5
    // are still applied.
    QTest::newRow("typed port keeps number") << false << "type:Com 9"
                                             << "4800"
                                             << "6 bits"
                                             << "1.5 bits" << 3 << "4800,n,6,1.5";
    QTest::newRow("typed, then picked from the list") << false << "Com 2"
                                                      << "type:abc|list:38400"
                                                      << ""
                                                      << "" << 2 << "38400,n,8,1";
    // After typing, a keyed pick of 115200 counts again, even though it is the entry shown at
    // load.
    QTest::newRow("typed, then the same entry picked again") << false << ""
                                                             << "type:abc|115200"
                                                             << ""
                                                             << "" << 3 << "115200,n,8,1";
    // With the port open, the change to 9 is refused and it stays 3, but the new baud is still
    // applied.
    QTest::newRow("open port refuses the number") << true << "Com 9"
                                                  << "57600"
                                                  << ""
                                                  << "" << 3 << "57600,n,8,1";
}

void TestCommSet::ok() {
    QFETCH(bool, portOpen);
    QFETCH(QString, portChoice);
    QFETCH(QString, baudChoice);
    QFETCH(QString, dataChoice);
    QFETCH(QString, stopChoice);
    QFETCH(int, port);
    QFETCH(QString, settings);

    Fixture f;
    CommSet& d = f.dialog.get();
    // Opened before show, so the dialog finds the port already open.
    if (portOpen) QVERIFY(f.port.open());
    d.show();
    choose(d.Combo1, portChoice);
    choose(d.Combo2, baudChoice);
    choose(d.Combo3, dataChoice);
    choose(d.Combo4, stopChoice);
    // OK applies the choices, writes OSC.ini, sets and logs the caption, and hides the dialog.
    QTest::mouseClick(d.Com_set_O, Qt::LeftButton);

    QCOMPARE(f.port.portNumber(), port);
    QCOMPARE(f.port.settings(), settings);
    QCOMPARE(f.port.isOpen(), portOpen);  // the dialog never opens or closes the port
    // Port is written as a bare number, Settings as the port's own text.
    QCOMPARE(f.ini("Port"), QString::number(port));
    QCOMPARE(f.ini("Settings"), settings);
    // After OK, Torvik switches to this caption form. vantor() shows Vantor keeps the load-time
    // form.
    const QString caption = QStringLiteral("当前端口设置: [ Com%1 %2 ]").arg(port).arg(settings);
    QCOMPARE(d.windowTitle(), caption);
    QCOMPARE(f.log, QStringList{caption});
    QVERIFY(d.isHidden());
}

void TestCommSet::defaultsThenCancel() {
    Fixture f;
    CommSet& d = f.dialog.get();
    d.show();
    // Changing baud first shows the defaults overwrite a user's choice: 4800 at index 4 goes back
    // to index 10.
    pick(d.Combo2, QStringLiteral("4800"));
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    // The defaults are Com 1, 115200, 8 bits and 1 bit, at indices 0, 10, 3 and 0.
    QCOMPARE(d.Combo1->currentText(), QStringLiteral("Com 1"));
    QCOMPARE(d.listIndex(d.Combo1), 0);
    QCOMPARE(d.listIndex(d.Combo2), 10);
    QCOMPARE(d.listIndex(d.Combo3), 3);
    QCOMPARE(d.listIndex(d.Combo4), 0);
    // Cancel after the defaults leaves the port, the file, the log and the caption as they were at
    // load.
    QTest::mouseClick(d.Comm_set_C, Qt::LeftButton);

    QVERIFY(d.isHidden());
    QCOMPARE(f.port.portNumber(), 3);
    QCOMPARE(f.port.settings(), QStringLiteral("9600,n,8,1"));
    QVERIFY(!f.iniExists());
    QVERIFY(f.log.isEmpty());
    QCOMPARE(d.windowTitle(), QStringLiteral("Current Setting [ Com3 9600,n,8,1 ]"));
}

// A port running at "9600,N,8,1" as OSC.ini had it: a refused baud choice stores and logs
// that text unchanged, capital N and all.
void TestCommSet::refusedChoiceStoresTheSettingsAsTheyWere() {
    Fixture f;
    // setSettings takes the capital N. The dialog must not lower it when it falls back to the
    // port's text.
    QVERIFY(f.port.setSettings(QStringLiteral("9600,N,8,1")));
    CommSet& d = f.dialog.get();
    d.show();
    choose(d.Combo2, QStringLiteral("type:250000"));
    QTest::mouseClick(d.Com_set_O, Qt::LeftButton);
    QCOMPARE(f.ini("Settings"), QStringLiteral("9600,N,8,1"));
    QCOMPARE(f.log, QStringList{"当前端口设置: [ Com3 9600,N,8,1 ]"});
}

void TestCommSet::laterShowings() {
    Fixture f;
    CommSet& d = f.dialog.get();
    d.show();
    pick(d.Combo1, QStringLiteral("Com 7"));
    // 9601 is no entry, so after the next showing Combo2 reports index -1.
    type(d.Combo2, QStringLiteral("9601"));
    QTest::keyClick(&d, Qt::Key_Escape);  // cancels like "取消"
    QVERIFY(d.isHidden());
    QVERIFY(f.log.isEmpty());

    // Hidden, the dialog keeps the user's last selections and caption, whatever the port does.
    (void)f.port.setPortNumber(2);
    d.show();
    QCOMPARE(d.listIndex(d.Combo1), 6);
    QCOMPARE(d.Combo2->currentText(), QStringLiteral("9601"));
    QCOMPARE(d.listIndex(d.Combo2), -1);
    QCOMPARE(d.windowTitle(), QStringLiteral("Current Setting [ Com3 9600,n,8,1 ]"));

    // OK applies Com 7. The kept typed 9601 counts as a typed baud, so the settings stay
    // 9600,n,8,1.
    d.Com_set_O_Click();
    QCOMPARE(f.log, QStringList{"当前端口设置: [ Com7 9600,n,8,1 ]"});
    d.show();
    QCOMPARE(d.windowTitle(), QStringLiteral("当前端口设置: [ Com7 9600,n,8,1 ]"));

    // The close box unloads it: the next showing loads afresh from the port.
    d.close();
    QVERIFY(d.isHidden());
    QCOMPARE(f.log.size(), 1);
    // The new dialog loads from the port, now at 7, and Combo2 is back at the load-time index 10.
    CommSet& next = f.dialog.get();
    next.show();
    QCOMPARE(next.windowTitle(), QStringLiteral("Current Setting [ Com7 9600,n,8,1 ]"));
    QCOMPARE(next.listIndex(next.Combo2), 10);
}

void TestCommSet::portBeyondList_data() {
    QTest::addColumn<bool>("vantor");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("entry");

    // Torvik lists 16 ports, so 16 is index 15 and 20 has no entry.
    QTest::newRow("Torvik 16") << false << 16 << 15;
    QTest::newRow("Torvik 20") << false << 20 << -1;
    // Vantor lists 14 ports, so 15 and 16 have no entry.
    QTest::newRow("Vantor 14") << true << 14 << 13;
    // Torvik may have written 15 or 16 into the file both programs share.
    QTest::newRow("Vantor 15") << true << 15 << -1;
    QTest::newRow("Vantor 16") << true << 16 << -1;
}

void TestCommSet::portBeyondList() {
    QFETCH(bool, vantor);
    QFETCH(int, port);
    QFETCH(int, entry);

    Fixture f(vantor ? ProgramVariant::Vantor : ProgramVariant::Torvik);
    CommSet& d = f.dialog.get();
    // Set after construction but before show, so the showing reads the new number.
    QVERIFY(f.port.setPortNumber(port));
    d.show();
    QCOMPARE(d.listIndex(d.Combo1), entry);
    if (entry < 0) QVERIFY(d.Combo1->currentText().isEmpty());
    // OK with no port entry keeps the number beyond the list and writes it to OSC.ini unchanged.
    d.Com_set_O_Click();
    QCOMPARE(f.port.portNumber(), port);
    QCOMPARE(f.ini("Port"), QString::number(port));
}

void TestCommSet::vantor() {
    Fixture f(ProgramVariant::Vantor);
    CommSet& d = f.dialog.get();
    QCOMPARE(entries(d.Combo1), portEntries(14));
    // Vantor has neither the panel pointer nor a child of that name.
    QVERIFY(!d.iPanelX1);
    QVERIFY(!d.findChild<QWidget*>(QStringLiteral("iPanelX1")));
    QCOMPARE(d.Label5->text(),
             QStringLiteral("  请选择Pellix 对应的串口号。否则将不能进行正常的数据接收"));

    d.show();
    QCOMPARE(d.windowTitle(), QStringLiteral("Current Setting [ Com3 9600,n,8,1 ]"));
    pick(d.Combo1, QStringLiteral("Com 14"));
    pick(d.Combo2, QStringLiteral("14400"));
    d.Com_set_O_Click();
    // After OK the module tool keeps the load-time form of the caption, and logs it.
    const QString caption = QStringLiteral("Current Setting [ Com14 14400,n,8,1 ]");
    QCOMPARE(d.windowTitle(), caption);
    QCOMPARE(f.log, QStringList{caption});
    QCOMPARE(f.ini("Port"), QStringLiteral("14"));
    QCOMPARE(f.ini("Settings"), QStringLiteral("14400,n,8,1"));
    QVERIFY(d.isHidden());
}

void TestCommSet::deviceTips() {
    Fixture f;
    CommSet& d = f.dialog.get();
    f.port.devices = {"/dev/ttyUSB0", "/dev/ttyACM0"};
    d.show();
    // Each tip comes from describe(n) for entry Com n. Index 15 is Com 16, beyond the two devices,
    // so it gets the fallback.
    QCOMPARE(d.Combo1->itemData(0, Qt::ToolTipRole).toString(), QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(d.Combo1->itemData(1, Qt::ToolTipRole).toString(), QStringLiteral("/dev/ttyACM0"));
    QCOMPARE(d.Combo1->itemData(15, Qt::ToolTipRole).toString(), QStringLiteral("不存在"));

    // An adapter plugged in while the dialog was hidden shows at the next showing.
    d.hide();
    f.port.devices = {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyACM0"};
    d.show();
    QCOMPARE(d.Combo1->itemData(1, Qt::ToolTipRole).toString(), QStringLiteral("/dev/ttyUSB1"));
    QCOMPARE(d.Combo1->itemData(2, Qt::ToolTipRole).toString(), QStringLiteral("/dev/ttyACM0"));
}

void TestCommSet::nothingClipped_data() {
    QTest::addColumn<bool>("vantor");
    QTest::newRow("Torvik") << false;
    QTest::newRow("Vantor") << true;
}

void TestCommSet::nothingClipped() {
    QFETCH(bool, vantor);
    Fixture f(vantor ? ProgramVariant::Vantor : ProgramVariant::Torvik);
    CommSet& d = f.dialog.get();
    d.show();
    // Everything sits inside the dialog and, in Torvik, below the panel's title bar.
    const QRect inside = d.rect().adjusted(0, d.iPanelX1 ? d.iPanelX1->titleBarHeight() : 0, 0, 0);
    for (QLabel* l : d.findChildren<QLabel*>()) {
        // A wrapped label is checked by the height its text needs at its width, an unwrapped one
        // by its hint width.
        if (l->wordWrap())
            QVERIFY2(l->heightForWidth(l->width()) <= l->height(), qPrintable(l->objectName()));
        else
            QVERIFY2(l->sizeHint().width() <= l->width(), qPrintable(l->objectName()));
        QVERIFY2(inside.contains(l->geometry()), qPrintable(l->objectName()));
    }
    for (QPushButton* b : d.findChildren<QPushButton*>()) {
        QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(b->objectName()));
        QVERIFY2(inside.contains(b->geometry()), qPrintable(b->objectName()));
    }
    for (QComboBox* c : {d.Combo1, d.Combo2, d.Combo3, d.Combo4}) {
        QVERIFY2(c->sizeHint().width() <= c->width(), qPrintable(c->objectName()));
        QVERIFY2(inside.contains(c->geometry()), qPrintable(c->objectName()));
    }
    // TORVIK_GRAB_DIR=/tmp keeps a picture of the dialog to look at.
    const QString grabDir = qEnvironmentVariable("TORVIK_GRAB_DIR");
    // A picture is saved only when the variable is set, and the save must succeed.
    if (!grabDir.isEmpty()) {
        const QString name = vantor ? "commset_vantor.png" : "commset_torvik.png";
        QVERIFY(d.grab().save(QDir(grabDir).filePath(name)));
    }
}

QTEST_MAIN(TestCommSet)
#include "tst_commset.moc"
