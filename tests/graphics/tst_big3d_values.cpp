// The 3-D window's public values and the text column drawn from them: each value under its
// own label, at its own top, with the maker's lines between the angles and the sensors.
#include <QtTest>

#include "graphics/big3d_values.h"

class TestBig3DValues : public QObject {
    Q_OBJECT
private slots:
    void overlayShowsEachValueUnderItsLabel() {
        Big3DValues v;
        // The display tick's hand-over for a telemetry roll of 30: Roll stored negated, the
        // text as reported.
        v.setAttitude(-5.5, -30, 90, QStringLiteral("-5.5"), QStringLiteral("30.0"),
                      QStringLiteral("90.0"));
        QCOMPARE(v.Roll, -30.0f);
        QCOMPARE(v.Pitch, -5.5f);
        QCOMPARE(v.Yaw, 90.0f);
        // ReportMotion order: accelerometer, gyroscope, magnetometer.
        v.setSensorTexts({QStringLiteral("1000"), QStringLiteral("-2"), QStringLiteral("16384"),
                          QStringLiteral("11"), QStringLiteral("-12"), QStringLiteral("13"),
                          QStringLiteral("210"), QStringLiteral("-220"), QStringLiteral("230")});
        const auto lines = overlayLines(v);
        const QList<QPair<int, QString>> expected = {
            {20, QStringLiteral("横滚 = 30.0")},
            {40, QStringLiteral("俯仰 = -5.5")},
            {60, QStringLiteral("航向 = 90.0")},
            {100, QStringLiteral("Kelvane 开发组")},
            {120, QStringLiteral("www.kelvane.example")},
            {300, QStringLiteral("X角速率 = 11")},
            {320, QStringLiteral("Y角速率 = -12")},
            {340, QStringLiteral("Z角速率 = 13")},
            {380, QStringLiteral("X加速度 = 1000")},
            {400, QStringLiteral("Y加速度 = -2")},
            {420, QStringLiteral("Z加速度 = 16384")},
            {460, QStringLiteral("X磁场 = 210")},
            {480, QStringLiteral("Y磁场 = -220")},
            {500, QStringLiteral("Z磁场 = 230")},
        };
        QCOMPARE(int(lines.size()), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(lines[i].top, expected[i].first);
            QCOMPARE(lines[i].text, expected[i].second);
        }
    }

    void beforeAnyFrameTheLabelsStandAlone() {
        const auto lines = overlayLines(Big3DValues{});
        QCOMPARE(lines[0].text, QStringLiteral("横滚 = "));
        QCOMPARE(lines[13].text, QStringLiteral("Z磁场 = "));
    }
};

QTEST_APPLESS_MAIN(TestBig3DValues)
#include "tst_big3d_values.moc"
