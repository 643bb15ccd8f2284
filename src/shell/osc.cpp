#include "shell/osc.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QImage>
#include <QPainter>

#include "calib/about.h"
#include "calib/board_picture.h"
#include "calib/dataview_set.h"
#include "calib/dialog1.h"
#include "calib/dialog2.h"
#include "calib/hmc5883_calib.h"
#include "flightctl/flight_frames.h"
#include "flightctl/flight_windows.h"
#include "flightctl/flyabout.h"
#include "flightctl/flypid.h"
#include "flightctl/optical_flow.h"
#include "graphics/attitude_indicator.h"
#include "graphics/big3d.h"
#include "instruments/compass.h"
#include "instruments/group_box_shade.h"
#include "instruments/lamp.h"
#include "instruments/message_log.h"
#include "instruments/strip_chart.h"
#include "instruments/switch_led.h"
#include "instruments/titled_panel.h"
#include "link/combo_selection.h"
#include "link/commset.h"
#include "link/link_ini.h"
#include "link/port_connection.h"
#include "link/startup_link.h"
#include "logging/csv_player.h"
#include "logging/csv_recorder.h"
#include "logging/savewacth.h"
#include "platform/local_clock.h"
#include "platform/maker.h"
#include "platform/profile_file.h"
#include "platform/qt_serial_port.h"
#include "platform/show_window.h"
#include "program_version.h"
#include "protocol/frame_codes.h"
#include "protocol/number_text.h"
#include "shell/activity_lamp.h"
#include "shell/torvik_commands.h"
#include "telemetry/display_tick.h"
#include "telemetry/telemetry_frames.h"
#include "ui_osc.h"

namespace {

struct ChannelStyle {
    const char* title;
    QColor color;
};
// Channel order of iPlotX1: attitude, accelerometer, gyroscope, magnetometer.
const ChannelStyle Channels[12] = {
    {"YAW", {255, 64, 64}},   {"Roll", {255, 215, 0}},   {"Pitch", {0, 0, 255}},
    {"Ax", {139, 69, 19}},    {"Ay", {255, 0, 255}},     {"Az", {72, 118, 255}},
    {"Gx", {151, 255, 255}},  {"Gy", {255, 255, 255}},   {"Gz", {0, 238, 0}},
    {"hx", {245, 204, 176}},  {"hy", {155, 88, 255}},    {"hz", {153, 240, 50}},
};

// Start-up selections of Combo1 ... Combo4: "1", "1/100", "1/100", "1/5".
constexpr int StartupDecay[4] = {0, 6, 6, 2};

// What a played row writes by name besides the decoders' controls: its time and the attitude
// texts, which live data gets from the display tick.
constexpr const char* PlaybackControls[] = {"Label1", "Label19", "Label20", "Label21"};

// Label29 ... Label34, the physical-unit texts of "重力和角速度".
std::array<QLabel*, 6> unitLabels(const Ui::OSC& ui) {
    return {ui.Label29, ui.Label30, ui.Label31, ui.Label32, ui.Label33, ui.Label34};
}

}  // namespace

