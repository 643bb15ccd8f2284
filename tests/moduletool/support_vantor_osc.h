#pragma once
// Vantor's window tests: the main window fixture (support/vantor_osc.h), module frames and
// pictures of the windows they drive.
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "support/bytes.h"
#include "support/vantor_osc.h"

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
    return TestBytes::frame(type, payloadHex);
}
