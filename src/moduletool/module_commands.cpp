/*
 * Each command builds one frame and hands it to send, which writes only while the port is open.
 * The fixed commands are CommandFrames of a single code. Send_acc_ alone carries a payload, the
 * selector byte, built by ModuleFrames. No command looks at send's result.
 */
#include "moduletool/module_commands.h"

#include "moduletool/module_frames.h"
#include "platform/serial_port.h"
#include "protocol/frame.h"
#include "protocol/frame_codes.h"

void ModuleCommands::Send_gyro() {
    send(CommandFrame(CommandCode::GyroZero));
}
void ModuleCommands::Send_hmc() {
    send(CommandFrame(CommandCode::MagSave));
}
void ModuleCommands::Send_high() {
    send(CommandFrame(CommandCode::AltitudeZero));
}
void ModuleCommands::Send_hmc_begin() {
    send(CommandFrame(CommandCode::MagStart));
}
void ModuleCommands::Send_accread() {
    send(CommandFrame(CommandCode::AccFinish));
}
void ModuleCommands::Send_accinl() {
    send(CommandFrame(CommandCode::AccStart));
}
void ModuleCommands::Send_readsetting() {
    send(CommandFrame(CommandCode::ReadConfig));
}
void ModuleCommands::Read_offset() {
    send(CommandFrame(CommandCode::ReadOffsets));
}
void ModuleCommands::Send_acc_(quint8 acch) {
    send(ModuleFrames::captureAccExtreme(acch));
}

bool ModuleCommands::portOpen() const {
    return m_port.isOpen();
}

// A short write counts as a failure: true only when the port takes every byte of the frame.
bool ModuleCommands::send(const QByteArray& frame) {
    if (!m_port.isOpen()) return false;
    return m_port.write(frame) == frame.size();
}
