#pragma once
// Vantor's main window on a fake port, virtual time and a temporary program directory, driven
// as a user drives it: through its buttons, boxes and lists.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "instruments/message_log.h"
#include "moduletool/vantor_osc.h"
#include "platform/fake_serial_port.h"
#include "platform/program_dir.h"
#include "platform/timer.h"
#include "protocol/frame.h"

struct VantorOsc {
    QTemporaryDir dir;
    std::unique_ptr<vantor::OSC> osc;
    FakeSerialPort* port = nullptr;

    // iniText: OSC.ini's content before the window loads; nullptr for no file.
    explicit VantorOsc(const char* iniText = nullptr) {
        VirtualTime::install();
        ProgramDir::setOverride(dir.path());
        if (iniText) {
            QFile f(dir.filePath(QStringLiteral("OSC.ini")));
            if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write OSC.ini");
            f.write(iniText);
        }
        auto p = std::make_unique<FakeSerialPort>();
        port = p.get();
        osc = std::make_unique<vantor::OSC>(std::move(p));
    }
    ~VantorOsc() {
        osc.reset();
        ProgramDir::setOverride(QString());
        VirtualTime::uninstall();
    }

    // A control of the main window's own form (the secondary windows have names of their own).
    template <typename T>
    T* control(const char* name) const {
        T* w = osc->centralWidget()->findChild<T*>(QString::fromLatin1(name));
        if (!w) qFatal("no control %s", name);
        return w;
    }
    QAction* action(const char* name) const {
        QAction* a = osc->findChild<QAction*>(QString::fromLatin1(name));
        if (!a) qFatal("no menu entry %s", name);
        return a;
    }
    QString text(const char* label) const { return control<QLabel>(label)->text(); }
    void click(const char* button) const { control<QPushButton>(button)->click(); }

    // "连接", then the 200 ms port report; the log mark and the wire start empty.
    void connectPort() {
        VirtualTime::advance(200);  // the start-up report
        click("Command1");
        VirtualTime::advance(200);
        QVERIFY(port->isOpen());
        mark();
    }
    void mark() {
        logMark = lines().size();
        port->takeWritten();
    }

    QStringList lines() const { return osc->log().text().split(QStringLiteral("\r\n")); }
    QStringList newLines() const { return lines().mid(logMark); }
    qsizetype logMark = 8;
};

// A picture of a window as a user sees it, into the directory TORVIK_SCREENSHOTS names
// (elsewhere into a temporary one: the window still has to draw).
inline void saveScreenshot(QWidget& w, const QString& name) {
    QTemporaryDir scratch;
    QString dir = qEnvironmentVariable("TORVIK_SCREENSHOTS");
    if (dir.isEmpty()) dir = scratch.path();
    QVERIFY(w.grab().save(dir + QLatin1Char('/') + name));
}

// The module's frame around a payload given in hex.
inline QByteArray moduleFrame(quint8 type, const char* payloadHex = "") {
    return Frame::build(type, QByteArray::fromHex(payloadHex));
}
