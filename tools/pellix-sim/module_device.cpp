/*
 * Plays the attitude module. Host bytes go one at a time either to the loader, while it is active,
 * or to the frame parser; parsed frames are tried first against the shared IMU commands and then
 * against the module's own. advance sends telemetry and magnetometer-range reports from their
 * schedules, or, while the loader runs, only gives the loader its silence time-out. The loader's
 * finished callback resets the parser and restarts telemetry.
 */
#include "module_device.h"

#include "imu_commands.h"
#include "protocol/fields.h"

namespace {
// Indexed by rate code minus one: code 6 is Rates[5], which is 20 Hz.
constexpr int Rates[] = {200, 120, 100, 80, 50, 20, 10, 1};
// Indexed by the baud code itself, from 0 to 7: code 7 is 115200.
constexpr int Bauds[] = {4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200};
}  // namespace

// A result of 0 marks an unknown code, and writeConfig reads it that way; code 0 and code 9 both
// give 0.
int rateForCode(int code) {
    return code >= 1 && code <= 8 ? Rates[code - 1] : 0;
}

// 30 Hz is not in the table and gives 0, which the option parser rejects.
int codeForRate(int hz) {
    for (int i = 0; i < 8; ++i)
        if (Rates[i] == hz) return i + 1;
    return 0;
}

int baudForCode(int code) {
    return code >= 0 && code <= 7 ? Bauds[code] : 0;
}

ModuleDevice::ModuleDevice(MotionModel::Motion motion, quint32 seed) : m_imu(motion, seed) {
    m_telemetry.start(rateForCode(m_config.rateCode), 0);
    // receive sets m_now before it feeds the parser, so each frame is handled at the time of the
    // chunk it arrived in.
    m_parser.onFrame = [this](const QByteArray& f) {
        if (received) received(f, true);
        handleFrame(f, m_now);
    };
    m_parser.onJunk = [this](const QByteArray& j) {
        if (received) received(j, false);
    };
    m_loader.send = [this](const QByteArray& b) { emitFrame(b); };
    m_loader.received = [this](const QByteArray& b, bool understood) {
        if (received) received(b, understood);
    };
    m_loader.note = [this](const QString& t) { tell(t); };
    // The reset drops any partial frame, and telemetry counts from the moment of return.
    m_loader.finished = [this] {
        m_parser.reset();
        m_telemetry.start(rateForCode(m_config.rateCode), m_now);
    };
}

void ModuleDevice::setConfig(const ModuleConfig& c, double nowMs) {
    m_config = c;
    m_telemetry.start(rateForCode(c.rateCode), nowMs);
}

void ModuleDevice::receive(const QByteArray& bytes, double nowMs) {
    m_now = nowMs;
    // The loader check is made for each byte. A loader command is handled inside m_parser.feed, so
    // the rest of the same chunk already goes to the loader.
    for (char c : bytes) {
        const auto b = static_cast<quint8>(c);
        // In its loader the module listens to the loader protocol only.
        if (m_loader.active())
            m_loader.feed(b, nowMs);
        else
            m_parser.feed(b);
    }
    m_parser.flushJunk();
}

