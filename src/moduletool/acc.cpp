/*
 * Builds the accelerometer calibration window: each capture button sends its selector to the
 * module, and the save button checks the stored extremes with AccCalibration::firstFailure before
 * telling the module to finish. Labels are indexed by object name once, at construction.
 */
#include "moduletool/acc.h"

#include <QLabel>

#include "moduletool/module_commands.h"
#include "ui_acc.h"

ACC::ACC(ModuleCommands& commands, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ui(std::make_unique<Ui::ACC>()), m_commands(commands) {
    m_ui->setupUi(this);
    Label20 = m_ui->Label20;
    Command7 = m_ui->Command7;
    // A later label with the same object name replaces an earlier one in the map.
    for (QLabel* l : findChildren<QLabel*>()) m_labels.insert(l->objectName(), l);
    setFixedSize(size());
    // Capture buttons by selector: X negative, X positive, Y negative, Y positive, Z ...
    QPushButton* const capture[AccCalibration::Selectors] = {m_ui->Command1, m_ui->Command2,
                                                             m_ui->Command4, m_ui->Command3,
                                                             m_ui->Command6, m_ui->Command5};
    // Command4 sits before Command3 in the array, so selector 2 is Command4.
    for (int s = 0; s < AccCalibration::Selectors; ++s) {
        connect(capture[s], &QPushButton::clicked, this, [this, s] { Capture_Click(s); });
    }
    connect(Command7, &QPushButton::clicked, this, &ACC::Command7_Click);
}

ACC::~ACC() = default;

QLabel* ACC::label(const QString& name) const {
    // An unknown name also gives nullptr, from QHash::value's default.
    return name.isEmpty() ? nullptr : m_labels.value(name);
}

void ACC::Capture_Click(int selector) {
    m_commands.Send_acc_(quint8(selector));
}

void ACC::Command7_Click() {
    const QString failure = AccCalibration::firstFailure(*this);
    if (!failure.isEmpty()) {
        // The window stays open for another capture; nothing is sent.
        Label20->setText(failure);
        return;
    }
    m_commands.Send_accread();
    hide();
}
