#pragma once
// Where the shot_* programs put their pictures: the directory TORVIK_SCREENSHOTS names (made
// if missing), the working directory when it is unset.
#include <QDir>
#include <QString>
#include <QWidget>

namespace Screenshots {

inline QString path(const QString& file) {
    const QString dir = qEnvironmentVariable("TORVIK_SCREENSHOTS");
    if (dir.isEmpty()) return QDir::current().filePath(file);
    QDir().mkpath(dir);
    return QDir(dir).filePath(file);
}

inline bool save(QWidget& w, const QString& file) {
    return w.grab().save(path(file));
}

}  // namespace Screenshots
