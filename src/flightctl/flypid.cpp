#include "flightctl/flypid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <cstring>
#include <limits>

#include "flightctl/pid_loops.h"
#include "flightctl/single_text.h"
#include "instruments/group_box_shade.h"
#include "instruments/lamp.h"
#include "instruments/led_bar.h"
#include "instruments/strip_chart.h"
#include "link/combo_selection.h"
#include "platform/local_clock.h"
#include "platform/maker.h"
#include "ui_flypid.h"

namespace {

// Bars of both PWM groups: 900 to 2100 us, colour changes at 1500 and 1800.
constexpr double BarMin = 900;
constexpr double BarMax = 2100;

// The trace chart shows about 8.6 s (a ten-thousandth of a day), enough for a few
// oscillations of a loop being tuned.
constexpr double TraceSpanMs = 8640;
constexpr double TraceInitialMin = 1;
constexpr double TraceInitialMax = 361;

struct TraceChannel {
    const char* title;
    QColor color;
};
const TraceChannel TraceChannels[3] = {
    {"Target", QColor(255, 0, 0)}, {"Current", QColor(0, 255, 0)}, {"PID", QColor(255, 255, 0)}};

const char* const Combo1Entries[4] = {"横滚PID", "俯仰PID", "航向PID", "高度PID"};

}  // namespace

FlyPID::FlyPID(FlyPidValues& values, FlyPidCommands& commands, std::function<void()> showServomid,
               QWidget* parent)
    : QWidget(parent, Qt::Window),
      Timer1(this, RefreshMs),
      ui(std::make_unique<Ui::FlyPID>()),
      m_values(values),
      m_commands(commands),
      m_showServomid(std::move(showServomid)) {
    ui->setupUi(this);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    setWindowTitle(QStringLiteral("飞控界面 ") + Maker::WebAddress);
    setupControls();
    connectControls();
    Form_Load();
}

FlyPID::~FlyPID() = default;

void FlyPID::setupControls() {
    for (QWidget* w : findChildren<QWidget*>()) {
        if (!w->objectName().isEmpty()) m_controls.insert(w->objectName(), w);
    }
    for (LedBar* bar : findChildren<LedBar*>()) {
        bar->setDirection(LedBar::Direction::Right);
        bar->setRange(BarMin, BarMax);
        bar->setValue(BarMin);
        // A bar paints every pixel of itself: its group box need not repaint beneath it.
        bar->setAttribute(Qt::WA_OpaquePaintEvent);
    }
    for (Lamp* lamp : findChildren<Lamp*>()) lamp->setShape(Lamp::Shape::Round);
    // The bars read like their labels: "输入 CH1" ... "输出 CH8".
    LedBar* const inBars[6] = {ui->input1,    ui->input2,    ui->iLedBarX1,
                               ui->iLedBarX2, ui->iLedBarX3, ui->iLedBarX4};
    for (int k = 0; k < 6; ++k)
        inBars[k]->setAccessibleName(QStringLiteral("输入 CH%1").arg(k + 1));
    LedBar* const outBars[8] = {ui->iLedBarX5, ui->iLedBarX6,  ui->iLedBarX7,  ui->iLedBarX8,
                                ui->iLedBarX9, ui->iLedBarX10, ui->iLedBarX11, ui->iLedBarX12};
    for (int k = 0; k < 8; ++k)
        outBars[k]->setAccessibleName(QStringLiteral("输出 CH%1").arg(k + 1));
    ui->iLedRoundX1->setAccessibleName(QStringLiteral("GPS"));
    ui->iLedRoundX2->setAccessibleName(QStringLiteral("目标"));
    ui->iLedRoundX3->setAccessibleName(QStringLiteral("状态"));
    for (const PidLoopControls& loop : PidLoops) {
        m_controls.value(QLatin1String(loop.write))->setEnabled(false);
    }
    QFrame* const shapes[3] = {ui->Shape1, ui->Shape2, ui->Shape3};
    for (int i = 0; i < 3; ++i) {
        QFrame* s = shapes[i];
        QPalette pal = s->palette();
        pal.setColor(QPalette::Window, TraceChannels[i].color);
        s->setPalette(pal);
        s->setAutoFillBackground(true);
    }
    for (const char* entry : Combo1Entries) ui->Combo1->addItem(QString::fromUtf8(entry));
    m_combo1 = new ComboSelection(ui->Combo1);
    ui->Combo1->setEditText(QStringLiteral("PID"));
    ui->Check1->setChecked(true);
    ui->Check2->setChecked(true);
    ui->Check2->setAccessibleName(QStringLiteral("PID"));
    setupTraceChart();

    // Readings change 50 times a second: labels that fill their own background repaint alone,
    // not their group box beneath them. Inside a group box they fill with the box's shade.
    const QColor shade = groupBoxShade();
    for (QLabel* label : findChildren<QLabel*>()) {
        if (qobject_cast<QGroupBox*>(label->parentWidget())) {
            QPalette pal = label->palette();
            pal.setColor(QPalette::Window, shade);
            label->setPalette(pal);
        }
        label->setAutoFillBackground(true);
    }
    // The lamps blink with their frames. They sit on their group's title row, outside the
    // box's shade: filled with the window's own background they too repaint alone.
    for (Lamp* lamp : findChildren<Lamp*>()) lamp->setAutoFillBackground(true);

    // Extra size goes to the chart; the legend row stays under it, "跟踪最新" at its right end.
    m_designSize = size();
    setMinimumSize(m_designSize);
    const QRect chart = ui->iPlotX1->geometry();
    m_growth.push_back({ui->iPlotX1, chart, true});
    m_growth.push_back({ui->Command7, ui->Command7->geometry(), false});
    for (QWidget* w : {static_cast<QWidget*>(ui->Shape1), static_cast<QWidget*>(ui->Shape2),
                       static_cast<QWidget*>(ui->Shape3), static_cast<QWidget*>(ui->Label42),
                       static_cast<QWidget*>(ui->Label43), static_cast<QWidget*>(ui->Label44),
                       static_cast<QWidget*>(ui->Check2)})
        m_growth.push_back({w, w->geometry(), false});
}

