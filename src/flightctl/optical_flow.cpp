/*
 * Runs the optical-flow window. new_motion adds each report to m_totalX and m_totalY, splits the
 * signed sums onto the cross's bars and coordinate labels, and rearms Timer1 as a countdown.
 * Timer1_Tick zeroes each non-zero sum with its bars and then stops itself, so every countdown
 * fires once. The first countdown, LoadResetMs after creation, runs only if no report came before
 * it, and then it finds nothing to clear.
 */
#include "flightctl/optical_flow.h"

#include <QCloseEvent>
#include <QPushButton>

#include "flightctl/single_text.h"
#include "instruments/led_bar.h"
#include "ui_optical_flow.h"

Optical_Flow::Optical_Flow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      Timer1(this, LoadResetMs),
      ui(std::make_unique<Ui::Optical_Flow>()) {
    ui->setupUi(this);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    setMinimumSize(size());
    // Each bar grows away from the centre of the cross.
    ui->iLedBarX1->setDirection(LedBar::Direction::Right);
    ui->iLedBarX2->setDirection(LedBar::Direction::Left);
    ui->iLedBarX3->setDirection(LedBar::Direction::Up);
    ui->iLedBarX4->setDirection(LedBar::Direction::Down);
    for (LedBar* bar : {ui->iLedBarX1, ui->iLedBarX2, ui->iLedBarX3, ui->iLedBarX4}) {
        bar->setRange(0, 100);
        bar->setSections(50, 75);
    }
    ui->iLedBarX1->setAccessibleName(QStringLiteral("X-"));
    ui->iLedBarX2->setAccessibleName(QStringLiteral("X+"));
    ui->iLedBarX3->setAccessibleName(QStringLiteral("Y-"));
    ui->iLedBarX4->setAccessibleName(QStringLiteral("Y+"));
    connect(ui->Command1, &QPushButton::clicked, this, &Optical_Flow::Command1_Click);
    connect(&Timer1, &Timer::tick, this, &Optical_Flow::Timer1_Tick);
    Timer1.setEnabled(true);
}

Optical_Flow::~Optical_Flow() = default;

void Optical_Flow::setMotionText(const QString& control, const QString& text) {
    // Any other control name is ignored.
    if (control == QLatin1String("Label1"))
        ui->Label1->setText(text);
    else if (control == QLatin1String("Label2"))
        ui->Label2->setText(text);
}

void Optical_Flow::new_motion(float x, float y) {
    m_totalX += x;
    m_totalY += y;
    // Example: a sum of x = 30 puts 30 on iLedBarX2 and 0 on iLedBarX1, and x = -30 does the
    // reverse, so one bar of each pair stays empty.
    ui->iLedBarX2->setValue(m_totalX > 0 ? m_totalX : 0);
    ui->iLedBarX1->setValue(m_totalX > 0 ? 0 : -m_totalX);
    ui->iLedBarX4->setValue(m_totalY > 0 ? m_totalY : 0);
    ui->iLedBarX3->setValue(m_totalY > 0 ? 0 : -m_totalY);
    ui->Label3->setText(QStringLiteral("X坐标 : ") + SingleText::general(m_totalX));
    ui->Label4->setText(QStringLiteral("Y坐标 : ") + SingleText::general(m_totalY));
    // A fresh one-second countdown after every report.
    Timer1.setEnabled(false);
    // Disabling before enabling restarts the count, so a steady stream of reports holds the
    // coordinate until one second of silence.
    Timer1.setInterval(IdleResetMs);
    Timer1.setEnabled(true);
}

void Optical_Flow::Timer1_Tick() {
    if (m_totalX != 0) {
        m_totalX = 0;
        ui->iLedBarX1->setValue(0);
        ui->iLedBarX2->setValue(0);
    }
    if (m_totalY != 0) {
        m_totalY = 0;
        ui->iLedBarX3->setValue(0);
        ui->iLedBarX4->setValue(0);
    }
    Timer1.setEnabled(false);
}

void Optical_Flow::Command1_Click() {
    // The reset of the tick, at once.
    Timer1.setEnabled(false);
    // A 1 ms interval sends the next tick through the same reset. The interval stays at 1 ms until
    // the next report sets IdleResetMs back.
    Timer1.setInterval(1);
    Timer1.setEnabled(true);
}

void Optical_Flow::closeEvent(QCloseEvent* event) {
    Timer1.setEnabled(false);
    QWidget::closeEvent(event);
}
