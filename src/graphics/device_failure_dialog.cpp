/*
 * Sets up the non-modal OpenGL failure notice; each of its two buttons only closes it.
 */
#include "graphics/device_failure_dialog.h"

#include "ui_device_failure_dialog.h"

Dialog::Dialog(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::Dialog>()) {
    ui->setupUi(this);
    setModal(false);
    connect(ui->OKButton, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->CancelButton, &QPushButton::clicked, this, &QDialog::close);
}

Dialog::~Dialog() = default;
