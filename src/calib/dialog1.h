#pragma once
// "开始磁力计标定": explains the magnetometer calibration and starts it. "开始" sends the
// start command through the owner, then shows the procedure window; both buttons only hide
// this dialog, so it is created once per program run.
#include <QDialog>
#include <functional>
#include <memory>

class CalibCommands;
class QLabel;
class QPushButton;

namespace Ui {
class Dialog1;
}

class Dialog1 : public QDialog {
    Q_OBJECT
public:
    // showProcedure shows the procedure window hmc5883_calib, which its close box destroys:
    // the owner reaches the one in use, or a new one.
    Dialog1(CalibCommands& commands, std::function<void()> showProcedure,
            QWidget* parent = nullptr);
    ~Dialog1() override;

    void OKButton_Click();      // "开始"
    void CancelButton_Click();  // "取消"

    // --- controls ---
    QLabel* Label1;             // what is about to happen
    QLabel* Label2;             // "特别说明"
    QLabel* Label3;             // how the module calibrates itself
    QPushButton* OKButton;      // "开始"
    QPushButton* CancelButton;  // "取消"

private:
    std::unique_ptr<Ui::Dialog1> m_ui;
    CalibCommands& m_commands;
    std::function<void()> m_showProcedure;
};
