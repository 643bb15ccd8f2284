#pragma once
// For the tests and pictures that draw the 3-D model: the files the window reads from the
// program directory (copied from beside the built programs: TORVIK_BIN_DIR is defined by the
// folders whose tests draw it), and the OpenGL context they need.
#include <QFile>
#include <QStringList>
#include <QTest>

#include "graphics/model_view.h"
#include "support/skip_or_fail.h"

namespace OpenGlModel {

inline const QStringList& files() {
    static const QStringList f = {"liti8.x", "pellix_board.bmp", "pellix_chip.bmp",
                                  "pellix_connector.bmp", "pellix_axes.bmp"};
    return f;
}

// The model and its textures into dir; false when one could not be copied.
inline bool copyTo(const QString& dir) {
    for (const QString& f : files())
        if (!QFile::copy(QStringLiteral(TORVIK_BIN_DIR "/") + f, dir + u'/' + f)) return false;
    return true;
}

}  // namespace OpenGlModel

// In a test's initTestCase: no OpenGL context, no test (and under CI=true, a failure).
#define TORVIK_NEED_OPENGL()                                                         \
    do {                                                                             \
        /* In CI the test command gives an X server with GLX. */                     \
        if (!ModelView::openGLAvailable())                                           \
            TORVIK_SKIP_OR_FAIL(                                                     \
                "no OpenGL context here: run under xvfb-run -s \"+extension GLX\""); \
    } while (false)
