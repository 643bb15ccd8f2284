#pragma once
// Dialog: shown by the 3-D window when it cannot get OpenGL, saying what helps on this
// platform. Either button closes it; the 3-D window stays empty and the program runs on.
#include <QDialog>
#include <memory>

namespace Ui {
class Dialog;
}

class Dialog : public QDialog {
    Q_OBJECT
public:
    explicit Dialog(QWidget* parent = nullptr);
    ~Dialog() override;

private:
    std::unique_ptr<Ui::Dialog> ui;
};
