// A firmware upgrade against the simulated module's loader over a pseudo-terminal, through
// the real serial port adapter: how long the host takes to turn an ACK into the next block
// (from the receive handler reading the ACK to the block handed to the device, median and
// worst), and the whole upload from the loader's 'C' to the end marker. A pseudo-terminal has
// no baud rate, so the pace is the round trips alone.
//
//   build/bin/bench_upload [image bytes, default 61440]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/program_dir.h"
#include "platform/qt_serial_port.h"
#include "updater/firmware_upload.h"
#include "updater/updater_host.h"

namespace {

class PortHost : public UpdaterHost {
public:
    explicit PortHost(SerialPort& port) : m_port(port) {}
    bool portOpen() const override { return m_port.isOpen(); }
    void write(const QByteArray& bytes) override { m_port.write(bytes); }
    void setByteHook(std::function<void(quint8)> hook) override { this->hook = std::move(hook); }
    std::function<void(quint8)> hook;

private:
    SerialPort& m_port;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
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
    sim.start(QCoreApplication::applicationDirPath() + QStringLiteral("/pellix-sim"),
              {QStringLiteral("module"), QStringLiteral("--dir"), dir.path(),
               QStringLiteral("--port"), QStringLiteral("9"), QStringLiteral("--image-out"),
               outPath});
    QElapsedTimer wait;
    wait.start();
    while (!QFile::exists(dir.filePath(QStringLiteral("ports/com9"))) && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    QtSerialPort port;
    (void)port.setPortNumber(9);
    if (!port.open()) {
        std::fprintf(stderr, "cannot open the simulator's port\n");
        return 1;
    }
    PortHost host(port);
    FirmwareUpload::View view;
    view.show_line = [](const QString& t) { std::fprintf(stderr, "  | %s\n", qPrintable(t)); };
    FirmwareUpload up(host, view);
    up.openFile(imagePath);

    QElapsedTimer clock;
    clock.start();
    std::vector<double> latencyMs;
    qint64 readyAt = -1, endAt = -1;
    QObject::connect(&port, &SerialPort::receiveEvent, [&](int code) {
        if (code != SerialPort::EventReceive) return;
        const QByteArray bytes = port.readAll();
        const qint64 arrived = clock.nsecsElapsed();
        for (char c : bytes) {
            if (!host.hook) break;
            const quint8 b = quint8(c);
            if (b == 0x43 && readyAt < 0) readyAt = arrived;
            const bool wasSending = up.insending;
            host.hook(b);
            if (b == 0x06 && wasSending) latencyMs.push_back((clock.nsecsElapsed() - arrived) / 1e6);
            if (!up.upload) endAt = clock.nsecsElapsed();
        }
    });
    up.Command2_Click();
    while (up.upload && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The simulator writes the image after the end marker.
    wait.restart();
    while (QFileInfo(outPath).size() < size && wait.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QFile out(outPath);
    const bool same = out.open(QIODevice::ReadOnly) && out.readAll() == image;
    port.close();
    sim.terminate();
    sim.waitForFinished(3000);

    std::sort(latencyMs.begin(), latencyMs.end());
    const double median = latencyMs.empty() ? 0 : latencyMs[latencyMs.size() / 2];
    const double worst = latencyMs.empty() ? 0 : latencyMs.back();
    std::printf("image %d bytes, %zu data blocks\n", size, latencyMs.size());
    std::printf("ACK to block handed to the device: median %.3f ms, worst %.3f ms\n", median,
                worst);
    if (latencyMs.size() > 3)
        std::printf("  the slowest three: %.3f, %.3f, %.3f ms (a busy machine shows here)\n",
                    latencyMs[latencyMs.size() - 3], latencyMs[latencyMs.size() - 2], worst);
    std::printf("upload from the loader's C to the end marker: %.1f ms\n",
                readyAt >= 0 && endAt >= 0 ? (endAt - readyAt) / 1e6 : -1.0);
    std::printf("simulator's saved image %s the file\n", same ? "equals" : "DIFFERS FROM");
    return same ? 0 : 1;
}
