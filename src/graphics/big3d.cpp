#include "graphics/big3d.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include "graphics/big3d_transforms.h"
#include "graphics/device_failure_dialog.h"
#include "graphics/model_file.h"
#include "graphics/model_view.h"
#include "platform/message_boxes.h"
#include "platform/program_dir.h"
#include "ui_big3d.h"

namespace {
const QString ModelFileName = QStringLiteral("liti8.x");
constexpr int FirstInterval = 60;
constexpr int ReturnInterval = 50;
}  // namespace

big3D::big3D(Big3DValues& values, QWidget* parent)
    : QWidget(parent, Qt::Window),
      Timer1(this, FirstInterval),
      m_values(values),
      ui(std::make_unique<Ui::big3D>()) {
    ui->setupUi(this);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    setMinimumSize(size());
    m_buttonsFromRight = width() - ui->Command1->x();
    // Until (or unless) the surface draws, the picture is an empty black area.
    QPalette black = ui->Picture1->palette();
    black.setColor(QPalette::Window, Qt::black);
    ui->Picture1->setPalette(black);
    ui->Picture1->setAutoFillBackground(true);
    connect(ui->Command1, &QPushButton::clicked, this, &big3D::Command1_Click);
    connect(ui->Command2, &QPushButton::clicked, this, &big3D::Command2_Click);
    connect(&Timer1, &Timer::tick, this, &big3D::Timer1_Tick);
}

big3D::~big3D() {
    Cleanup();
}

void big3D::open() {
    if (m_loading) return;  // a second click while the first opening is still loading
    if (!m_loaded) {
        m_loading = true;
        const bool ok = Load();
        m_loading = false;
        if (!ok) return;
    }
    Timer1.setEnabled(true);
    show();
    raise();
    activateWindow();
    Render();
}

bool big3D::Load() {
    Yaw_offset = 0;
    show();
    QCoreApplication::processEvents();  // the window on screen before the 3-D set-up
    if (!InitD3D(ui->Picture1, font())) {
        if (!m_dialog) m_dialog = new Dialog(this);
        m_dialog->show();
        m_dialog->raise();
    } else if (!InitGeometry()) {
        // Without its model the 3-D window stays closed; the rest of the program (an open
        // port, a recording) carries on.
        MessageBoxes::show(this,
                           {QMessageBox::Warning, windowTitle(),
                            QStringLiteral("Unable to Create VertexBuffer"), QMessageBox::Ok});
        Cleanup();
        Timer1.setInterval(FirstInterval);
        Timer1.setEnabled(false);
        hide();
        return false;
    }
    m_font = font();
    Timer1.setInterval(FirstInterval);
    Timer1.setEnabled(true);
    m_loaded = true;
    return true;
}

bool big3D::InitD3D(QWidget* hwnd, const QFont& font) {
    m_font = font;
    if (!ModelView::openGLAvailable()) return false;
    m_device = new ModelView(hwnd);
    m_device->setGeometry(hwnd->rect());
    m_device->show();
    if (!m_device->initialise()) {
        delete m_device;
        m_device = nullptr;
        return false;
    }
    // The surface is a native window, drawn over whatever shares its place: the buttons
    // get native windows of their own, stacked above it.
    for (QPushButton* button : {ui->Command1, ui->Command2}) {
        button->setAttribute(Qt::WA_NativeWindow);
        button->raise();
    }
    return true;
}

bool big3D::InitGeometry() {
    if (!m_device) return false;
    const QString dir = ProgramDir::path();
    const std::optional<ModelData> model =
        loadModelFile(findFileCaseBlind(dir, ModelFileName), dir);
    if (!model) return false;
    m_device->setModel(*model);
    return m_device->hasModel();
}

void big3D::SetupMatrices() {
    m_device->setTransforms(
        Big3DTransforms::world(m_values.Roll, m_values.Pitch, m_values.Yaw, Yaw_offset),
        Big3DTransforms::view(), Big3DTransforms::projection());
    m_device->setOverlay(overlayLines(m_values), m_font);
}

void big3D::Render() {
    if (!m_device) return;
    SetupMatrices();
    m_drawn = m_values;
    m_drawnYawOffset = Yaw_offset;
    m_device->requestFrame();
    // What assistive tools read off the picture: the three angles as shown.
    if (m_values.str_roll.size() + m_values.str_pitch.size() + m_values.str_yaw.size() > 0) {
        const QString value = QStringLiteral("横滚 %1, 俯仰 %2, 航向 %3")
                                  .arg(m_values.str_roll, m_values.str_pitch, m_values.str_yaw);
        if (value != m_accessibleValue) {
            m_accessibleValue = value;
            m_device->setAccessibleDescription(value);
        }
    }
    emit rendered();
}

void big3D::Cleanup() {
    delete m_device;  // textures, buffers, the model and the context go with it
    m_device = nullptr;
}

void big3D::Command1_Click() {
    Timer1.setInterval(ReturnInterval);
    Timer1.setEnabled(false);
    hide();
}

void big3D::Command2_Click() {
    Yaw_offset = m_values.Yaw;
}

void big3D::Timer1_Tick() {
    // The tick keeps its pace; it draws only when the angles, the texts or the heading
    // offset changed since the frame on show.
    if (m_values != m_drawn || Yaw_offset != m_drawnYawOffset) Render();
}

void big3D::closeEvent(QCloseEvent* event) {
    Cleanup();
    Timer1.setInterval(FirstInterval);
    Timer1.setEnabled(false);
    m_loaded = false;
    m_accessibleValue.clear();
    event->accept();
}

void big3D::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The picture takes the whole window; the buttons keep their distance from its right edge.
    ui->Picture1->setGeometry(rect());
    ui->Command1->move(width() - m_buttonsFromRight, ui->Command1->y());
    ui->Command2->move(width() - m_buttonsFromRight, ui->Command2->y());
    if (m_device) m_device->setGeometry(ui->Picture1->rect());
}
