#pragma once
// A main window (Torvik's OSC or Vantor's vantor::OSC) on a fake port in a WindowScene, with
// what every main-window test reads: its controls by name, its log lines, the bytes written.
// torvik_osc.h and vantor_osc.h add what differs between the two programs.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "instruments/message_log.h"
#include "platform/fake_serial_port.h"
#include "support/window_scene.h"

template <class Window>
class MainWindowScene : public WindowScene {
public:
    virtual ~MainWindowScene() { osc.reset(); }

    // The window as the splash creates it; its start-up runs 200 ms later.
    void create() {
        auto p = std::make_unique<FakeSerialPort>();
        port = p.get();
        osc = std::make_unique<Window>(std::move(p));
    }

    // A control of the window by its name; a misspelt name stops the test.
    template <typename T>
    T* control(const QString& name) const {
        T* w = controls()->template findChild<T*>(name);
        if (!w) qFatal("no control %s", qPrintable(name));
        return w;
    }
    template <typename T>
    T* control(const char* name) const {
        return control<T>(QString::fromLatin1(name));
    }
    QString text(const QString& label) const { return control<QLabel>(label)->text(); }
    QString text(const char* label) const { return control<QLabel>(label)->text(); }
    void click(const char* button) const { control<QPushButton>(button)->click(); }
    QAction* action(const char* name) const {
        QAction* a = osc->template findChild<QAction*>(QString::fromLatin1(name));
        if (!a) qFatal("no menu entry %s", name);
        return a;
    }

    QStringList lines() const { return osc->log().text().split(QStringLiteral("\r\n")); }
    // Lines logged since mark() (or since the start-up lines).
    QStringList newLines() const { return lines().mid(logMark); }
    // From here on: newLines() and the bytes on the wire start empty.
    void mark() {
        logMark = lines().size();
        port->takeWritten();
    }

    std::unique_ptr<Window> osc;
    FakeSerialPort* port = nullptr;
    qsizetype logMark = 0;

protected:
    // Where control() looks: the whole window, or (Vantor) its own form only.
    virtual QObject* controls() const { return osc.get(); }
};
