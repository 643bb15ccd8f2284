#include "link/port_connection.h"

#include <exception>
#include <utility>

#include "link/link_ini.h"
#include "link/startup_link.h"
#include "platform/profile_file.h"
#include "platform/serial_port.h"

namespace {

const QString Disconnecting = QStringLiteral("断开连接 ...");
const QString Opening = QStringLiteral("正在打开端口 ...");
const QString CaptionOpen = QStringLiteral("端口已打开");
const QString CaptionClosed = QStringLiteral("端口已关闭");
const QString OpenedOk = QStringLiteral("端口打开成功 ...");
const QString OpenFailed = QStringLiteral("端口打开失败 ...可能原因:");
const QString VantorClosed = QStringLiteral("端口已关闭 ...");
const QString TorvikOverflow = QStringLiteral("缓冲区 溢出!");
const QString VantorOverflow = QStringLiteral("ComPort Buffer Overflow!");

QString noDataMessage(const QString& com, const QString& settings) {
    return QStringLiteral("%1 已 %2 秒没有收到数据,请检查设备是否连接、是否通电,"
                          "以及波特率(%3)是否与设备一致.")
        .arg(com)
        .arg(PortConnection::NoDataWarningMs / 1000)
        .arg(settings);
}

QString receiveFaultMessage(const QString& what, bool handedOn) {
    QString line = QStringLiteral("处理接收的数据时出错");
    if (!what.isEmpty()) line += QStringLiteral(": ") + what;
    return line + (handedOn
                       ? QStringLiteral(",出错的一步已跳过,本次收到的数据已全部交给接收器,"
                                        "接收继续.")
                       : QStringLiteral(",本次收到的数据未能读出,将随下次接收一并处理,接收继续."));
}

}  // namespace

PortConnection::PortConnection(SerialPort& port, ProgramVariant variant, Hooks hooks,
                               QObject* parent)
    : QObject(parent),
      Timer4(nullptr, ReportDelayMs),
      m_port(port),
      m_variant(variant),
      m_hooks(std::move(hooks)),
      m_noData(nullptr, NoDataWarningMs) {
    connect(&Timer4, &Timer::tick, this, &PortConnection::Timer4_Tick);
    connect(&m_noData, &Timer::tick, this, &PortConnection::onNoData);
    connect(&m_port, &SerialPort::receiveEvent, this, &PortConnection::SerialPort_OnComm);
    connect(&m_port, &SerialPort::deviceLost, this, &PortConnection::onDeviceLost);
    if (m_variant == ProgramVariant::Vantor) Timer4.setEnabled(true);
}

void PortConnection::log(const QString& text) const {
    if (m_hooks.showMsg) m_hooks.showMsg(text);
}

void PortConnection::resetReceiver() const {
    if (m_hooks.resetReceiver) m_hooks.resetReceiver();
}

QString PortConnection::comName() const {
    return QStringLiteral("COM%1").arg(m_port.portNumber());
}

void PortConnection::scheduleReport() {
    // setInterval restarts a pending count-down, so clicks in quick succession give one
    // report, for the state the port ends in.
    Timer4.setInterval(ReportDelayMs);
    Timer4.setEnabled(true);
}

void PortConnection::ConfigurePort() {
    m_port.setReceiveThreshold(1);
    // A port that is already open keeps running as it is: its number cannot change while it
    // is open, and new settings or emptied buffers under a live link would only lose bytes.
    if (m_port.isOpen()) return;
    m_port.clearOutput();
    m_port.clearInput();
    const QString file = LinkIni::file();
    const QString settings = Read_ini(LinkIni::Section, LinkIni::SettingsKey, file);
    const QString portText = Read_ini(LinkIni::Section, LinkIni::PortKey, file);
    const StartupLink link = startupLink(portText, settings);
    // A closed port takes any number from 1 and any valid settings string, and startupLink()
    // hands out nothing else.
    const bool applied = m_port.setPortNumber(link.port) && m_port.setSettings(link.settings);
    Q_ASSERT(applied);
    (void)applied;
    // Logged when start-up is done: its own lines come first, the first of them at the top.
    m_startupLine = link.fellBack ? startupFallbackMessage(portText, settings) : QString();
}

void PortConnection::StartUpDone() {
    m_startedUp = true;
    if (!m_startupLine.isEmpty()) log(std::exchange(m_startupLine, QString()));
    const auto clicked = std::move(m_clickedBeforeStartUp);
    m_clickedBeforeStartUp.clear();
    for (const auto click : clicked) (this->*click)();
}

void PortConnection::connectionOpened() {
    m_receiveFaultReported = false;
    m_noData.setInterval(NoDataWarningMs);
    m_noData.setEnabled(true);
}

void PortConnection::connectionClosed() {
    m_noData.setEnabled(false);
}

