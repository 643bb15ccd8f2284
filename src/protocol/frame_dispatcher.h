#pragma once
// The one place a good frame meets its decoders: each subsystem registers the decoders of
// its frame types, and the receiver hands every good RxFrame to dispatch(). A type with no
// decoder is accepted and ignored, as the device may send frames this program does not show.
//
// A decoder that throws does not stop the others: the dispatcher catches the fault, reports
// it through onFault (the window logs it once), and the receive handler carries on with the
// next byte. Nothing is swallowed without a word.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>
#include <vector>

class FrameDispatcher {
public:
    using Decoder = std::function<void(const QByteArray& rxFrame)>;

    // Decoders of one type run in the order they were added: the frame's decoder first,
    // then what the receiver does after it (an update flag, a lamp toggle).
    void add(quint8 type, Decoder decoder);
    void add(quint8 firstType, quint8 lastType, const Decoder& decoder);
    [[nodiscard]] bool handles(quint8 type) const { return !m_decoders[type].empty(); }

    // Runs the decoders of RxFrame[1]. A frame without a type byte runs nothing.
    void dispatch(const QByteArray& rxFrame);

    // A decoder of `type` failed; `what` is the exception's text, if it had one.
    std::function<void(quint8 type, const QString& what)> onFault;

private:
    std::array<std::vector<Decoder>, 256> m_decoders;
};

// One log line about a decoder fault, in the program's words.
[[nodiscard]] QString decoderFaultMessage(quint8 type, const QString& what);
