#include "flightctl/flight_decoders.h"

#include <optional>

#include "flightctl/pid_loops.h"
#include "flightctl/single_text.h"
#include "protocol/frame_codes.h"
#include "protocol/rx_payload.h"

namespace {

constexpr int P = RxPayload::Start;  // RxFrame index of payload byte 0

enum class Enc { U8, U16be, S16be, S32be };
// How a label shows its field: general text of the scaled single, one decimal, or the
// integer as it came (satellites, error code, I2C error count).
enum class Shown { General, OneDecimal, Integer };

// One field that ends up as prefix + number text + unit in a label of FlyPID.
struct LabelField {
    int offset;  // payload offset
    Enc enc;
    float scale;
    const char* control;
    const char16_t* prefix;  // UTF-16: appended as they are, no conversion per frame
    Shown shown;
    const char16_t* unit;
};

constexpr LabelField GpsFields[] = {
    {0, Enc::S32be, 10000, "Label29", u"经度:", Shown::General, u"度"},
    {4, Enc::S32be, 10000, "Label48", u"纬度:", Shown::General, u"度"},
    {8, Enc::S16be, 10, "Label49", u"高度:", Shown::OneDecimal, u"米"},
    {10, Enc::U8, 1, "Label52", u"锁定卫星:", Shown::Integer, u"颗"},
    {11, Enc::S16be, 10, "Label50", u"航向:", Shown::OneDecimal, u"度"},
    {13, Enc::S16be, 10, "Label51", u"速度:", Shown::OneDecimal, u"m/s"},
};

constexpr LabelField TargetFields[] = {
    {0, Enc::S32be, 10000, "Label58", u"经度:", Shown::General, u"度"},
    {4, Enc::S32be, 10000, "Label57", u"纬度:", Shown::General, u"度"},
    {8, Enc::S16be, 10, "Label56", u"高度:", Shown::OneDecimal, u"米"},
    {10, Enc::S16be, 10, "Label53", u"距离:", Shown::OneDecimal, u"米"},
    {12, Enc::S16be, 10, "Label55", u"X控制量:", Shown::OneDecimal, u"度"},
    {14, Enc::S16be, 10, "Label54", u"Y控制量:", Shown::OneDecimal, u"度"},
};

// After the mode byte at offset 0. The uptime is unsigned (65535 s), the I2C error count is
// signed (FF FF is -1): the controller's own types.
constexpr LabelField StatusFields[] = {
    {1, Enc::S16be, 10, "Label61", u"电池电压:", Shown::OneDecimal, u"V"},
    {3, Enc::S16be, 10, "Label60", u"舵机电压:", Shown::OneDecimal, u"V"},
    {5, Enc::U8, 1, "Label62", u"错误代码:", Shown::Integer, u""},
    {6, Enc::S16be, 1, "Label64", u"I2C错误次数:", Shown::Integer, u"次"},
    {8, Enc::U16be, 1, "Label63", u"开机时间:", Shown::General, u"秒"},
};

// Flight modes 1 to 4; any other byte leaves Label59 as it is.
const char* const ModeNames[] = {"手动模式", "平衡模式", "定点飞行", "ESC校准"};

// prefix + number + unit in one allocation: several labels a frame, hundreds a second.
QString labelText(QStringView prefix, const QString& number, QStringView unit = {}) {
    QString text;
    text.reserve(prefix.size() + number.size() + unit.size());
    text.append(prefix).append(number).append(unit);
    return text;
}

std::optional<qint64> readInteger(const RxPayload& p, int offset, Enc enc) {
    const int i = P + offset;
    switch (enc) {
        case Enc::U8:
            return p.u8(i);
        case Enc::U16be:
            return p.u16be(i);
        case Enc::S16be:
            return p.s16be(i);
        case Enc::S32be:
            return p.s32be(i);
    }
    return std::nullopt;
}

void decodeLabels(const RxPayload& p, const LabelField* first, const LabelField* last,
                  FlightSink& sink) {
    for (const LabelField* f = first; f != last; ++f) {
        const auto raw = readInteger(p, f->offset, f->enc);
        if (!raw) continue;
        QString number;
        if (f->shown == Shown::Integer) {
            number = QString::number(*raw);
        } else {
            // Converted to single, then divided in single precision, as the controller's
            // numbers are held.
            const float value = float(*raw) / f->scale;
            number = f->shown == Shown::General ? SingleText::general(value)
                                                : SingleText::fixed(value, 1);
        }
        sink.setText(f->control, labelText(f->prefix, number, f->unit));
    }
}

template <std::size_t N>
void decodeLabels(const QByteArray& rxFrame, const LabelField (&fields)[N], FlightSink& sink) {
    decodeLabels(RxPayload(rxFrame), fields, fields + N, sink);
}

}  // namespace

void Decode_PwmIn(const QByteArray& rxFrame, FlightSink& sink) {
    const RxPayload p(rxFrame);
    for (int n = 1; n <= 6; ++n) {
        if (const auto v = p.u16be(P + 2 * (n - 1))) sink.setInch(n, float(*v));
    }
}

void Decode_PwmOut(const QByteArray& rxFrame, FlightSink& sink) {
    const RxPayload p(rxFrame);
    for (int n = 1; n <= 8; ++n) {
        if (const auto v = p.u16be(P + 2 * (n - 1))) sink.setOutch(n, float(*v));
    }
}

void Decode_PidTrace(const QByteArray& rxFrame, FlightSink& sink) {
    static const char* const Labels[3] = {"Label42", "Label43", "Label44"};
    static constexpr const char16_t* Prefixes[3] = {u"目标值：", u"当前值：", u"控制量："};
    const RxPayload p(rxFrame);
    for (int channel = 0; channel < 3; ++channel) {
        const auto v = p.f32le(P + 4 * channel);
        if (!v) continue;
        sink.addTraceSample(channel, *v);
        sink.setText(Labels[channel], labelText(Prefixes[channel], SingleText::fixed(*v, 2)));
    }
}

void Decode_Gps(const QByteArray& rxFrame, FlightSink& sink) {
    decodeLabels(rxFrame, GpsFields, sink);
}

void Decode_Target(const QByteArray& rxFrame, FlightSink& sink) {
    decodeLabels(rxFrame, TargetFields, sink);
}

void Decode_Status(const QByteArray& rxFrame, FlightSink& sink) {
    const RxPayload p(rxFrame);
    if (const auto mode = p.u8(P); mode && *mode >= 1 && *mode <= 4)
        sink.setText("Label59", QString::fromUtf8(ModeNames[*mode - 1]));
    decodeLabels(rxFrame, StatusFields, sink);
}

void Decode_Pid(const QByteArray& rxFrame, FlightSink& sink) {
    if (rxFrame.size() < 2) return;
    const int loop = quint8(rxFrame[1]) - FrameType::ReportPidFirst;
    if (loop < 0 || loop >= PidLoopCount) return;
    const PidLoopControls& c = PidLoops[loop];
    const RxPayload p(rxFrame);
    const char* const boxes[3] = {c.p, c.i, c.d};
    int held = 0;
    for (int k = 0; k < 3; ++k) {
        const auto v = p.f32le(P + 4 * k);
        if (!v) continue;
        sink.setText(boxes[k], SingleText::fixed(*v, 3));
        ++held;
    }
    // A loop may be written back only once all three of its parameters came: a short answer
    // would leave a box with a value the controller never sent.
    if (held == 3) sink.enable(c.write);
}
