/*
 * Sets up the about dialog for either program variant and lays it out. After setupUi, the
 * constructor binds the form's widgets to the public pointers and fills the version, address and
 * credit texts. It then resizes the picture to the variant's height, shifts the widgets below it
 * and the dialog by the same amount, and only then fixes the size and paints the board picture.
 */
#include "calib/about.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "calib/board_picture.h"
#include "platform/maker.h"
#include "ui_about.h"

namespace {
// Torvik's picture is the taller one; Vantor's shows the same board in a shorter frame.
constexpr int TorvikPictureHeight = 428;
constexpr int VantorPictureHeight = 403;
}  // namespace

about::about(ProgramVariant variant, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::about>()) {
    m_ui->setupUi(this);
    Picture1 = m_ui->Picture1;
    Label3 = m_ui->Label3;
    Label2 = m_ui->Label2;
    Label1 = m_ui->Label1;
    Command1 = m_ui->Command1;
    setModal(false);

    const bool vantor = variant == ProgramVariant::Vantor;
    Label3->setText(vantor ? QStringLiteral("Pellix上位机 版本: Release-Pro1.0")
                           : QStringLiteral("Pellix Fight上位机 版本: Release-2.8"));
    Label2->setText(Maker::WebAddress);
    Label1->setText(Maker::Credit);

    // Everything under the picture moves up by what Vantor's picture is shorter.
    const int height = vantor ? VantorPictureHeight : TorvikPictureHeight;
    // The shift is the form's picture height minus the chosen one. If the form lays the picture
    // out at 428 and ProgramVariant::Vantor picks 403, the shift is 25, so the labels and the
    // button move up 25 pixels and the dialog loses 25 pixels of height.
    const int shift = Picture1->height() - height;
    Picture1->resize(Picture1->width(), height);
    for (QWidget* w : {static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(Label1), static_cast<QWidget*>(Command1)})
        w->move(w->x(), w->y() - shift);
    resize(width(), this->height() - shift);
    // The size is fixed only after the shrink, so the user cannot stretch the dialog away from the
    // hand-placed layout.
    setFixedSize(size());
    // The picture is drawn after the resize, so the image matches the label's final size.
    Picture1->setPixmap(QPixmap::fromImage(BoardPicture::draw(Picture1->size())));
    Picture1->setAccessibleName(QStringLiteral("Pellix 模块 37 mm × 21 mm"));

    connect(Command1, &QPushButton::clicked, this, &about::Command1_Click);
}

about::~about() = default;

void about::Command1_Click() {
    // The dialog is hidden, not closed or deleted, so the same object can be shown again.
    hide();
}
