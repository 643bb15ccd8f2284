#pragma once
// Vantor's main window on a fake port in a WindowScene, driven as a user drives it: through
// its buttons, boxes and lists. The window is created at once; its start-up runs when the
// test advances the virtual time (connectPort() does).
#include <QtTest>

#include "moduletool/vantor_osc.h"
#include "support/main_window_scene.h"

class VantorOsc : public MainWindowScene<vantor::OSC> {
public:
    // iniText: OSC.ini's content before the window loads; nullptr for no file.
    explicit VantorOsc(const char* iniText = nullptr) {
        logMark = 8;  // the start-up lines
        if (iniText && !writeFile(QStringLiteral("OSC.ini"), iniText))
            qFatal("cannot write OSC.ini");
        create();
    }

    // "连接", then the 200 ms port report; newLines() and the wire start empty.
    void connectPort() {
        VirtualTime::advance(200);  // the start-up report
        click("Command1");
        VirtualTime::advance(200);
        QVERIFY(port->isOpen());
        mark();
    }

protected:
    // The secondary windows have names of their own: only the main window's form is searched.
    QObject* controls() const override { return osc->centralWidget(); }
};
