// The small desktop services: file dialogs (filters in either form, default extension),
// message boxes, pointer, clock texts and program directory, real and scripted.
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/file_dialogs.h"
#include "platform/local_clock.h"
#include "platform/message_boxes.h"
#include "platform/pointer_service.h"
#include "platform/program_dir.h"
#include "platform/timer.h"

namespace {
// Runs f on the modal dialog once it is shown.
template <typename W, typename F>
void whenShown(F f) {
    // The call that shows a dialog blocks in the dialog's own event loop, so the callback has to
    // be armed before that call; this timer has no parent and polls every 10 ms until a modal
    // widget of type W is active, then schedules its own deletion. f is copied into the
    // connection, so anything it captures by reference must outlive the dialog.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, f] {
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            f(w);
        }
    });
    poll->start(10);
}
}  // namespace

// QtTest runs these private slots in their declared order; each *_data slot supplies the rows for
// the slot of the same name.
class DesktopServicesTest : public QObject {
    Q_OBJECT
private slots:
    void qtFilter_data();
    void qtFilter();
    void realSaveDialogAddsDefaultExtension();
    void realOpenDialogCancel();
    void realDialogsSpeakChinese_data();
    void realDialogsSpeakChinese();
    void realSaveDialogAsksInChineseBeforeReplacing();
    void allFilesListsNamesWithoutADot();
    void scriptedDialogsSeeTheRequest();
    void realMessageBoxReturnsTheClickedButton();
    void scriptedMessageBoxAndPointer();
    void clockTexts();
    void clockRunsWithVirtualTime();
    void programDirOverride();
};

// Filters come either in the pipe form "description|patterns|description|patterns" or already in
// Qt's "description (patterns);;..." form; text with no '|' is expected back unchanged.
void DesktopServicesTest::qtFilter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qt");

    QTest::newRow("Qt form unchanged") << "CSV (*.csv);;All (*)"
                                       << "CSV (*.csv);;All (*)";
    QTest::newRow("one pair") << "CSV文件|*.csv"
                              << "CSV文件 (*.csv)";
    // "*.*" is every file to the common dialog, dotless names too: Qt needs "*" for that.
    QTest::newRow("two pairs") << "Firmware|*.bin|All files|*.*"
                               << "Firmware (*.bin);;All files (*)";
    // Descriptions that show their patterns are not given them twice.
    QTest::newRow("the log dialogs") << "Log CSV Files (*.csv)|*.csv|All Files (*.*)|*.*"
                                     << "Log CSV Files (*.csv);;All Files (*)";
    QTest::newRow("the firmware dialog") << "BIN Files (*.bin)|*.bin|All Files (*.*)|*.*"
                                         << "BIN Files (*.bin);;All Files (*)";
    // Patterns separated by ';' become space separated inside the brackets, so "*.bin;*.hex" turns
    // into "(*.bin *.hex)".
    QTest::newRow("patterns shown with ;") << "Images (*.bin;*.hex)|*.bin;*.hex"
                                           << "Images (*.bin *.hex)";
    // Bracketed text that is not the pattern list stays part of the description, and the patterns
    // are still appended after it.
    QTest::newRow("other words in brackets") << "Logs (recorded)|*.csv"
                                             << "Logs (recorded) (*.csv)";
    QTest::newRow("several patterns") << "Images|*.bin;*.hex"
                                      << "Images (*.bin *.hex)";
    // A trailing description with no pattern after it gets "(*)", matching every file.
    QTest::newRow("description without patterns") << "Logs|*.csv|Everything"
                                                  << "Logs (*.csv);;Everything (*)";
    QTest::newRow("empty") << ""
                           << "";
}

void DesktopServicesTest::qtFilter() {
    QFETCH(QString, filter);
    QFETCH(QString, qt);
    QCOMPARE(FileDialogs::qtFilter(filter), qt);
}

