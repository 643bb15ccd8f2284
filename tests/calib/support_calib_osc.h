#pragma once
// Torvik's main window on a fake port, virtual time and a temporary program directory, for
// the calibration windows as a user reaches them: through the main window's buttons.
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "instruments/switch_led.h"
#include "platform/fake_serial_port.h"
#include "platform/program_dir.h"
#include "platform/timer.h"
#include "protocol/frame.h"
#include "instruments/message_log.h"
#include "shell/osc.h"

struct CalibOsc {
    QTemporaryDir dir;
    std::unique_ptr<OSC> osc;
    FakeSerialPort* port = nullptr;

    CalibOsc() {
        VirtualTime::install();
        ProgramDir::setOverride(dir.path());
        auto p = std::make_unique<FakeSerialPort>();
        port = p.get();
        osc = std::make_unique<OSC>(std::move(p));
        VirtualTime::advance(200);  // StartUp
    }
    ~CalibOsc() {
        osc.reset();
        ProgramDir::setOverride(QString());
        VirtualTime::uninstall();
    }

    template <typename T>
    T* control(const char* name) const {
        T* w = osc->findChild<T*>(QString::fromLatin1(name));
        if (!w) qFatal("no control %s", name);
        return w;
    }
    void click(const char* button) const { control<QPushButton>(button)->click(); }

    // The connect switch, then the 200 ms port report; the log and the wire start empty.
    void connectPort() {
        control<SwitchLed>("iSwitchLedX1")->click();
        VirtualTime::advance(200);
        QVERIFY(port->isOpen());
        logMark = lines().size();
        port->takeWritten();
    }

    QStringList lines() const { return osc->log().text().split(QStringLiteral("\r\n")); }
    // Lines logged since connectPort() (or since the start-up lines).
    QStringList newLines() const { return lines().mid(logMark); }
    qsizetype logMark = 6;

    QString iniPath() const { return dir.filePath(QStringLiteral("OSC.ini")); }
    QByteArray iniBytes() const {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
    }
};

namespace CalibFrames {
// ReportMagRange with the payload as given (hex); its length byte follows the payload.
inline QByteArray magRange(const char* payloadHex) {
    return Frame::build(0xA4, QByteArray::fromHex(payloadHex));
}
}  // namespace CalibFrames