OSC::OSC(std::unique_ptr<SerialPort> port, QWidget* parent)
    : QMainWindow(parent),
      Timer6(this, 200),
      display_time(this, 40),
      Timer5(this, 100),
      Timer1(this, 1000),
      Timer_Getdata(this, 200),
      ui(std::make_unique<Ui::OSC>()),
      m_port(port ? std::move(port) : std::make_unique<QtSerialPort>()),
      m_commSet(CloseBox::Unloads,
                [this] {
                    return std::make_unique<CommSet>(
                        *m_port, ProgramVariant::Torvik, [this](const QString& t) { Show_msg(t); },
                        this);
                }),
      m_dialog1(CloseBox::Hides,
                [this] {
                    return std::make_unique<Dialog1>(
                        *m_commands, [this] { showWindow(hmcCalib()); }, this);
                }),
      m_hmcCalib(CloseBox::Unloads,
                 [this] { return std::make_unique<hmc5883_calib>(*m_commands, this); }),
      m_dataviewSet(
          CloseBox::Hides,
          [this] {
              return std::make_unique<dataview_set>(
                  dataview_set::Owner{[this](const QString& t) { Show_msg(t); },
                                      [this](const SensorResolutions& r) { setResolutions(r); }},
                  this);
          }),
      m_dialog2(CloseBox::Hides, [this] { return std::make_unique<Dialog2>(*m_commands, this); }),
      m_about(CloseBox::Hides,
              [this] { return std::make_unique<about>(ProgramVariant::Torvik, this); }),
      m_big3D(CloseBox::Hides, [this] { return std::make_unique<big3D>(m_big3DValues, this); }),
      m_savewacth(CloseBox::Hides, [this] {
          return std::make_unique<savewacth>([this](int w) { m_recorder->choose(w); }, this);
      }) {
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Torvik ") + Maker::WebAddress);
    Timer6.setObjectName(QStringLiteral("Timer6"));
    display_time.setObjectName(QStringLiteral("display_time"));
    Timer5.setObjectName(QStringLiteral("Timer5"));
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer_Getdata.setObjectName(QStringLiteral("Timer_Getdata"));
    m_port->setParent(nullptr);
    m_port->setObjectName(QStringLiteral("SerialPort"));

    m_rxd = ActivityLamp::rxd(this);
    m_txd = ActivityLamp::txd(this);
    m_msgLamp = ActivityLamp::message(this);
    m_log = std::make_unique<MessageLog>(ui->Text_msg, [lamp = m_msgLamp] { lamp->light(); });
    m_commands = std::make_unique<TorvikCommands>(*m_port, *m_log, *m_txd);

    PortConnection::Hooks hooks;
    hooks.showMsg = [this](const QString& t) { Show_msg(t); };
    hooks.setSwitchCaption = [this](const QString& t) { ui->iSwitchLedX1->setCaption(t); };
    hooks.setSwitchLit = [this](bool on) { ui->iSwitchLedX1->setLit(on); };
    hooks.resetReceiver = [this] {
        m_receiver.Reset();
        m_faultReported.clear();
        // The link was opened or closed: what comes next is not joined to what came before.
        ui->iPlotX1->breakLines();
    };
    hooks.hideLabel1 = [this] { ui->Label1->hide(); };
    hooks.showSettingsDialog = [this] {
        commSet().show();
        commSet().raise();
    };
    hooks.received = [this](const QByteArray& bytes) { onReceived(bytes); };
    m_connection =
        std::make_unique<PortConnection>(*m_port, ProgramVariant::Torvik, std::move(hooks));

    addTelemetryDecoders(m_dispatcher, m_state, this);
    m_dispatcher.add(FrameType::ReportMagRange,
                     [this](const QByteArray& f) { Decode_MagRange(f, hmcCalib()); });
    m_flight = std::make_unique<FlightControllerWindows>(
        this, FlightLink{m_port.get(), [this](const QString& t) { Show_msg(t); },
                         [this] { m_txd->light(); }});
    addFlightControllerDecoders(m_dispatcher, m_flight->flyPIDSink(), m_flight->flowSink());
    m_dispatcher.onFault = [this](quint8 type, const QString& what) { onDecoderFault(type, what); };
    m_receiver.onGoodFrame = [this] { onGoodFrame(); };
    m_receiver.onChecksumError = [this] {
        Show_msg(QStringLiteral("校验失败,数据包中存在误码字节,请检查连接线或更换转接器."));
    };
    m_receiver.onHeaderMissing = [this] {
        Show_msg(QStringLiteral("接收到的数据中,没有找到帧头 A5 5A .可能原因:"));
        Show_msg(QStringLiteral("1. 数据没有按协议发送,相关的协议说明，见本软件的压缩包内"));
        Show_msg(QStringLiteral("2. 选择错误的端口 或者错误的波特率"));
        Show_msg(QStringLiteral("3. 数据转换电路异常,不能可靠传送数据"));
    };

    setupLogging();
    setupControls();
    connectControls();
    setupGrowth();

    // Window creation: the resolutions' defaults, then StartUp 200 ms later. The watchdog
    // runs from creation, so it fires once shortly after start.
    m_resolutions = SensorResolutions{};
    Timer6.setEnabled(true);
    Timer_Getdata.setEnabled(true);
}

