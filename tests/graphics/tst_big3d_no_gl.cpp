// The 3-D window where no OpenGL context can be made (the offscreen platform): Dialog says
// so and what helps, the window stays open and empty, its timer draws nothing, and the
// program carries on; the model is not even read, so no model message follows.
// Set TORVIK_SCREENSHOTS=<dir> to keep pictures of the window and the dialog.
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "graphics/big3d.h"
#include "graphics/device_failure_dialog.h"
#include "graphics/model_view.h"
#include "support/window_scene.h"

class TestBig3DNoGl : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowScene> m_scene;
    Big3DValues m_values;
    std::unique_ptr<big3D> m_window;

    void save(QWidget* w, const char* name) {
        if (const QByteArray dir = qgetenv("TORVIK_SCREENSHOTS"); !dir.isEmpty())
            w->grab().save(QStringLiteral("%1/%2.png").arg(QString::fromLocal8Bit(dir), name));
    }

private slots:
    void initTestCase() {
        // The point of this test is a platform without OpenGL.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
        QVERIFY(!ModelView::openGLAvailable());
    }
    void init() {
        m_scene = std::make_unique<WindowScene>();
        m_window = std::make_unique<big3D>(m_values);
    }
    void cleanup() {
        m_window.reset();
        m_scene.reset();
    }

    void dialogExplainsAndTheWindowStaysEmpty() {
        QSignalSpy rendered(m_window.get(), &big3D::rendered);
        m_window->open();
        Dialog* dialog = m_window->failureDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isModal());
        QCOMPARE(dialog->objectName(), QStringLiteral("Dialog"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("创建3D模型失败"));
        auto text = [&](const char* name) { return dialog->findChild<QLabel*>(name)->text(); };
        QVERIFY(text("Label1").startsWith(QStringLiteral("程序创建3D模型失败，")));
        QVERIFY(text("Label1").contains(QStringLiteral("OpenGL")));
        QVERIFY(text("Label2").startsWith(QStringLiteral("1.")));
        QVERIFY(text("Label2").contains(QStringLiteral("Mesa")));
        QVERIFY(text("Label3").startsWith(QStringLiteral("2.")));
        QCOMPARE(dialog->findChild<QPushButton*>("OKButton")->text(), QStringLiteral("确定"));
        QCOMPARE(dialog->findChild<QPushButton*>("CancelButton")->text(), QStringLiteral("取消"));
        save(dialog, "big3d_dialog_no_opengl");

        QVERIFY(m_window->isVisible());
        QVERIFY(m_window->isLoaded());
        QVERIFY(!m_window->device());
        QCOMPARE(m_scene->boxes.size(), 0);
        // The window's timer runs and draws nothing; the values change as usual.
        m_values.Roll = 30;
        VirtualTime::advance(600);
        QCOMPARE(rendered.count(), 0);
        const QImage picture = m_window->grab().toImage();
        save(m_window.get(), "big3d_window_no_opengl");
        for (QPoint p : {QPoint(0, 0), QPoint(410, 300), QPoint(820, 600)})
            QCOMPARE(picture.pixelColor(p), QColor(Qt::black));
    }

    void eitherButtonClosesTheDialog_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("确定") << "OKButton";
        QTest::newRow("取消") << "CancelButton";
    }
    void eitherButtonClosesTheDialog() {
        QFETCH(QString, button);
        m_window->open();
        m_window->failureDialog()->findChild<QPushButton*>(button)->click();
        QVERIFY(!m_window->failureDialog()->isVisible());
        QVERIFY(m_window->isVisible());
    }

    void reopeningAfterTheCloseBoxTriesAgain() {
        m_window->open();
        m_window->failureDialog()->close();
        m_window->findChild<QPushButton*>("Command1")->click();  // "返回": no new attempt
        m_window->open();
        QVERIFY(!m_window->failureDialog()->isVisible());
        QVERIFY(m_window->close());
        m_window->open();
        QVERIFY(m_window->failureDialog()->isVisible());
        QCOMPARE(m_scene->boxes.size(), 0);
    }
};

QTEST_MAIN(TestBig3DNoGl)
#include "tst_big3d_no_gl.moc"
