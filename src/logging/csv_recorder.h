#pragma once
// Recording of the module's telemetry to a CSV log: the menu entry "保存数据到文件[记录]",
// the choice of frame type in savewacth, savefi (notes, save dialog, file, header and
// resolution line), and the row hooks the ReportIMU / ReportMotion decoders run for every
// complete frame. Rows are written the moment their frame is decoded, not on the display
// tick: every frame is a row.
#include <QString>
#include <functional>
#include <utility>

#include "platform/file_dialogs.h"
#include "telemetry/telemetry_sink.h"
#include "telemetry/telemetry_state.h"

class LogStream;

class CsvRecorder {
public:
    // What the main window binds. Every hook may be left empty.
    struct Hooks {
        std::function<void(const QString&)> showMsg;  // the window's Show_msg
        std::function<void()> disconnect;             // the port's disconnect step
        std::function<void()> showSaveWacth;          // the frame-type dialog, modeless
        // The save dialog, "" when cancelled (FileDialogs with the window as parent).
        std::function<QString(const FileDialogRequest&)> chooseFile;
        // ACC_Resolution and GYRO_Resolution as the window holds them, for line 2.
        std::function<std::pair<double, double>()> resolutions;
    };

    // MotionText lives in the window's TelemetryState; the recorder keeps it current.
    CsvRecorder(LogStream& stream, TelemetryState& state, Hooks hooks);

    // writewath: 0 none, 1 ReportIMU, 2 ReportMotion, 3 both. It stays after a recording.
    int writewath() const { return m_writewath; }
    bool Recording() const { return m_recording; }

    void savecsv_Click();                          // menu entry: disconnect, then savewacth
    void choose(int writewath);                    // savewacth's check box: the type, then savefi
    void savefi();                                 // notes, dialog, file, lines 1 and 2
    void stopRecording() { m_recording = false; }  // a log opened for playback

    // Row hooks of the decoders.
    void imuRow(const ImuReadings& row);
    void motionRow(const MotionReadings& row);

private:
    void log(const QString& text) const;
    void writeLine(const QString& text);

    LogStream& m_stream;
    TelemetryState& m_state;
    Hooks m_hooks;
    int m_writewath = 0;
    bool m_recording = false;
    bool m_failureReported = false;  // a failed write was logged in this recording
};
