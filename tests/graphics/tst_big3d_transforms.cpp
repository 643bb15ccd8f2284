// The 3-D window's transforms against matrices worked out by hand, in the row-vector,
// left-handed convention (v' = v x M) with pi taken as 3.1415: what each public angle does to
// the model, the camera and lens, and the hand-over to OpenGL.
#include <QtTest>

#include "graphics/big3d_transforms.h"

using Matrix3D::Mat4;

namespace {
using Rows3 = QList<double>;  // the upper-left 3 x 3, row by row

void compare3(const Mat4& m, const Rows3& expected, double tolerance) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            QVERIFY2(std::abs(m.m[i][j] - expected[i * 3 + j]) <= tolerance,
                     qPrintable(QStringLiteral("[%1][%2] = %3, expected %4")
                                    .arg(i)
                                    .arg(j)
                                    .arg(m.m[i][j], 0, 'f', 9)
                                    .arg(expected[i * 3 + j], 0, 'f', 9)));
}

// OpenGL's reading of a column-major array: clip = M v, v a column (x, y, z, 1).
std::array<double, 4> glClip(const std::array<float, 16>& m, double x, double y, double z) {
    const double v[4] = {x, y, z, 1};
    std::array<double, 4> r{};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r[row] += m[col * 4 + row] * v[col];
    return r;
}
}  // namespace

