/*
 * Sets up the non-modal, fixed-size gyroscope-zero dialog from its form. Confirming hands the zero
 * command to the shared commands object and hides; cancelling only hides.
 */
#include "calib/dialog2.h"

#include "calib/calib_commands.h"
#include "ui_dialog2.h"

Dialog2::Dialog2(CalibCommands& commands, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::Dialog2>()), m_commands(commands) {
    m_ui->setupUi(this);
    Label1 = m_ui->Label1;
    OKButton = m_ui->OKButton;
    CancelButton = m_ui->CancelButton;
    setModal(false);
    // Locked at the size setupUi gave it, so the form's layout cannot be stretched.
    setFixedSize(size());
    connect(OKButton, &QPushButton::clicked, this, &Dialog2::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &Dialog2::CancelButton_Click);
}

Dialog2::~Dialog2() = default;

void Dialog2::OKButton_Click() {
    // With the port closed nothing goes out; the dialog closes all the same.
    m_commands.Send_gyro();
    hide();
}

void Dialog2::CancelButton_Click() {
    hide();
}
