#pragma once
// Reads a log for playback one line at a time in bounded memory: a 2 GB log costs what a
// short one does, and a line without a break, however long, is consumed without being held
// (its length and its commas are still counted). A line ends at CR LF, LF or a lone CR (some
// spreadsheet programs save lines that way); every other byte, NUL included, belongs to the
// line. A UTF-8 byte-order mark at the start of the file is skipped.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>

class LineReader {
public:
    // Lines longer than MaxLine are not played: a row of the longest kind is under 200
    // bytes, and a label given a megabyte of text would freeze the window while it lays it
    // out. The file is read in pieces of ChunkSize. (The fuzzer makes both small.)
    static constexpr qsizetype MaxLine = 64 * 1024;
    static constexpr qsizetype ChunkSize = 64 * 1024;
    struct Limits {
        qsizetype maxLine = MaxLine;
        qsizetype chunkSize = ChunkSize;
    };

    // nullptr, with the system's reason in *error, when the file cannot be opened.
    [[nodiscard]] static std::unique_ptr<LineReader> open(const QString& path, QString* error);
    // Reads from an open descriptor and closes it at the end (the fuzzer hands it a memfd).
    [[nodiscard]] static std::unique_ptr<LineReader> fromDescriptor(int fd, QString path);
    [[nodiscard]] static std::unique_ptr<LineReader> fromDescriptor(int fd, QString path,
                                                                    Limits limits);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    enum class Result {
        Line,     // `line` holds the next line
        TooLong,  // the next line was longer than MaxLine: consumed, not kept
        End,      // no more lines
        Error,    // the system failed to read (errorText)
    };
    Result readLine(QByteArray& line);

    const QString& path() const { return m_path; }
    // Of the line last read or skipped: its length without the break, and its commas.
    qint64 lastLength() const { return m_length; }
    qint64 lastCommas() const { return m_commas; }
    const QString& errorText() const { return m_error; }

private:
    LineReader(int fd, QString path, Limits limits);
    bool fill();  // false at the end of the file or on an error

    int m_fd;
    QString m_path;
    qsizetype m_maxLine;
    QByteArray m_buffer;
    qsizetype m_pos = 0, m_end = 0;
    bool m_started = false;  // the first line, which may start with the mark, was read
    bool m_afterCr = false;  // the last line ended at a CR: an LF right after it is its break
    bool m_failed = false;
    qint64 m_length = 0, m_commas = 0;
    QString m_error;
};
