#pragma once
// What a window test runs in, set up in one place and undone in the destructor: the virtual
// time base (and the time of day where a test sets one), a temporary program directory,
// message boxes and file dialogs that answer by script (a test may install its own), a
// pointer that only records where it was placed. Built
// before the window and destroyed after it (main_window_scene.h holds both in that order).
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QPoint>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/file_dialogs.h"
#include "platform/local_clock.h"
#include "platform/message_boxes.h"
#include "platform/pointer_service.h"
#include "platform/program_dir.h"
#include "platform/timer.h"

class WindowScene {
public:
    WindowScene() {
        VirtualTime::install();
        ProgramDir::setOverride(dir.path());
        MessageBoxes::setScript([this](const MessageBoxRequest& r) {
            boxes.append(r);
            return boxAnswer;
        });
        FileDialogs::setScript([this](const FileDialogRequest& r) {
            ++fileDialogs;
            return r.save ? saveAs : openName;
        });
        PointerService::setScript([this](const QPoint& p) { pointer.append(p); });
    }
    ~WindowScene() {
        FileDialogs::setScript({});
        PointerService::setScript({});
        MessageBoxes::setScript({});
        LocalClock::setFixed({});
        ProgramDir::setOverride(QString());
        VirtualTime::uninstall();
    }
    WindowScene(const WindowScene&) = delete;
    WindowScene& operator=(const WindowScene&) = delete;

    // The time of day stands still at t, or runs with the virtual time from t.
    void clockAt(const QDateTime& t) { LocalClock::setFixed(t); }
    void clockFrom(const QDateTime& t) { LocalClock::runWithVirtualTime(t); }

    // A file in the program directory.
    QString path(const QString& name) const { return dir.filePath(name); }
    bool writeFile(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    // The settings file both programs keep beside themselves.
    QString iniPath() const { return path(QStringLiteral("OSC.ini")); }
    QByteArray iniBytes() const {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
    }

    QStringList boxTexts() const {
        QStringList t;
        for (const MessageBoxRequest& r : boxes) t << r.text;
        return t;
    }

    QTemporaryDir dir;
    QList<MessageBoxRequest> boxes;
    QMessageBox::StandardButton boxAnswer = QMessageBox::Ok;
    QString saveAs, openName;  // what save and open dialogs answer (empty: cancelled)
    int fileDialogs = 0;       // how many were shown
    QList<QPoint> pointer;     // where the program placed the mouse pointer
};