void PortConnection::iSwitchLedX1_Click() {
    if (!m_startedUp) {
        m_clickedBeforeStartUp.push_back(&PortConnection::iSwitchLedX1_Click);
        return;
    }
    if (m_port.isOpen()) {
        log(Disconnecting);
        m_port.close();
        m_openRequested = false;
        connectionClosed();
    } else {
        // A failed open is reported by Timer4, not here.
        if (m_port.open()) connectionOpened();
        log(Opening);
        m_openRequested = true;
        if (m_hooks.hideLabel1) m_hooks.hideLabel1();
    }
    scheduleReport();
    resetReceiver();
}

void PortConnection::com_set_Click() {
    if (!m_startedUp) {
        m_clickedBeforeStartUp.push_back(&PortConnection::com_set_Click);
        return;
    }
    log(m_port.settings());
    if (m_hooks.showSettingsDialog) m_hooks.showSettingsDialog();
    // The dialog cannot change the number of an open port: close it so that OK takes effect
    // and the user reconnects with the switch.
    if (m_port.isOpen()) m_port.close();
    connectionClosed();
    m_openRequested = false;
    Timer4.setEnabled(true);
}

void PortConnection::Disconnect() {
    if (!m_port.isOpen()) return;
    log(Disconnecting);
    m_port.close();
    connectionClosed();
    m_openRequested = false;
    scheduleReport();
    resetReceiver();
}

void PortConnection::onDeviceLost() {
    // The adapter closes the port before it reports the loss; should a port still claim to be
    // open, it is open on a device that is gone, so close it here.
    if (m_port.isOpen()) m_port.close();
    connectionClosed();
    // A close the user did not ask for: the report then says the port is closed rather than
    // that opening it failed.
    log(QStringLiteral("设备已断开: %1").arg(comName()));
    m_openRequested = false;
    scheduleReport();
    resetReceiver();
    if (m_hooks.deviceLost) m_hooks.deviceLost();
}

void PortConnection::onNoData() {
    // Once per connection: the watch starts again only when the switch opens the port.
    m_noData.setEnabled(false);
    if (m_port.isOpen()) log(noDataMessage(comName(), m_port.settings()));
}

void PortConnection::Timer4_Tick() {
    if (m_port.isOpen()) {
        if (m_hooks.setSwitchCaption) m_hooks.setSwitchCaption(CaptionOpen);
        log(comName() + QStringLiteral("--") + m_port.settings());
        log(OpenedOk);
        if (m_hooks.setSwitchLit) m_hooks.setSwitchLit(true);
    } else {
        if (m_hooks.setSwitchCaption) m_hooks.setSwitchCaption(CaptionClosed);
        if (m_variant == ProgramVariant::Vantor) {
            log(VantorClosed);
        } else if (m_openRequested) {
            log(OpenFailed);
            log(QStringLiteral("1. ") + comName() + QStringLiteral(" 不存在"));
            log(QStringLiteral("2. ") + comName() + QStringLiteral(" 已被其他的程序占用"));
        } else {
            log(QStringLiteral("已关闭 ") + comName() + QStringLiteral(" 端口"));
        }
        if (m_hooks.setSwitchLit) m_hooks.setSwitchLit(false);
    }
    Timer4.setEnabled(false);
}

void PortConnection::SerialPort_OnComm(int code) {
    // Threshold 0 while handling keeps the handler from being re-entered by its own reads.
    m_port.setReceiveThreshold(0);
    m_handedOn = false;
    // A fault in a hook must neither leave the threshold at 0 (the program would hear nothing
    // for the rest of the session) nor escape into the event loop.
    try {
        handleComm(code);
    } catch (const std::exception& e) {
        reportReceiveFault(QString::fromLocal8Bit(e.what()), m_handedOn);
    } catch (...) {
        reportReceiveFault(QString(), m_handedOn);
    }
    m_port.setReceiveThreshold(1);
}

void PortConnection::handleComm(int code) {
    if (code == SerialPort::EventOverflow) {
        if (m_noData.enabled()) m_noData.setInterval(NoDataWarningMs);  // bytes did come
        m_port.clearOutput();
        m_port.clearInput();
        log(m_variant == ProgramVariant::Vantor ? VantorOverflow : TorvikOverflow);
    } else if (code == SerialPort::EventReceive) {
        const QByteArray bytes = m_port.readAll();
        if (!bytes.isEmpty() && m_noData.enabled()) m_noData.setInterval(NoDataWarningMs);
        m_handedOn = true;
        if (m_hooks.received) m_hooks.received(bytes);
    }
}

void PortConnection::reportReceiveFault(const QString& what, bool handedOn) {
    // Once per connection: a hook that fails on every chunk must not bury the log.
    if (m_receiveFaultReported) return;
    m_receiveFaultReported = true;
    try {
        log(receiveFaultMessage(what, handedOn));
    } catch (...) {
        // The log itself failed; there is nowhere left to report to.
    }
}