void ModuleDevice::handleFrame(const QByteArray& frame, double nowMs) {
    const auto type = static_cast<quint8>(frame[3]);
    // The payload lies between the four leading bytes and the two trailing ones: a 10-byte frame
    // carries 4.
    const QByteArray payload = frame.mid(4, frame.size() - 6);
    if (const auto c = ImuCommands::run(type, m_imu, m_magRange, nowMs); c.handled) {
        if (!c.note.isEmpty()) tell(c.note);
        return;
    }
    switch (type) {
        case Command::AccStart:
            m_imu.startAccCalibration();
            tell(QStringLiteral("accelerometer calibration started"));
            break;
        case Command::CaptureAccExtreme: {
            int selector;
            // The module knows six extremes; it does not answer for any other selector.
            if (!Field::u8(payload, 0, &selector) || selector > 5) break;
            emitFrame(Report::accExtremeFrame(m_imu.captureAccExtreme(selector),
                                              static_cast<quint8>(selector)));
            break;
        }
        case Command::AccFinish:
            tell(QStringLiteral("accelerometer calibration saved (%1 axes)")
                     .arg(m_imu.finishAccCalibration()));
            break;
        case Command::ReadConfig:
            emitFrame(Report::configFrame(m_config.frames, m_config.rateCode, m_config.baudCode));
            break;
        case Command::WriteConfig:
            writeConfig(payload, nowMs);
            break;
        case Command::ReadOffsets: {
            const auto o = m_imu.offsets();
            emitFrame(Report::offsetsFrame(o[0], o[1], o[2]));
            break;
        }
        case Command::WriteOffsets: {
            int yaw, pitch, roll;
            // Values are in tenths of a degree, so 125 is logged as 12.5; a short payload leaves
            // the offsets unchanged and gets no reply.
            if (!Field::sm16be(payload, 0, &yaw) || !Field::sm16be(payload, 2, &pitch) ||
                !Field::sm16be(payload, 4, &roll))
                break;
            m_imu.setOffsets(yaw, pitch, roll);
            emitFrame(Report::offsetsWrittenFrame());
            tell(QStringLiteral("offsets yaw %1, pitch %2, roll %3")
                     .arg(yaw / 10.0)
                     .arg(pitch / 10.0)
                     .arg(roll / 10.0));
            break;
        }
        // From here on, receive feeds the loader and advance only times it out, until finished
        // restarts telemetry.
        case Command::Loader:
            m_telemetry.stop();
            m_magRange.stop();
            m_imu.cancelMagCalibration(nowMs);  // the restart into the loader loses it
            m_loader.start(nowMs);
            break;
        default:
            break;  // not a command of the module
    }
}

void ModuleDevice::writeConfig(const QByteArray& payload, double nowMs) {
    int frames, rate, baud;
    // A payload shorter than three bytes is dropped with no reply.
    if (!Field::u8(payload, 0, &frames) || !Field::u8(payload, 1, &rate) ||
        !Field::u8(payload, 2, &baud))
        return;
    // A field outside its range (an unselected list sends 0xFF or 0) keeps its old value.
    ModuleConfig c = m_config;
    if (frames <= ModuleConfig::SensorsOnly) c.frames = static_cast<quint8>(frames);
    // For example, 01 FF 03 sets frames to 1, keeps the rate, and takes baud code 3, which is
    // 19200.
    if (rateForCode(rate)) c.rateCode = static_cast<quint8>(rate);
    if (baudForCode(baud)) c.baudCode = static_cast<quint8>(baud);
    // Only a changed rate restarts the schedule, so writing the same rate keeps telemetry on its
    // time grid.
    const bool rateChanged = c.rateCode != m_config.rateCode;
    m_config = c;
    if (rateChanged) m_telemetry.start(rateForCode(c.rateCode), nowMs);
    emitFrame(Report::configWrittenFrame());
    // The new baud rate, as on the real module, waits for a restart; on a pseudo-terminal it
    // changes nothing anyway.
    tell(QStringLiteral("configuration: frames %1, %2 Hz, %3 baud after restart")
             .arg(c.frames)
             .arg(rateForCode(c.rateCode))
             .arg(baudForCode(c.baudCode)));
}

// Each report is built at its scheduled time t, not at the tick time. For AttitudeAndSensors the
// IMU frame goes before the motion frame.
void ModuleDevice::advance(double nowMs) {
    m_now = nowMs;
    if (m_loader.active()) {
        m_loader.advance(nowMs);
        return;
    }
    m_imu.advance(nowMs);
    double t;
    while (m_telemetry.next(nowMs, &t)) {
        if (m_config.frames != ModuleConfig::SensorsOnly) emitFrame(Report::imuFrame(m_imu.imu(t)));
        if (m_config.frames != ModuleConfig::AttitudeOnly)
            emitFrame(Report::motionFrame(m_imu.motion(t)));
    }
    while (m_magRange.next(nowMs, &t)) emitFrame(m_imu.magRangeFrame());
}