void FlyPID::setupTraceChart() {
    StripChart* chart = ui->iPlotX1;
    chart->setChannelCount(3);
    for (int i = 0; i < 3; ++i) {
        chart->setChannelTitle(i, QString::fromLatin1(TraceChannels[i].title));
        chart->setChannelColor(i, TraceChannels[i].color);
    }
    chart->setBackgroundColor(QColor(0x54, 0x54, 0x54));
    chart->setTitle(QStringLiteral("PID"));
    chart->setTitleVisible(false);
    chart->setLegendVisible(false);  // the window's own legend row is under the chart
    chart->setTimeLabels(StripChart::TimeLabels::Clock);
    chart->setTimeSpan(TraceSpanMs);
    chart->setEmptyStart(double(LocalClock::steadyMsecsSinceEpoch()));
    chart->setValueRange(TraceInitialMin, TraceInitialMax);
    chart->setAutoScaling(true);
    chart->setAccessibleName(QStringLiteral("iPlotX1"));
}

void FlyPID::connectControls() {
    connect(&Timer1, &Timer::tick, this, &FlyPID::Timer1_Tick);
    const std::pair<QPushButton*, void (FlyPID::*)()> buttons[] = {
        {ui->Command1, &FlyPID::Command1_Click},   {ui->Command4, &FlyPID::Command4_Click},
        {ui->Command6, &FlyPID::Command6_Click},   {ui->Command9, &FlyPID::Command9_Click},
        {ui->Command10, &FlyPID::Command10_Click}, {ui->Command2, &FlyPID::Command2_Click},
        {ui->Command3, &FlyPID::Command3_Click},   {ui->Command5, &FlyPID::Command5_Click},
        {ui->Command8, &FlyPID::Command8_Click},   {ui->Command11, &FlyPID::Command11_Click},
        {ui->Command7, &FlyPID::Command7_Click},   {ui->Command12, &FlyPID::Command12_Click},
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &QPushButton::clicked, this, handler);
    // A pick from the list is a click; typing into the field is a change. ComboSelection saw
    // the typing first, so the field then selects no entry.
    connect(ui->Combo1, &QComboBox::activated, this, &FlyPID::Combo1_Click);
    connect(ui->Combo1->lineEdit(), &QLineEdit::textEdited, this, &FlyPID::Combo1_Change);
    connect(ui->Check1, &QCheckBox::clicked, this, &FlyPID::Check1_Click);
    connect(ui->Check2, &QCheckBox::clicked, this, &FlyPID::Check2_Click);
}

void FlyPID::Form_Load() {
    m_values.reset();
    m_shownChannels.fill(std::numeric_limits<float>::quiet_NaN());
    m_tracking = true;
    // Selecting the roll entry runs the click handler: the trace follows the roll loop.
    m_combo1->select(0);
    Combo1_Click();
    Timer1.setEnabled(true);
}

void FlyPID::Combo1_Click() {
    Send_seePID(quint8(m_combo1->listIndex() + 1));
}

void FlyPID::Combo1_Change() {
    Send_seePID(quint8(m_combo1->listIndex() + 1));
}

void FlyPID::Check1_Click() {
    m_tracking = ui->Check1->isChecked();
}