OSC::~OSC() {
    // The dialogs and the connection hold on to the port: they go first.
    m_commSet.reset();
    m_flight.reset();
    m_savewacth.reset();
    m_big3D.reset();  // it draws from m_big3DValues
    m_connection.reset();
    m_port->close();
}

void OSC::setupLogging() {
    CsvRecorder::Hooks rec;
    rec.showMsg = [this](const QString& t) { Show_msg(t); };
    rec.disconnect = [this] { m_connection->Disconnect(); };
    rec.showSaveWacth = [this] {
        savewacthDialog().show();
        savewacthDialog().raise();
    };
    rec.chooseFile = [this](const FileDialogRequest& r) {
        return FileDialogs::getSaveFileName(this, r);
    };
    rec.resolutions = [this] { return std::pair{m_resolutions.acc, m_resolutions.gyro}; };
    m_recorder = std::make_unique<CsvRecorder>(m_logStream, m_state, std::move(rec));

    PlaybackHooks play;
    play.showMsg = [this](const QString& t) { Show_msg(t); };
    play.disconnect = [this] { m_connection->Disconnect(); };
    play.chooseFile = [this](const FileDialogRequest& r) {
        return FileDialogs::getOpenFileName(this, r);
    };
    // A log begins to play: its first row is not joined to the live data or the log before.
    play.showLabel1 = [this] {
        ui->iPlotX1->breakLines();
        ui->Label1->show();
    };
    play.setText = [this](const QString& c, const QString& t) { m_controls.setText(c, t); };
    play.setValue = [this](const QString& c, double v) { m_controls.setValue(c, v); };
    play.divisor = [this](int group) { return DisplayTick::divisor(decayIndex(group)); };
    // A played row's points go through the live data's time axis, at the time they are shown.
    play.plot = [this](std::span<const DisplayTick::ChartPoint> p) {
        plotPoints(double(LocalClock::steadyMsecsSinceEpoch()), p);
    };
    // big3D's public values, written whether or not that window exists.
    play.setModelAngle = [this](ModelAngle a, float v, const QString& t) {
        Big3DValues& b = m_big3DValues;
        switch (a) {
        case ModelAngle::Yaw: b.Yaw = v, b.str_yaw = t; break;
        case ModelAngle::Pitch: b.Pitch = v, b.str_pitch = t; break;
        case ModelAngle::Roll: b.Roll = v, b.str_roll = t; break;
        }
    };
    play.setModelSensorText = [this](int axis, const QString& t) {
        static QString Big3DValues::* const texts[9] = {
            &Big3DValues::str_Xjiasudu,  &Big3DValues::str_Yjiasudu,  &Big3DValues::str_Zjiasudu,
            &Big3DValues::str_Xjiaosulv, &Big3DValues::str_Yjiaosulv, &Big3DValues::str_Zjiaosulv,
            &Big3DValues::str_Xcichang,  &Big3DValues::str_Ycichang,  &Big3DValues::str_Zcichang};
        if (axis >= 0 && axis < 9) m_big3DValues.*texts[axis] = t;
    };
    m_player = std::make_unique<CsvPlayer>(m_logStream, *m_recorder, Timer5, std::move(play));
}

savewacth& OSC::savewacthDialog() { return m_savewacth.get(); }

