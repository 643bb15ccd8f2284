// Memory while a huge log plays: a generated 1 GB mode-3 log (BENCH_LOG_MB to change the
// size, BENCH_LOG_DIR for where it goes; removed afterwards) is played row by row through the
// player's Timer5 tick with every row parsed and shown to hooks that keep nothing, and the
// resident set is sampled as it goes. A second run plays a log holding one 100 MB line
// without a break between ordinary rows. The figures: resident set before the first row,
// the highest sample and the process's peak (VmHWM), all in MB, and the rows per second.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "logging/csv_player.h"
#include "logging/csv_recorder.h"
#include "logging/log_stream.h"
#include "platform/timer.h"

namespace {

// VmRSS or VmHWM of this process, in MB.
double statusMb(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qsizetype(strlen(key))).trimmed().split(' ')[0].toDouble() / 1024;
    }
    return -1;
}

QString scratchDir() {
    const QString d = qEnvironmentVariable("BENCH_LOG_DIR");
    return d.isEmpty() ? QDir::tempPath() : d;
}

// A mode-3 log of about `megabytes` MB; with a 100 MB line after the first 1000 rows if asked.
QString writeLog(const QString& dir, qint64 megabytes, bool hugeLine, qint64* rows) {
    const QString path =
        dir + (hugeLine ? QStringLiteral("/huge-line.csv") : QStringLiteral("/big.csv"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write("a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p\r\nres\r\n");
    QByteArray block;
    qint64 written = 0, n = 0;
    const qint64 target = megabytes * 1024 * 1024;
    while (written < target) {
        block.clear();
        for (int i = 0; i < 1000; ++i, ++n) {
            block +=
                QByteArray::number((n * 7) % 3600 / 10.0, 'f', 1) + ",-12.5,3.0,52.1,25.1,101320,";
            block += QByteArray::number(n % 30000) +
                     ",-2,16384,33,-66,0,550,-120,7,2014-5-3|9:05:07." +
                     QByteArray::number(n % 1000) + "\r\n";
        }
        f.write(block);
        written += block.size();
        if (hugeLine && n == 1000) {
            const QByteArray piece(1024 * 1024, '9');
            for (int i = 0; i < 100; ++i) f.write(piece);
            f.write("\r\n");
            ++n;
        }
    }
    *rows = n;
    return path;
}

void playLog(benchmark::State& state, bool hugeLine) {
    const qint64 mb = hugeLine ? 200 : qEnvironmentVariableIntValue("BENCH_LOG_MB");
    QTemporaryDir dir(scratchDir() + QStringLiteral("/bench_log_playback-XXXXXX"));
    qint64 rows = 0;
    const QString path = writeLog(dir.path(), mb > 0 ? mb : 1024, hugeLine, &rows);
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the log");
        return;
    }
    for (auto _ : state) {
        VirtualTime::install();
        Timer timer5(nullptr, 100);
        LogStream stream;
        TelemetryState telemetry;
        CsvRecorder recorder(stream, telemetry, {});
        double sink = 0;
        qint64 texts = 0;
        PlaybackHooks hooks;
        hooks.chooseFile = [&](const FileDialogRequest&) { return path; };
        hooks.setText = [&](const QString&, const QString& t) { texts += t.size(); };
        hooks.setValue = [&](const QString&, double v) { sink += v; };
        hooks.divisor = [](int) { return 100; };
        hooks.plot = [&](std::span<const DisplayTick::ChartPoint> p) {
            for (const auto& x : p) sink += x.value;
        };
        CsvPlayer player(stream, recorder, timer5, hooks);
        player.opencsv_Click();
        const double before = statusMb("VmRSS:");
        double highest = before;
        qint64 ticks = 0;
        while (player.playing()) {
            player.Timer5_Tick();
            if (++ticks % 100000 == 0) highest = std::max(highest, statusMb("VmRSS:"));
        }
        highest = std::max(highest, statusMb("VmRSS:"));
        benchmark::DoNotOptimize(sink);
        benchmark::DoNotOptimize(texts);
        state.counters["rss_before_MB"] = before;
        state.counters["rss_highest_MB"] = highest;
        state.counters["peak_VmHWM_MB"] = statusMb("VmHWM:");
        state.counters["rows"] = double(ticks - 1);
        state.counters["log_MB"] = double(QFileInfo(path).size()) / (1024 * 1024);
        state.counters["rows_per_s"] =
            benchmark::Counter(double(ticks), benchmark::Counter::kIsRate);
        VirtualTime::uninstall();
    }
    QFile::remove(path);
}

void BM_PlayHugeLog(benchmark::State& state) {
    playLog(state, false);
}
void BM_PlayLogWith100MbLine(benchmark::State& state) {
    playLog(state, true);
}

}  // namespace

BENCHMARK(BM_PlayHugeLog)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_PlayLogWith100MbLine)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
