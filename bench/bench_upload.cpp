// A firmware upgrade from Vantor's main window against the simulated module's loader over a
// pseudo-terminal, through the program's own road: the real serial port adapter, the receive
// handler, ModuleFrameReceiver's per-byte hook, the updater window. Measured at the port: from
// the read that brings an ACK to the next block's write completing (median and worst), and
// the whole upload from the loader's 'C' to the end marker. A pseudo-terminal has no baud
// rate, so the pace is the round trips alone.
//
//   build/bin/bench_upload [image bytes, default 61440; at most 65535]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "moduletool/vantor_osc.h"
#include "platform/file_dialogs.h"
#include "platform/program_dir.h"
#include "platform/qt_serial_port.h"
#include "updater/update_window.h"

namespace {

// The machine's serial port, with the times of its reads and block writes noted.
class TimedPort : public QtSerialPort {
public:
    QElapsedTimer clock;
    qint64 lastReadNs = -1;
    bool lastReadHeldAck = false;
    qint64 readyNs = -1;  // the read that brought the loader's 'C'
    qint64 endNs = -1;    // the end marker written
    std::vector<double> ackToBlockMs;

    QByteArray readAll() override {
        QByteArray bytes = QtSerialPort::readAll();
        lastReadNs = clock.nsecsElapsed();
        lastReadHeldAck = bytes.contains('\x06');
        if (readyNs < 0 && bytes.contains('C')) readyNs = lastReadNs;
        return bytes;
    }
    qint64 write(const QByteArray& bytes) override {
        const qint64 n = QtSerialPort::write(bytes);
        const qint64 done = clock.nsecsElapsed();
        if (bytes.size() == 1029 && lastReadHeldAck) {
            ackToBlockMs.push_back((done - lastReadNs) / 1e6);
            lastReadHeldAck = false;
        }
        if (bytes == QByteArray("\x04\x04")) endNs = done;
        return n;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int size = argc > 1 ? atoi(argv[1]) : 61440;
    QTemporaryDir dir;
    ProgramDir::setOverride(dir.path());
    const QString imagePath = dir.filePath(QStringLiteral("fw.bin"));
    const QString outPath = dir.filePath(QStringLiteral("out.bin"));
    QByteArray image(size, '\0');
    for (int i = 0; i < size; ++i) image[i] = char((i * 131 + 7) & 0xFF);
    {
        QFile f(imagePath);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(image);
    }

    QProcess sim;
    sim.start(
        QCoreApplication::applicationDirPath() + QStringLiteral("/pellix-sim"),
        {QStringLiteral("module"), QStringLiteral("--dir"), dir.path(), QStringLiteral("--port"),
         QStringLiteral("1"), QStringLiteral("--image-out"), outPath});
    QElapsedTimer wait;
    wait.start();
    while (!QFile::exists(dir.filePath(QStringLiteral("ports/com1"))) && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    auto owned = std::make_unique<TimedPort>();
    TimedPort& port = *owned;
    port.clock.start();
    vantor::OSC osc(std::move(owned));
    osc.findChild<QPushButton*>(QStringLiteral("Command1"))->click();  // "连接"
    wait.restart();
    while (!port.isOpen() && wait.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!port.isOpen()) {
        std::fprintf(stderr, "cannot open the simulator's port\n");
        return 1;
    }
    UpdateWindow& up = osc.updateWindow();
    FileDialogs::setScript([&](const FileDialogRequest&) { return imagePath; });
    up.Command1_Click();
    up.findChild<QPushButton*>(QStringLiteral("Command2"))->click();  // "开始升级"
    wait.restart();
    while (port.endNs < 0 && wait.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The simulator writes the image after the end marker.
    wait.restart();
    while (QFileInfo(outPath).size() < size && wait.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QFile out(outPath);
    const bool same = out.open(QIODevice::ReadOnly) && out.readAll() == image;
    sim.terminate();
    sim.waitForFinished(3000);

    std::vector<double>& latency = port.ackToBlockMs;
    std::sort(latency.begin(), latency.end());
    const double median = latency.empty() ? 0 : latency[latency.size() / 2];
    const double worst = latency.empty() ? 0 : latency.back();
    std::printf("image %d bytes, %zu data blocks\n", size, latency.size());
    std::printf(
        "read bringing an ACK to the next block's write completed: median %.3f ms, "
        "worst %.3f ms\n",
        median, worst);
    if (latency.size() > 3)
        std::printf("  the slowest three: %.3f, %.3f, %.3f ms (a busy machine shows here)\n",
                    latency[latency.size() - 3], latency[latency.size() - 2], worst);
    std::printf("upload from the loader's C to the end marker: %.1f ms\n",
                port.readyNs >= 0 && port.endNs >= 0 ? (port.endNs - port.readyNs) / 1e6 : -1.0);
    std::printf("simulator's saved image %s the file\n", same ? "equals" : "DIFFERS FROM");
    return same ? 0 : 1;
}