void OSC::opencsv_Click() { m_player->opencsv_Click(); }
void OSC::savecsv_Click() { m_recorder->savecsv_Click(); }
void OSC::savefi() { m_recorder->savefi(); }

void OSC::Timer5_Tick() {
    m_player->Timer5_Tick();
    m_controls.flush();  // a played row shows at once, frames or not
}

void OSC::setupControls() {
    ui->iLedRectangleX1->setCaption(QStringLiteral("RXD"));
    ui->iLedRectangleX1->setLitColor(QColor(0, 255, 0));
    ui->iLedRectangleX2->setCaption(QStringLiteral("TXD"));
    ui->iLedRectangleX2->setLitColor(QColor(255, 0, 0));
    ui->iLedRectangleX3->setLitColor(QColor(0, 255, 0));
    ui->Msg_Led->setShape(Lamp::Shape::Diamond);
    ui->Msg_Led->setLitColor(QColor(255, 0, 0));
    ui->Msg_Led->setUnlitColor(QColor(57, 0, 0));
    ui->Msg_Led->setAccessibleName(QStringLiteral("Msg_Led"));
    ui->iSwitchLedX1->setCaption(QStringLiteral("连接 AHRS"));
    ui->iPanelX1->setTitle(QStringLiteral("信息显示"));
    ui->iLedBarX1->setRange(0, 200);
    ui->iLedBarX1->setAccessibleName(QStringLiteral("高度"));
    ui->iThermometerX1->setRange(0, 50);
    ui->iThermometerX1->setAccessibleName(QStringLiteral("温度"));
    ui->iCompassX1->setAccessibleName(QStringLiteral("航向"));
    ui->Piczitai->setAccessibleName(QStringLiteral("姿态"));
    // picMain is an empty drawing box under its caption "3D"; nothing is drawn in it.
    ui->Image1->setPixmap(QPixmap::fromImage(BoardPicture::badge(40)));
    ui->Image1->setAccessibleName(QStringLiteral("Image1"));

    StripChart* chart = ui->iPlotX1;
    chart->setChannelCount(12);
    for (int i = 0; i < 12; ++i) {
        chart->setChannelTitle(i, QString::fromLatin1(Channels[i].title));
        chart->setChannelColor(i, Channels[i].color);
    }
    chart->setBackgroundColor(QColor(84, 84, 84));
    chart->setAccessibleName(QStringLiteral("iPlotX1"));
    // x is the display tick's time in ms, shown as the time of day; 20 s in view.
    chart->setTimeLabels(StripChart::TimeLabels::Clock);
    chart->setTimeSpan(20'000);
    chart->setEmptyStart(double(LocalClock::steadyMsecsSinceEpoch()));

    QComboBox* decayLists[4] = {ui->Combo1, ui->Combo2, ui->Combo3, ui->Combo4};
    for (int g = 0; g < 4; ++g) {
        for (const char* entry : DisplayTick::DecayEntries)
            decayLists[g]->addItem(QString::fromLatin1(entry));
        m_decay[g] = new ComboSelection(decayLists[g]);
    }

    QStringList names;
    for (const char* name : TelemetryControls) names << QLatin1String(name);
    for (const char* name : PlaybackControls) names << QLatin1String(name);
    m_controls.bind(this, names);
    // Readings change 25 times a second: their labels and instruments repaint alone.
    const QColor frameShade = groupBoxShade();
    for (QLabel* label : findChildren<QLabel*>()) fillOwnBackground(label, frameShade);
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->iCompassX1, ui->iThermometerX1, ui->iLedBarX1, ui->iLabelX1,
             ui->iLedRectangleX1, ui->iLedRectangleX2, ui->iLedRectangleX3, ui->Msg_Led})
        fillOwnBackground(w, frameShade);
}

