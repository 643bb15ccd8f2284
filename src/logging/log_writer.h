#pragma once
// The file a recording writes. Each row goes to the operating system with one write(2) the
// moment it is written: no buffer of ours holds rows back, so a crash of the program, or a
// kill -9, loses at most the row being written, and the file is complete at every moment
// without a close.
#include <QByteArray>
#include <QString>
#include <memory>

class LogWriter {
public:
    // Creates the file, or empties an existing one. nullptr, with the system's reason in
    // *error, when it cannot be created (no such directory, no permission, read-only medium).
    [[nodiscard]] static std::unique_ptr<LogWriter> create(const QString& path, QString* error);
    ~LogWriter();
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    const QString& path() const { return m_path; }

    // Writes the bytes; false, with the reason in *error, when the system refused them (disk
    // full, file too large, medium removed). A line cut by a failed write is ended before the
    // next one, so one damaged row does not swallow the row after it.
    [[nodiscard]] bool write(const QByteArray& bytes, QString* error);

private:
    LogWriter(int fd, QString path) : m_fd(fd), m_path(std::move(path)) {}
    int m_fd;
    QString m_path;
    bool m_cut = false;  // a write stopped in the middle of a line
};
