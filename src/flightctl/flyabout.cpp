/*
 * Builds the non-modal about dialog from its form and fills the picture and captions from the
 * board image and maker data. OK only hides it, so the same dialog can be shown again.
 */
#include "flightctl/flyabout.h"

#include <QPushButton>

#include "flightctl/board_picture.h"
#include "platform/maker.h"
#include "ui_flyabout.h"

flyabout::flyabout(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::flyabout>()) {
    ui->setupUi(this);
    setModal(false);
    // The form's designed size is the floor.
    setMinimumSize(size());
    setWindowTitle(QStringLiteral("关于飞控 ") + Maker::WebAddress);
    ui->Picture1->setPixmap(QPixmap::fromImage(flightControllerBoard()));
    ui->Picture1->setAccessibleName(QStringLiteral("Picture1"));
    ui->Label2->setText(Maker::Credit + QStringLiteral("  ") + Maker::Email);
    ui->Label3->setText(QStringLiteral("官方网址  ") + Maker::WebAddress);
    connect(ui->Command1, &QPushButton::clicked, this, &flyabout::Command1_Click);
}

flyabout::~flyabout() = default;

void flyabout::Command1_Click() {
    hide();
}
