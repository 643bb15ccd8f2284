/*
 * Decides the port number and settings string that start-up applies, falling back to the defaults
 * when the ini texts are missing or unusable, and words the log line for that fallback.
 */
#include "link/startup_link.h"

#include "link/link_ini.h"
#include "platform/profile_file.h"
#include "platform/serial_port.h"

namespace {

bool usablePort(const QString& text, int* port) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    // Only ASCII digits pass, so signs, decimal points and inner blanks are refused before toInt,
    // which still fails on numbers too large for an int.
    for (QChar c : t)
        if (c < u'0' || c > u'9') return false;
    bool ok = false;
    *port = t.toInt(&ok);
    return ok && *port >= 1;
}

StartupLink defaults(bool fellBack) {
    return {LinkIni::DefaultPort, QString::fromLatin1(SerialPort::DefaultSettings), fellBack};
}

}  // namespace

StartupLink startupLink(const QString& portText, const QString& settingsText) {
    // An empty text means the key was absent, so the defaults come without fellBack and no log
    // line.
    if (portText.isEmpty() || settingsText.isEmpty()) return defaults(false);
    int port = 0;
    if (!usablePort(portText, &port) || !LinkSettings::parse(settingsText)) return defaults(true);
    return {port, settingsText, false};
}

QString startupFallbackMessage(const QString& portText, const QString& settingsText) {
    return QStringLiteral("OSC.ini 中的端口设置无效(Port=%1 Settings=%2),已改用默认值 COM%3--%4")
        .arg(portText, settingsText)
        .arg(LinkIni::DefaultPort)
        .arg(QString::fromLatin1(SerialPort::DefaultSettings));
}

SensorResolutions readSensorResolutions() {
    const QString file = LinkIni::file();
    return sensorResolutions(Read_ini(LinkIni::Section, LinkIni::GyroResolutionKey, file),
                             Read_ini(LinkIni::Section, LinkIni::AccResolutionKey, file));
}
