#pragma once
// "加速度标定", the accelerometer calibration window of Vantor. The user holds the module
// with each axis along gravity, both ways, and captures the extreme there; the module
// reports it back (ReportAccExtreme) and the main window stores it here. The save checks
// the six extremes and tells the module to finish.
//
// Created hidden on first use; the save and the close box only hide it, so the extremes and
// labels stay until the program ends and reopening shows the previous run's values.
#include <QHash>
#include <QWidget>
#include <memory>

#include "moduletool/acc_extremes.h"

class ModuleCommands;
class QLabel;
class QPushButton;

namespace Ui {
class ACC;
}

class ACC : public QWidget, public AccExtremes {
    Q_OBJECT
public:
    explicit ACC(ModuleCommands& commands, QWidget* parent = nullptr);
    ~ACC() override;

    // A label of this window by name (current values Label5, Label10, Label16; extremes
    // Label6 ... Label15), nullptr for another name.
    QLabel* label(const QString& name) const;
    void Capture_Click(int selector);  // Command1 ... Command6: ask the module for an extreme
    void Command7_Click();             // "完成，保存标定"

    // --- controls ---
    QLabel* Label20;        // the first failed check of the save
    QPushButton* Command7;  // "完成，保存标定"

private:
    std::unique_ptr<Ui::ACC> m_ui;
    QHash<QString, QLabel*> m_labels;  // looked up by name for every motion frame
    ModuleCommands& m_commands;
};
