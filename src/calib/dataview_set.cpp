/*
 * A dialog for the gyroscope and accelerometer resolutions. The constructor binds the generated
 * form's widgets to the public pointers, ties each unit label to its box, fixes the size and fills
 * the explanation texts. view_set_init refills the boxes at each opening. Command1_Click checks
 * both texts, writes them to the link ini file, turns their leading numbers into SensorResolutions
 * for the owner, logs any warning from unusableResolutionLine and hides the dialog. An empty owner
 * callback is skipped rather than called.
 */
#include "calib/dataview_set.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include "link/link_ini.h"
#include "platform/profile_file.h"
#include "protocol/number_text.h"
#include "ui_dataview_set.h"

dataview_set::dataview_set(Owner owner, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::dataview_set>()), m_owner(std::move(owner)) {
    m_ui->setupUi(this);
    Label1 = m_ui->Label1;
    Label2 = m_ui->Label2;
    Text1 = m_ui->Text1;
    Label3 = m_ui->Label3;
    Text2 = m_ui->Text2;
    Label4 = m_ui->Label4;
    Command1 = m_ui->Command1;
    // The buddy link lets a label's mnemonic move focus to its box.
    Label3->setBuddy(Text1);
    Label4->setBuddy(Text2);
    Text1->setAccessibleName(QStringLiteral("LBS/dps"));
    Text2->setAccessibleName(QStringLiteral("LBS/g"));
    setModal(false);
    setFixedSize(size());
    connect(Command1, &QPushButton::clicked, this, &dataview_set::Command1_Click);
    // Runs last because it writes into labels that setupUi has just created.
    Form_Load();
}

dataview_set::~dataview_set() = default;

void dataview_set::Form_Load() {
    Label1->setText(QStringLiteral(
        "为了更直观地显示数据，请正确填写加速度计和陀螺仪的分辨率，关于分辨率的值可以从芯片的"
        "数据手册中查到。需要你提供:"));
    // The two lines are parted by a carriage return alone, as the text has always been.
    Label2->setText(QStringLiteral("1.陀螺仪的灵敏度，度每秒对应的ADC值，LBS/dps") + QChar(13) +
                    QStringLiteral("2.加速度每个重力对应的ADC值，LBS/g"));
}

void dataview_set::view_set_init(const QString& gyroText, const QString& accText) {
    Text1->setText(gyroText);
    Text2->setText(accText);
}

void dataview_set::Command1_Click() {
    const QString gyroText = Text1->text();
    const QString accText = Text2->text();
    // If either text fails, nothing is written or handed over, and the dialog stays open with both
    // texts as typed.
    if (!NumberText::isNumeric(gyroText) || !NumberText::isNumeric(accText)) {
        if (m_owner.Show_msg) m_owner.Show_msg(QString::fromUtf8(RefusedLine));
        return;
    }
    // Gyroscope first: a reader of the file sees the keys in the order users know.
    const QString file = LinkIni::file();
    // Both texts are stored before the usability check, so a value like 0 is still kept in the
    // file as typed; the warning below only informs.
    Write_ini(LinkIni::Section, LinkIni::GyroResolutionKey, gyroText, file);
    Write_ini(LinkIni::Section, LinkIni::AccResolutionKey, accText, file);
    SensorResolutions values;
    values.acc = NumberText::leadingNumber(accText);
    values.gyro = NumberText::leadingNumber(gyroText);
    if (m_owner.setValues) m_owner.setValues(values);
    // For gyroscope "0" and accelerometer "16384", only the gyroscope is unusable, so one warning
    // naming the typed 0 and the gyroscope default is logged, and the dialog still hides.
    const QString warning = unusableResolutionLine(gyroText, accText, values);
    if (!warning.isEmpty() && m_owner.Show_msg) m_owner.Show_msg(warning);
    hide();
}

QString unusableResolutionLine(const QString& gyroText, const QString& accText,
                               const SensorResolutions& values) {
    // The two lists grow in step, with one entry each per unusable value, the gyroscope first.
    // Each list is joined with "、", and the texts are shown trimmed.
    QStringList typed, defaults;
    if (!SensorResolutions::usable(values.gyro)) {
        typed << QStringLiteral("陀螺仪分辨率 ") + gyroText.trimmed();
        defaults << NumberText::plainNumber(SensorResolutions::DefaultGyro) +
                        QStringLiteral(" LBS/dps");
    }
    if (!SensorResolutions::usable(values.acc)) {
        typed << QStringLiteral("加速度计分辨率 ") + accText.trimmed();
        defaults << NumberText::plainNumber(SensorResolutions::DefaultAcc) +
                        QStringLiteral(" LBS/g");
    }
    if (typed.isEmpty()) return {};
    return typed.join(QStringLiteral("、")) + QStringLiteral(" 已保存,但显示需要不小于") +
           NumberText::plainNumber(SensorResolutions::MinUsable) +
           QStringLiteral("的正数,改用默认值 ") + defaults.join(QStringLiteral("、"));
}
