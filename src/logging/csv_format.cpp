#include "logging/csv_format.h"

#include "platform/local_clock.h"
#include "protocol/number_text.h"

namespace CsvFormat {

QString header(int writewath) {
    static const QString imu = QStringLiteral("偏航角,俯仰角,滚转角,高度[m],温度[C],气压[Pa]");
    static const QString motion = QStringLiteral("ACCx,ACCy,ACCz,GYROx,GYROy,GYROz,Magx,Magy,Magz");
    static const QString stamp = QStringLiteral("时间[yyyy-mm-dd|hh:mm:ss.ss]");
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
    return LocalClock::shortDate(t) + u'|' + LocalClock::timeOfDay(t) + u'.' +
           QString::number(t.time().msec());
}

QString imuFields(const ImuReadings& r) {
    using NumberText::oneDecimal;
    return oneDecimal(r.Yaw) + u',' + oneDecimal(r.Pitch) + u',' + oneDecimal(r.Roll) + u',' +
           oneDecimal(r.Altitude) + u',' + oneDecimal(r.Temperature) + u',' +
           NumberText::plainNumber(r.Pressure);
}

}  // namespace CsvFormat
