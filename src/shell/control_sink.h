#pragma once
// Where the decoders' texts and values go: the window's labels and instruments, found by
// their control names. Frames can come at hundreds a second, faster than anyone can read a
// label; repainting every label for every frame cost a third of a core at 400 frames/s. So
// a frame only records what each control is to show, and the display tick applies the newest
// of it at once (flush), like the chart and the attitude indicator.
#include <QHash>
#include <QSet>
#include <QString>
#include <functional>

#include "telemetry/telemetry_sink.h"

class Lamp;
class QWidget;

class ControlSink : public TelemetrySink {
public:
    // Every named control below root can be addressed.
    void addControls(QWidget* root);

    void setText(const QString& control, const QString& text) override;
    void setValue(const QString& control, double value) override;
    void toggle(const QString& control) override;

    // The CSV recorder's row hooks: run as each frame is decoded, not on the tick, since
    // every frame is a row of the log.
    std::function<void(const ImuReadings&)> onImuRow;
    std::function<void(const MotionReadings&)> onMotionRow;
    void imuRow(const ImuReadings& row) override {
        if (onImuRow) onImuRow(row);
    }
    void motionRow(const MotionReadings& row) override {
        if (onMotionRow) onMotionRow(row);
    }

    // Show what the frames since the last flush left for the controls.
    void flush();
    [[nodiscard]] bool pending() const {
        return !m_texts.isEmpty() || !m_values.isEmpty() || !m_toggles.isEmpty();
    }

private:
    QHash<QString, QWidget*> m_controls;
    QHash<QWidget*, QString> m_texts;
    QHash<QWidget*, double> m_values;
    QSet<Lamp*> m_toggles;  // lamps toggled since the last flush
};
