/*
 * Keeps a 256-slot table of decoders indexed by frame type and runs every decoder of a frame's
 * type byte in the order added, turning each thrown exception into an onFault call so the
 * remaining decoders still run.
 */
#include "protocol/frame_dispatcher.h"

#include <exception>

void FrameDispatcher::add(quint8 type, Decoder decoder) {
    m_decoders[type].push_back(std::move(decoder));
}

void FrameDispatcher::add(quint8 firstType, quint8 lastType, const Decoder& decoder) {
    // The counter is an int so that a range ending at 0xFF stops; 0xD1 to 0xD5 adds five copies.
    for (int t = firstType; t <= lastType; ++t) add(quint8(t), decoder);
}

void FrameDispatcher::dispatch(const QByteArray& rxFrame) {
    if (rxFrame.size() < 2) return;
    const quint8 type = static_cast<quint8>(rxFrame.at(1));
    // Decoders may register more decoders (a window created on first use); index, not iterate.
    for (std::size_t i = 0; i < m_decoders[type].size(); ++i) {
        try {
            m_decoders[type][i](rxFrame);
        } catch (const std::exception& e) {
            if (onFault) onFault(type, QString::fromLocal8Bit(e.what()));
        } catch (...) {
            if (onFault) onFault(type, QString());
        }
    }
}

QString decoderFaultMessage(quint8 type, const QString& what) {
    QString line =
        QStringLiteral("解码 0x%1 帧时出错").arg(type, 2, 16, QLatin1Char('0')).toUpper();
    // toUpper also turned the literal's x upper-case: type 0xa5 reads "0XA5" and becomes "0xA5".
    line.replace(QStringLiteral("0X"), QStringLiteral("0x"));
    if (!what.isEmpty()) line += QStringLiteral(": ") + what;
    return line + QStringLiteral(",该帧已跳过,接收继续.");
}
