#pragma once
// OSC, Vantor's main window: the module's solved and raw data with their frame rates, the
// configuration and offsets of the module, the calibrations, the firmware updater and the
// message log. A shell like Torvik's: the module's replies are ModuleReplies', the commands
// ModuleCommands', the port PortConnection's; this class routes events and control names.
//
// In namespace vantor: Torvik's main window is also called OSC, and the two programs never
// include each other.
#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "instruments/control_sink.h"
#include "instruments/growing_layout.h"
#include "moduletool/module_commands.h"
#include "moduletool/module_replies.h"
#include "platform/serial_port.h"
#include "platform/timer.h"
#include "platform/window_slot.h"
#include "protocol/frame_dispatcher.h"
#include "protocol/module_frame_receiver.h"
#include "updater/updater_host.h"

namespace Ui {
class VantorOSC;
}
class ACC;
class QLabel;
class CommSet;
class Dialog1;
class MessageLog;
class PortConnection;
class SerialPort;
class UpdateWindow;
class about;
class hmc5883_calib;

namespace vantor {

class OSC : public QMainWindow, private ModuleView, public UpdaterHost {
    Q_OBJECT
public:
    // Without a port the window uses the machine's serial ports. The window loads (start-up)
    // as it is created.
    explicit OSC(std::unique_ptr<SerialPort> port = nullptr, QWidget* parent = nullptr);
    ~OSC() override;

    const Ui::VantorOSC& form() const { return *ui; }
    SerialPort& port() const { return *m_port; }
    ModuleFrameReceiver& receiver() { return m_receiver; }
    FrameDispatcher& dispatcher() { return m_dispatcher; }
    PortConnection& connection() const { return *m_connection; }
    ModuleCommands& commands() { return m_commands; }
    MessageLog& log() const { return *m_log; }
    void Show_msg(const QString& text);

    // Secondary windows, each created hidden on first use.
    CommSet& commSet();
    ACC& acc();
    Dialog1& dialog1();
    hmc5883_calib& hmcCalib();
    about& aboutWindow();
    UpdateWindow& updateWindow();

    // The frame counts since the last one-second tick.
    [[nodiscard]] qint16 solvedCount() const { return m_solvedCount; }
    [[nodiscard]] qint16 sensorCount() const { return m_sensorCount; }
    const Timer& rateTimer() const { return Timer1; }
    // The readings (labels of this window and ACC's) arrive up to 400 times a second; a
    // label repainted for each frame would cost more than all the rest of the program. Each
    // shows its newest text this long after the first frame that changed it.
    static constexpr int ReadingsMs = 40;
    // The controls the replies write by name, resolved at creation; ACC's once it exists.
    const ControlSink& controlSink() const { return m_controls; }
    const ControlSink& accControlSink() const { return m_accControls; }

    // --- operations of the window (the configuration commands) ---
    void Send_uartset();  // WriteConfig from the three lists

    // --- handlers, named after control and event ---
    void Timer1_Tick();      // frame rates
    void Command5_Click();   // "写入": the offsets, checked
    void Command10_Click();  // "标定": start the accelerometer calibration, show ACC
    void About_P_Click();
    void Help_F_Click();

    // --- UpdaterHost ---
    [[nodiscard]] bool portOpen() const override;
    void write(const QByteArray& bytes) override;
    [[nodiscard]] int baudRate() const override;
    void setByteHook(std::function<void(quint8)> hook) override;
    void setDeviceLostHook(std::function<void()> hook) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void setupControls();
    void connectControls();

    // --- ModuleView ---
    void setText(const QString& control, const QString& text) override;
    void selectEntry(const QString& combo, int index) override;
    void enable(const QString& button) override;
    void showMsg(const QString& text) override { Show_msg(text); }
    void countSolved() override { ++m_solvedCount; }
    void countSensor() override { ++m_sensorCount; }
    void setAccText(const QString& control, const QString& text) override;
    AccExtremes& accExtremes() override;
    MagExtremes& magExtremes() override;

    void flushReadings();

    Timer Timer1;      // frame-rate display, 1000 ms
    Timer m_readings;  // shows the pending readings, ReadingsMs after the first

    std::unique_ptr<Ui::VantorOSC> ui;
    std::unique_ptr<SerialPort> m_port;
    ModuleFrameReceiver m_receiver;
    FrameDispatcher m_dispatcher;
    ModuleCommands m_commands;
    std::unique_ptr<MessageLog> m_log;
    std::unique_ptr<PortConnection> m_connection;
    GrowingLayout m_growth;
    ControlSink m_controls;     // the form's controls the replies write
    ControlSink m_accControls;  // ACC's, bound to the ACC window m_accBound
    QPointer<ACC> m_accBound;
    qint16 m_solvedCount = 0;
    qint16 m_sensorCount = 0;
    bool m_faultReported = false;
    // The secondary windows, each created by its accessor on first use.
    WindowSlot<CommSet> m_commSet;
    WindowSlot<ACC> m_acc;
    WindowSlot<Dialog1> m_dialog1;
    WindowSlot<hmc5883_calib> m_hmcCalib;
    WindowSlot<about> m_about;
    WindowSlot<UpdateWindow> m_update;
    std::function<void()> m_deviceLost;  // the updater's, during an upgrade
};

}  // namespace vantor
