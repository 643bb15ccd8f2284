#pragma once
// The magnetometer calibration procedure window of both programs. The module collects the
// extremes itself while the user turns it; this window shows them as the main window's
// decoder stores them (the six public values inherited from MagExtremes), gives the turning
// instructions and sends the save command.
//
// The first showing loads the window: it zeroes the values and starts the 50 ms display
// timer. "保存标定" and Esc only hide the window: it stays loaded, its timer keeps running, and
// the next showing keeps the values. The close box unloads it: its owner holds it in a slot
// that destroys it then, and the next use creates it afresh, so the next showing zeroes the
// values again. Values written before the first showing are kept until it.
#include <QDialog>
#include <memory>

#include "calib/mag_extremes.h"
#include "platform/timer.h"

class CalibCommands;
class QGroupBox;
class QLabel;
class QPushButton;

namespace Ui {
class hmc5883_calib;
}

class hmc5883_calib : public QDialog, public MagExtremes {
    Q_OBJECT
public:
    explicit hmc5883_calib(CalibCommands& commands, QWidget* parent = nullptr);
    ~hmc5883_calib() override;

    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    const Timer& displayTimer() const { return Timer1; }

    void Form_Load();       // runs at the first showing
    void Timer1_Tick();     // the six values onto their labels
    void Command1_Click();  // "保存标定"

    // --- controls ---
    QGroupBox* Frame1;      // "当前值"
    QLabel* Label4;         // min_hx
    QLabel* Label5;         // min_hy
    QLabel* Label6;         // min_hz
    QLabel* Label7;         // max_hx
    QLabel* Label8;         // max_hy
    QLabel* Label9;         // max_hz
    QLabel* Label10;        // what to do after steps one and two
    QPushButton* Command1;  // "保存标定"

protected:
    void showEvent(QShowEvent* event) override;
    // Esc hides, as "保存标定" does, without sending anything.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::hmc5883_calib> m_ui;
    CalibCommands& m_commands;
    Timer Timer1;  // display timer: 100 ms and off as created, 50 ms and on once loaded
    bool m_loaded = false;
};
