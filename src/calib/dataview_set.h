#pragma once
// "可视化配置": the accelerometer and gyroscope resolutions the display divides raw counts
// by. OK stores both texts in OSC.ini exactly as typed (gyroscope first) and hands their
// values to the owner, which shows them from its next display tick on; a text that is not a
// plain decimal number refuses both. Hidden, never unloaded: the owner refills the boxes
// with view_set_init at each opening.
#include <QDialog>
#include <functional>
#include <memory>

#include "protocol/sensor_resolutions.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class dataview_set;
}

class dataview_set : public QDialog {
    Q_OBJECT
public:
    struct Owner {
        std::function<void(const QString&)> Show_msg;             // the owner's message log
        std::function<void(const SensorResolutions&)> setValues;  // ACC_ and GYRO_Resolution
    };

    explicit dataview_set(Owner owner, QWidget* parent = nullptr);
    ~dataview_set() override;

    void view_set_init(const QString& gyroText, const QString& accText);
    void Command1_Click();  // "确定"

    static constexpr const char* RefusedLine = "无效的字符，请输入数字。";

    // --- controls ---
    QLabel* Label1;         // why the resolutions matter
    QLabel* Label2;         // what to enter, two lines
    QLineEdit* Text1;       // gyroscope resolution, LBS/dps
    QLabel* Label3;         // "LBS/dps   Gyroscope"
    QLineEdit* Text2;       // accelerometer resolution, LBS/g
    QLabel* Label4;         // "LBS/g  Accelerometer"
    QPushButton* Command1;  // "确定"

private:
    void Form_Load();

    std::unique_ptr<Ui::dataview_set> m_ui;
    Owner m_owner;
};

// The line logged when a stored resolution cannot be divided by (0, negative, so small that
// the readings overflow their labels, not finite): it is kept as typed, and the display uses
// the default instead. Empty when both are usable.
[[nodiscard]] QString unusableResolutionLine(const QString& gyroText, const QString& accText,
                                             const SensorResolutions& values);
