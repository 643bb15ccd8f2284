/*
 * Builds the text of the CSV log's lines and reads a row's time stamp back into milliseconds for
 * playback timing.
 */
#include "logging/csv_format.h"

#include <QRegularExpression>

#include "platform/local_clock.h"
#include "protocol/number_text.h"

namespace CsvFormat {

QString header(int writewath) {
    static const QString imu = QStringLiteral("偏航角,俯仰角,滚转角,高度[m],温度[C],气压[Pa]");
    static const QString motion = QStringLiteral("ACCx,ACCy,ACCz,GYROx,GYROy,GYROz,Magx,Magy,Magz");
    static const QString stamp = QStringLiteral("时间[yyyy-mm-dd|hh:mm:ss.ss]");
    // Modes 1 and 2 get their own columns; 0, 3 and any other value get the combined header.
    switch (writewath) {
        case Attitude:
            return imu + u',' + stamp;
        case Sensors:
            return motion + u',' + stamp;
        default:
            return imu + u',' + motion + u',' + stamp;
    }
}

QString resolutionLine(double accResolution, double gyroResolution) {
    return QStringLiteral("加速度分辨率: ") + NumberText::plainNumber(accResolution) +
           QStringLiteral("LBS/g,陀螺仪分辨率: ") + NumberText::plainNumber(gyroResolution) +
           QStringLiteral("LBS/dps");
}

QString timeStamp(const QDateTime& t) {
    // Milliseconds are zero-padded to three digits, so 42 ms gives .042 and the stamp reads as
    // decimal seconds.
    return LocalClock::shortDate(t) + u'|' + LocalClock::timeOfDay(t) + u'.' +
           QStringLiteral("%1").arg(t.time().msec(), 3, 10, QChar(u'0'));
}

std::optional<qint64> stampMsecs(QStringView stamp) {
    static const QRegularExpression form(QStringLiteral(
        R"(^(\d{4})-(\d{1,2})-(\d{1,2})\|(\d{1,2}):(\d{1,2}):(\d{1,2})\.(\d{1,3})$)"));
    const QRegularExpressionMatch m = form.match(stamp);
    if (!m.hasMatch()) return std::nullopt;
    const auto n = [&](int i) { return m.capturedView(i).toInt(); };
    const QDate date(n(1), n(2), n(3));
    const QTime time(n(4), n(5), n(6), n(7));
    // The pattern admits dates such as 2014-2-30 or hours such as 25; QDate and QTime reject them
    // here.
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    // UTC is used so no time-zone or daylight-saving shift alters the result: two stamps differ by
    // exactly the clock difference written in them.
    return QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
}

QString imuFields(const ImuReadings& r) {
    using NumberText::oneDecimal;
    return oneDecimal(r.Yaw) + u',' + oneDecimal(r.Pitch) + u',' + oneDecimal(r.Roll) + u',' +
           oneDecimal(r.Altitude) + u',' + oneDecimal(r.Temperature) + u',' +
           NumberText::plainNumber(r.Pressure);
}

}  // namespace CsvFormat
