/*
 * Sets up the non-modal, fixed-size start dialog from its form and wires its buttons. Confirming
 * sends the start command before the callback shows the procedure window, and either button only
 * hides the dialog.
 */
#include "calib/dialog1.h"

#include "calib/calib_commands.h"
#include "ui_dialog1.h"

Dialog1::Dialog1(CalibCommands& commands, std::function<void()> showProcedure, QWidget* parent)
    : QDialog(parent),
      m_ui(std::make_unique<Ui::Dialog1>()),
      m_commands(commands),
      m_showProcedure(std::move(showProcedure)) {
    m_ui->setupUi(this);
    Label1 = m_ui->Label1;
    Label2 = m_ui->Label2;
    Label3 = m_ui->Label3;
    OKButton = m_ui->OKButton;
    CancelButton = m_ui->CancelButton;
    setModal(false);
    // size() here is the size setupUi gave the form, so the window cannot be resized.
    setFixedSize(size());
    connect(OKButton, &QPushButton::clicked, this, &Dialog1::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &Dialog1::CancelButton_Click);
}

Dialog1::~Dialog1() = default;

void Dialog1::OKButton_Click() {
    m_commands.Send_hmc_begin();
    m_showProcedure();
    hide();
}

void Dialog1::CancelButton_Click() {
    hide();
}
