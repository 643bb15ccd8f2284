#pragma once
// Torvik's main window on a fake port in a WindowScene. A test sets the scene up first (the
// clock, OSC.ini, scripts), then start()s the window and, where it needs the port, clicks the
// connect switch with connectPort().
#include <QSize>
#include <QtTest>

#include "instruments/switch_led.h"
#include "shell/osc.h"
#include "support/main_window_scene.h"

class TorvikOsc : public MainWindowScene<OSC> {
public:
    TorvikOsc() { logMark = 6; }  // the start-up lines

    // The window created (at this size, where one is given) and its start-up run (200 ms).
    void start(QSize size = QSize()) {
        create();
        if (size.isValid()) osc->resize(size);
        VirtualTime::advance(200);  // StartUp
    }

    // For a test's init(): a window started in a fresh scene, or started and connected.
    static std::unique_ptr<TorvikOsc> started(QSize size = QSize()) {
        auto w = std::make_unique<TorvikOsc>();
        w->start(size);
        return w;
    }
    static std::unique_ptr<TorvikOsc> connected(QSize size = QSize()) {
        auto w = started(size);
        w->connectPort();
        return w;
    }

    // The connect switch, then the 200 ms port report; newLines() and the wire start empty.
    void connectPort() {
        control<SwitchLed>("iSwitchLedX1")->click();
        VirtualTime::advance(200);
        QVERIFY(port->isOpen());
        mark();
    }
};
