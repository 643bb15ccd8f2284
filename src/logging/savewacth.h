#pragma once
// savewacth, "选择保存的帧类型": the user ticks the one frame type to record. Ticking a box is
// the choice: the dialog goes away and the recorder asks for the file. Closing it without a
// tick changes nothing. Modeless; every showing starts with no box ticked.
#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;

namespace Ui {
class savewacth;
}

class savewacth : public QDialog {
    Q_OBJECT
public:
    // onChoice gets writewath: 1 attitude, 2 sensors, 3 both.
    explicit savewacth(std::function<void(int)> onChoice, QWidget* parent = nullptr);
    ~savewacth() override;

    void Check_Click(int writewath);  // Check1 ... Check3

    // --- controls ---
    QLabel* Label1;     // what to choose
    QCheckBox* Check1;  // "姿态数据[偏航角,俯仰角,滚转角]": ReportIMU
    QCheckBox* Check2;  // "传感器的ADC值[九轴数据]": ReportMotion
    QCheckBox* Check3;  // "姿态数据+传感器ADC值": both

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::savewacth> ui;
    std::function<void(int)> m_onChoice;
};
