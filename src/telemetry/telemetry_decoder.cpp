/*
 * Decodes ReportIMU and ReportMotion frames. Each field is read through RxPayload::sm16be, which
 * yields nothing for a field the frame does not reach; a present field is stored in TelemetryState
 * and its text or value written through Out, which drops every write when there is no sink. A
 * missing field is skipped rather than zeroed, so the state keeps the value of an earlier frame. A
 * recorder row goes out only when the payload reaches the end of its last field.
 */
#include "telemetry/telemetry_decoder.h"

#include "protocol/number_text.h"
#include "protocol/rx_payload.h"

using NumberText::oneDecimal;
using NumberText::plainNumber;

namespace {

// ReportIMU fields (RxFrame indices).
constexpr int ImuYaw = 2;
constexpr int ImuPitch = 4;
constexpr int ImuRoll = 6;
constexpr int ImuAltitude = 8;
constexpr int ImuTemperature = 10;
constexpr int ImuPressure = 12;  // units of 10 Pa
constexpr int ImuRate = 14;      // attitude solutions per second
// The end of the rate field, which starts at 14 and is two bytes long; a frame reaching this index
// held all six fields.
constexpr int ImuEnd = 16;

// ReportMotion: nine raw counts from index 2 on.
constexpr int MotionFirst = 2;
// 2 + 2 × 9 = 20: the end of the MagZ field, which starts at 18.
constexpr int MotionEnd = MotionFirst + 2 * MotionReadings::Count;

// Sink calls that do nothing without a sink, so the decoders read as their steps. Control
// names are literals (QStringLiteral("Label3")): a QString made from one points at the literal, so
// the hundreds of writes a second allocate no name.
class Out {
public:
    // sink may be null; each method below then does nothing.
    explicit Out(TelemetrySink* sink) : m_sink(sink) {}
    void text(const QString& control, const QString& text) const {
        if (m_sink) m_sink->setText(control, text);
    }
    void value(const QString& control, double v) const {
        if (m_sink) m_sink->setValue(control, v);
    }
    void toggle(const QString& control) const {
        if (m_sink) m_sink->toggle(control);
    }
    TelemetrySink* sink() const { return m_sink; }

private:
    TelemetrySink* m_sink;
};

}  // namespace

QString MotionReadings::rowText() const {
    QString t;
    for (int i = 0; i < Count; ++i) {
        // A comma only between numbers, none at the end: nine values give eight commas.
        if (i) t += u',';
        t += plainNumber(values[i]);
    }
    return t;
}

void Decode_IMU(const QByteArray& rxFrame, TelemetryState& state, TelemetrySink* sink) {
    const RxPayload p(rxFrame);
    const Out out(sink);
    // The field is in tenths: a raw 1234 becomes 123.4, a raw -50 becomes -5.0.
    const auto tenths = [&p](int index) -> std::optional<double> {
        if (const auto v = p.sm16be(index)) return *v / 10.0;
        return std::nullopt;
    };

    const auto yaw = tenths(ImuYaw);
    const auto pitch = tenths(ImuPitch);
    const auto roll = tenths(ImuRoll);
    // A field the frame did not reach leaves the stored angle as it was.
    if (yaw) state.Yaw = *yaw;
    if (pitch) state.Pitch = *pitch;
    if (roll) state.Roll = *roll;

    const auto altitude = tenths(ImuAltitude);
    if (altitude) {
        out.value(QStringLiteral("iLedBarX1"), *altitude);
        out.text(QStringLiteral("Label3"), oneDecimal(*altitude) + u'm');
        out.text(QStringLiteral("Label16"), QStringLiteral("高度:") + oneDecimal(*altitude) + u'm');
        state.Altitude = *altitude;
    }

    const auto temperature = tenths(ImuTemperature);
    if (temperature) {
        out.value(QStringLiteral("iThermometerX1"), *temperature);
        out.text(QStringLiteral("Label17"),
                 QStringLiteral("温度:") + oneDecimal(*temperature) + QStringLiteral("度"));
        out.text(QStringLiteral("iLabelX1"), oneDecimal(*temperature) + u'C');
    }

    std::optional<double> pressure;
    // The field counts 10 Pa: a raw 10132 gives 101320 Pa.
    if (const auto v = p.sm16be(ImuPressure)) pressure = *v * 10.0;
    if (pressure)
        out.text(QStringLiteral("Label18"),
                 QStringLiteral("气压:") + plainNumber(*pressure) + QStringLiteral("Pa"));

    if (const auto rate = p.sm16be(ImuRate))
        out.text(QStringLiteral("Label24"),
                 QStringLiteral("姿态解算:") + plainNumber(*rate) + QStringLiteral(" 次每秒"));

    // The frame arrived, whatever it held: the lamp blinks and the frame rate counts it.
    out.toggle(QStringLiteral("iLedRectangleX3"));
    if (roll) out.text(QStringLiteral("Label5"), QStringLiteral("Roll:") + oneDecimal(*roll));
    if (pitch) out.text(QStringLiteral("Label6"), QStringLiteral("Pitch:") + oneDecimal(*pitch));
    // Counted for every ReportIMU frame, complete or not; takeFrameRate sets it back to 0 each
    // second.
    state.ImuFrameCount = qint16(state.ImuFrameCount + 1);

    // Reaching ImuEnd means this frame covered all six fields, so the row takes every value from
    // this frame and none from an earlier one.
    if (sink && p.end() >= ImuEnd)
        sink->imuRow({*yaw, *pitch, *roll, *altitude, *temperature, *pressure});
}

void Decode_Motion(const QByteArray& rxFrame, TelemetryState& state, TelemetrySink* sink) {
    // Static, so the nine names and prefixes are built once and not on every frame.
    static const QString labels[MotionReadings::Count] = {
        QStringLiteral("Label7"),  QStringLiteral("Label8"),  QStringLiteral("Label9"),
        QStringLiteral("Label10"), QStringLiteral("Label11"), QStringLiteral("Label12"),
        QStringLiteral("Label13"), QStringLiteral("Label14"), QStringLiteral("Label15")};
    static const QString prefixes[MotionReadings::Count] = {
        QStringLiteral(" AX:"), QStringLiteral(" AY:"), QStringLiteral(" AZ:"),
        QStringLiteral(" GX:"), QStringLiteral(" GY:"), QStringLiteral(" GZ:"),
        QStringLiteral(" MX:"), QStringLiteral(" MY:"), QStringLiteral(" MZ:")};
    // Same order as MotionReadings::Axis and the payload, so index i fills the same axis in state,
    // row and labels.
    double* const fields[MotionReadings::Count] = {&state.AccX,  &state.AccY,  &state.AccZ,
                                                   &state.GyroX, &state.GyroY, &state.GyroZ,
                                                   &state.MagX,  &state.MagY,  &state.MagZ};

    const RxPayload p(rxFrame);
    const Out out(sink);
    MotionReadings row;
    for (int i = 0; i < MotionReadings::Count; ++i) {
        // Field i starts at 2 + 2i: AccX at 2, GyroX at 8, MagZ at 18.
        const auto v = p.sm16be(MotionFirst + 2 * i);
        if (!v) break;  // the fields after a missing one are missing too
        *fields[i] = *v;
        row.values[i] = *v;
        out.text(labels[i], prefixes[i] + plainNumber(*v));
    }

    // After a break the row's remaining values are still zero, but then the payload ends before
    // MotionEnd and no row is sent.
    if (sink && p.end() >= MotionEnd) sink->motionRow(row);
}
