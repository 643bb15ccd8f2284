// The 3-D window as the screen shows it (read back from the X server, not from the OpenGL
// surface alone): the model and the text column on black, with "返回" and "航向归零" on top
// at the right. Writes big3d_window_on_screen.png into $TORVIK_SCREENSHOTS. Not a test;
// needs OpenGL (xvfb-run with GLX).
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "graphics/big3d.h"
#include "support/opengl_model.h"
#include "support/screenshots.h"
#include "support/window_scene.h"

class ShotGlBig3DWindow : public QObject {
    Q_OBJECT
private slots:
    void windowOnScreen() {
        QVERIFY2(ModelView::openGLAvailable(), "needs OpenGL: run under xvfb-run with GLX");
        WindowScene scene;
        QVERIFY(OpenGlModel::copyTo(scene.dir.path()));
        Big3DValues values;
        values.setSensorTexts({"1000", "-2", "16384", "11", "-12", "13", "210", "-220", "230"});
        values.setAttitude(10, -20, 30, "10.0", "20.0", "30.0");
        big3D window(values);
        window.open();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(300);  // the window system has every native window mapped and drawn
        window.Render();
        QTest::qWait(100);
        const QPixmap shot = window.screen()->grabWindow(window.winId());
        QVERIFY(shot.save(Screenshots::path(QStringLiteral("big3d_window_on_screen.png"))));
    }
};

QTEST_MAIN(ShotGlBig3DWindow)
#include "shot_gl_big3d_window.moc"
