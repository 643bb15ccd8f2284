/*
 * Each request becomes a frame from PidFrames and goes through send. Send writes the frame to the
 * link's port and then uses the link's callbacks, each only if it is set.
 */
#include "flightctl/flypid_commands.h"

#include "flightctl/pid_frames.h"
#include "platform/serial_port.h"

void FlyPidCommands::Send_readPID(quint8 n) {
    send(PidFrames::readPid(n));
}

void FlyPidCommands::Send_seePID(quint8 m) {
    send(PidFrames::selectPidTrace(m));
}

void FlyPidCommands::servo_mid() {
    // Fixed texts, as the users know them.
    send(PidFrames::servoNeutral(), "记录舵机中立位 命令已经发送！",
         "命令格式(HEX): A5 5A 04 F5 F9 AA");
}

void FlyPidCommands::writePid(int loop, QStringView p, QStringView i, QStringView d) {
    send(PidFrames::writePid(loop, PidFrames::gainFromText(p), PidFrames::gainFromText(i),
                             PidFrames::gainFromText(d)));
}

bool FlyPidCommands::send(const QByteArray& frame, const char* sentLine, const char* hexLine) {
    if (!m_link.port || !m_link.port->isOpen()) return false;
    // A partial write counts as failed: success needs the whole frame written.
    const bool written = m_link.port->write(frame) == frame.size();
    if (m_link.showMsg) {
        if (sentLine) m_link.showMsg(QString::fromUtf8(sentLine));
        if (hexLine) m_link.showMsg(QString::fromUtf8(hexLine));
        if (!written) m_link.showMsg(QString::fromUtf8(WriteFailedLine));
    }
    // Once the port was open, the lamp lights and true is returned, even after a failed write.
    if (m_link.sendLedOn) m_link.sendLedOn();
    return true;
}
