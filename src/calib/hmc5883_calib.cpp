/*
 * Runs the magnetometer calibration window. The constructor builds it from its form and wires the
 * display timer and the save button, loading waits for the first showing, and each tick copies the
 * six inherited extremes onto their labels. Other code writes the values; this code only zeroes
 * them once at load and reads them on each tick. Save and Esc both hide the window, so the timer
 * keeps running and the values are kept while it is hidden.
 */
#include "calib/hmc5883_calib.h"

#include <QKeyEvent>

#include "calib/calib_commands.h"
#include "protocol/number_text.h"
#include "ui_hmc5883_calib.h"

namespace {
// The timer's interval as created; loading switches it to the display interval.
constexpr int DesignIntervalMs = 100;
constexpr int DisplayIntervalMs = 50;
}  // namespace

hmc5883_calib::hmc5883_calib(CalibCommands& commands, QWidget* parent)
    : QDialog(parent),
      m_ui(std::make_unique<Ui::hmc5883_calib>()),
      m_commands(commands),
      Timer1(this, DesignIntervalMs) {
    m_ui->setupUi(this);
    Frame1 = m_ui->Frame1;
    Label4 = m_ui->Label4;
    Label5 = m_ui->Label5;
    Label6 = m_ui->Label6;
    Label7 = m_ui->Label7;
    Label8 = m_ui->Label8;
    Label9 = m_ui->Label9;
    Label10 = m_ui->Label10;
    Command1 = m_ui->Command1;
    Timer1.setObjectName(QStringLiteral("Timer1"));
    setModal(false);
    setFixedSize(size());

    connect(&Timer1, &Timer::tick, this, &hmc5883_calib::Timer1_Tick);
    connect(Command1, &QPushButton::clicked, this, &hmc5883_calib::Command1_Click);
}

hmc5883_calib::~hmc5883_calib() = default;

void hmc5883_calib::Form_Load() {
    m_loaded = true;
    min_hx = min_hy = min_hz = 0;
    max_hx = max_hy = max_hz = 0;
    Timer1.setEnabled(true);
    Timer1.setInterval(DisplayIntervalMs);
    // The labels show the zeroed values at once, not only from the first tick.
    Timer1_Tick();
}

void hmc5883_calib::Timer1_Tick() {
    auto caption = [](const char* name, float value) {
        return QString::fromLatin1(name) + NumberText::plainNumberSingle(value);
    };
    Label4->setText(caption("min_hx:", min_hx));
    Label5->setText(caption("min_hy:", min_hy));
    Label6->setText(caption("min_hz:", min_hz));
    Label7->setText(caption("max_hx:", max_hx));
    Label8->setText(caption("max_hy:", max_hy));
    Label9->setText(caption("max_hz:", max_hz));
}

void hmc5883_calib::Command1_Click() {
    m_commands.Send_hmc();
    // Hidden, not unloaded: a later "开始" shows the values of this run again.
    hide();
}

void hmc5883_calib::keyPressEvent(QKeyEvent* event) {
    // Handled here before QDialog sees the key, so QDialog's own reject handling does not run.
    if (event->matches(QKeySequence::Cancel)) {
        hide();
        return;
    }
    QDialog::keyPressEvent(event);
}

void hmc5883_calib::showEvent(QShowEvent* event) {
    // m_loaded keeps later showings from zeroing the values again.
    if (!m_loaded) Form_Load();
    QDialog::showEvent(event);
}