class TestBig3DTransforms : public QObject {
    Q_OBJECT
private slots:
    void world_data() {
        QTest::addColumn<double>("Roll");
        QTest::addColumn<double>("Pitch");
        QTest::addColumn<double>("Yaw");
        QTest::addColumn<double>("Yaw_offset");
        QTest::addColumn<Rows3>("expected");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("file orientation") << 0.0 << 0.0 << 0.0 << 0.0
                                          << Rows3{1, 0, 0, 0, 1, 0, 0, 0, 1} << 1e-12;
        // "航向归零" at 90: the heading reads 0 again.
        QTest::newRow("heading 90 zeroed") << 0.0 << 0.0 << 90.0 << 90.0
                                           << Rows3{1, 0, 0, 0, 1, 0, 0, 0, 1} << 1e-12;
        // Then heading 80 draws -10: Ry(t), t = -10 x 3.1415 / 180, cos t = 0.984808647,
        // sin t = -0.173643108; rows (c, 0, -s), (0, 1, 0), (s, 0, c).
        QTest::newRow("heading 80 after zero at 90")
            << 0.0 << 0.0 << 80.0 << 90.0
            << Rows3{0.984808647, 0, 0.173643108, 0, 1, 0, -0.173643108, 0, 0.984808647}
            << 1e-8;
        // 180 turns by 3.1415 rad: sin 3.1415 = 0.000092654, not 0.
        QTest::newRow("heading 180, pi as 3.1415")
            << 0.0 << 0.0 << 180.0 << 0.0
            << Rows3{-0.999999996, 0, -0.000092654, 0, 1, 0, 0.000092654, 0, -0.999999996}
            << 1e-8;
        // Positive pitch turns about x by -pitch: Rx(-30 a), cos = 0.866033125,
        // sin = -0.499986627; rows (1, 0, 0), (0, c, s), (0, -s, c). The front (0, 0, 1)
        // goes to (0, 0.499986627, 0.866033125): the nose comes up.
        QTest::newRow("pitch 30")
            << 0.0 << 30.0 << 0.0 << 0.0
            << Rows3{1, 0, 0, 0, 0.866033125, -0.499986627, 0, 0.499986627, 0.866033125}
            << 1e-8;
        // A telemetry roll of 30 is stored as Roll -30: Rz(-30 a), rows (c, s, 0),
        // (-s, c, 0), (0, 0, 1). The right side (1, 0, 0) goes to (0.866, -0.5, 0): down.
        QTest::newRow("stored roll -30")
            << -30.0 << 0.0 << 0.0 << 0.0
            << Rows3{0.866033125, -0.499986627, 0, 0.499986627, 0.866033125, 0, 0, 0, 1}
            << 1e-8;
        // Order: roll first, then pitch. Rz(90) rows (0, 1, 0), (-1, 0, 0), (0, 0, 1) times
        // Rx(90) rows (1, 0, 0), (0, 0, 1), (0, -1, 0); cos(90 a) = 0.000046 is the tolerance.
        QTest::newRow("roll 90 then pitch -90") << 90.0 << -90.0 << 0.0 << 0.0
                                                << Rows3{0, 0, 1, -1, 0, 0, 0, -1, 0} << 1e-4;
        // Roll first, then heading: Rz(90) times Ry(90) rows (0, 0, -1), (0, 1, 0), (1, 0, 0).
        QTest::newRow("roll 90 then heading 90") << 90.0 << 0.0 << 90.0 << 0.0
                                                 << Rows3{0, 1, 0, 0, 0, 1, 1, 0, 0} << 1e-4;
    }
    void world() {
        QFETCH(double, Roll);
        QFETCH(double, Pitch);
        QFETCH(double, Yaw);
        QFETCH(double, Yaw_offset);
        QFETCH(Rows3, expected);
        QFETCH(double, tolerance);
        const Mat4 w = Big3DTransforms::world(Roll, Pitch, Yaw, Yaw_offset);
        compare3(w, expected, tolerance);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(w.m[i][3], 0.0);
            QCOMPARE(w.m[3][i], 0.0);
        }
        QCOMPARE(w.m[3][3], 1.0);
    }

    void cameraAndLens() {
        // Eye (0, 0, -4) looking at the origin with y up: axes unchanged, everything moved
        // 4 units along z.
        const Mat4 v = Big3DTransforms::view();
        compare3(v, Rows3{1, 0, 0, 0, 1, 0, 0, 0, 1}, 1e-12);
        QCOMPARE(v.m[3][0], 0.0);
        QCOMPARE(v.m[3][1], 0.0);
        QCOMPARE(v.m[3][2], 4.0);
        // cot(3.1415 / 10) = 3.077780568; aspect 1; zf / (zf - zn) = 1.25,
        // -zn zf / (zf - zn) = -1.25; w takes z.
        const Mat4 p = Big3DTransforms::projection();
        const double expected[4][4] = {{3.077780568, 0, 0, 0},
                                       {0, 3.077780568, 0, 0},
                                       {0, 0, 1.25, 1},
                                       {0, 0, -1.25, 0}};
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) QVERIFY(std::abs(p.m[i][j] - expected[i][j]) < 1e-8);
    }

    void openGLGetsTheSameScreenPositions_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("z");
        QTest::addColumn<double>("ndcX");
        QTest::addColumn<double>("ndcY");
        QTest::addColumn<double>("ndcZ");
        // The origin, 4 units away: depth 0.9375 from 0..1 is 0.875 in -1..1.
        QTest::newRow("origin") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.875;
        // (0.5, 0.25, -1) is 3 away: x 0.5 x 3.077780568 / 3, depth (2.5 x 2 - 3) / 3.
        QTest::newRow("right, up, near") << 0.5 << 0.25 << -1.0 << 0.512963428 << 0.256481714
                                         << 0.666666667;
        QTest::newRow("near plane") << 0.0 << 0.0 << -3.0 << 0.0 << 0.0 << -1.0;
        QTest::newRow("far plane") << 0.0 << 0.0 << 1.0 << 0.0 << 0.0 << 1.0;
    }
    void openGLGetsTheSameScreenPositions() {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, z);
        QFETCH(double, ndcX);
        QFETCH(double, ndcY);
        QFETCH(double, ndcZ);
        const auto gl = Matrix3D::toOpenGL(Big3DTransforms::world(0, 0, 0, 0) *
                                           Big3DTransforms::view() *
                                           Big3DTransforms::projection());
        const auto c = glClip(gl, x, y, z);
        QVERIFY(std::abs(c[0] / c[3] - ndcX) < 1e-6);
        QVERIFY(std::abs(c[1] / c[3] - ndcY) < 1e-6);
        QVERIFY(std::abs(c[2] / c[3] - ndcZ) < 1e-6);
    }
};

QTEST_APPLESS_MAIN(TestBig3DTransforms)
#include "tst_big3d_transforms.moc"
