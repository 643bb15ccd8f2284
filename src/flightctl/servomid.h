#pragma once
// servomid, the confirmation before the servo-neutral command: "记录" sends it (FlyPID's
// servo_mid) and hides the dialog, "取消" only hides it. Hidden, not destroyed, by its buttons;
// the close box destroys it.
#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class servomid;
}

class servomid : public QDialog {
    Q_OBJECT
public:
    // servo_mid is FlyPID's operation of that name.
    explicit servomid(std::function<void()> servo_mid, QWidget* parent = nullptr);
    ~servomid() override;

    const Ui::servomid& form() const { return *ui; }

    void Command1_Click();  // "记录"
    void Command2_Click();  // "取消"

private:
    std::unique_ptr<Ui::servomid> ui;
    std::function<void()> m_servo_mid;
};