// The dialog gets "flight1" with no extension; with default extension "csv", getSaveFileName must
// return dir/flight1.csv.
void DesktopServicesTest::realSaveDialogAddsDefaultExtension() {
    QTemporaryDir dir;
    whenShown<QFileDialog>([&](QFileDialog* d) {
        d->selectFile(dir.filePath(QStringLiteral("flight1")));
        static_cast<QDialog*>(d)->accept();  // QFileDialog hides it, QDialog does not
    });
    // Request fields, as this test file uses them: save flag, title, filter, default extension,
    // initial directory.
    const QString chosen = FileDialogs::getSaveFileName(
        nullptr, {false, QStringLiteral("保存"), QStringLiteral("CSV|*.csv"), QStringLiteral("csv"),
                  dir.path()});
    QCOMPARE(chosen, dir.filePath(QStringLiteral("flight1.csv")));
}

void DesktopServicesTest::realOpenDialogCancel() {
    whenShown<QFileDialog>([](QFileDialog* d) { d->reject(); });
    // An all-default request still shows the real dialog; a rejected dialog yields an empty
    // string, not a path.
    QCOMPARE(FileDialogs::getOpenFileName(nullptr, {}), QString());
}

// Every text of the dialog a user reads: labels, buttons, tool tips, menu entries (the file
// name's context menu too), column headers, the places list. Latin words there are English;
// the filter names and the file and folder names are the caller's and the disk's.
void DesktopServicesTest::realDialogsSpeakChinese_data() {
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

void DesktopServicesTest::realDialogsSpeakChinese() {
    QFETCH(bool, save);
    QTemporaryDir dir;
    QStringList english;
    QString accept;
    whenShown<QFileDialog>([&](QFileDialog* d) {
        // Two or more Latin letters in a row count as an English word, so a single mnemonic letter
        // such as the S in "保存(&S)" passes.
        static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
        const auto check = [&](const QObject* o, const QString& text) {
            if (text.contains(word)) english << o->objectName() + QStringLiteral(": ") + text;
        };
        for (QWidget* w : d->findChildren<QWidget*>()) {
            check(w, w->toolTip());
            if (auto* l = qobject_cast<QLabel*>(w)) check(l, l->text());
            if (auto* b = qobject_cast<QAbstractButton*>(w)) check(b, b->text());
            if (auto* h = qobject_cast<QHeaderView*>(w)) {
                for (int i = 0; i < h->count(); ++i)
                    check(h, h->model()->headerData(i, h->orientation()).toString());
            }
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                // createStandardContextMenu hands the menu to the caller, so unique_ptr deletes it
                // after its entries are checked.
                std::unique_ptr<QMenu> menu(e->createStandardContextMenu());
                // Only the text before the first tab is checked, so the shortcut column of a
                // context menu entry is not taken for a word.
                for (QAction* a : menu->actions()) check(e, a->text().section(u'\t', 0, 0));
            }
        }
        for (QAction* a : d->findChildren<QAction*>()) check(a, a->text());
        auto* places = d->findChild<QListView*>(QStringLiteral("sidebar"));
        QVERIFY(places);
        for (int r = 0; r < places->model()->rowCount(); ++r) {
            const QString place = places->model()->index(r, 0).data().toString();
            // The home folder's entry shows the name of the folder on disk, which belongs to the
            // disk and is not a dialog text.
            if (place != QDir::home().dirName()) check(places, place);
        }
        const auto* box = d->findChild<QDialogButtonBox*>();
        // The first button of the box is the accept button; its text is kept so it can be compared
        // after the dialog has closed.
        accept = box->buttons().constFirst()->text();
        d->reject();
    });
    const FileDialogRequest request{
        save, QStringLiteral("保存AHRS数据日志"),
        QStringLiteral("Log CSV Files (*.csv)|*.csv|All Files (*.*)|*.*"), QStringLiteral("csv"),
        dir.path()};
    // Both kinds of dialog are rejected by the callback, so either call must return an empty
    // string.
    QCOMPARE(save ? FileDialogs::getSaveFileName(nullptr, request)
                  : FileDialogs::getOpenFileName(nullptr, request),
             QString());
    QVERIFY2(english.isEmpty(), qPrintable(english.join(QStringLiteral("\n"))));
    QCOMPARE(accept, save ? QStringLiteral("保存(&S)") : QStringLiteral("打开(&O)"));
    // Only while a dialog is open: nothing else of the program is translated.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

// Saving over an existing file asks first, in Chinese; "否" goes back to the dialog.
void DesktopServicesTest::realSaveDialogAsksInChineseBeforeReplacing() {
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("flight.csv"));
    QFile f(existing);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QList<MessageBoxRequest> asked;
    int shown = 0;
    // Typing "flight" plus the default extension "csv" names flight.csv, which was just created,
    // so the replace question follows.
    const auto chooseExisting = [&](QFileDialog* d) {
        ++shown;
        d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("flight"));
        d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
    };
    // Arms the first pick; the script below arms the second, because answering No sends the user
    // back to the still open dialog.
    whenShown<QFileDialog>(chooseExisting);
    // The script stands in for the real question box: the first answer is No, any later one is
    // Yes, so shown and asked both end at 2.
    MessageBoxes::setScript([&](const MessageBoxRequest& r) {
        asked << r;
        if (asked.size() > 1) return QMessageBox::Yes;
        whenShown<QFileDialog>(chooseExisting);
        return QMessageBox::No;
    });
    // Qt's own question in English, were it asked, is noted and answered so the test ends.
    QStringList qtQuestions;
    // The timer is parented to scope and is deleted when the test returns; unlike whenShown it
    // never stops, since it must catch any number of boxes.
    QObject scope;
    auto* poll = new QTimer(&scope);
    QObject::connect(poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            qtQuestions << box->text();
            box->button(QMessageBox::Yes)->click();
        }
    });
    poll->start(10);
    const QString chosen =
        FileDialogs::getSaveFileName(nullptr, {true, QStringLiteral("保存AHRS数据日志"),
                                               QStringLiteral("Log CSV Files (*.csv)|*.csv"),
                                               QStringLiteral("csv"), dir.path()});
    // Clearing the script lets later tests see real message boxes again.
    MessageBoxes::setScript({});
    // An empty list proves no message box from Qt itself appeared during the save.
    QCOMPARE(qtQuestions, QStringList());
    QCOMPARE(chosen, existing);
    QCOMPARE(shown, 2);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked[0].title, QStringLiteral("确认另存为"));
    QCOMPARE(asked[0].text, QStringLiteral("flight.csv 已存在。\n要替换它吗？"));
    QCOMPARE(asked[0].buttons, QMessageBox::Yes | QMessageBox::No);
}

