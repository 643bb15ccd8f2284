#include "logging/csv_player.h"

#include <QFileInfo>

#include "logging/csv_format.h"
#include "logging/csv_recorder.h"
#include "logging/log_stream.h"
#include "platform/timer.h"

CsvPlayer::CsvPlayer(LogStream& stream, CsvRecorder& recorder, Timer& timer5, PlaybackHooks hooks)
    : m_stream(stream), m_recorder(recorder), Timer5(timer5), m_hooks(std::move(hooks)) {}

void CsvPlayer::log(const QString& text) const {
    if (m_hooks.showMsg) m_hooks.showMsg(text);
}

bool CsvPlayer::playing() const {
    return Timer5.enabled() && m_stream.reader();
}

void CsvPlayer::opencsv_Click() {
    if (m_hooks.disconnect) m_hooks.disconnect();
    m_recorder.stopRecording();

    FileDialogRequest request;
    request.title = QStringLiteral("打开AHRS数据文件");
    request.filter = CsvFormat::DialogFilter;
    const QString name = m_hooks.chooseFile ? m_hooks.chooseFile(request) : QString();
    if (name.isEmpty()) return;

    const QString path = QFileInfo(name).absoluteFilePath();
    QString error;
    auto reader = LineReader::open(path, &error);
    // The first line is read before anything is replaced: a file that cannot be read (a
    // directory, a medium that fails) is reported, and what played or recorded goes on.
    QByteArray first;
    LineReader::Result result = LineReader::Result::Error;
    if (reader) {
        result = reader->readLine(first);
        if (result == LineReader::Result::Error) error = reader->errorText();
    }
    if (result == LineReader::Result::Error) {
        log(QStringLiteral("打开AHRS数据日志文件: ") + path + QStringLiteral(" 失败！(") + error +
            u')');
        return;
    }
    const qint64 columnKey = result == LineReader::Result::End ? -1 : reader->lastCommas();
    m_stream.replace(std::move(reader));  // a log being recorded is closed here
    Timer5.setEnabled(false);
    log(QStringLiteral("打开AHRS数据日志文件: ") + path + QStringLiteral(" 成功！"));

    m_columnKey = columnKey;
    m_kind = CsvRows::kindOf(columnKey);
    if (m_kind == CsvRows::Kind::Invalid) {
        // The file stays open until another log or a recording replaces it.
        log(QStringLiteral("这不是一个有效的AHRS数据日志文件！ "));
        return;
    }
    // Line 2 holds the resolutions of the recording; it is not a row. What it holds does not
    // matter here, so a damaged or overlong one is passed over like any other.
    QByteArray resolutions;
    if (m_stream.reader()->readLine(resolutions) == LineReader::Result::Error) {
        log(QStringLiteral("读取AHRS数据日志文件失败: ") + m_stream.reader()->errorText());
        m_stream.close();
        return;
    }
    m_rowCounter = 0;
    Timer5.setInterval(RowIntervalMs);
    Timer5.setEnabled(true);
    if (m_hooks.showLabel1) m_hooks.showLabel1();
}

void CsvPlayer::stop() {
    Timer5.setEnabled(false);
    m_stream.close();
}

void CsvPlayer::Timer5_Tick() {
    LineReader* reader = m_stream.reader();
    if (!reader) {
        // A recording replaced the log being played: playback ends with it.
        Timer5.setEnabled(false);
        return;
    }
    ++m_rowCounter;
    if (m_hooks.setText)
        m_hooks.setText(
            QStringLiteral("Label24"),
            QStringLiteral("正在回放 第") + QString::number(m_rowCounter) + QStringLiteral("帧"));
    QByteArray line;
    switch (reader->readLine(line)) {
        case LineReader::Result::End:
            log(QStringLiteral("装载AHRS数据 ") + QStringLiteral(" 完成！"));
            stop();
            return;
        case LineReader::Result::Error:
            log(QStringLiteral("读取AHRS数据日志文件失败: ") + reader->errorText() +
                QStringLiteral("，回放停止"));
            stop();
            return;
        case LineReader::Result::TooLong:
            log(QStringLiteral("回放第") + QString::number(m_rowCounter) +
                QStringLiteral("帧: 数据行过长 (") + QString::number(reader->lastLength()) +
                QStringLiteral(" 字节)，已跳过"));
            return;
        case LineReader::Result::Line:
            break;
    }
    CsvRows::play(m_kind, CsvRows::fields(line), m_hooks);
}
