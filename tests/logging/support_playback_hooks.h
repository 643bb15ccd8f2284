#pragma once
// What playback showed, recorded from its hooks: the newest text and value of each control,
// every chart point in order (one batch per played row), big3D's values, the log lines.
#include <QHash>
#include <QStringList>
#include <vector>

#include "logging/playback_hooks.h"

struct PlayedDisplays {
    QHash<QString, QString> texts;
    QHash<QString, double> values;
    std::vector<std::vector<DisplayTick::ChartPoint>> rows;  // chart points of each row
    QHash<int, std::pair<float, QString>> angles;            // by ModelAngle
    QHash<int, QString> sensorTexts;                         // by axis
    QStringList log;
    int divisors[4] = {1, 1, 1, 1};  // by decay list: 0 Combo1 ... 3 Combo4
    int disconnects = 0;
    int label1Shown = 0;
    QString chosenFile;  // what the open dialog answers

    PlaybackHooks hooks() {
        PlaybackHooks h;
        h.showMsg = [this](const QString& t) { log << t; };
        h.disconnect = [this] { ++disconnects; };
        h.chooseFile = [this](const FileDialogRequest&) { return chosenFile; };
        h.showLabel1 = [this] { ++label1Shown; };
        h.setText = [this](const QString& c, const QString& t) { texts.insert(c, t); };
        h.setValue = [this](const QString& c, double v) { values.insert(c, v); };
        h.divisor = [this](int group) { return divisors[group]; };
        h.plot = [this](std::span<const DisplayTick::ChartPoint> p) {
            rows.emplace_back(p.begin(), p.end());
        };
        h.setModelAngle = [this](ModelAngle a, float v, const QString& t) {
            angles.insert(int(a), {v, t});
        };
        h.setModelSensorText = [this](int axis, const QString& t) { sensorTexts.insert(axis, t); };
        return h;
    }

    // "channel:value" for each point of a row, in order.
    QStringList points(std::size_t row) const {
        QStringList out;
        if (row >= rows.size()) return out;
        for (const auto& p : rows[row]) out << QStringLiteral("%1:%2").arg(p.channel).arg(p.value);
        return out;
    }
};
