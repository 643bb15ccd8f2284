#pragma once
// OSC, Torvik's main window: a shell that wires the port, the frame receiver, the decoders,
// the display tick and the message log to the controls of its form. The logic lives in the
// subsystems; this class routes events and control names.
#include <QHash>
#include <QMainWindow>
#include <QSet>
#include <memory>
#include <span>

#include "graphics/big3d_values.h"
#include "instruments/control_sink.h"
#include "instruments/growing_layout.h"
#include "logging/log_stream.h"
#include "platform/serial_port.h"
#include "platform/timer.h"
#include "platform/window_slot.h"
#include "protocol/frame_dispatcher.h"
#include "protocol/frame_receiver.h"
#include "protocol/sensor_resolutions.h"
#include "telemetry/display_tick.h"
#include "telemetry/telemetry_sink.h"
#include "telemetry/telemetry_state.h"

namespace Ui {
class OSC;
}
class ActivityLamp;
class ComboSelection;
class big3D;
class CommSet;
class Dialog1;
class Dialog2;
class about;
class dataview_set;
class hmc5883_calib;
class FlightControllerWindows;
class FlyPID;
class CsvPlayer;
class CsvRecorder;
class MessageLog;
class Optical_Flow;
class PortConnection;
class SerialPort;
class TorvikCommands;
class flyabout;
class servomid;
class savewacth;

class OSC : public QMainWindow, private TelemetrySink {
    Q_OBJECT
public:
    // Without a port the window uses the machine's serial ports.
    explicit OSC(std::unique_ptr<SerialPort> port = nullptr, QWidget* parent = nullptr);
    ~OSC() override;

    const Ui::OSC& form() const { return *ui; }
    SerialPort& port() const { return *m_port; }
    TelemetryState& telemetry() { return m_state; }
    FrameReceiver& receiver() { return m_receiver; }
    // Every decoder of a received frame registers here (telemetry, flight controller, flow).
    FrameDispatcher& dispatcher() { return m_dispatcher; }
    PortConnection& connection() const { return *m_connection; }
    TorvikCommands& commands() const { return *m_commands; }
    MessageLog& log() const { return *m_log; }
    void Show_msg(const QString& text);
    // The port settings dialog, created hidden on first use.
    CommSet& commSet();
    // The calibration windows, each created hidden on first use.
    Dialog1& dialog1();           // "开始磁力计标定"
    hmc5883_calib& hmcCalib();    // the magnetometer calibration procedure
    dataview_set& dataviewSet();  // "可视化配置"
    Dialog2& dialog2();           // "陀螺仪初始化"
    about& aboutWindow();         // "关于本程序-Pellix上位机"
    // The flight controller's windows, each created hidden on first use.
    FlyPID& flyPID();
    Optical_Flow& opticalFlow();
    servomid& servoMid();
    flyabout& flyAbout();
    // CSV recording and playback, and the frame-type dialog of a recording (created hidden
    // on first use).
    CsvRecorder& recorder() const { return *m_recorder; }
    CsvPlayer& player() const { return *m_player; }
    savewacth& savewacthDialog();
    // The 3-D model window, created hidden on first use, and the values it draws, which the
    // display tick and log playback write whether or not the window exists.
    big3D& big3DWindow();
    Big3DValues& big3DValues() { return m_big3DValues; }

    // Sensor resolutions as read from OSC.ini or set by the resolution dialog; the display
    // tick divides by them from its next run on.
    const SensorResolutions& resolutions() const { return m_resolutions; }
    void setResolutions(const SensorResolutions& r) { m_resolutions = r; }

    // The window's timers, for those who watch them (tests, the playback and 3-D windows).
    const Timer& displayTimer() const { return display_time; }
    const Timer& silenceTimer() const { return Timer6; }
    const Timer& startUpTimer() const { return Timer_Getdata; }
    const Timer& playbackTimer() const { return Timer5; }
    // The controls the decoders and playback write by name, resolved at creation.
    const ControlSink& controlSink() const { return m_controls; }

    // --- handlers, named after control and event ---
    void StartUp();  // Timer_Getdata, 200 ms after creation
    void display_time_Tick();
    void Timer1_Tick();
    void Timer6_Tick();
    void Check_Click(int group);  // Check1 ... Check4
    void Command5_Click();        // "3D显示"
    void Command6_Click();        // "跟随最新"
    void Command7_Click();        // "配置"
    void opencsv_Click();         // "打开数据[回放]"
    void savecsv_Click();         // "保存数据到文件[记录]"
    void savefi();                // notes, save dialog, new log
    void Timer5_Tick();           // one played row
    void Help_F_Click();
    void About_P_Click();
    void ExitC_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // --- timers of the window ---
    Timer Timer6;          // receive-silence watchdog, 200 ms
    Timer display_time;    // display tick, 40 ms, runs only while frames arrive
    Timer Timer5;          // playback steps, 100 ms; 50 ms while a log plays
    Timer Timer1;          // frames-per-second text, 1000 ms
    Timer Timer_Getdata;   // runs StartUp once

    void onGoodFrame();
    void onDecoderFault(quint8 type, const QString& what);
    void setupGrowth();
    void onReceived(const QByteArray& bytes);
    void setupControls();
    void connectControls();
    int decayIndex(int group) const;
    // --- TelemetrySink: the decoders' texts and values go to m_controls, rows to the recorder
    void setText(const QString& control, const QString& text) override;
    void setValue(const QString& control, double value) override;
    void toggle(const QString& control) override;
    void imuRow(const ImuReadings& row) override;
    void motionRow(const MotionReadings& row) override;
    void setupLogging();
    // Points of one display tick or one played row, all at that moment's time.
    void plotPoints(double time, std::span<const DisplayTick::ChartPoint> points);

    std::unique_ptr<Ui::OSC> ui;
    std::unique_ptr<SerialPort> m_port;
    FrameReceiver m_receiver;
    FrameDispatcher m_dispatcher;
    TelemetryState m_state;
    SensorResolutions m_resolutions;
    QSet<quint8> m_faultReported;  // decoder faults already logged since the port last opened
    GrowingLayout m_growth;        // where extra window size goes: the chart and the log
    ActivityLamp* m_rxd;
    ActivityLamp* m_txd;
    ActivityLamp* m_msgLamp;
    std::unique_ptr<MessageLog> m_log;
    std::unique_ptr<PortConnection> m_connection;
    std::unique_ptr<TorvikCommands> m_commands;
    // The secondary windows, each created by its accessor on first use.
    WindowSlot<CommSet> m_commSet;
    WindowSlot<Dialog1> m_dialog1;
    WindowSlot<hmc5883_calib> m_hmcCalib;
    WindowSlot<dataview_set> m_dataviewSet;
    WindowSlot<Dialog2> m_dialog2;
    WindowSlot<about> m_about;
    Big3DValues m_big3DValues;
    WindowSlot<big3D> m_big3D;  // its close box releases what it drew with, itself
    ControlSink m_controls;  // the decoders' texts and values, shown on the display tick
    ComboSelection* m_decay[4] = {};  // Combo1 ... Combo4: typed text selects no entry
    std::unique_ptr<FlightControllerWindows> m_flight;
    LogStream m_logStream;   // the log being recorded or played
    std::unique_ptr<CsvRecorder> m_recorder;
    std::unique_ptr<CsvPlayer> m_player;
    WindowSlot<savewacth> m_savewacth;
};