void OSC::connectControls() {
    connect(&Timer_Getdata, &Timer::tick, this, [this] {
        Timer_Getdata.setEnabled(false);
        StartUp();
    });
    connect(&Timer6, &Timer::tick, this, &OSC::Timer6_Tick);
    connect(&display_time, &Timer::tick, this, &OSC::display_time_Tick);
    connect(&Timer1, &Timer::tick, this, &OSC::Timer1_Tick);
    connect(&Timer5, &Timer::tick, this, &OSC::Timer5_Tick);
    connect(m_rxd, &ActivityLamp::litChanged, ui->iLedRectangleX1, &Lamp::setLit);
    connect(m_txd, &ActivityLamp::litChanged, ui->iLedRectangleX2, &Lamp::setLit);
    connect(m_msgLamp, &ActivityLamp::litChanged, ui->Msg_Led, &Lamp::setLit);

    connect(ui->iSwitchLedX1, &QAbstractButton::clicked, m_connection.get(),
            &PortConnection::iSwitchLedX1_Click);
    connect(ui->com_set, &QAction::triggered, m_connection.get(), &PortConnection::com_set_Click);
    connect(ui->Command3, &QPushButton::clicked, m_log.get(), &MessageLog::clear);
    connect(ui->Command4, &QPushButton::clicked, this, [this] { m_commands->Send_high(); });
    connect(ui->Command5, &QPushButton::clicked, this, &OSC::Command5_Click);
    connect(ui->Command6, &QPushButton::clicked, this, &OSC::Command6_Click);
    connect(ui->Command1, &QPushButton::clicked, this, [this] { showWindow(dialog2()); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { showWindow(dialog1()); });
    connect(ui->Command7, &QPushButton::clicked, this, &OSC::Command7_Click);
    QCheckBox* checks[4] = {ui->Check1, ui->Check2, ui->Check3, ui->Check4};
    for (int g = 0; g < 4; ++g) {
        connect(checks[g], &QCheckBox::clicked, this, [this, g] { Check_Click(g); });
    }
    connect(ui->Help_F, &QAction::triggered, this, &OSC::Help_F_Click);
    connect(ui->About_P, &QAction::triggered, this, &OSC::About_P_Click);
    connect(ui->ExitC, &QAction::triggered, this, &OSC::ExitC_Click);
    connect(ui->optical, &QAction::triggered, this,
            [this] { showWindow(opticalFlow()); });
    connect(ui->flycn, &QAction::triggered, this,
            [this] { showWindow(flyPID()); });
    connect(ui->abfly, &QAction::triggered, this,
            [this] { showWindow(flyAbout()); });
    connect(ui->opencsv, &QAction::triggered, this, &OSC::opencsv_Click);
    connect(ui->savecsv, &QAction::triggered, this, &OSC::savecsv_Click);
}

void OSC::setupGrowth() {
    // Extra width and height go to the strip chart and the message log; the instruments keep
    // their sizes and stay where they are relative to the chart.
    setMinimumSize(size());
    const QRect chart = ui->iPlotX1->geometry();
    m_growth.add(ui->Fram_OSC, GrowingLayout::Grow);
    m_growth.add(ui->iPlotX1, GrowingLayout::Grow);
    for (QWidget* w : ui->Fram_OSC->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == ui->iPlotX1) continue;
        unsigned rule = GrowingLayout::Stay;
        // Right of the chart (compass, its panel, the indicator), or over its right end
        // ("跟随最新", the "3D" box).
        if (w->geometry().left() > chart.right() - 100) rule |= GrowingLayout::MoveRight;
        if (w->geometry().top() > chart.bottom()) rule |= GrowingLayout::MoveDown;
        m_growth.add(w, rule);
    }
    m_growth.add(ui->Image1, GrowingLayout::MoveRight);
    m_growth.add(ui->iPanelX1, GrowingLayout::MoveDown | GrowingLayout::GrowWidth);
    m_growth.add(ui->Text_msg, GrowingLayout::GrowWidth);
    m_growth.add(ui->Command3, GrowingLayout::MoveRight);
    m_growth.add(ui->Msg_Led, GrowingLayout::MoveRight);
    ui->centralwidget->installEventFilter(this);
}

