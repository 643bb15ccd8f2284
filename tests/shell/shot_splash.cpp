// The splash window Start for a person to look at (splash.png), at full opacity.
#include <QApplication>

#include "platform/timer.h"
#include "shell/start.h"
#include "support/screenshots.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    VirtualTime::install();
    Start splash;
    splash.show();
    return Screenshots::save(splash, QStringLiteral("splash.png")) ? 0 : 1;
}
