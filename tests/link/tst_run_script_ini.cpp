// scripts/run.sh reads and writes OSC.ini in shell (scripts/osc_ini.sh) around the program's
// own run: it must find the port the program will open, and change the file as the program's
// own writer would. Each row runs the script's function and the program's reader or writer
// on the same file.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "link/startup_link.h"
#include "platform/profile_file.h"

namespace {
const QString Section = QStringLiteral("COM");

// Runs `. osc_ini.sh; ini=<file>; <args>` and gives its standard output.
QByteArray script(const QString& file, const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("bash"),
            QStringList{QStringLiteral("-c"), QStringLiteral(". \"$0\"; ini=$1; shift; \"$@\""),
                        QStringLiteral(OSC_INI_SCRIPT), file} +
                args);
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        qWarning() << "osc_ini.sh" << args << p.readAllStandardError();
    return p.readAllStandardOutput();
}

QString writeFile(const QTemporaryDir& dir, const QByteArray& content) {
    const QString path = dir.filePath(QStringLiteral("OSC.ini"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write OSC.ini");
    f.write(content);
    return path;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

class TestRunScriptIni : public QObject {
    Q_OBJECT
private slots:
    void editsAsTheProgram_data();
    void editsAsTheProgram();
    void opensThePortTheProgramOpens_data();
    void opensThePortTheProgramOpens();

private:
    QTemporaryDir m_dir;
};

// What users and the programs leave in OSC.ini, and the key run.sh reads and sets.
void TestRunScriptIni::editsAsTheProgram_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("key");
    // Name, file, key.
    const char* const rows[][3] = {
        {"as written", "[COM]\nPort=3\nSettings=9600,n,8,1\n", "Port"},
        {"CR LF", "[COM]\r\nPort=3\r\nSettings=9600,n,8,1\r\n", "Settings"},
        {"byte-order mark, case, blanks, quotes", "\xEF\xBB\xBF[ com ]\r\n  PORT = \"5\"  \r\n",
         "Port"},
        {"single quotes", "[COM]\nPort='7'\n", "Port"},
        {"only the first COM section", "[COM]\nSettings=9600,n,8,1\n[COM]\nPort=4\n", "Port"},
        {"comment and other sections",
         "[SENSOR]\nPort=8\n[COM]\n;Port=9\nGYRO_Resolution=16.4\n\n[END]\n", "Port"},
        {"'=' in the value", "[COM]\nSettings=a=b\n", "Settings"},
        {"key without '='", "[COM]\nPort\nPort=6\n", "Port"},
        {"no COM section", "[SENSOR]\nACC=1\n", "Port"},
        {"last line without a line break", "[COM]\nSettings=9600,n,8,1", "Port"},
        {"the key on the last line, without a line break", "[COM]\r\nPort=1", "Port"},
        {"no COM section, no line break at the end", "[SENSOR]\r\nACC=1", "Port"},
        {"empty file", "", "Port"}};
    for (const auto& r : rows) QTest::newRow(r[0]) << QByteArray(r[1]) << QString(r[2]);
}

// Reading, setting, and putting back a key the file did not have (the program then reads it
// as missing again, and every other key as before).
void TestRunScriptIni::editsAsTheProgram() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, key);
    const QString file = writeFile(m_dir, ini);
    QByteArray got = script(file, {QStringLiteral("ini_edit"), QStringLiteral("get"), key});
    if (got.endsWith('\n')) got.chop(1);  // print's line break
    QCOMPARE(QString::fromUtf8(got), ProfileFile::readValue(ini, Section, key));

    script(file, {QStringLiteral("ini_write"), QStringLiteral("set"), key, QStringLiteral("12")});
    QCOMPARE(readFile(file), ProfileFile::writeValue(ini, Section, key, QStringLiteral("12")));

    writeFile(m_dir, ini);
    const QString added = QStringLiteral("Baud");
    script(file, {QStringLiteral("ini_write"), QStringLiteral("set"), added, QStringLiteral("12")});
    QCOMPARE(ProfileFile::readValue(readFile(file), Section, added), QStringLiteral("12"));
    script(file, {QStringLiteral("ini_write"), QStringLiteral("del"), added});
    const QByteArray after = readFile(file);
    QCOMPARE(ProfileFile::readValue(after, Section, added), QString());
    for (const QString& k : {QStringLiteral("Port"), QStringLiteral("Settings")})
        QCOMPARE(ProfileFile::readValue(after, Section, k),
                 ProfileFile::readValue(ini, Section, k));
}

void TestRunScriptIni::opensThePortTheProgramOpens_data() {
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("settings");
    // Port text, Settings text: usable ones, then each way the program refuses one.
    const char* const rows[][2] = {
        {"3", "9600,n,8,1"},           {"007", "115200,N,8,2"}, {" 4 ", "9600,n,7,1.5"},
        {"0", "9600,n,8,1"},           {"-2", "9600,n,8,1"},    {"3a", "9600,n,8,1"},
        {"99999999999", "9600,n,8,1"}, {"", "9600,n,8,1"},      {"3", ""},
        {"3", "9600,e,8,1"},           {"3", "09600,n,8,1"},    {"3", "9600,n,4,1"},
        {"3", "9600,n,8,3"},           {"3", "9600,n,8,1,0"}};
    for (const auto& r : rows)
        QTest::addRow("Port '%s', Settings '%s'", r[0], r[1]) << QString(r[0]) << QString(r[1]);
}

void TestRunScriptIni::opensThePortTheProgramOpens() {
    QFETCH(QString, port);
    QFETCH(QString, settings);
    const QByteArray opens = script(QString(), {QStringLiteral("ini_opens"), port, settings});
    QCOMPARE(opens.trimmed().toInt(), startupLink(port, settings).port);
}

QTEST_GUILESS_MAIN(TestRunScriptIni)
#include "tst_run_script_ini.moc"
