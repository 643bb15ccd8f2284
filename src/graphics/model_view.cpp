#include "graphics/model_view.h"

#include <QExposeEvent>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLPaintDevice>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QPainter>
#include <QWindow>

namespace {

const char* const VertexShader = R"(
attribute highp vec3 position;
attribute highp vec2 texCoord;
uniform highp mat4 transform;
varying highp vec2 uv;
void main() {
    uv = texCoord;
    gl_Position = transform * vec4(position, 1.0);
}
)";

// Unlit: ambient light white and each material's ambient equal to its diffuse colour, so a
// part shows its material colour, times its texture where it has one.
const char* const FragmentShader = R"(
uniform sampler2D picture;
uniform lowp vec4 colour;
uniform lowp float textured;
varying highp vec2 uv;
void main() {
    gl_FragColor = colour * mix(vec4(1.0), texture2D(picture, uv), textured);
}
)";

constexpr int Stride = 5 * sizeof(float);

}  // namespace

// The native window the frames are swapped onto; it asks for a frame itself when the
// window system uncovers or resizes it.
class ModelView::Surface : public QWindow {
public:
    explicit Surface(ModelView* owner) : m_owner(owner) { setSurfaceType(QSurface::OpenGLSurface); }

protected:
    void exposeEvent(QExposeEvent*) override { m_owner->present(); }
    void resizeEvent(QResizeEvent*) override { m_owner->present(); }

private:
    ModelView* m_owner;
};

ModelView::ModelView(QWidget* parent) : QWidget(parent), m_surface(new Surface(this)) {
    setAccessibleName(QStringLiteral("3D模型"));
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);  // the painter clips text with it
    m_surface->setFormat(format);
    m_container = QWidget::createWindowContainer(m_surface, this);
    // A native container keeps the surface inside its own window, and so below the
    // native widgets stacked above this one (a non-native container would put the surface
    // straight into the top-level window, over everything).
    m_container->setAttribute(Qt::WA_NativeWindow);
    m_container->setGeometry(rect());
}

ModelView::~ModelView() {
    if (m_initialised && makeCurrent()) {
        releaseModel();
        m_program.reset();
        m_paintDevice.reset();
        doneCurrent();
    }
    delete m_container;  // the surface with it, before its context goes
}

bool ModelView::openGLAvailable() {
    // The offscreen platform can make OpenGL contexts (through GLX when an X display is
    // around) but has no OpenGL windows to show them in: it is the one platform whose
    // contexts work while the surface does not.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return false;
    QOpenGLContext context;
    if (!context.create()) return false;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface)) return false;
    context.doneCurrent();
    return true;
}

bool ModelView::initialise() {
    if (m_initialised) return true;
    m_surface->create();
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(m_surface->requestedFormat());
    if (!context->create() || !context->makeCurrent(m_surface)) return false;
    m_context = std::move(context);
    initializeOpenGLFunctions();
    m_program = std::make_unique<QOpenGLShaderProgram>();
    m_program->addShaderFromSourceCode(QOpenGLShader::Vertex, VertexShader);
    m_program->addShaderFromSourceCode(QOpenGLShader::Fragment, FragmentShader);
    m_program->bindAttributeLocation("position", 0);
    m_program->bindAttributeLocation("texCoord", 1);
    if (!m_program->link()) qWarning("3-D window: %s", qPrintable(m_program->log()));
    m_paintDevice = std::make_unique<QOpenGLPaintDevice>();
    m_initialised = true;
    doneCurrent();
    return true;
}

bool ModelView::makeCurrent() {
    return m_context && m_context->makeCurrent(m_surface);
}

void ModelView::doneCurrent() {
    if (m_context) m_context->doneCurrent();
}

void ModelView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_container->setGeometry(rect());
}

void ModelView::setModel(const ModelData& model) {
    if (!makeCurrent()) return;
    releaseModel();
    std::vector<float> vertices;
    std::vector<quint32> indices;
    for (const ModelPart& part : model.parts) {
        GpuPart gpu;
        gpu.diffuse = part.diffuse;
        if (!part.texture.isNull()) {
            gpu.texture = std::make_unique<QOpenGLTexture>(part.texture);
            gpu.texture->setMinMagFilters(QOpenGLTexture::LinearMipMapLinear,
                                          QOpenGLTexture::Linear);
            gpu.texture->setWrapMode(QOpenGLTexture::Repeat);
        }
        const auto base = quint32(vertices.size() / 5);
        gpu.firstIndex = int(indices.size());
        gpu.indexCount = int(part.indices.size());
        vertices.insert(vertices.end(), part.vertices.begin(), part.vertices.end());
        for (quint32 i : part.indices) indices.push_back(base + i);
        m_parts.push_back(std::move(gpu));
    }
    m_vertexBuffer = std::make_unique<QOpenGLBuffer>(QOpenGLBuffer::VertexBuffer);
    m_vertexBuffer->create();
    m_vertexBuffer->bind();
    m_vertexBuffer->allocate(vertices.data(), int(vertices.size() * sizeof(float)));
    m_vertexBuffer->release();
    m_indexBuffer = std::make_unique<QOpenGLBuffer>(QOpenGLBuffer::IndexBuffer);
    m_indexBuffer->create();
    m_indexBuffer->bind();
    m_indexBuffer->allocate(indices.data(), int(indices.size() * sizeof(quint32)));
    m_indexBuffer->release();
    doneCurrent();
}

