#include "updater/firmware_upload.h"

#include <algorithm>

#include "platform/maker.h"
#include "protocol/frame.h"
#include "protocol/frame_codes.h"
#include "updater/apib_packet.h"
#include "updater/firmware_image.h"
#include "updater/updater_host.h"

namespace {
const QString TimedOutConnect = QStringLiteral("@超时退出，Pellix未连接 或者端口没有打开");
const QString TimedOutTransfer = QStringLiteral("超时 取消升级");
const QString StartCaption = QStringLiteral("开始升级");
const QString OpenAgain = QStringLiteral("请重新打开固件文件后再升级");
const QString DeviceLost = QStringLiteral("设备已断开 取消升级");
}  // namespace

FirmwareUpload::FirmwareUpload(UpdaterHost& host, View view, QObject* parent)
    : QObject(parent),
      Timer1(this),
      Timer2(this),
      Timer3(this, 200),
      m_host(host),
      m_view(std::move(view)) {
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer2.setObjectName(QStringLiteral("Timer2"));
    Timer3.setObjectName(QStringLiteral("Timer3"));
    connect(&Timer1, &Timer::tick, this, &FirmwareUpload::Timer1_Tick);
    connect(&Timer2, &Timer::tick, this, &FirmwareUpload::Timer2_Tick);
    connect(&Timer3, &Timer::tick, this, &FirmwareUpload::Timer3_Tick);
}

FirmwareUpload::~FirmwareUpload() {
    if (upload()) m_host.setByteHook({});
}

void FirmwareUpload::line(const QString& text) const {
    if (m_view.show_line) m_view.show_line(text);
}
void FirmwareUpload::caption(const QString& text) const {
    if (m_view.setCaption) m_view.setCaption(text);
}
void FirmwareUpload::startEnabled(bool on) const {
    if (m_view.setStartEnabled) m_view.setStartEnabled(on);
}

void FirmwareUpload::write(const QByteArray& bytes) const {
    // Every sending operation does all its other steps with the port closed.
    if (m_host.portOpen()) m_host.write(bytes);
}

void FirmwareUpload::setState(State next) {
    const bool was = upload();
    m_state = next;
    const bool on = upload();
    if (on == was) return;
    if (on) {
        m_host.setByteHook([this](quint8 b) { receiveByte(b); });
        m_host.setDeviceLostHook([this] { deviceLost(); });
    } else {
        m_host.setByteHook({});
        m_host.setDeviceLostHook({});
    }
    // Raw or APIB bytes would land inside the blocks, and APIB sending stops the watchdog.
    if (m_view.setSendingEnabled) m_view.setSendingEnabled(!on);
}

void FirmwareUpload::armWatchdog() {
    // Restarts a running count-down.
    Timer2.setEnabled(false);
    Timer2.setInterval(uploadWatchdogMs(m_host.baudRate()));
    Timer2.setEnabled(true);
}

void FirmwareUpload::cancel(const QString& why) {
    Timer1.setEnabled(false);
    Timer2.setEnabled(false);
    caption(StartCaption);
    line(why);
    setState(State::Idle);
}

void FirmwareUpload::Load() {
    line(QStringLiteral("Pellix Powered By ") + Maker::WebAddress);
    line(QStringLiteral(" "));
    line(QStringLiteral("升级Pellix固件操作步骤"));
    line(QStringLiteral("1.前往 官方网站下载最新版本的固件"));
    line(QStringLiteral("2.点击“打开新固件”按钮以打开固件文件"));
    line(QStringLiteral("3.点击“开始升级”按钮 开始下载固件"));
    line(UpdaterText::Rule);
    startEnabled(false);
    setState(State::Idle);
}

