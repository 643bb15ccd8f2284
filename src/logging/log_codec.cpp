#include "logging/log_codec.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace {

bool isAscii(QByteArrayView bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// One conversion through glibc's iconv. A handle is opened per call: logs convert a header
// and the odd non-ASCII field, while the rows themselves take the ASCII path.
class Iconv {
public:
    Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Iconv() {
        if (ok()) iconv_close(m_cd);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts all of in; an input sequence that does not convert is replaced by
    // `replacement` and skipped: unitAt(rest) bytes of it.
    template <typename UnitAt>
    QByteArray run(QByteArrayView in, QByteArrayView replacement, UnitAt unitAt) {
        QByteArray out;
        out.reserve(in.size() * 2 + 8);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = size_t(in.size());
        char buffer[4096];
        while (srcLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            const size_t r = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, qsizetype(dst - buffer));
            if (r != size_t(-1)) continue;
            if (errno == E2BIG) continue;  // the buffer was full: go round again
            // EILSEQ (no such character) or EINVAL (a sequence cut at the end of the input).
            out.append(replacement.data(), replacement.size());
            const size_t skip = std::min(srcLeft, size_t(unitAt(src, srcLeft)));
            src += skip;
            srcLeft -= skip;
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
        }
        return out;
    }

private:
    iconv_t m_cd;
};

}  // namespace

namespace LogCodec {

QByteArray toGbk(const QString& text) {
    if (text.isEmpty()) return {};
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() >= 0x80) ascii = false;
    if (ascii) return text.toLatin1();
    Iconv cd("GBK", "UTF-16LE");
    if (!cd.ok()) return text.toLatin1();  // no GBK table installed: at least the numbers
    const QByteArrayView utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    // A character beyond the first plane is two UTF-16 units and one '?'.
    return cd.run(utf16, "?", [](const char* p, size_t left) {
        const auto unit = quint16(quint8(p[0]) | quint8(p[1]) << 8);
        return left >= 4 && QChar::isHighSurrogate(unit) ? 4 : 2;
    });
}

QString fromGbk(QByteArrayView bytes) {
    if (isAscii(bytes)) return QString::fromLatin1(bytes.data(), bytes.size());
    Iconv cd("UTF-16LE", "GBK");
    if (!cd.ok()) return QString::fromLatin1(bytes.data(), bytes.size());
    const QByteArray utf16 =
        cd.run(bytes, QByteArrayView("\xFD\xFF", 2), [](const char*, size_t) { return 1; });
    return QString(reinterpret_cast<const QChar*>(utf16.constData()), utf16.size() / 2);
}

QString decodeLine(QByteArrayView bytes) {
    if (isAscii(bytes)) return QString::fromLatin1(bytes.data(), bytes.size());
    if (bytes.isValidUtf8()) return QString::fromUtf8(bytes);
    return fromGbk(bytes);
}

}  // namespace LogCodec
