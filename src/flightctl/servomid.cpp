/*
 * Builds the non-modal servo-neutral confirmation from its form and wires its two buttons. Both
 * buttons hide the dialog, and only the first calls the stored servo_mid operation.
 */
#include "flightctl/servomid.h"

#include <QPushButton>

#include "ui_servomid.h"

servomid::servomid(std::function<void()> servo_mid, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::servomid>()), m_servo_mid(std::move(servo_mid)) {
    ui->setupUi(this);
    setModal(false);
    setMinimumSize(size());
    connect(ui->Command1, &QPushButton::clicked, this, &servomid::Command1_Click);
    connect(ui->Command2, &QPushButton::clicked, this, &servomid::Command2_Click);
}

servomid::~servomid() = default;

void servomid::Command1_Click() {
    // An empty function object is skipped, so the dialog still hides.
    if (m_servo_mid) m_servo_mid();
    hide();
}

void servomid::Command2_Click() {
    hide();
}
