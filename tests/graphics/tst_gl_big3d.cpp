// The 3-D window drawn by OpenGL (Mesa under Xvfb) and read back: black background, the
// model in the middle, the cyan text column at its tops, and the model turning the way the
// angles say; the frame timer before and after "返回"; the close box; a missing model or
// texture. Pixel positions are worked out by hand from the transforms: a model point (x, y, z)
// at depth d = z + 4 lands at column (1 + 3.0778 x / d) x 821 / 2 and row
// (1 - 3.0778 y / d) x 601 / 2. Set TORVIK_SCREENSHOTS=<dir> to keep the pictures.
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "graphics/big3d.h"
#include "support/opengl_model.h"
#include "support/window_scene.h"

namespace {
const QString BinDir = QStringLiteral(TORVIK_BIN_DIR);

bool isBlack(QRgb c) {
    return qRed(c) + qGreen(c) + qBlue(c) < 24;
}
bool isCyan(QRgb c) {
    return qRed(c) < 60 && qGreen(c) > 120 && qAbs(qGreen(c) - qBlue(c)) < 40;
}
// The arrows' colours, lit or shaded; nothing else in the model comes near them (the board
// is a darker green).
bool isRed(QRgb c) {
    return qRed(c) > 170 && qGreen(c) < 90 && qBlue(c) < 90;
}
bool isGreen(QRgb c) {
    return qGreen(c) > 170 && qRed(c) < 110 && qBlue(c) < 110;
}
bool isBlue(QRgb c) {
    return qBlue(c) > 150 && qRed(c) < 90 && qGreen(c) < 130;
}
// The board's top face, its circuit-board green at full brightness (its underside is less
// than half as bright).
bool isBoardTop(QRgb c) {
    return qAbs(qRed(c) - 28) < 12 && qAbs(qGreen(c) - 128) < 16 && qAbs(qBlue(c) - 56) < 12;
}
QString describe(QRgb c) {
    return QStringLiteral("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}
}  // namespace

class TestGlBig3D : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowScene> m_scene;
    Big3DValues m_values;
    std::unique_ptr<big3D> m_window;

    QImage frame(const QString& name) {
        const QImage image = m_window->device()->grabFramebuffer();
        if (const QByteArray dir = qgetenv("TORVIK_SCREENSHOTS"); !dir.isEmpty())
            image.save(QStringLiteral("%1/big3d_%2.png").arg(QString::fromLocal8Bit(dir), name));
        return image;
    }
    void setAngles(float roll, float pitch, float yaw) {
        m_values.Roll = roll;
        m_values.Pitch = pitch;
        m_values.Yaw = yaw;
    }
    void openLoaded() {
        m_window->open();
        QVERIFY(m_window->isLoaded());
        QVERIFY(m_window->device());
    }

private slots:
    void initTestCase() { TORVIK_NEED_OPENGL(); }
    void init() {
        m_scene = std::make_unique<WindowScene>();
        QVERIFY(OpenGlModel::copyTo(m_scene->dir.path()));
        m_values = Big3DValues{};
        m_window = std::make_unique<big3D>(m_values);
    }
    void cleanup() {
        m_window.reset();
        m_scene.reset();
    }

    void drawsTheModelOverBlackWithTheTextColumn() {
        m_values.setSensorTexts({"1000", "-2", "16384", "11", "-12", "13", "210", "-220", "230"});
        m_values.setAttitude(0, 0, 0, "0.0", "0.0", "0.0");
        openLoaded();
        const QImage img = frame("level");
        QCOMPARE(img.size(), QSize(821, 601));
        for (QPoint corner : {QPoint(0, 0), QPoint(820, 0), QPoint(0, 600), QPoint(820, 600)})
            QVERIFY2(isBlack(img.pixel(corner)), qPrintable(describe(img.pixel(corner))));
        // Seen from behind at rest: the board's back edge across the middle, the Y arrow to
        // the right (model x 0.6 at depth 4: column 600), the Z arrow below (y -0.4: row 393).
        QVERIFY2(!isBlack(img.pixel(410, 300)), qPrintable(describe(img.pixel(410, 300))));
        QVERIFY2(isGreen(img.pixel(600, 300)), qPrintable(describe(img.pixel(600, 300))));
        QVERIFY2(!isBlack(img.pixel(410, 393)), qPrintable(describe(img.pixel(410, 393))));
        // Each text line starts at its top, left 10; nothing cyan above the first line or
        // between the maker's lines and the sensor lines.
        auto cyanRows = [&](int from, int to) {
            QList<int> rows;
            for (int y = from; y < to; ++y)
                for (int x = 0; x < 160; ++x)
                    if (isCyan(img.pixel(x, y))) {
                        rows.append(y);
                        break;
                    }
            return rows;
        };
        const int tops[14] = {20, 40, 60, 100, 120, 300, 320, 340, 380, 400, 420, 460, 480, 500};
        for (int top : tops) {
            const QList<int> rows = cyanRows(top, top + 20);
            QVERIFY2(!rows.isEmpty(), qPrintable(QStringLiteral("no text at top %1").arg(top)));
            QVERIFY2(
                rows.first() < top + 8,
                qPrintable(QStringLiteral("text at %1 starts at %2").arg(top).arg(rows.first())));
        }
        QVERIFY(cyanRows(0, 20).isEmpty());
        QVERIFY(cyanRows(142, 300).isEmpty());
        QVERIFY(cyanRows(522, 601).isEmpty());
        int leftmost = 821;
        for (int y = 20; y < 40; ++y)
            for (int x = 0; x < 160; ++x)
                if (isCyan(img.pixel(x, y))) leftmost = std::min(leftmost, x);
        QVERIFY2(leftmost >= 10 && leftmost <= 13, qPrintable(QString::number(leftmost)));
    }

    void anglesTurnTheModel_data() {
        QTest::addColumn<float>("Roll");
        QTest::addColumn<float>("Pitch");
        QTest::addColumn<float>("Yaw");
        // "column,row colour": a pixel that shows (or with "!" does not show) that colour:
        // red and green for the X and Y arrows, blue for the Z arrow, top for the board's top.
        QTest::addColumn<QStringList>("checks");
        // Telemetry roll 30 is stored as Roll -30: the right side goes down. Model point
        // (0.6, 0, 0) goes to (0.5196, -0.3, 0): column 575, row 370.
        QTest::newRow("roll right 30")
            << -30.f << 0.f << 0.f << QStringList{"575,370 green", "600,300 !green"};
        QTest::newRow("roll left 30")
            << 30.f << 0.f << 0.f << QStringList{"575,230 green", "575,370 !green"};
        // Pitch 30 lifts the nose: the X arrow's (0, 0.085, 0.5) goes to (0, 0.3236, 0.3905),
        // column 410, row 232, above the chip that hides it at rest. The board's top comes
        // into view (not its underside seen from within), and hides the Z arrow's upper part
        // ((0, -0.3, 0) at row 358) behind it.
        QTest::newRow("pitch up 30")
            << 0.f << 30.f << 0.f << QStringList{"410,232 red", "300,250 top", "410,358 !blue"};
        // Heading 90 turns the nose to the right: (0, 0.085, 0.5) to (0.5, 0.085, 0), column
        // 568, row 281; the Y arrow now points at the viewer, away from column 600.
        QTest::newRow("heading 90")
            << 0.f << 0.f << 90.f << QStringList{"568,281 red", "600,300 !green"};
    }
    void anglesTurnTheModel() {
        QFETCH(float, Roll);
        QFETCH(float, Pitch);
        QFETCH(float, Yaw);
        QFETCH(QStringList, checks);
        openLoaded();
        const QImage level = frame("level");
        setAngles(Roll, Pitch, Yaw);
        m_window->Render();
        const QImage turned = frame(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
        QVERIFY(turned != level);
        const QHash<QString, bool (*)(QRgb)> colours = {
            {"red", isRed}, {"green", isGreen}, {"blue", isBlue}, {"top", isBoardTop}};
        for (const QString& check : checks) {
            const QStringList parts = check.split(' ');
            const QStringList xy = parts[0].split(',');
            const QPoint p(xy[0].toInt(), xy[1].toInt());
            const bool wanted = !parts[1].startsWith('!');
            const bool seen = colours.value(parts[1].mid(wanted ? 0 : 1))(turned.pixel(p));
            QVERIFY2(seen == wanted,
                     qPrintable(check + QStringLiteral(": ") + describe(turned.pixel(p))));
        }
    }

    void headingZeroTakesTheCurrentHeadingAsOffset() {
        openLoaded();
        const QImage rest = frame("rest");
        setAngles(0, 0, -10);
        m_window->Render();
        const QImage minus10 = frame("heading_minus10");
        QVERIFY(minus10 != rest);

        setAngles(0, 0, 90);
        m_window->findChild<QPushButton*>("Command2")->click();  // "航向归零"
        QCOMPARE(m_window->yawOffset(), 90.0f);
        m_window->Render();
        QCOMPARE(frame("heading90_zeroed"), rest);
        m_values.Yaw = 80;
        m_window->Render();
        QCOMPARE(frame("heading80_after_zero"), minus10);
        QCOMPARE(
            m_window->findChild<QPushButton*>("Command2")->toolTip(),
            QStringLiteral("将当然航向设置成偏置，当你的显示器不是向北的时候可以使用它来纠正"));
    }

    void openingDrawsTheNewestValuesAtOnce() {
        // Written while the window was never opened: it neither loads nor shows.
        setAngles(-30, 0, 0);
        QVERIFY(!m_window->isVisible());
        QVERIFY(!m_window->isLoaded());
        QSignalSpy rendered(m_window.get(), &big3D::rendered);
        openLoaded();
        QCOMPARE(rendered.count(), 1);  // no timer tick yet
        QVERIFY(isGreen(frame("opened_rolled").pixel(575, 370)));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("3D 显示当前姿态- Pellix上位机"));
    }

    void frameTimerRuns60msThen50msAfterReturn() {
        QSignalSpy rendered(m_window.get(), &big3D::rendered);
        openLoaded();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QCOMPARE(rendered.count(), 1);
        // A tick draws when something changed since the frame on show, and only then.
        auto turn = [&] { m_values.Yaw += 1; };
        turn();
        VirtualTime::advance(59);
        QCOMPARE(rendered.count(), 1);
        VirtualTime::advance(1);
        QCOMPARE(rendered.count(), 2);
        VirtualTime::advance(60);
        QCOMPARE(rendered.count(), 2);                  // nothing new
        m_values.str_Zcichang = QStringLiteral("231");  // a text alone is news too
        VirtualTime::advance(60);
        QCOMPARE(rendered.count(), 3);
        m_window->Command2_Click();  // so is a new heading offset
        VirtualTime::advance(60);
        QCOMPARE(rendered.count(), 4);
        // A timer tick reaches the screen: the surface paints a new frame.
        const int painted = m_window->device()->frameCount();
        turn();
        VirtualTime::advance(60);
        QTRY_VERIFY(m_window->device()->frameCount() > painted);

        m_window->findChild<QPushButton*>("Command1")->click();  // "返回"
        QVERIFY(!m_window->isVisible());
        QVERIFY(m_window->device());  // kept for the next opening
        const int before = rendered.count();
        turn();
        VirtualTime::advance(500);
        QCOMPARE(rendered.count(), before);

        m_window->open();
        QVERIFY(m_window->isVisible());
        QCOMPARE(rendered.count(), before + 1);
        turn();
        VirtualTime::advance(49);
        QCOMPARE(rendered.count(), before + 1);
        VirtualTime::advance(1);
        QCOMPARE(rendered.count(), before + 2);
        turn();
        VirtualTime::advance(50);
        QCOMPARE(rendered.count(), before + 3);
        turn();
        VirtualTime::advance(50);
        turn();
        VirtualTime::advance(50);
        QCOMPARE(rendered.count(), before + 5);
    }

    void closeBoxReleasesEverythingAndTheNextOpeningLoadsAgain() {
        openLoaded();
        m_values.Yaw = 90;
        m_window->Command2_Click();
        m_window->Command1_Click();  // 50 ms from now on ...
        m_window->open();
        QVERIFY(m_window->close());  // ... until the close box
        QVERIFY(!m_window->isLoaded());
        QVERIFY(!m_window->device());
        QVERIFY(!m_window->frameTimer().enabled());
        QCOMPARE(m_window->frameTimer().interval(), 60);
        QSignalSpy rendered(m_window.get(), &big3D::rendered);
        VirtualTime::advance(200);
        QCOMPARE(rendered.count(), 0);

        openLoaded();
        QCOMPARE(m_window->yawOffset(), 0.0f);
        QCOMPARE(m_window->frameTimer().interval(), 60);
        QVERIFY(m_window->frameTimer().enabled());
        // The offset is gone: heading 90 draws the nose to the right again.
        QVERIFY(isRed(frame("reloaded_heading90").pixel(568, 281)));
    }

    void missingModelLeavesTheWindowUnloaded() {
        QVERIFY(QFile::remove(m_scene->path("liti8.x")));
        QSignalSpy rendered(m_window.get(), &big3D::rendered);
        m_window->open();
        QCOMPARE(m_scene->boxes.size(), 1);
        QCOMPARE(m_scene->boxes[0].text, QStringLiteral("Unable to Create VertexBuffer"));
        QCOMPARE(m_scene->boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(!m_window->isVisible());
        QVERIFY(!m_window->isLoaded());
        QVERIFY(!m_window->device());
        VirtualTime::advance(300);
        QCOMPARE(rendered.count(), 0);
        // The model put back: the next opening loads it.
        QVERIFY(QFile::copy(BinDir + "/liti8.x", m_scene->path("liti8.x")));
        openLoaded();
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_scene->boxes.size(), 1);
    }

    void partWithoutItsTextureIsDrawnInItsMaterialColour() {
        QVERIFY(QFile::remove(m_scene->path("pellix_axes.bmp")));
        openLoaded();
        QVERIFY(m_scene->boxes.isEmpty());
        const QImage img = frame("untextured_axes");
        // The arrows' material is white; the board keeps its texture.
        const QRgb arm = img.pixel(600, 300);
        QVERIFY2(qRed(arm) > 240 && qGreen(arm) > 240 && qBlue(arm) > 240,
                 qPrintable(describe(arm)));
        QVERIFY(!isBlack(img.pixel(410, 300)));
        QVERIFY(img.pixel(410, 300) != arm);
    }

    void pictureGrowsWithTheWindow() {
        openLoaded();
        m_window->resize(1021, 701);
        QCOMPARE(m_window->device()->size(), QSize(1021, 701));
        QCOMPARE(m_window->findChild<QPushButton*>("Command1")->geometry().topLeft(),
                 QPoint(928, 16));
        QCOMPARE(m_window->findChild<QPushButton*>("Command2")->geometry().topLeft(),
                 QPoint(928, 56));
        QCOMPARE(m_window->minimumSize(), QSize(821, 601));
    }
};

QTEST_MAIN(TestGlBig3D)
#include "tst_gl_big3d.moc"
