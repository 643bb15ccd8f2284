/*
 * OSC builds its parts in the constructor: the port (a QtSerialPort when none is given), the
 * commands over it, lazily created secondary windows, the PortConnection with hooks back into the
 * window, and the decoders on the dispatcher. Received bytes go from the connection's received
 * hook into the receiver, good frames into the dispatcher, and decoders back through the private
 * ModuleView overrides. Those overrides buffer texts in ControlSinks that m_readings flushes.
 * Buttons send through ModuleCommands, and the UpdaterHost methods give the updater raw port
 * access and its hooks.
 */
#include "moduletool/vantor_osc.h"

#include <QApplication>
#include <QCloseEvent>
#include <utility>

#include "calib/about.h"
#include "calib/board_picture.h"
#include "calib/dialog1.h"
#include "calib/hmc5883_calib.h"
#include "instruments/group_box_shade.h"
#include "instruments/message_log.h"
#include "link/commset.h"
#include "link/port_connection.h"
#include "moduletool/acc.h"
#include "moduletool/module_frames.h"
#include "platform/maker.h"
#include "platform/qt_serial_port.h"
#include "platform/show_window.h"
#include "ui_vantor_osc.h"
#include "updater/update_window.h"

namespace vantor {

// Members initialise in declaration order, so m_port is set before m_commands binds to it; the
// WindowSlot factories only capture this and run on first access.
OSC::OSC(std::unique_ptr<SerialPort> port, QWidget* parent)
    : QMainWindow(parent),
      Timer1(this, 1000),
      m_readings(this, ReadingsMs),
      ui(std::make_unique<Ui::VantorOSC>()),
      m_port(port ? std::move(port) : std::make_unique<QtSerialPort>()),
      m_commands(*m_port),
      m_commSet(CloseBox::Unloads,
                [this] {
                    return std::make_unique<CommSet>(
                        *m_port, ProgramVariant::Vantor, [this](const QString& t) { Show_msg(t); },
                        this);
                }),
      m_acc(CloseBox::Hides, [this] { return std::make_unique<ACC>(m_commands, this); }),
      m_dialog1(CloseBox::Hides,
                [this] {
                    return std::make_unique<Dialog1>(
                        m_commands, [this] { showWindow(hmcCalib()); }, this);
                }),
      m_hmcCalib(CloseBox::Unloads,
                 [this] { return std::make_unique<hmc5883_calib>(m_commands, this); }),
      m_about(CloseBox::Hides,
              [this] { return std::make_unique<about>(ProgramVariant::Vantor, this); }),
      m_update(CloseBox::Hides, [this] { return std::make_unique<UpdateWindow>(*this, this); }) {
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Pellix PRO ") + Maker::WebAddress);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    // The port leaves any Qt parent, so its deletion is left to m_port alone.
    m_port->setParent(nullptr);
    m_port->setObjectName(QStringLiteral("MSComm"));
    m_log = std::make_unique<MessageLog>(ui->Text_msg);  // no message lamp in Vantor

    PortConnection::Hooks hooks;
    hooks.showMsg = [this](const QString& t) { Show_msg(t); };
    hooks.setSwitchCaption = [this](const QString& t) { ui->Command1->setText(t); };
    // Each new connection drops the receiver's partial frame and re-arms the once-per-connection
    // fault report below.
    hooks.resetReceiver = [this] {
        m_receiver.Reset();
        m_faultReported = false;
    };
    hooks.showSettingsDialog = [this] { showWindow(commSet()); };
    hooks.received = [this](const QByteArray& bytes) { m_receiver.Feed(bytes); };
    hooks.deviceLost = [this] {
        // A copy: the hook removes itself.
        if (const auto lost = m_deviceLost) lost();
    };
    // The Vantor variant reports the (closed) port 200 ms after start-up by itself.
    m_connection =
        std::make_unique<PortConnection>(*m_port, ProgramVariant::Vantor, std::move(hooks));

    addModuleDecoders(m_dispatcher, *this);
    m_dispatcher.onFault = [this](quint8 type, const QString& what) {
        // Once per connection: a decoder failing on every frame must not bury the log.
        if (m_faultReported) return;
        m_faultReported = true;
        Show_msg(decoderFaultMessage(type, what));
    };
    // Only onGoodFrame reaches the dispatcher; a checksum error or overlong input logs a line each
    // time instead.
    m_receiver.onGoodFrame = [this] { m_dispatcher.dispatch(m_receiver.RxFrame()); };
    m_receiver.onChecksumError = [this] { Show_msg(QStringLiteral("Check-Sum Error!")); };
    m_receiver.onOverlong = [this] { Show_msg(QStringLiteral("Error! Com")); };

    // connectControls uses m_connection and m_log, both made above, and the controls are bound
    // before Form_Load starts the connection.
    setupControls();
    connectControls();
    Form_Load();
}

OSC::~OSC() {
    // The windows and the connection hold on to the port: they go first.
    m_update.reset();
    m_commSet.reset();
    m_connection.reset();
    // The close runs while the port object still exists; m_port itself is destroyed later with the
    // other members.
    m_port->close();
}

void OSC::setupControls() {
    // The lists are filled in ModuleConfig order, so a combo index equals the index that
    // writeConfig sends and Show_Config selects.
    for (const char* e : ModuleConfig::FrameEntries) ui->Combo1->addItem(QString::fromUtf8(e));
    for (const char* e : ModuleConfig::RateEntries) ui->Combo2->addItem(QString::fromUtf8(e));
    for (const char* e : ModuleConfig::BaudEntries) ui->Combo3->addItem(QString::fromUtf8(e));
    // "未读取" until the module's configuration is read: no entry is selected.
    for (QComboBox* c : {ui->Combo1, ui->Combo2, ui->Combo3}) c->setCurrentIndex(-1);
    ui->Image1->setPixmap(QPixmap::fromImage(BoardPicture::badge(ui->Image1->height())));
    ui->Image1->setAccessibleName(QStringLiteral("Image1"));
    // The replies address the controls by name. Only the window's own form counts: the
    // secondary windows are children too, and ACC has labels of the same names.
    m_controls.bind(ui->centralwidget, ModuleReplies::windowControls());
    // The readings change 25 times a second: their labels repaint alone, not their group box.
    const QColor frameShade = groupBoxShade();
    // Only labels among the reply controls get their own background; the boxes, lists and buttons
    // in the name list fail the QLabel lookup and are skipped.
    for (const QString& name : ModuleReplies::windowControls())
        if (auto* label = ui->centralwidget->findChild<QLabel*>(name))
            fillOwnBackground(label, frameShade);
    // Any pending text in either sink starts m_readings, and flushReadings stops it, so the timer
    // fires once per burst rather than running on its own.
    const auto startTick = [this] { m_readings.setEnabled(true); };
    m_controls.onPending = startTick;
    m_accControls.onPending = startTick;

    // Extra size goes to the message log; the groups keep their sizes and places.
    setMinimumSize(size());
    // With the designed size as the minimum, the growth passed in resizeEvent is never negative.
    m_growth.add(ui->Text_msg, GrowingLayout::Grow);
    m_growth.add(ui->Command7, GrowingLayout::MoveRight);
}

void OSC::connectControls() {
    connect(&Timer1, &Timer::tick, this, &OSC::Timer1_Tick);
    connect(&m_readings, &Timer::tick, this, &OSC::flushReadings);
    connect(ui->Command1, &QPushButton::clicked, m_connection.get(),
            &PortConnection::iSwitchLedX1_Click);
    connect(ui->com_set, &QAction::triggered, m_connection.get(), &PortConnection::com_set_Click);
    connect(ui->Command7, &QPushButton::clicked, m_log.get(), &MessageLog::clear);
    connect(ui->Command9, &QPushButton::clicked, this, [this] { m_commands.Send_gyro(); });
    connect(ui->Command4, &QPushButton::clicked, this, [this] { m_commands.Send_high(); });
    connect(ui->Command8, &QPushButton::clicked, this, [this] { m_commands.Send_readsetting(); });
    connect(ui->Command3, &QPushButton::clicked, this, [this] { m_commands.Read_offset(); });
    connect(ui->Command6, &QPushButton::clicked, this, &OSC::Send_uartset);
    connect(ui->Command5, &QPushButton::clicked, this, &OSC::Command5_Click);
    connect(ui->Command10, &QPushButton::clicked, this, &OSC::Command10_Click);
    connect(ui->Command2, &QPushButton::clicked, this, [this] { showWindow(dialog1()); });
    connect(ui->About_P, &QAction::triggered, this, &OSC::About_P_Click);
    connect(ui->Help_F, &QAction::triggered, this, &OSC::Help_F_Click);
    connect(ui->updataf, &QAction::triggered, this, [this] { showWindow(updateWindow()); });
    connect(ui->Exit, &QAction::triggered, this, &QWidget::close);
    connect(ui->ExitC, &QAction::triggered, this, &QWidget::close);
}

void OSC::Form_Load() {
    // The connection empties both buffers, sets threshold 1 and reads Port and Settings of
    // OSC.ini; it may log a line about unusable settings, so the log is emptied first.
    ui->Command6->setEnabled(false);
    // Both write buttons stay disabled until Show_Config and Show_Offsets enable them after a
    // successful read.
    ui->Command5->setEnabled(false);
    m_log->reset();
    m_connection->ConfigurePort();
    Show_msg(QStringLiteral("Pellix DEMO 上位机启动成功!"));
    Show_msg(QStringLiteral("特别提示："));
    Show_msg(QStringLiteral("本软件只用于配置专业版的Pellix"));
    Show_msg(QStringLiteral("--------    开始    --------"));
    Show_msg(QStringLiteral("--1. 检查串口设备是否正确 --"));
    Show_msg(QStringLiteral("--2. 点击 打开端口按钮接收数据"));
    Show_msg(QStringLiteral("--") + Maker::ShopAddress + QStringLiteral("--"));
    Show_msg(QString(30, QLatin1Char('-')));
    // StartUpDone comes after the banner, so the connection's start-up report follows it in the
    // log.
    m_connection->StartUpDone();
    Timer1.setEnabled(true);
}

void OSC::Show_msg(const QString& text) {
    m_log->Show_msg(text);
}

CommSet& OSC::commSet() {
    return m_commSet.get();
}

ACC& OSC::acc() {
    return m_acc.get();
}

Dialog1& OSC::dialog1() {
    return m_dialog1.get();
}

hmc5883_calib& OSC::hmcCalib() {
    return m_hmcCalib.get();
}

about& OSC::aboutWindow() {
    return m_about.get();
}

UpdateWindow& OSC::updateWindow() {
    return m_update.get();
}

// Each counter is bumped once per frame by countSolved or countSensor. Resetting it right after
// showing makes the figure the frames of the last second, so 200 ReportIMU frames in a second show
// as 200.
void OSC::Timer1_Tick() {
    ui->Label22->setText(QStringLiteral("解算后数据%1 帧每秒").arg(m_solvedCount));
    m_solvedCount = 0;
    ui->Label23->setText(QStringLiteral("传感器数据%1 帧每秒").arg(m_sensorCount));
    m_sensorCount = 0;
}

void OSC::Send_uartset() {
    // An unselected list gives -1, which writeConfig sends as 0xFF for the frames and baud and
    // 0x00 for the rate.
    const QByteArray frame = ModuleFrames::writeConfig(
        ui->Combo1->currentIndex(), ui->Combo2->currentIndex(), ui->Combo3->currentIndex());
    // With the port closed the click does nothing, not even a log line.
    if (!m_commands.portOpen()) return;
    m_commands.send(frame);
    Show_msg(QStringLiteral("正在写入配置..."));
}

void OSC::Command5_Click() {
    // Each box is parsed on its own. For example, pitch "90.5" gives 905, above 900, so its
    // message is logged, Text2 becomes "0" and nothing is sent.
    const qint64 yaw = ModuleOffsets::tenths(ui->Text1->text());
    const qint64 pitch = ModuleOffsets::tenths(ui->Text2->text());
    const qint64 roll = ModuleOffsets::tenths(ui->Text3->text());
    const ModuleOffsets::Check check = ModuleOffsets::check(yaw, pitch, roll);
    for (const QString& line : check.messages) Show_msg(line);
    if (check.resetYaw) ui->Text1->setText(QStringLiteral("0"));
    if (check.resetPitch) ui->Text2->setText(QStringLiteral("0"));
    if (check.resetRoll) ui->Text3->setText(QStringLiteral("0"));
    if (!check.ok()) return;  // the module keeps its offsets
    if (!m_commands.portOpen()) return;
    // The int casts hold because every check passed: each value is within 1800 tenths of zero
    // here.
    m_commands.send(ModuleFrames::writeOffsets(int(yaw), int(pitch), int(roll)));
    Show_msg(QStringLiteral("正在写入偏置..."));
}

void OSC::Command10_Click() {
    // The start command goes first, and with the port closed it is dropped; the window is shown
    // either way.
    m_commands.Send_accinl();
    showWindow(acc());
}

void OSC::About_P_Click() {
    Show_msg(QStringLiteral("此程序为Pellix 专业版的上位机用于配置AHRS和升级AHRS操作。"));
    Show_msg(QStringLiteral("不对其他设备使用此软件产生的错误负责！"));
    Show_msg(Maker::ShopLine);
    showWindow(aboutWindow());
}

void OSC::Help_F_Click() {
    Show_msg(QStringLiteral("关于程序的通信协议，可以发送邮件到作者的邮箱 ") + Maker::Email +
             QStringLiteral(" 免费索取"));
    Show_msg(Maker::ShopLine);
}

// --- UpdaterHost ---

bool OSC::portOpen() const {
    return m_port->isOpen();
}

// With the port closed nothing is written, and no result reaches the updater.
void OSC::write(const QByteArray& bytes) {
    if (m_port->isOpen()) m_port->write(bytes);
}

int OSC::baudRate() const {
    // The baud rate is parsed from the port's settings text; settings that do not parse give a
    // default LinkSettings' baud.
    return LinkSettings::parse(m_port->settings()).value_or(LinkSettings{}).baud;
}

void OSC::setByteHook(std::function<void(quint8)> hook) {
    m_receiver.onByte = std::move(hook);
}

void OSC::setDeviceLostHook(std::function<void()> hook) {
    m_deviceLost = std::move(hook);
}

// --- ModuleView ---

void OSC::setText(const QString& control, const QString& text) {
    // The readings' labels on the tick, the offset boxes at once.
    m_controls.setText(control, text);
}

// Stopping the timer first lets the next pending text start it again, and both sinks flush on the
// same tick, so ACC's labels update together with the main window's.
void OSC::flushReadings() {
    m_readings.setEnabled(false);
    m_controls.flush();
    m_accControls.flush();
}

void OSC::selectEntry(const QString& combo, int index) {
    m_controls.select(combo, index);
}

void OSC::enable(const QString& button) {
    m_controls.enable(button);
}

void OSC::setAccText(const QString& control, const QString& text) {
    // acc() creates the hidden window on first call, so the first accelerometer reading from
    // Show_Motion creates ACC before the user opens it.
    ACC& window = acc();
    // Bound when the window is first written, and again should it be made anew.
    if (m_accBound != &window) {
        m_accControls.bind(&window, ModuleReplies::accControls());
        m_accBound = &window;
    }
    m_accControls.setText(control, text);
}

AccExtremes& OSC::accExtremes() {
    // The ACC window itself serves as the AccExtremes, so the values Store_AccExtreme stores land
    // in it, creating it if needed.
    return acc();
}

MagExtremes& OSC::magExtremes() {
    return hmcCalib();
}

void OSC::resizeEvent(QResizeEvent* event) {
    // Growth is measured from the designed size: a window 100 pixels wider than designed passes a
    // width growth of 100.
    const QSize grow = size() - minimumSize();
    m_growth.apply(grow.width(), grow.height());
    QMainWindow::resizeEvent(event);
}

void OSC::closeEvent(QCloseEvent* event) {
    // The port closes before the window accepts and the other windows are closed.
    m_port->close();
    event->accept();
    // Every other window of the program ends with the main window.
    QApplication::closeAllWindows();
}

}  // namespace vantor