void FlyPID::Check2_Click() {
    ui->iPlotX1->setChannelVisible(2, ui->Check2->isChecked());
}

void FlyPID::Command7_Click() {
    ui->iPlotX1->followNewest();
}

void FlyPID::Command12_Click() {
    if (m_showServomid) m_showServomid();
}

void FlyPID::writeLoop(int loop) {
    const PidLoopControls& c = PidLoops[std::size_t(loop - 1)];
    const auto text = [this](const char* box) {
        return static_cast<QLineEdit*>(m_controls.value(QLatin1String(box)))->text();
    };
    m_commands.writePid(loop, text(c.p), text(c.i), text(c.d));
}

void FlyPID::setControlText(const QString& control, const QString& text) {
    QWidget* w = m_controls.value(control);
    if (auto* label = qobject_cast<QLabel*>(w)) {
        // Only the newest caption of a label is shown: a few labels, so a short list.
        for (PendingText& p : m_pendingTexts) {
            if (p.label == label) {
                p.text = text;
                return;
            }
        }
        m_pendingTexts.push_back({label, text});
    } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
        box->setText(text);
    }
}

void FlyPID::enableControl(const QString& control) {
    if (QWidget* w = m_controls.value(control)) w->setEnabled(true);
}

void FlyPID::addTraceSample(int channel, float value) {
    if (channel < 0 || channel > 2) return;
    // A channel that already holds a sample in the newest row starts the next arrival. The
    // chart's time axis: milliseconds since 1970, labelled as the local time of day.
    const unsigned bit = 1u << channel;
    if (m_pendingRows.empty() || (m_pendingRows.back().channels & bit))
        m_pendingRows.push_back({double(LocalClock::steadyMsecsSinceEpoch()), {}, 0});
    TraceRow& row = m_pendingRows.back();
    row.value[std::size_t(channel)] = value;
    row.channels |= bit;
}

void FlyPID::toggleLamp(const QString& control) {
    // At once, not on the refresh: the lamp changes with every frame of its group, also when
    // two of them arrive within one refresh.
    if (auto* lamp = qobject_cast<Lamp*>(m_controls.value(control))) lamp->toggle();
}

void FlyPID::plotTraceSamples() {
    StripChart* chart = ui->iPlotX1;
    for (const TraceRow& row : m_pendingRows) {
        for (int ch = 0; ch < 3; ++ch) {
            if (row.channels & (1u << ch))
                chart->addPoint(ch, row.x, double(row.value[std::size_t(ch)]));
        }
    }
    m_pendingRows.clear();
}

void FlyPID::Timer1_Tick() {
    // inch1-6 on the input rows, outch1-8 on the output rows.
    LedBar* const bars[14] = {ui->input1,     ui->input2,    ui->iLedBarX1, ui->iLedBarX2,
                              ui->iLedBarX3,  ui->iLedBarX4, ui->iLedBarX5, ui->iLedBarX6,
                              ui->iLedBarX7,  ui->iLedBarX8, ui->iLedBarX9, ui->iLedBarX10,
                              ui->iLedBarX11, ui->iLedBarX12};
    QLabel* const labels[14] = {ui->Label2,  ui->Label4,  ui->Label6,  ui->Label8,  ui->Label10,
                                ui->Label12, ui->Label14, ui->Label16, ui->Label18, ui->Label20,
                                ui->Label22, ui->Label24, ui->Label26, ui->Label28};
    for (int k = 0; k < 14; ++k) {
        const float v = k < 6 ? m_values.inch[std::size_t(k)] : m_values.outch[std::size_t(k - 6)];
        float& shown = m_shownChannels[std::size_t(k)];
        // Bitwise: a NaN channel value is shown once, not on every refresh.
        if (std::memcmp(&v, &shown, sizeof v) == 0) continue;
        shown = v;
        bars[k]->setValue(v);
        labels[k]->setText(SingleText::general(v));
    }
    for (PendingText& p : m_pendingTexts) p.label->setText(p.text);
    m_pendingTexts.clear();
    plotTraceSamples();
}

void FlyPID::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int dx = qMax(0, width() - m_designSize.width());
    const int dy = qMax(0, height() - m_designSize.height());
    for (const Placed& p : m_growth) {
        if (p.grow)
            p.widget->setGeometry(p.design.adjusted(0, 0, dx, dy));
        else if (p.widget == ui->Command7)
            p.widget->setGeometry(p.design.translated(dx, 0));
        else
            p.widget->setGeometry(p.design.translated(0, dy));
    }
}

void FlyPID::closeEvent(QCloseEvent* event) {
    Timer1.setEnabled(false);
    QWidget::closeEvent(event);
}
