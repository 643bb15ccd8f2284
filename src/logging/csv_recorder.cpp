#include "logging/csv_recorder.h"

#include <QFileInfo>

#include "logging/csv_format.h"
#include "logging/log_codec.h"
#include "logging/log_stream.h"
#include "platform/local_clock.h"
#include "platform/program_dir.h"
#include "protocol/sensor_resolutions.h"

CsvRecorder::CsvRecorder(LogStream& stream, TelemetryState& state, Hooks hooks)
    : m_stream(stream), m_state(state), m_hooks(std::move(hooks)) {}

void CsvRecorder::log(const QString& text) const {
    if (m_hooks.showMsg) m_hooks.showMsg(text);
}

void CsvRecorder::savecsv_Click() {
    if (m_hooks.disconnect) m_hooks.disconnect();
    if (m_hooks.showSaveWacth) m_hooks.showSaveWacth();
}

void CsvRecorder::choose(int writewath) {
    m_writewath = writewath;
    savefi();
}

void CsvRecorder::savefi() {
    log(QStringLiteral("特别提示："));
    log(QStringLiteral("1. 创建的文件以CSV 格式保存，可以用Excel打开"));
    switch (m_writewath) {
        case CsvFormat::Attitude:
            log(QStringLiteral("2. 只有角度帧 ReportIMU 的数据被保存"));
            break;
        case CsvFormat::Sensors:
            log(QStringLiteral("2. 只有传感器帧 ReportMotion 的数据被保存"));
            break;
        default:
            log(QStringLiteral("2. 传感器帧 ReportMotion 的数据和 角度帧 ReportIMU  都被保存"));
    }
    log(QStringLiteral("3. 保存的数据文件可以被回放，通过菜单 [打开数据]"));
    m_recording = false;

    FileDialogRequest request;
    request.save = true;
    request.title = QStringLiteral("保存AHRS数据日志");
    request.filter = CsvFormat::DialogFilter;
    request.defaultExtension = QStringLiteral("csv");
    request.initialDir = ProgramDir::path();
    const QString name = m_hooks.chooseFile ? m_hooks.chooseFile(request) : QString();
    if (name.isEmpty()) return;

    const QString path = QFileInfo(name).absoluteFilePath();
    QString error;
    auto writer = LogWriter::create(path, &error);
    if (!writer) {
        // The previous log, if any, stays as it was: nothing replaced it.
        log(QStringLiteral("AHRS数据日志文件: ") + path + QStringLiteral(" 创建失败！(") + error +
            u')');
        return;
    }
    m_stream.replace(std::move(writer));
    log(QStringLiteral("AHRS数据日志文件: ") + path + QStringLiteral(" 创建成功！"));
    m_recording = true;
    // What an earlier recording or a frame before this one left is no reading of this
    // recording: its combined rows carry empty motion fields until a ReportMotion comes.
    m_state.MotionText = CsvFormat::NoMotion;
    m_failureReported = false;
    const auto res = m_hooks.resolutions
                         ? m_hooks.resolutions()
                         : std::pair{SensorResolutions::DefaultAcc, SensorResolutions::DefaultGyro};
    writeLine(CsvFormat::header(m_writewath));
    writeLine(CsvFormat::resolutionLine(res.first, res.second));
}

void CsvRecorder::writeLine(const QString& text) {
    LogWriter* writer = m_stream.writer();
    if (!writer) return;
    QString error;
    if (writer->write(LogCodec::toGbk(text + CsvFormat::LineEnd), &error)) return;
    // Said once per recording: a full disk fails every row, and the log must stay readable.
    // The next rows are still tried, so the recording goes on once there is room again.
    if (m_failureReported) return;
    m_failureReported = true;
    log(QStringLiteral("AHRS数据日志文件: ") + writer->path() + QStringLiteral(" 写入失败！(") +
        error + u')');
}

void CsvRecorder::imuRow(const ImuReadings& row) {
    if (!m_recording) return;
    if (m_writewath == CsvFormat::Attitude) {
        writeLine(CsvFormat::imuFields(row) + u',' + CsvFormat::timeStamp(LocalClock::now()));
    } else if (m_writewath == CsvFormat::Both) {
        writeLine(CsvFormat::imuFields(row) + u',' + m_state.MotionText + u',' +
                  CsvFormat::timeStamp(LocalClock::now()));
    }
}

void CsvRecorder::motionRow(const MotionReadings& row) {
    if (m_writewath != CsvFormat::Sensors && m_writewath != CsvFormat::Both) return;
    const QString text = row.rowText();
    if (m_writewath == CsvFormat::Sensors) {
        if (m_recording) writeLine(text + u',' + CsvFormat::timeStamp(LocalClock::now()));
    } else {
        m_state.MotionText = text;  // kept whether or not a recording is on
    }
}
