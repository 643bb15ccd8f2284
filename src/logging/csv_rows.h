#pragma once
// How a row of a log plays: its kind follows from the number of commas in the log's first
// line (the column key), its fields from splitting at every comma. A field's number is its
// leading numeric part (0 when it starts with none); its text is the field as stored. An
// empty field is no value (a combined row written before the recording's first ReportMotion
// has nine), and a row with fewer fields than its kind lacks the rest: the displays of
// fields without a value keep what they showed. Pure logic: no widgets, no file.
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "logging/playback_hooks.h"

namespace CsvRows {

enum class Kind {
    Invalid,   // column key 0: a first line without a comma
    Attitude,  // 6: yaw, pitch, roll, altitude, temperature, pressure, time stamp
    Sensors,   // 9: ax, ay, az, gx, gy, gz, mx, my, mz, time stamp
    Combined,  // any other: the six attitude fields, the nine sensor fields, time stamp
};
[[nodiscard]] Kind kindOf(qint64 columnKey);

// The fields of a line as read from a log (GBK or UTF-8).
[[nodiscard]] QStringList fields(QByteArrayView line);

// Plays one row onto the hooks. A combined row plays its sensor part first, then its
// attitude part, then the time stamp.
void play(Kind kind, const QStringList& fields, const PlaybackHooks& out);

}  // namespace CsvRows
