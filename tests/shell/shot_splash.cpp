// The splash window Start for a person to look at (splash.png), at full opacity.
#include <QApplication>
#include <QDir>

#include "platform/timer.h"
#include "shell/start.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    VirtualTime::install();
    Start splash;
    splash.show();
    const QByteArray dir = qgetenv("TORVIK_SCREENSHOTS");
    const QString file = QDir(dir.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(dir))
                             .filePath(QStringLiteral("splash.png"));
    return splash.grab().save(file) ? 0 : 1;
}
