#pragma once
// Where the port choice lives in OSC.ini. Both programs read and write the same section and
// keys, so two programs installed in one directory share the port. Torvik keeps its sensor
// resolutions in the same section.
#include <QString>

#include "platform/program_dir.h"

namespace LinkIni {
inline const QString Section = QStringLiteral("COM");
inline const QString PortKey = QStringLiteral("Port");
inline const QString SettingsKey = QStringLiteral("Settings");
inline constexpr int DefaultPort = 1;
inline const QString GyroResolutionKey = QStringLiteral("GYRO_Resolution");
inline const QString AccResolutionKey = QStringLiteral("ACC_Resolution");

inline QString file() {
    return ProgramDir::file(QStringLiteral("OSC.ini"));
}
}  // namespace LinkIni
