/*
 * Creates the recording's file with open(2) and sends each row straight to it with write(2),
 * looping until every byte is taken. A write that fails after part of a row reached the file sets
 * m_cut, so the next call starts with CR LF and ends the damaged row first.
 */
#include "logging/log_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace {
QString reason(int err) {
    return QString::fromLocal8Bit(std::strerror(err));
}
}  // namespace

std::unique_ptr<LogWriter> LogWriter::create(const QString& path, QString* error) {
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do {
        // O_TRUNC empties an existing log; an open interrupted by a signal is retried.
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (error) *error = reason(errno);
        return nullptr;
    }
    return std::unique_ptr<LogWriter>(new LogWriter(fd, path));
}

LogWriter::~LogWriter() {
    ::close(m_fd);
}

bool LogWriter::write(const QByteArray& bytes, QString* error) {
    QByteArray out;
    const QByteArray* data = &bytes;
    if (m_cut) {
        out = QByteArrayLiteral("\r\n") + bytes;
        data = &out;
    }
    const char* p = data->constData();
    qsizetype left = data->size();
    while (left > 0) {
        ssize_t n = ::write(m_fd, p, size_t(left));
        if (n == 0) {
            n = -1;  // a device that takes nothing is as full as one that says so
            errno = ENOSPC;
        }
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            // Whatever of the line reached the file stays there; the next line starts afresh.
            m_cut = m_cut || left < data->size();
            if (error) *error = reason(err);
            return false;
        }
        p += n;
        left -= n;
    }
    // Cleared only once a whole write, break included, has reached the file.
    m_cut = false;
    return true;
}
