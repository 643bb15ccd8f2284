#pragma once
// The system clock and its short date/time texts; a test fixes the time, or lets it run with
// the virtual time base.
#include <QDateTime>

namespace LocalClock {
QDateTime now();
// Milliseconds since 1970-01-01 UTC: what time axes and time stamps count in. Cheaper than
// now() on the real clock (no time-zone lookup), which matters 25 times a second.
qint64 msecsSinceEpoch();
// The same for time axes: the real clock as read at the first call plus the time elapsed since
// on a steady clock, so setting the system clock back while the program runs does not pile an
// hour of chart points onto one x. A fixed or virtual clock is returned as it is.
qint64 steadyMsecsSinceEpoch();
void setFixed(const QDateTime& t);  // invalid QDateTime restores the real clock
// The clock starts at t and moves with VirtualTime: advance(40) makes it 40 ms later, so a
// window test sees the time of day run with its timers. An invalid t restores the real clock.
void runWithVirtualTime(const QDateTime& t);
// The short date and the time of day as the target systems write them, in year-month-day and
// hour:minute:second order without padding of the leading field: "2014-5-3", "9:05:07".
QString shortDate(const QDateTime& t);
QString timeOfDay(const QDateTime& t);
}  // namespace LocalClock
