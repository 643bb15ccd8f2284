#include "logging/line_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

std::unique_ptr<LineReader> LineReader::open(const QString& path, QString* error) {
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
        return nullptr;
    }
    return fromDescriptor(fd, path);
}

std::unique_ptr<LineReader> LineReader::fromDescriptor(int fd, QString path) {
    return fromDescriptor(fd, std::move(path), Limits{});
}

std::unique_ptr<LineReader> LineReader::fromDescriptor(int fd, QString path, Limits limits) {
    return std::unique_ptr<LineReader>(new LineReader(fd, std::move(path), limits));
}

LineReader::LineReader(int fd, QString path, Limits limits)
    : m_fd(fd), m_path(std::move(path)), m_maxLine(std::max<qsizetype>(limits.maxLine, 1)) {
    m_buffer.resize(std::max<qsizetype>(limits.chunkSize, 1));
}

LineReader::~LineReader() {
    ::close(m_fd);
}

bool LineReader::fill() {
    if (m_failed) return false;
    m_pos = m_end = 0;
    for (;;) {
        const ssize_t n = ::read(m_fd, m_buffer.data(), size_t(m_buffer.size()));
        if (n > 0) {
            m_end = n;
            return true;
        }
        if (n == 0) return false;
        if (errno == EINTR) continue;
        m_failed = true;
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
}

LineReader::Result LineReader::readLine(QByteArray& line) {
    line.clear();
    m_length = m_commas = 0;
    const bool first = !m_started;
    m_started = true;
    bool any = false;     // a line exists, even an empty one ended by its LF
    bool broken = false;  // it ended with an LF
    bool tooLong = false;
    char last = 0;  // the line's last byte: a CR there belongs to the break
    for (;;) {
        if (m_pos == m_end && !fill()) {
            if (m_failed) return Result::Error;
            if (!any) return Result::End;
            break;  // the last line has no break
        }
        any = true;
        const char* begin = m_buffer.constData() + m_pos;
        const qsizetype avail = m_end - m_pos;
        const auto* lf = static_cast<const char*>(std::memchr(begin, '\n', size_t(avail)));
        const qsizetype take = lf ? lf - begin : avail;
        for (qsizetype i = 0; i < take; ++i) m_commas += begin[i] == ',';
        if (take > 0) last = begin[take - 1];
        m_length += take;
        // Four bytes more than the limit may be kept: a byte-order mark and the CR.
        if (!tooLong && m_length > m_maxLine + 4) {
            tooLong = true;
            line.clear();
            line.squeeze();
        } else if (!tooLong) {
            line.append(begin, take);
        }
        m_pos += take;
        if (lf) {
            ++m_pos;
            broken = true;
            break;
        }
    }
    if (last == '\r') {
        --m_length;
        if (!tooLong) line.chop(1);
    }
    if (first && !tooLong && line.startsWith("\xEF\xBB\xBF")) {
        line.remove(0, 3);
        m_length -= 3;
        // A file of nothing but the mark is an empty file.
        if (line.isEmpty() && !broken) return Result::End;
    }
    if (tooLong || m_length > m_maxLine) {
        line.clear();
        return Result::TooLong;
    }
    return Result::Line;
}
