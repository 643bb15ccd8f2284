#pragma once
// "陀螺仪初始化": asks the user to keep the module still, then sends the gyroscope-zero
// command through the owner. Both buttons only hide the dialog.
#include <QDialog>
#include <memory>

class CalibCommands;
class QLabel;
class QPushButton;

namespace Ui {
class Dialog2;
}

class Dialog2 : public QDialog {
    Q_OBJECT
public:
    explicit Dialog2(CalibCommands& commands, QWidget* parent = nullptr);
    ~Dialog2() override;

    void OKButton_Click();      // "确定"
    void CancelButton_Click();  // "取消"

    // --- controls ---
    QLabel* Label1;             // keep the module still
    QPushButton* OKButton;      // "确定"
    QPushButton* CancelButton;  // "取消"

private:
    std::unique_ptr<Ui::Dialog2> m_ui;
    CalibCommands& m_commands;
};