bool OSC::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->centralwidget && event->type() == QEvent::Resize) {
        // The menu bar's height depends on the style; the growth is the window's own.
        const QSize grow = size() - minimumSize();
        m_growth.apply(grow.width(), grow.height());
    }
    return QMainWindow::eventFilter(watched, event);
}

void OSC::Show_msg(const QString& text) { m_log->Show_msg(text); }

CommSet& OSC::commSet() { return m_commSet.get(); }
Dialog1& OSC::dialog1() { return m_dialog1.get(); }
hmc5883_calib& OSC::hmcCalib() { return m_hmcCalib.get(); }
dataview_set& OSC::dataviewSet() { return m_dataviewSet.get(); }
Dialog2& OSC::dialog2() { return m_dialog2.get(); }
about& OSC::aboutWindow() { return m_about.get(); }
FlyPID& OSC::flyPID() { return m_flight->flyPID(); }
Optical_Flow& OSC::opticalFlow() { return m_flight->opticalFlow(); }
servomid& OSC::servoMid() { return m_flight->servoMid(); }
flyabout& OSC::flyAbout() { return m_flight->flyAbout(); }

big3D& OSC::big3DWindow() { return m_big3D.get(); }

void OSC::StartUp() {
    m_state.MotionText = QString::fromLatin1(TelemetryState::StartupMotionText);
    m_receiver.ResetNoHeaderCounter();
    Timer1.setEnabled(true);
    for (int g = 0; g < 4; ++g) m_decay[g]->select(StartupDecay[g]);
    m_log->reset();
    // The port configuration reads Port and Settings from OSC.ini; its line about an unusable
    // file waits for StartUpDone, after the start lines.
    m_connection->ConfigurePort();
    m_resolutions = readSensorResolutions();
    m_connection->ClearOpenRequested();
    ui->Piczitai->show();
    ui->Piczitai->Draw_attitude(QStringLiteral("0"), QStringLiteral("0"));
    const auto units = unitLabels(*ui);
    for (int i = 0; i < 6; ++i)
        units[i]->setText(DisplayTick::sensorLabel(i, NumberText::oneDecimal(0)));
    Show_msg(QStringLiteral("Torvik V" TORVIK_VERSION " 启动成功!"));
    Show_msg(QStringLiteral("--------    开始    --------"));
    Show_msg(QStringLiteral("--1. 检查串口设备是否正确 --"));
    Show_msg(QStringLiteral("--2. 点击 打开端口按钮接收数据"));
    Show_msg(QStringLiteral("--") + Maker::ShopAddress + QStringLiteral("--"));
    Show_msg(QStringLiteral("最新版本的软件 到") + Maker::WebAddress + QStringLiteral(" 下载"));
    // A click on the switch before this point runs now, on the settings just read.
    m_connection->StartUpDone();
}

void OSC::onReceived(const QByteArray& bytes) {
    Timer6.setEnabled(true);
    Timer6.setInterval(200);
    m_receiver.Feed(bytes);
}

void OSC::onGoodFrame() {
    m_rxd->light();
    if (!display_time.enabled()) {
        // Data again after a silence (or for the first time): the chart does not draw a
        // straight line across the time without data.
        ui->iPlotX1->breakLines();
        display_time.setEnabled(true);
    }
    m_dispatcher.dispatch(m_receiver.RxFrame());
}

void OSC::onDecoderFault(quint8 type, const QString& what) {
    // Once per frame type and connection: a decoder that fails on every frame must not bury
    // the log at hundreds of lines a second.
    if (m_faultReported.contains(type)) return;
    m_faultReported.insert(type);
    Show_msg(decoderFaultMessage(type, what));
}

void OSC::Timer6_Tick() {
    m_controls.flush();  // the last frames before the silence
    display_time.setEnabled(false);
    Timer6.setEnabled(false);
}

