#include "logging/line_reader.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr qsizetype ChunkSize = 64 * 1024;
}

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
    return std::unique_ptr<LineReader>(new LineReader(fd, std::move(path)));
}

LineReader::LineReader(int fd, QString path) : m_fd(fd), m_path(std::move(path)) {
    m_buffer.resize(ChunkSize);
}

LineReader::~LineReader() { ::close(m_fd); }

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
    if (!m_started) {
        m_started = true;
        if (!fill()) return m_failed ? Result::Error : Result::End;
        // The mark may come in one read only: a file is read from its start in 64 KiB pieces.
        if (m_end >= 3 && std::memcmp(m_buffer.constData(), "\xEF\xBB\xBF", 3) == 0) m_pos = 3;
    }
    bool any = false;  // a line exists, even an empty one ended by its LF
    bool tooLong = false;
    char last = 0;     // the line's last byte: a CR there belongs to the break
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
        // One byte more than the limit may be kept: the CR before the LF.
        if (!tooLong && m_length > MaxLine + 1) {
            tooLong = true;
            line.clear();
            line.squeeze();
        } else if (!tooLong) {
            line.append(begin, take);
        }
        m_pos += take;
        if (lf) {
            ++m_pos;
            break;
        }
    }
    if (last == '\r') {
        --m_length;
        if (!tooLong) line.chop(1);
    }
    if (tooLong || m_length > MaxLine) {
        line.clear();
        return Result::TooLong;
    }
    return Result::Line;
}
