#pragma once
// flyabout: the flight-controller host program's picture, name and version, and the maker's
// web address. "OK" hides it; the close box destroys it.
#include <QDialog>
#include <memory>

namespace Ui {
class flyabout;
}

class flyabout : public QDialog {
    Q_OBJECT
public:
    explicit flyabout(QWidget* parent = nullptr);
    ~flyabout() override;

    const Ui::flyabout& form() const { return *ui; }

    void Command1_Click();  // "OK"

private:
    std::unique_ptr<Ui::flyabout> ui;
};
