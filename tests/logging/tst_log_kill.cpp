// A recording survives the death of its process: the helper records frames and reports each
// row it has written; after N reports it is killed with SIGKILL, and every reported row is in
// the file, whole, in order. Only a row being written at the moment of the kill may be cut.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "support_record_frames.h"

class TestLogKill : public QObject {
    Q_OBJECT
private slots:
    void killedRecordingKeepsEveryWrittenRow_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("reported");
        QTest::newRow("mode 1, after 1 row") << 1 << 1;
        QTest::newRow("mode 2, after 300 rows") << 2 << 300;
        QTest::newRow("mode 3, after 3000 rows") << 3 << 3000;
    }
    void killedRecordingKeepsEveryWrittenRow() {
        QFETCH(int, mode);
        QFETCH(int, reported);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("killed.csv"));
        QProcess helper;
        helper.start(QStringLiteral(LOG_RECORD_HELPER),
                     {file, QString::number(mode), QStringLiteral("0")});
        QVERIFY2(helper.waitForStarted(), qPrintable(helper.errorString()));
        long seen = 0;
        QByteArray pending;
        while (seen < reported) {
            QVERIFY2(helper.waitForReadyRead(30000), "the helper stopped reporting rows");
            pending += helper.readAllStandardOutput();
            const qsizetype end = pending.lastIndexOf('\n');
            if (end < 0) continue;
            seen = pending.left(end).split('\n').last().toLong();
            pending.remove(0, end + 1);
        }
        ::kill(pid_t(helper.processId()), SIGKILL);
        QVERIFY(helper.waitForFinished(30000));
        QCOMPARE(helper.exitStatus(), QProcess::CrashExit);

        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        // Header, resolution line, the rows; the last piece is what followed the last break.
        QVERIFY(lines.size() >= 2 + seen + 1);
        QVERIFY(lines[0].endsWith("]\r"));
        QCOMPARE(lines[1],
                 QByteArray("\xbc\xd3\xcb\xd9\xb6\xc8\xb7\xd6\xb1\xe6\xc2\xca: 16384LBS/g,"
                            "\xcd\xd3\xc2\xdd\xd2\xc7\xb7\xd6\xb1\xe6\xc2\xca: 32.8LBS/dps\r"));
        static const QRegularExpression stamp(
            QStringLiteral("^\\d{4}-\\d{1,2}-\\d{1,2}\\|\\d{1,2}:\\d\\d:\\d\\d\\.\\d{1,3}\\r$"));
        for (long i = 1; i <= seen; ++i) {
            const QByteArray& row = lines[1 + i];
            const QByteArray fields = RecordFrames::rowFields(mode, i) + ',';
            QVERIFY2(row.startsWith(fields),
                     qPrintable(QStringLiteral("row %1: %2").arg(i).arg(QString::fromLatin1(row))));
            QVERIFY2(stamp.match(QString::fromLatin1(row.mid(fields.size()))).hasMatch(),
                     row.constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestLogKill)
#include "tst_log_kill.moc"
