// Where the lines of a log end: CR LF, LF and a lone CR each end one line, also when a break
// meets the end of a piece the reader takes from the file (every case read in pieces of 1,
// 2, 3 and 64 KiB bytes).
#include <fcntl.h>

#include <QTemporaryDir>
#include <QtTest>

#include "logging/line_reader.h"

// Each case is written to one file, then read back with LineReader at several piece sizes. For
// each size the lines and the comma count after each line must match.
class TestLineReader : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void eachBreakEndsOneLine_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QByteArray>>("lines");
        using L = QList<QByteArray>;
        QTest::newRow("LF") << QByteArray("a,1\nb,2\n") << L{"a,1", "b,2"};
        QTest::newRow("CR LF") << QByteArray("a,1\r\nb,2\r\n") << L{"a,1", "b,2"};
        QTest::newRow("lone CR") << QByteArray("a,1\rb,2\r") << L{"a,1", "b,2"};
        QTest::newRow("mixed") << QByteArray("a\rb\nc\r\nd") << L{"a", "b", "c", "d"};
        // Each CR and each LF is its own break unless CR is directly followed by LF, so "\r\r" and
        // "\n\r" each leave an empty line between them.
        QTest::newRow("CR CR: an empty line") << QByteArray("a\r\rb") << L{"a", "", "b"};
        QTest::newRow("LF CR: an empty line") << QByteArray("a\n\rb") << L{"a", "", "b"};
        QTest::newRow("CR LF LF: an empty line") << QByteArray("a\r\n\nb") << L{"a", "", "b"};
        // A final break does not add an empty line after it, but a file that is only "\r" holds
        // one empty line.
        QTest::newRow("CR at the end") << QByteArray("a\r") << L{"a"};
        QTest::newRow("CR alone") << QByteArray("\r") << L{""};
        // The UTF-8 byte order mark at the start is not part of the first line.
        QTest::newRow("mark, then CR") << QByteArray(
                                              "\xEF\xBB\xBF"
                                              "a,b\rc")
                                       << L{"a,b", "c"};
        QTest::newRow("CR, CR LF, CR LF") << QByteArray("x\r\r\n\r\ny") << L{"x", "", "", "y"};
    }
    void eachBreakEndsOneLine() {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QByteArray>, lines);
        const QString path = m_dir.filePath(QStringLiteral("log.csv"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        // With pieces of 1 byte, a CR and its LF always arrive in separate reads. A piece of 64
        // KiB reads each file in a single read.
        for (qsizetype chunk : {1, 2, 3, 64 * 1024}) {
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
            QVERIFY(fd >= 0);
            auto reader = LineReader::fromDescriptor(fd, path, {LineReader::MaxLine, chunk});
            QList<QByteArray> got;
            QList<qint64> commas;
            QByteArray line;
            // Reading stops at End. Any other result than Line fails the case.
            for (LineReader::Result r; (r = reader->readLine(line)) != LineReader::Result::End;) {
                QCOMPARE(int(r), int(LineReader::Result::Line));
                got << line;
                commas << reader->lastCommas();
            }
            QCOMPARE(got, lines);
            // lastCommas, read after each line, equals the number of commas in that line.
            for (qsizetype i = 0; i < lines.size(); ++i) QCOMPARE(commas[i], lines[i].count(','));
        }
    }
};

QTEST_APPLESS_MAIN(TestLineReader)
#include "tst_line_reader.moc"