void ModelView::releaseModel() {
    // The caller has the context current (or there never was one).
    m_parts.clear();
    m_vertexBuffer.reset();
    m_indexBuffer.reset();
}

void ModelView::setTransforms(const Matrix3D::Mat4& world, const Matrix3D::Mat4& view,
                              const Matrix3D::Mat4& projection) {
    m_transform = Matrix3D::toOpenGL(world * view * projection);
}

void ModelView::setOverlay(const std::array<OverlayLine, 14>& lines, const QFont& font) {
    m_overlay = lines;
    m_font = font;
}

void ModelView::requestFrame() {
    present();
}

void ModelView::present() {
    if (!m_initialised || !m_surface->isExposed() || !makeCurrent()) return;
    drawFrame();
    m_context->swapBuffers(m_surface);
}

QSize ModelView::pixelSize() const {
    return m_surface->size() * m_surface->devicePixelRatio();
}

void ModelView::drawFrame() {
    ++m_frames;
    const QSize pixels = pixelSize();
    glViewport(0, 0, pixels.width(), pixels.height());
    glClearColor(0, 0, 0, 0);
    glClearDepthf(1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawOverlay();
    drawModel();
}

QImage ModelView::grabFramebuffer() {
    if (!makeCurrent()) return {};
    drawFrame();
    const QSize pixels = pixelSize();
    QImage image(pixels, QImage::Format_RGBX8888);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, pixels.width(), pixels.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    doneCurrent();
    // The background is cleared with alpha 0: the picture is opaque all the same.
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) line[4 * x + 3] = 0xff;
    }
    return image.mirrored().convertToFormat(QImage::Format_RGB32);
}

void ModelView::drawOverlay() {
    m_paintDevice->setSize(pixelSize());
    m_paintDevice->setDevicePixelRatio(m_surface->devicePixelRatio());
    const int width = m_surface->width(), height = m_surface->height();
    QPainter p(m_paintDevice.get());
    p.setFont(m_font);
    p.setPen(QColor(0, 255, 255));
    for (const OverlayLine& line : m_overlay) {
        p.drawText(QRect(10, line.top, width - 10, height - line.top),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line.text);
    }
}

void ModelView::drawModel() {
    if (m_parts.empty() || !m_program || !m_program->isLinked()) return;
    // The painter leaves its own state behind: set every piece the model relies on.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    // Front faces wind clockwise on the screen in the model's left-handed axes; the back
    // faces are not drawn.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    m_program->bind();
    m_program->setUniformValue("picture", 0);
    glUniformMatrix4fv(m_program->uniformLocation("transform"), 1, GL_FALSE, m_transform.data());
    m_vertexBuffer->bind();
    m_indexBuffer->bind();
    m_program->enableAttributeArray(0);
    m_program->enableAttributeArray(1);
    m_program->setAttributeBuffer(0, GL_FLOAT, 0, 3, Stride);
    m_program->setAttributeBuffer(1, GL_FLOAT, 3 * sizeof(float), 2, Stride);
    glActiveTexture(GL_TEXTURE0);
    const int colour = m_program->uniformLocation("colour");
    const int textured = m_program->uniformLocation("textured");
    for (const GpuPart& part : m_parts) {
        if (part.indexCount == 0) continue;
        glUniform4fv(colour, 1, part.diffuse.data());
        if (part.texture) part.texture->bind(0);
        m_program->setUniformValue(textured, part.texture ? 1.0f : 0.0f);
        glDrawElements(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(qintptr(part.firstIndex) * sizeof(quint32)));
        if (part.texture) part.texture->release(0);
    }
    m_program->disableAttributeArray(0);
    m_program->disableAttributeArray(1);
    m_indexBuffer->release();
    m_vertexBuffer->release();
    m_program->release();
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}