void FirmwareUpload::openFile(const QString& path) {
    if (path.isEmpty()) return;
    // A new image in the middle of an upgrade would go out under the length block 0 gave
    // for the old one, its blocks mixed with those already sent: a firmware of two halves.
    if (upload()) {
        line(QStringLiteral("@正在升级, 不能更换固件: 请等待升级结束, 或关闭本窗口取消升级."));
        return;
    }
    if (m_view.setText1) m_view.setText1(path);
    const FirmwareImage::File file = FirmwareImage::read(path);
    switch (file.outcome) {
        case FirmwareImage::Outcome::TooLarge:
            line(UpdaterText::Rule);
            line(path);
            line(QStringLiteral("@@这个文件不是一个升级固件"));
            if (m_view.setText1) m_view.setText1(QStringLiteral("@@请重新选择固件"));
            return;
        case FirmwareImage::Outcome::Unreadable:
            // The image, its length and the start button stay as they were.
            line(UpdaterText::Rule);
            line(path);
            line(QStringLiteral("@@无法读取这个文件: ") + file.error);
            if (m_view.setText1) m_view.setText1(QStringLiteral("@@请重新选择固件"));
            return;
        case FirmwareImage::Outcome::Accepted:
            break;
    }
    m_image = file.bytes;
    m_fleng = m_image.size();
    line(UpdaterText::Rule);
    line(path + QStringLiteral("  打开成功！"));
    line(QStringLiteral("文件大小：") + QString::number(m_fleng) + QStringLiteral("Bytes"));
    line(QStringLiteral("1.>>请再次确认打开的固件是从Kelvane网站上下载来的"));
    line(QStringLiteral("2.<<错误的固件将可能会损坏 Pellix 模块"));
    line(QStringLiteral("3.>>提示：点击 开始升级 按钮以开始升级"));
    startEnabled(true);
    m_apibPackets = 0;
    m_bufIndex = 0;
}

void FirmwareUpload::Command2_Click() {
    if (!m_host.portOpen()) {
        line(QStringLiteral("请先打开串口！"));
        return;
    }
    // Block 0 has two bytes for the length: a larger image would be announced with a length
    // that is not its own.
    if (m_fleng > Upload::MaxUpgradeBytes) {
        line(QStringLiteral("@固件有 %1 Bytes, 超过升级所能传送的 65535 Bytes, 未开始升级. "
                            "(发送APIB包 和 发送BIN 不受此限)")
                 .arg(m_fleng));
        return;
    }
    // APIB packets would go out between the blocks, and each stops the watchdog.
    Timer3.setEnabled(false);
    startEnabled(false);
    caption(StartCaption);
    line(UpdaterText::Rule);
    line(QStringLiteral("正在尝试联机"));
    Timer1.setInterval(SyncIntervalMs);
    Timer1.setEnabled(true);
    m_sync = SyncStep::ResetPending;
    m_syncBytes = 0;
    setState(State::Connecting);
}

void FirmwareUpload::Timer1_Tick() {
    switch (m_sync) {
        case SyncStep::ResetPending:
            ResetSTM32();
            m_syncBytes = 0;
            m_sync = SyncStep::Synchronising;
            break;
        case SyncStep::Synchronising:
            STM32connect();
            ++m_syncBytes;
            if (m_syncBytes > SyncLimit) {
                Timer1.setEnabled(false);
                line(TimedOutConnect);
                startEnabled(true);
                setState(State::Idle);
            }
            break;
        case SyncStep::LoaderAnswered:
            Timer1.setEnabled(false);
            m_sync = SyncStep::Stopped;
            break;
        case SyncStep::Stopped:
            break;
    }
}

void FirmwareUpload::receiveByte(quint8 b) {
    if (!upload()) return;
    // Until the loader has answered, the module's telemetry may still be on its way: its
    // bytes hold 0x43 and 0x06 as often as any other. The loader answers a sync byte, so a
    // 'C' before the first 0xAB of this attempt, and an ACK before block 0 went out, are not
    // its answers; taken as answers they would end the upgrade as "complete" with nothing
    // sent.
    if (b == Upload::Ready && m_syncBytes == 0) return;
    if (b == Upload::Ack && m_state == State::Connecting) return;
    if (b == Upload::Ready) {
        m_sync = SyncStep::LoaderAnswered;
        send_first();
        setState(State::Transferring);
    } else if (b == Upload::Ack) {
        if (m_state == State::Transferring)
            send_packet();
        else
            send_end();
    }
}

