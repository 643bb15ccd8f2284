#pragma once
// Optical_Flow: the optical-flow sensor's motion reports, their sum as a simulated X/Y
// coordinate on four bars in a cross (positive X on the left bar, positive Y on the bottom
// one), and the reset of that coordinate one second after the last report or at once with
// "坐标清零". The coordinate labels keep their last text through a reset.
#include <QWidget>
#include <memory>

#include "platform/timer.h"

namespace Ui {
class Optical_Flow;
}

class Optical_Flow : public QWidget {
    Q_OBJECT
public:
    static constexpr int LoadResetMs = 200;  // Timer1 fires once this long after loading
    static constexpr int IdleResetMs =
        1000;  // the coordinate returns to 0 this long after a report

    explicit Optical_Flow(QWidget* parent = nullptr);
    ~Optical_Flow() override;

    const Ui::Optical_Flow& form() const { return *ui; }

    // Accumulates one motion report.
    void new_motion(float x, float y);
    float totalX() const { return m_totalX; }
    float totalY() const { return m_totalY; }
    // Label1 / Label2, written by the ReportFlow decoder.
    void setMotionText(const QString& control, const QString& text);

    void Command1_Click();  // "坐标清零"
    void Timer1_Tick();

    Timer Timer1;  // the reset countdown

protected:
    // The close box unloads the window: its timer stops with it.
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::Optical_Flow> ui;
    float m_totalX = 0;
    float m_totalY = 0;
};
