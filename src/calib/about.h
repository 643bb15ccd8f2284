#pragma once
// "关于本程序-Pellix上位机": the module board, the program's version, the maker's address and
// credit line. One window for both programs; the variant picks the version line and the
// picture's height. "OK" and the close box only hide it.
#include <QDialog>
#include <memory>

#include "link/program_variant.h"

class QLabel;
class QPushButton;

namespace Ui {
class about;
}

class about : public QDialog {
    Q_OBJECT
public:
    explicit about(ProgramVariant variant, QWidget* parent = nullptr);
    ~about() override;

    void Command1_Click();  // "OK"

    // --- controls ---
    QLabel* Picture1;       // drawing of the module board, outline dimensions marked
    QLabel* Label3;         // program and version
    QLabel* Label2;         // the maker's web address
    QLabel* Label1;         // credit line
    QPushButton* Command1;  // "OK"

private:
    std::unique_ptr<Ui::about> m_ui;
};
