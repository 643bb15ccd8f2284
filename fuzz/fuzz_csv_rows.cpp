// The player's row reader on any file: LineReader with a line limit and a read size the
// first two input bytes choose (so long lines, CRs and byte-order marks meet piece
// boundaries), checked line by line against the rules written out on the whole buffer; then
// every line played by the row kind of the first line's commas, with hooks that check what
// a row may touch (known controls, chart channels 0-11 once each, sensor texts 0-8), and its
// last field, when it reads as a time stamp, written and read again.
#include <sys/mman.h>
#include <unistd.h>

#include <QSet>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "logging/csv_format.h"
#include "logging/csv_rows.h"
#include "logging/line_reader.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_csv_rows: %s\n", what);
    std::abort();
}

// One line as the rules give it: up to CR LF, LF or a lone CR, without the byte-order mark
// at the start of the file; a file of nothing but the mark has no line.
struct Expected {
    enum { Line, TooLong, End } result;
    QByteArray line;
    qint64 commas = 0;
};

Expected nextExpected(const QByteArray& file, qsizetype& pos, bool first, qsizetype maxLine) {
    if (pos >= file.size()) return {Expected::End, {}, 0};
    qsizetype brk = pos;
    while (brk < file.size() && file[brk] != '\n' && file[brk] != '\r') ++brk;
    const bool broken = brk < file.size();
    QByteArray line = file.mid(pos, brk - pos);
    pos = brk;
    if (broken) pos += file.mid(brk, 2) == "\r\n" ? 2 : 1;
    const qint64 commas = line.count(',');
    if (first && line.startsWith("\xEF\xBB\xBF")) {
        line.remove(0, 3);
        if (line.isEmpty() && !broken) return {Expected::End, {}, 0};
    }
    if (line.size() > maxLine) return {Expected::TooLong, {}, commas};
    return {Expected::Line, line, commas};
}

const QSet<QString>& knownTexts() {
    static const QSet<QString> s = [] {
        QSet<QString> t{QStringLiteral("Label1"), QStringLiteral("Label3"),
                        QStringLiteral("iLabelX1")};
        for (int i = 7; i <= 21; ++i) t.insert(QStringLiteral("Label%1").arg(i));
        return t;
    }();
    return s;
}

// A stamp that reads as a time reads as the same time once written again.
void checkStamp(const QString& field) {
    const std::optional<qint64> ms = CsvFormat::stampMsecs(field);
    if (!ms) return;
    const QString again = CsvFormat::timeStamp(QDateTime::fromMSecsSinceEpoch(*ms, Qt::UTC));
    if (CsvFormat::stampMsecs(again) != ms) fail("a time stamp does not read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    LineReader::Limits limits;
    limits.maxLine = data[0] >= 192 ? LineReader::MaxLine : 1 + data[0] % 64;
    limits.chunkSize = 1 + data[1] % 16;
    const QByteArray file(reinterpret_cast<const char*>(data) + 2, qsizetype(size - 2));

    const int fd = memfd_create("log", MFD_CLOEXEC);
    if (fd < 0) fail("memfd_create");
    if (!file.isEmpty() && write(fd, file.constData(), size_t(file.size())) != file.size())
        fail("write");
    lseek(fd, 0, SEEK_SET);
    auto reader = LineReader::fromDescriptor(fd, QStringLiteral("fuzz.csv"), limits);

    PlaybackHooks hooks;
    hooks.setText = [](const QString& c, const QString&) {
        if (!knownTexts().contains(c)) fail("text for an unknown control");
    };
    hooks.setValue = [](const QString& c, double) {
        if (c != QLatin1String("iLedBarX1") && c != QLatin1String("iThermometerX1"))
            fail("value for an unknown instrument");
    };
    hooks.divisor = [](int group) {
        if (group < 1 || group > 3) fail("divisor of an unknown list");
        return group == 1 ? 100 : group == 2 ? 0 : 5;  // 0: a list that divides by nothing
    };
    hooks.plot = [](std::span<const DisplayTick::ChartPoint> points) {
        if (points.empty() || points.size() > 12) fail("row plotted 0 or more than 12 points");
        unsigned seen = 0;
        for (const auto& p : points) {
            if (p.channel < 0 || p.channel > 11) fail("chart channel out of range");
            if (seen & (1u << p.channel)) fail("channel plotted twice in one row");
            seen |= 1u << p.channel;
        }
    };
    hooks.setModelSensorText = [](int axis, const QString&) {
        if (axis < 0 || axis > 8) fail("sensor text out of range");
    };

    qsizetype pos = 0;
    CsvRows::Kind kind = CsvRows::Kind::Combined;
    for (int n = 0;; ++n) {
        const Expected want = nextExpected(file, pos, n == 0, limits.maxLine);
        QByteArray line;
        const LineReader::Result got = reader->readLine(line);
        if (got == LineReader::Result::Error) fail("read error on a memfd");
        if (int(got) != int(want.result)) fail("line result differs from the rules");
        if (got == LineReader::Result::End) break;
        if (reader->lastCommas() != want.commas) fail("comma count differs");
        if (got == LineReader::Result::Line && line != want.line) fail("line differs");
        if (got == LineReader::Result::Line && reader->lastLength() != line.size())
            fail("length differs");
        if (n == 0) {
            kind = CsvRows::kindOf(reader->lastCommas());
            if (kind == CsvRows::Kind::Invalid) return 0;
        } else if (n >= 2 && got == LineReader::Result::Line) {
            const QStringList fields = CsvRows::fields(line);
            CsvRows::play(kind, fields, hooks);
            checkStamp(fields.isEmpty() ? QString() : fields.last());
        }
    }
    QByteArray after;
    if (reader->readLine(after) != LineReader::Result::End) fail("life after the end");
    return 0;
}