// "All Files" lists a file whose name has no dot; the log filter lists only the logs.
void DesktopServicesTest::allFilesListsNamesWithoutADot() {
    // README has no dot, so a "*.*" pattern would hide it and only "*" lists it.
    QTemporaryDir dir;
    for (const char* name : {"flight.csv", "README", "image.bin"}) {
        // Each QFile closes when it leaves scope at the end of its iteration, leaving an empty
        // file on disk.
        QFile f(dir.filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QStringList logs, all;
    whenShown<QFileDialog>([&](QFileDialog* d) {
        auto* view = d->findChild<QListView*>(QStringLiteral("listView"));
        const auto listed = [view] {
            QStringList names;
            for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
                names << view->model()->index(r, 0, view->rootIndex()).data().toString();
            // QStringList::sort is case-sensitive by default, so uppercase "README" sorts before
            // "flight.csv" and "image.bin", as the expected list shows.
            names.sort();
            return names;
        };
        // The list view's model fills in asynchronously; this waits at most 200 × 10 ms = 2 s for
        // the first names.
        for (int i = 0; i < 200 && listed().isEmpty(); ++i) QTest::qWait(10);
        logs = listed();
        // Index 1 is the converted "All Files (*)" filter, the second pair of the pipe-form
        // filter.
        d->selectNameFilter(d->nameFilters().value(1));
        for (int i = 0; i < 200 && listed().size() < 3; ++i) QTest::qWait(10);
        all = listed();
        d->reject();
    });
    // The default extension is left empty here because an open dialog does not use it.
    FileDialogs::getOpenFileName(nullptr,
                                 {false,
                                  QStringLiteral("打开AHRS数据文件"),
                                  QStringLiteral("Log CSV Files (*.csv)|*.csv|All Files (*.*)|*.*"),
                                  {},
                                  dir.path()});
    QCOMPARE(logs, QStringList{QStringLiteral("flight.csv")});
    QCOMPARE(all, (QStringList{QStringLiteral("README"), QStringLiteral("flight.csv"),
                               QStringLiteral("image.bin")}));
}

void DesktopServicesTest::scriptedDialogsSeeTheRequest() {
    QList<FileDialogRequest> asked;
    // With a script set, no real dialog is shown: the script returns a path for save requests and
    // an empty string, meaning cancel, for open ones.
    FileDialogs::setScript([&](const FileDialogRequest& r) {
        asked << r;
        return r.save ? QStringLiteral("/tmp/out.csv") : QString();
    });
    // The request is marked save but is passed to the open call, to show which of the two the
    // recorded request reports.
    const FileDialogRequest request{true, QStringLiteral("打开"), QStringLiteral("CSV|*.csv"),
                                    QStringLiteral("csv"), QStringLiteral("/data")};
    QCOMPARE(FileDialogs::getOpenFileName(nullptr, request), QString());  // cancelled
    // An all-default request is still reported as a save because it came through getSaveFileName.
    QCOMPARE(FileDialogs::getSaveFileName(nullptr, {}), QStringLiteral("/tmp/out.csv"));
    FileDialogs::setScript({});
    QCOMPARE(asked.size(), 2);
    QVERIFY(!asked[0].save);  // the call, not the caller's flag, says which dialog it is
    QCOMPARE(asked[0].title, QStringLiteral("打开"));
    QCOMPARE(asked[0].initialDir, QStringLiteral("/data"));
    QVERIFY(asked[1].save);
}

void DesktopServicesTest::realMessageBoxReturnsTheClickedButton() {
    // Clicking No in the real box must come back as QMessageBox::No from show.
    whenShown<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
    const auto answer = MessageBoxes::show(
        nullptr, {QMessageBox::Question, QStringLiteral("Vantor"), QStringLiteral("确定吗?"),
                  QMessageBox::Yes | QMessageBox::No});
    QCOMPARE(answer, QMessageBox::No);
}

void DesktopServicesTest::scriptedMessageBoxAndPointer() {
    QString seen;
    MessageBoxes::setScript([&](const MessageBoxRequest& r) {
        seen = r.text;
        return QMessageBox::Yes;
    });
    QCOMPARE(MessageBoxes::show(nullptr, {QMessageBox::Warning,
                                          {},
                                          QStringLiteral("升级?"),
                                          QMessageBox::Yes | QMessageBox::No}),
             QMessageBox::Yes);
    QCOMPARE(seen, QStringLiteral("升级?"));
    MessageBoxes::setScript({});

    QList<QPoint> placed;
    // With a script set, positions are recorded instead of moving the real pointer, yet pos still
    // reports the last position set.
    PointerService::setScript([&](const QPoint& p) { placed << p; });
    PointerService::setPos({120, 80});
    PointerService::setPos({121, 79});
    QCOMPARE(placed, (QList<QPoint>{{120, 80}, {121, 79}}));
    QCOMPARE(PointerService::pos(), QPoint(121, 79));
    PointerService::setScript({});
}

void DesktopServicesTest::clockTexts() {
    // The time carries 42 ms so that timeOfDay can be seen dropping milliseconds.
    const QDateTime t(QDate(2014, 5, 3), QTime(9, 5, 7, 42));
    LocalClock::setFixed(t);
    QCOMPARE(LocalClock::now(), t);
    // Month and day carry no leading zero: 3 May 2014 gives "2014-5-3".
    QCOMPARE(LocalClock::shortDate(t), QStringLiteral("2014-5-3"));
    // The hour is unpadded while minutes and seconds keep two digits: 9:05:07.042 gives "9:05:07".
    QCOMPARE(LocalClock::timeOfDay(t), QStringLiteral("9:05:07"));
    QCOMPARE(LocalClock::timeOfDay(QDateTime(QDate(2014, 12, 31), QTime(23, 59, 59))),
             QStringLiteral("23:59:59"));
    // A null QDateTime ends the fixed time, and now follows the real clock within 5 s.
    LocalClock::setFixed({});
    QVERIFY(qAbs(LocalClock::now().secsTo(QDateTime::currentDateTime())) < 5);
}

// Window tests see the time of day advance with their timers, millisecond for millisecond.
void DesktopServicesTest::clockRunsWithVirtualTime() {
    VirtualTime::install();
    VirtualTime::advance(500);  // started after some virtual time has passed already
    const QDateTime start(QDate(2014, 5, 3), QTime(23, 59, 59, 900));
    // The clock reads start at once, however much virtual time has already passed before this
    // call.
    LocalClock::runWithVirtualTime(start);
    QCOMPARE(LocalClock::now(), start);
    QCOMPARE(LocalClock::msecsSinceEpoch(), start.toMSecsSinceEpoch());
    VirtualTime::advance(140);
    // 23:59:59.900 plus 140 ms gives 00:00:00.040 on the next day, so the date rolls over too.
    QCOMPARE(LocalClock::now(), QDateTime(QDate(2014, 5, 4), QTime(0, 0, 0, 40)));
    QCOMPARE(LocalClock::msecsSinceEpoch() - start.toMSecsSinceEpoch(), qint64(140));
    LocalClock::setFixed(start);  // fixed again: advancing leaves it
    VirtualTime::advance(1000);
    QCOMPARE(LocalClock::msecsSinceEpoch(), start.toMSecsSinceEpoch());
    // The steady clock also holds at the fixed time rather than running on with virtual time.
    QCOMPARE(LocalClock::steadyMsecsSinceEpoch(), start.toMSecsSinceEpoch());
    // A null start leaves virtual time, so both clocks must be back near the real time within 5000
    // ms.
    LocalClock::runWithVirtualTime({});
    VirtualTime::uninstall();
    QVERIFY(qAbs(LocalClock::msecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch()) < 5000);
    const qint64 steady = LocalClock::steadyMsecsSinceEpoch();
    QVERIFY(qAbs(steady - QDateTime::currentMSecsSinceEpoch()) < 5000);
    // Successive steady readings must never go backwards.
    QVERIFY(LocalClock::steadyMsecsSinceEpoch() >= steady);
}

// The program directory is the one this program's own file lies in (the build puts the tests
// in <build>/tests), not the working directory; a test can point it elsewhere and back.
void DesktopServicesTest::programDirOverride() {
    // The working directory is saved so it can be restored at the end, since later tests run in
    // the same process.
    const QString workingDir = QDir::currentPath();
    QTemporaryDir elsewhere;
    // Moving the working directory into a temporary one shows that the program directory does not
    // depend on it.
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    const QString real = ProgramDir::path();
    // The test executable itself must be found in the program directory.
    QVERIFY2(QFileInfo(ProgramDir::file(QStringLiteral("tst_desktop_services"))).isExecutable(),
             qPrintable(real));
    QCOMPARE(QFileInfo(real).fileName(), QStringLiteral("tests"));
    QVERIFY(QFileInfo(real).isAbsolute());

    QTemporaryDir dir;
    // While an override is set, file joins the name to the override with "/".
    ProgramDir::setOverride(dir.path());
    QCOMPARE(ProgramDir::file(QStringLiteral("OSC.ini")), dir.path() + QStringLiteral("/OSC.ini"));
    // An empty string removes the override, and paths come from the real directory again.
    ProgramDir::setOverride(QString());
    QCOMPARE(ProgramDir::file(QStringLiteral("liti8.x")), real + QStringLiteral("/liti8.x"));
    QVERIFY(QDir::setCurrent(workingDir));
}

// QTEST_MAIN creates a QApplication, which the real dialogs and message boxes need.
QTEST_MAIN(DesktopServicesTest)
#include "tst_desktop_services.moc"
