#pragma once
// FlyPID, the flight-controller window: receiver inputs and PWM outputs on bars, GPS, hold
// target and status labels with their blinking lamps, the trace of one PID loop, and the P, I,
// D parameters of the five loops with their read and write buttons.
//
// Creating the window is loading it: the channel values go to 1500, the trace follows the
// roll loop again (SelectPidTrace 1 if the port is open), the write buttons are disabled
// until their loop's ReportPid arrives. The close box unloads (destroys) it.
//
// Frames update state; the 20 ms Timer1 draws: the channel bars and labels, the labels the
// decoders wrote, the new trace samples. Text boxes, buttons and the round lamps (one change
// for every frame of their group) change at once. A refresh touches only what changed since
// the last one: 50 refreshes a second of fourteen unchanged channels cost nothing.
#include <QHash>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "flightctl/flypid_commands.h"
#include "flightctl/flypid_values.h"
#include "platform/timer.h"

namespace Ui {
class FlyPID;
}
class ComboSelection;
class QLabel;

class FlyPID : public QWidget {
    Q_OBJECT
public:
    static constexpr int RefreshMs = 20;

    // showServomid shows the servo-neutral dialog (owned with the other windows).
    FlyPID(FlyPidValues& values, FlyPidCommands& commands, std::function<void()> showServomid,
           QWidget* parent = nullptr);
    ~FlyPID() override;

    const Ui::FlyPID& form() const { return *ui; }

    // --- public operations ---
    void Send_readPID(quint8 n) { m_commands.Send_readPID(n); }
    void Send_seePID(quint8 m) { m_commands.Send_seePID(m); }
    void servo_mid() { m_commands.servo_mid(); }
    // The tracking flag, kept from Check1 ("跟踪PID").
    bool tracking() const { return m_tracking; }

    // --- what the decoders write ---
    // A label's caption is shown on the next refresh; a text box changes at once.
    void setControlText(const QString& control, const QString& text);
    void enableControl(const QString& control);
    void addTraceSample(int channel, float value);
    void toggleLamp(const QString& control);

    // --- handlers ---
    void Form_Load();
    void Command1_Click() { Send_readPID(1); }  // "读取" of each loop
    void Command4_Click() { Send_readPID(2); }
    void Command6_Click() { Send_readPID(3); }
    void Command9_Click() { Send_readPID(4); }
    void Command10_Click() { Send_readPID(5); }
    void Command2_Click() { writeLoop(1); }  // "写入" of each loop
    void Command3_Click() { writeLoop(2); }
    void Command5_Click() { writeLoop(3); }
    void Command8_Click() { writeLoop(4); }
    void Command11_Click() { writeLoop(5); }
    void Combo1_Click();
    void Combo1_Change();
    void Check1_Click();
    void Check2_Click();
    void Command7_Click();   // "跟踪最新"
    void Command12_Click();  // "记录中立值"
    void Timer1_Tick();

    Timer Timer1;  // the 20 ms refresh, running while the window is loaded

protected:
    // The close box unloads the window: its timer stops with it.
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // One arrival of trace samples: the channels of one ReportPidTrace share its time.
    struct TraceRow {
        double x;
        std::array<float, 3> value;
        unsigned channels;  // bit k: channel k holds a sample
    };
    struct PendingText {
        QLabel* label;
        QString text;
    };
    void setupControls();
    void connectControls();
    void setupTraceChart();
    // The one place that knows how the chart takes a sample: x is the arrival time.
    void plotTraceSamples();
    void writeLoop(int loop);

    std::unique_ptr<Ui::FlyPID> ui;
    FlyPidValues& m_values;
    FlyPidCommands& m_commands;
    std::function<void()> m_showServomid;
    ComboSelection* m_combo1 = nullptr;
    bool m_tracking = true;
    QHash<QString, QWidget*> m_controls;      // every named control
    std::vector<PendingText> m_pendingTexts;  // captions for the next refresh, newest per label
    std::vector<TraceRow> m_pendingRows;      // trace samples since the last refresh
    // The channel values the bars and labels show: inch1-6, then outch1-8. NaN until the first
    // refresh, so that one shows every channel.
    std::array<float, 14> m_shownChannels;
    QSize m_designSize;
    struct Placed {
        QWidget* widget;
        QRect design;
        bool grow;  // the chart grows; the legend row moves down, Command7 right
    };
    std::vector<Placed> m_growth;
};
