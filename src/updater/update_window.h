#pragma once
// The updater window `update`: choose an image, upgrade the module's firmware through its
// loader, or send the image as APIB packets or raw. Opened modeless from the module tool's
// menu; its logic is FirmwareUpload's.
#include <QWidget>
#include <memory>

#include "instruments/growing_layout.h"
#include "updater/firmware_upload.h"

namespace Ui {
class UpdateWindow;
}
class UpdaterHost;

class UpdateWindow : public QWidget {
    Q_OBJECT
public:
    explicit UpdateWindow(UpdaterHost& host, QWidget* parent = nullptr);
    ~UpdateWindow() override;

    const Ui::UpdateWindow& form() const { return *ui; }
    FirmwareUpload& upgrade() { return *m_upload; }
    void show_line(const QString& text);
    void Command1_Click();  // open the image

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<Ui::UpdateWindow> ui;
    std::unique_ptr<FirmwareUpload> m_upload;
    GrowingLayout m_growth;
};
