/*
 * Builds the updater window from its form, hands FirmwareUpload a View whose functions reach the
 * form's widgets, and wires the buttons to it. The window itself keeps only the layout and the
 * log. Command2 to Command4 go straight to FirmwareUpload, Command1 asks for a path first, and
 * closing tells the upload before the widget closes.
 */
#include "updater/update_window.h"

#include <QCloseEvent>

#include "platform/file_dialogs.h"
#include "ui_update_window.h"

UpdateWindow::UpdateWindow(UpdaterHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::UpdateWindow>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("update"));
    // The designed size becomes the minimum, so the growth that resizeEvent computes starts at
    // zero.
    setMinimumSize(size());
    // The log takes the extra size; the buttons under it keep their distance to the bottom.
    m_growth.add(ui->Text1, GrowingLayout::GrowWidth);
    m_growth.add(ui->Command1, GrowingLayout::MoveRight);
    m_growth.add(ui->Command2, GrowingLayout::GrowWidth);
    m_growth.add(ui->Text2, GrowingLayout::Grow);
    for (QWidget* w : {static_cast<QWidget*>(ui->Check1), static_cast<QWidget*>(ui->Command4),
                       static_cast<QWidget*>(ui->Command3)})
        m_growth.add(w, GrowingLayout::MoveDown);
    // The lambdas capture this; m_upload is declared after ui, so it is destroyed first and never
    // calls into a freed form.
    FirmwareUpload::View view;
    view.show_line = [this](const QString& t) { show_line(t); };
    view.setText1 = [this](const QString& t) { ui->Text1->setText(t); };
    view.setCaption = [this](const QString& t) { ui->Command2->setText(t); };
    view.setStartEnabled = [this](bool on) { ui->Command2->setEnabled(on); };
    view.specialFrames = [this] { return ui->Check1->isChecked(); };
    view.setSendingEnabled = [this](bool on) {
        ui->Command3->setEnabled(on);
        ui->Command4->setEnabled(on);
    };
    m_upload = std::make_unique<FirmwareUpload>(host, std::move(view));

    connect(ui->Command1, &QPushButton::clicked, this, &UpdateWindow::Command1_Click);
    connect(ui->Command2, &QPushButton::clicked, m_upload.get(), &FirmwareUpload::Command2_Click);
    connect(ui->Command3, &QPushButton::clicked, m_upload.get(), &FirmwareUpload::Command3_Click);
    connect(ui->Command4, &QPushButton::clicked, m_upload.get(), &FirmwareUpload::Command4_Click);

    // Cleared before Load, so the instruction lines are the log's first.
    ui->Text2->clear();
    m_upload->Load();
}

UpdateWindow::~UpdateWindow() = default;

void UpdateWindow::show_line(const QString& text) {
    if (ui->Text2->document()->isEmpty())
        ui->Text2->setPlainText(text);
    else
        ui->Text2->appendPlainText(text);
    // Moving the cursor to the end keeps the newest line in view.
    ui->Text2->moveCursor(QTextCursor::End);
}

void UpdateWindow::Command1_Click() {
    FileDialogRequest request;
    request.title = QStringLiteral("打开升级文件");
    request.filter = QStringLiteral("BIN Files (*.bin)|*.bin|All Files (*.*)|*.*");
    const QString path = FileDialogs::getOpenFileName(this, request);
    m_upload->openFile(path);
}

void UpdateWindow::closeEvent(QCloseEvent* event) {
    // Runs before the base handler, so any upgrade and APIB sending stop as the window goes.
    m_upload->windowClosed();
    QWidget::closeEvent(event);
}

void UpdateWindow::resizeEvent(QResizeEvent* event) {
    // A window designed at 400×300 and dragged to 520×340 gives the layout apply(120, 40).
    const QSize grow = size() - minimumSize();
    m_growth.apply(grow.width(), grow.height());
    QWidget::resizeEvent(event);
}
