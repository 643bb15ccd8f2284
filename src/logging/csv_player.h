#pragma once
// Playback of a CSV log: the menu entry "打开数据[回放]" opens a log, and each tick of the
// main window's Timer5 (50 ms) plays its next row onto the labels, instruments, strip chart
// and the 3-D window's values, 20 rows a second whatever rate the frames were recorded at.
// The file is read line by line (line_reader.h): a log of any size plays in the same memory.
#include <QtGlobal>

#include "logging/csv_rows.h"
#include "logging/playback_hooks.h"

class CsvRecorder;
class LogStream;
class Timer;

class CsvPlayer {
public:
    static constexpr int RowIntervalMs = 50;

    // Timer5 is the window's; the player sets its interval and turns it on and off, and the
    // window runs Timer5_Tick on its ticks.
    CsvPlayer(LogStream& stream, CsvRecorder& recorder, Timer& timer5, PlaybackHooks hooks);

    void opencsv_Click();  // menu entry: disconnect, stop recording, open dialog, open the log
    void Timer5_Tick();    // plays the next row

    [[nodiscard]] bool playing() const;
    qint64 columnKey() const { return m_columnKey; }
    qint32 rowCounter() const { return m_rowCounter; }

private:
    void log(const QString& text) const;
    void stop();

    LogStream& m_stream;
    CsvRecorder& m_recorder;
    Timer& Timer5;
    PlaybackHooks m_hooks;
    qint64 m_columnKey = 0;
    CsvRows::Kind m_kind = CsvRows::Kind::Invalid;
    qint32 m_rowCounter = 0;
};
