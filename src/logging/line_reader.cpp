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
    bool any = false;     // a line exists, even an empty one ended by its break
    bool broken = false;  // it ended with a break
    bool tooLong = false;
    for (;;) {
        if (m_pos == m_end && !fill()) {
            if (m_failed) return Result::Error;
            if (!any) return Result::End;
            break;  // the last line has no break
        }
        if (m_afterCr) {
            // The LF of a CR LF may come in the next piece of the file.
            m_afterCr = false;
            if (m_buffer.at(m_pos) == '\n') {
                ++m_pos;
                continue;
            }
        }
        any = true;
        const char* begin = m_buffer.constData() + m_pos;
        const char* end = m_buffer.constData() + m_end;
        const char* brk = begin;  // the first CR or LF, or end
        for (; brk != end && *brk != '\n' && *brk != '\r'; ++brk) m_commas += *brk == ',';
        const qsizetype take = brk - begin;
        m_length += take;
        // Three bytes more than the limit may be kept: a byte-order mark.
        if (!tooLong && m_length > m_maxLine + 3) {
            tooLong = true;
            line.clear();
            line.squeeze();
        } else if (!tooLong) {
            line.append(begin, take);
        }
        m_pos += take;
        if (brk != end) {
            ++m_pos;
            m_afterCr = *brk == '\r';
            broken = true;
            break;
        }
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