void FirmwareUpload::ResetSTM32() {
    write(CommandFrame(CommandCode::Loader));
}

void FirmwareUpload::STM32connect() {
    write(QByteArray(1, char(Upload::Sync)));
}

void FirmwareUpload::send_first() {
    write(uploadBlock0(m_fleng));
    m_packNum = 1;
    m_bufIndex = 0;
    line(QStringLiteral("Pellix 正在升级..."));
    armWatchdog();
}

void FirmwareUpload::send_packet() {
    const QByteArray block = uploadDataBlock(m_packNum, m_image, m_bufIndex);
    m_bufIndex += Upload::DataSize;
    write(block);
    ++m_packNum;
    // The last block carries fill past the image's end; the caption counts image bytes.
    caption(QStringLiteral("正在升级") + QString::number(m_fleng) + QLatin1Char('/') +
            QString::number(std::min(m_bufIndex, m_fleng)) + QStringLiteral("Bytes"));
    // After the last block too: only the module's ACK of it completes the upgrade, and
    // without one the module has stored nothing.
    armWatchdog();
    // Strictly greater: an image of whole blocks ends with a block of fill bytes.
    if (m_bufIndex > m_fleng) {
        setState(State::AwaitingEnd);
        line(QStringLiteral("新的Pellix 固件数据传送完成..."));
    }
}

void FirmwareUpload::send_end() {
    Timer2.setEnabled(false);
    caption(QStringLiteral("升级完成"));
    startEnabled(true);
    line(QStringLiteral("----@升级完成@----"));
    line(QStringLiteral("<请重新上电，以运行新固件。>"));
    setState(State::Idle);
    write(uploadEndMarker());
}

void FirmwareUpload::Timer2_Tick() {
    cancel(TimedOutTransfer);
    // The start button stays disabled until an image is opened: say so.
    line(OpenAgain);
}

void FirmwareUpload::deviceLost() {
    if (!upload()) return;
    cancel(DeviceLost);
    // The image is intact: once the device is back and the port open, start again.
    startEnabled(true);
}

void FirmwareUpload::windowClosed() {
    Timer3.setEnabled(false);
    if (!upload()) return;
    cancel(QStringLiteral("升级窗口已关闭 取消升级"));
}

void FirmwareUpload::Command3_Click() {
    if (upload()) return;  // the button is disabled meanwhile
    Timer3.setInterval(ApibIntervalMs);
    Timer3.setEnabled(true);
}

void FirmwareUpload::Timer3_Tick() {
    Timer3.setInterval(ApibIntervalMs);
    Timer3.setEnabled(true);
    send_apip();
}

void FirmwareUpload::send_apip() {
    const bool special = m_view.specialFrames && m_view.specialFrames();
    const quint8 marker = special ? Apib::MarkerSpecial : Apib::MarkerPlain;
    Timer1.setEnabled(false);
    Timer2.setEnabled(false);
    const ApibResult r = next_apib_packet(m_image, m_bufIndex, marker);
    if (const auto* failure = std::get_if<ApibFailure>(&r)) {
        if (*failure == ApibFailure::NoMarker) line(QStringLiteral("没有找到 ABIP头"));
        line(QStringLiteral("这不是一个APIB 文件"));
        Timer3.setEnabled(false);
        return;
    }
    const ApibPacket& packet = std::get<ApibPacket>(r);
    m_bufIndex = packet.nextPosition;
    ++m_apibPackets;
    caption(QStringLiteral("正在传送 第") + QString::number(m_apibPackets) + QStringLiteral("包"));
    Timer3.setEnabled(true);
    if (packet.last) {
        Timer3.setEnabled(false);
        caption(QStringLiteral("ABIP 数据包已经传送完成 "));
    }
    write(packet.bytes);
}

void FirmwareUpload::Command4_Click() {
    if (upload()) return;  // the button is disabled meanwhile
    write(m_image);
}
