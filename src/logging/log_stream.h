#pragma once
// LogStream: the main window's one open log. A recording writes it, a playback reads it, and
// whichever opens a file closes the one before: opening a log for playback ends a recording,
// creating a new log ends a playback or a recording.
#include <memory>

#include "logging/line_reader.h"
#include "logging/log_writer.h"

class LogStream {
public:
    LogWriter* writer() const { return m_writer.get(); }
    LineReader* reader() const { return m_reader.get(); }
    [[nodiscard]] bool isOpen() const { return m_writer || m_reader; }

    void replace(std::unique_ptr<LogWriter> writer) {
        close();
        m_writer = std::move(writer);
    }
    void replace(std::unique_ptr<LineReader> reader) {
        close();
        m_reader = std::move(reader);
    }
    void close() {
        m_writer.reset();
        m_reader.reset();
    }

private:
    std::unique_ptr<LogWriter> m_writer;
    std::unique_ptr<LineReader> m_reader;
};
