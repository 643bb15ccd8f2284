/*
 * Chooses between the system clock, a fixed time and a time advancing with VirtualTime, according
 * to one process-wide Setting that setFixed and runWithVirtualTime replace and every clock
 * function reads.
 */
#include "platform/local_clock.h"

#include <QElapsedTimer>

#include "platform/timer.h"

namespace {
struct Setting {
    QDateTime start;          // invalid: the real clock
    bool virtualRun = false;  // start + virtual milliseconds since `virtualStart`
    qint64 virtualStart = 0;
};
Setting& setting() {
    static Setting s;
    return s;
}
}  // namespace

namespace LocalClock {

QDateTime now() {
    const Setting& s = setting();
    if (!s.start.isValid()) return QDateTime::currentDateTime();
    // Example: started at 9:00:00 while VirtualTime read 1000, a VirtualTime of 1040 gives
    // 9:00:00.040.
    return s.virtualRun ? s.start.addMSecs(VirtualTime::now() - s.virtualStart) : s.start;
}

qint64 msecsSinceEpoch() {
    const Setting& s = setting();
    if (!s.start.isValid()) return QDateTime::currentMSecsSinceEpoch();
    return s.start.toMSecsSinceEpoch() + (s.virtualRun ? VirtualTime::now() - s.virtualStart : 0);
}

qint64 steadyMsecsSinceEpoch() {
    if (setting().start.isValid()) return msecsSinceEpoch();
    // Both statics are taken on the first real-clock call and never change afterwards, so setting
    // the system clock later does not move this result.
    static const qint64 wallAtStart = QDateTime::currentMSecsSinceEpoch();
    static const QElapsedTimer elapsed = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return wallAtStart + elapsed.elapsed();
}

void setFixed(const QDateTime& t) {
    setting() = {t, false, 0};
}

void runWithVirtualTime(const QDateTime& t) {
    // An invalid t leaves virtualRun false, and now() then reads the real clock.
    setting() = {t, t.isValid(), VirtualTime::now()};
}

QString shortDate(const QDateTime& t) {
    return t.toString(QStringLiteral("yyyy-M-d"));
}

QString timeOfDay(const QDateTime& t) {
    return t.toString(QStringLiteral("H:mm:ss"));
}

}  // namespace LocalClock
