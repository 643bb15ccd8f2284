#include "calib/dialog1.h"

#include "calib/calib_commands.h"
#include "calib/hmc5883_calib.h"
#include "ui_dialog1.h"

Dialog1::Dialog1(CalibCommands& commands, hmc5883_calib& procedure, QWidget* parent)
    : QDialog(parent),
      m_ui(std::make_unique<Ui::Dialog1>()),
      m_commands(commands),
      m_procedure(procedure) {
    m_ui->setupUi(this);
    Label1 = m_ui->Label1;
    Label2 = m_ui->Label2;
    Label3 = m_ui->Label3;
    OKButton = m_ui->OKButton;
    CancelButton = m_ui->CancelButton;
    setModal(false);
    setFixedSize(size());
    connect(OKButton, &QPushButton::clicked, this, &Dialog1::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &Dialog1::CancelButton_Click);
}

Dialog1::~Dialog1() = default;

void Dialog1::OKButton_Click() {
    m_commands.Send_hmc_begin();
    m_procedure.show();
    m_procedure.raise();
    m_procedure.activateWindow();
    hide();
}

void Dialog1::CancelButton_Click() {
    hide();
}
