// pellix-sim: the far end of the link for Torvik and Vantor without hardware.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <memory>

#include "fault_injector.h"
#include "flight_controller.h"
#include "module_device.h"
#include "pty_link.h"
#include "signal_pipe.h"
#include "sim_options.h"
#include "transcript.h"
#include "wire_line.h"

namespace {
constexpr int TickMs = 2;  // fine enough for 200 Hz telemetry on its own time grid

// Diagnostics go to stderr and are flushed at once, which leaves stdout to the help text and the
// single line with the terminal's path.
void say(const QString& text) {
    std::fprintf(stderr, "pellix-sim: %s\n", qPrintable(text));
    std::fflush(stderr);
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SimOptions o;
    QString error, help;
    // Only the arguments after the program name are passed. A bad option ends the run with 2,
    // while a failure to open the transcript or the link ends it with 1.
    if (!parseSimOptions(app.arguments().mid(1), &o, &error, &help)) {
        say(error);
        return 2;
    }
    // A help request comes back as success with the text filled in, and it is printed before any
    // terminal or transcript is opened.
    if (!help.isEmpty()) {
        std::fputs(qPrintable(help), stdout);
        return 0;
    }

    QElapsedTimer clock;
    clock.start();
    // Milliseconds since start, as a double with a fractional part; the transcript, the line, the
    // device and the fault injector all take their times from this one clock.
    const auto now = [&clock] { return clock.nsecsElapsed() / 1e6; };

    Transcript transcript;
    if (!o.transcript.isEmpty() && !transcript.open(o.transcript)) {
        say(QStringLiteral("cannot write the transcript %1").arg(o.transcript));
        return 1;
    }

    const MotionModel::Motion motion =
        o.still ? MotionModel::Motion::Still : MotionModel::Motion::Moving;
    std::unique_ptr<Device> device;
    // The image path and the withheld ACK concern only the module's loader, and the flow rate only
    // the flight controller.
    if (o.kind == SimOptions::Kind::Module) {
        auto m = std::make_unique<ModuleDevice>(motion, o.faults.seed);
        m->setConfig(o.config, 0);
        m->loader().setImageOut(o.imageOut);
        m->loader().setWithheldAck(o.withholdAck);
        device = std::move(m);
    } else {
        auto fc = std::make_unique<FlightControllerDevice>(motion, o.faults.seed);
        fc->setImuConfig(o.config, 0);
        fc->setFlowRate(o.flowHz, 0);
        device = std::move(fc);
    }

    PtyLink link;
    const QString dir = o.dir.isEmpty() ? QCoreApplication::applicationDirPath() : o.dir;
    if (!link.open(dir, o.port, &error)) {
        say(error);
        return 1;
    }
    FaultInjector faults(o.faults);

    // Watched before the first line, so whoever waits for it may signal at once.
    SignalPipe signalPipe;
    if (!signalPipe.watch({SIGINT, SIGTERM, SIGUSR1, SIGUSR2, SIGHUP}))
        say(QStringLiteral("cannot watch signals"));
    // SIGUSR1 and SIGUSR2 inject faults; SIGINT, SIGTERM and SIGHUP quit the event loop, after
    // which main unplugs the link.
    QObject::connect(&signalPipe, &SignalPipe::raised, [&](int signo) {
        if (signo == SIGUSR1) {
            transcript.note(now(),
                            QStringLiteral("spoiling the next %1 frames").arg(o.burstFrames));
            faults.corruptNext(o.burstFrames);
        } else if (signo == SIGUSR2) {
            transcript.note(now(), QStringLiteral("garbage burst"));
            faults.garbageNow();
        } else {
            app.quit();
        }
    });

    // The first line is the terminal's path, for whoever started us.
    std::printf("%s\n", qPrintable(link.slavePath()));
    // Flushed because stdout piped to a launcher is fully buffered, and the launcher waits for
    // this line.
    std::fflush(stdout);
    say(QStringLiteral("%1 on %2 (%3)")
            .arg(o.kind == SimOptions::Kind::Module ? QStringLiteral("module")
                                                    : QStringLiteral("flight controller"),
                 link.linkPath(), link.slavePath()));
    if (o.baud > 0) say(QStringLiteral("line paced at %1 baud").arg(o.baud));

    // The line between: at --baud N the device's bytes leave, and the host's arrive, at
    // that pace; without it they pass at once.
    WireLine line(o.baud);
    bool skipNoted = false;
    line.toHost = [&](const QByteArray& bytes) { link.write(bytes); };
    line.toDevice = [&](const QByteArray& bytes, double at) { device->receive(bytes, at); };
    // What the fault injector passes on arrives here and enters the paced line, which hands it to
    // toHost when it is due. A frame the line refuses is neither written nor logged in the
    // transcript, and skipNoted keeps the note about it to one per run.
    faults.out = [&](const QByteArray& bytes, bool) {
        const double t = now();
        if (line.fromDevice(bytes, t)) {
            transcript.tx(t, bytes);
        } else if (!skipNoted) {
            skipNoted = true;
            device->note(QStringLiteral("line: more reports than %1 baud carry; some are skipped")
                             .arg(o.baud));
        }
    };
    device->send = [&](const QByteArray& f) { faults.frame(f); };
    device->received = [&](const QByteArray& b, bool understood) {
        transcript.rx(now(), b, understood);
    };
    device->note = [&](const QString& text) {
        say(text);
        transcript.note(now(), text);
    };
    // Host bytes enter the line with their arrival time; toDevice hands them to the device when
    // the pacing lets them through.
    QObject::connect(&link, &PtyLink::received,
                     [&](const QByteArray& bytes) { line.fromHost(bytes, now()); });

    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(TickMs);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const double t = now();
        line.advance(t);  // the host's bytes due by now reach the device first
        device->advance(t);
        faults.advance(t);
        line.advance(t);  // and what the device wrote meanwhile goes out
    });
    tick.start();

    // A negative value schedules no unplug; 0 unplugs on the first pass of the event loop.
    if (o.unplugAfterMs >= 0) {
        QTimer::singleShot(o.unplugAfterMs, &app, [&] {
            device->note(QStringLiteral("unplugged"));
            link.unplug();
            app.quit();
        });
    }

    // The link is unplugged after every return from the event loop, whether a signal or the unplug
    // timer ended it.
    const int rc = app.exec();
    link.unplug();
    return rc;
}
