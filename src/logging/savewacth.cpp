#include "logging/savewacth.h"

#include "ui_savewacth.h"

savewacth::savewacth(std::function<void(int)> onChoice, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::savewacth>()), m_onChoice(std::move(onChoice)) {
    ui->setupUi(this);
    Label1 = ui->Label1;
    Check1 = ui->Check1;
    Check2 = ui->Check2;
    Check3 = ui->Check3;
    setMinimumSize(size());
    Label1->setText(QStringLiteral("请选择要保存的数据帧类型，能且只能选择以下一种类型"));
    // Ticking a box by any means is the choice: a click, the space bar, or an assistive
    // technology's toggle action (which toggles without a click).
    QCheckBox* checks[3] = {Check1, Check2, Check3};
    for (int i = 0; i < 3; ++i) {
        connect(checks[i], &QCheckBox::toggled, this, [this, i](bool checked) {
            if (checked) Check_Click(i + 1);
        });
    }
}

savewacth::~savewacth() = default;

void savewacth::showEvent(QShowEvent* event) {
    for (QCheckBox* c : {Check1, Check2, Check3}) c->setChecked(false);
    QDialog::showEvent(event);
}

void savewacth::Check_Click(int writewath) {
    // Hidden first: the save dialog that follows is the only window asking something.
    hide();
    if (m_onChoice) m_onChoice(writewath);
}
