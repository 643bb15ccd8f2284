#include "logging/csv_rows.h"

#include <vector>

#include "logging/log_codec.h"
#include "protocol/number_text.h"
#include "telemetry/telemetry_sink.h"

namespace CsvRows {

namespace {

// Calls that do nothing for an unbound hook, so the steps below read as the steps.
struct Out {
    const PlaybackHooks& h;
    std::vector<DisplayTick::ChartPoint> points;

    void text(const char* control, const QString& t) const {
        if (h.setText) h.setText(QLatin1String(control), t);
    }
    void value(const char* control, double v) const {
        if (h.setValue) h.setValue(QLatin1String(control), v);
    }
    void angle(ModelAngle a, double v, const QString& t) const {
        if (h.setModelAngle) h.setModelAngle(a, float(v), t);
    }
    int divisor(int group) const {
        const int d = h.divisor ? h.divisor(group) : 1;
        return d == 0 ? 1 : d;
    }
};

double number(const QString& field) {
    return NumberText::leadingNumber(field);
}

// Field i exists and holds a value.
bool hasValue(const QStringList& f, qsizetype i) {
    return i < f.size() && !f[i].isEmpty();
}

// Fields first .. first + 5 of the row.
void playAttitude(Out& out, const QStringList& f, int first) {
    const auto has = [&](int i) { return hasValue(f, first + i); };
    const auto text = [&](int i) { return f[first + i]; };
    if (has(0)) {
        const double yaw = number(text(0));
        out.points.push_back({0, yaw});
        out.angle(ModelAngle::Yaw, yaw, text(0));
        out.text("Label19", QStringLiteral("航向:") + text(0));
    }
    if (has(1)) {
        const double pitch = number(text(1));
        out.points.push_back({2, pitch});
        out.angle(ModelAngle::Pitch, pitch, text(1));
        out.text("Label20", QStringLiteral("俯仰:") + text(1));
    }
    if (has(2)) {
        const double roll = number(text(2));
        out.points.push_back({1, roll});
        // The model banks as it did live: the display tick hands it the negated roll too.
        out.angle(ModelAngle::Roll, -roll, text(2));
        out.text("Label21", QStringLiteral("横滚:") + text(2));
    }
    if (has(3)) {
        out.text("Label3", text(3) + u'm');
        out.value("iLedBarX1", number(text(3)));
        out.text("Label16", QStringLiteral("高度:") + text(3) + u'm');
    }
    if (has(4)) {
        out.text("Label17", QStringLiteral("温度:") + text(4) + QStringLiteral("度"));
        out.value("iThermometerX1", number(text(4)));
        out.text("iLabelX1", text(4) + u'C');
    }
    if (has(5)) out.text("Label18", QStringLiteral("气压:") + text(5) + QStringLiteral("Pa"));
}

void playSensors(Out& out, const QStringList& f, int first) {
    static const char* const labels[MotionReadings::Count] = {"Label7",  "Label8",  "Label9",
                                                              "Label10", "Label11", "Label12",
                                                              "Label13", "Label14", "Label15"};
    static const char* const prefixes[MotionReadings::Count] = {
        " AX:", " AY:", " AZ:", " GX:", " GY:", " GZ:", " MX:", " MY:", " MZ:"};
    for (int i = 0; i < MotionReadings::Count && first + i < f.size(); ++i) {
        if (!hasValue(f, first + i)) continue;
        const QString& t = f[first + i];
        out.text(labels[i], QLatin1String(prefixes[i]) + t);
        // Read again for every field: the plotted point uses the list as it is now.
        out.points.push_back({3 + i, number(t) / out.divisor(1 + i / 3)});
        if (out.h.setModelSensorText) out.h.setModelSensorText(i, t);
    }
}

void playStamp(const Out& out, const QStringList& f, int index) {
    if (hasValue(f, index)) out.text("Label1", QStringLiteral("记录时间: ") + f[index]);
}

}  // namespace

Kind kindOf(qint64 columnKey) {
    switch (columnKey) {
        case 0:
            return Kind::Invalid;
        case 6:
            return Kind::Attitude;
        case 9:
            return Kind::Sensors;
        default:
            return Kind::Combined;
    }
}

QStringList fields(QByteArrayView line) {
    // A comma is never part of a GBK or UTF-8 multi-byte character, so the line splits
    // the same before and after decoding.
    // An empty line has no fields at all, not one empty field: it plays nothing.
    if (line.isEmpty()) return {};
    return LogCodec::decodeLine(line).split(u',');
}

void play(Kind kind, const QStringList& f, const PlaybackHooks& hooks) {
    Out out{hooks, {}};
    switch (kind) {
        case Kind::Invalid:
            return;
        case Kind::Attitude:
            playAttitude(out, f, 0);
            playStamp(out, f, 6);
            break;
        case Kind::Sensors:
            playSensors(out, f, 0);
            playStamp(out, f, 9);
            break;
        case Kind::Combined:
            playSensors(out, f, 6);
            playAttitude(out, f, 0);
            playStamp(out, f, 15);
            break;
    }
    if (!out.points.empty() && hooks.plot) hooks.plot(out.points);
}

}  // namespace CsvRows