int OSC::decayIndex(int group) const {
    return m_decay[group]->listIndex();
}

void OSC::setText(const QString& control, const QString& text) {
    m_controls.setText(control, text);
}
void OSC::setValue(const QString& control, double value) {
    m_controls.setValue(control, value);
}
void OSC::toggle(const QString& control) {
    m_controls.toggle(control);
}
// Every frame is a row of the log: the rows go to the recorder as each frame is decoded, not
// on the tick.
void OSC::imuRow(const ImuReadings& row) {
    m_recorder->imuRow(row);
}
void OSC::motionRow(const MotionReadings& row) {
    m_recorder->motionRow(row);
}

void OSC::display_time_Tick() {
    m_controls.flush();
    // One time for every point of this tick: the attitude and sensor channels stay aligned
    // however unequal the numbers of ReportIMU and ReportMotion frames.
    const double now = double(LocalClock::steadyMsecsSinceEpoch());
    if (auto a = DisplayTick::takeAttitude(m_state, decayIndex(0))) {
        ui->Piczitai->Draw_attitude(a->bank, a->pitch);
        ui->iCompassX1->setValue(a->yaw);
        plotPoints(now, a->points);
        ui->Label19->setText(a->Label19);
        ui->Label20->setText(a->Label20);
        ui->Label21->setText(a->Label21);
        m_big3DValues.setAttitude(a->Pitch3D, a->Roll3D, a->Yaw3D, a->str_pitch, a->str_roll,
                                  a->str_yaw);
    }
    if (auto s = DisplayTick::takeSensors(m_state, decayIndex(1), decayIndex(2), decayIndex(3),
                                          m_resolutions.displayAcc(),
                                          m_resolutions.displayGyro())) {
        plotPoints(now, s->points);
        const auto units = unitLabels(*ui);
        for (int i = 0; i < 6; ++i) units[i]->setText(s->labels[i]);
        m_big3DValues.setSensorTexts(s->texts3D);
    }
}

void OSC::plotPoints(double time, std::span<const DisplayTick::ChartPoint> points) {
    for (const auto& p : points) ui->iPlotX1->addPoint(p.channel, time, p.value);
}

void OSC::Timer1_Tick() { ui->Label22->setText(DisplayTick::takeFrameRate(m_state)); }

void OSC::Check_Click(int group) {
    const QCheckBox* checks[4] = {ui->Check1, ui->Check2, ui->Check3, ui->Check4};
    const bool visible = checks[group]->isChecked();
    for (int ch = group * 3; ch < group * 3 + 3; ++ch) ui->iPlotX1->setChannelVisible(ch, visible);
}

void OSC::Command5_Click() { big3DWindow().open(); }

void OSC::Command6_Click() { ui->iPlotX1->followNewest(); }

void OSC::Command7_Click() {
    dataviewSet().view_set_init(NumberText::plainNumber(m_resolutions.gyro),
                                NumberText::plainNumber(m_resolutions.acc));
    showWindow(dataviewSet());
}

void OSC::Help_F_Click() {
    Show_msg(QStringLiteral("关于程序的通信协议，见压缩包的文件夹内或者发送邮件到作者的邮箱 ") +
             Maker::Email + QStringLiteral(" 免费索取"));
    Show_msg(Maker::ShopLine);
}

void OSC::About_P_Click() {
    Show_msg(QStringLiteral(" 本程序为Pellix 专用，不对其他设备使用此软件产生的错误负责！"));
    Show_msg(Maker::ShopLine);
    showWindow(aboutWindow());
}

void OSC::ExitC_Click() { close(); }

void OSC::closeEvent(QCloseEvent* event) {
    m_port->close();
    // A recording is complete on disk row by row; closing it here is the last step.
    Timer5.setEnabled(false);
    m_logStream.close();
    event->accept();
    // Every other window of the program ends with the main window.
    QApplication::closeAllWindows();
}
