#pragma once
// The 3-D window's drawing surface on OpenGL: what the window calls its device. Each frame
// clears to black, draws the text overlay, then the model's parts with the window's three
// transforms, depth-tested and unlit (each part in its material colour times its texture).
// The model is uploaded once (setModel), not per frame.
// The surface is a native OpenGL window held in a widget container: a frame goes to the
// screen by one buffer swap. (A QOpenGLWidget draws into a framebuffer object that Qt then
// composes with the whole window's backing store on every frame, which costs twice what
// the frame itself does on a software rasteriser.)
#include <QImage>
#include <QOpenGLFunctions>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "graphics/big3d_values.h"
#include "graphics/matrix3d.h"
#include "graphics/model_file.h"

class QOpenGLBuffer;
class QOpenGLContext;
class QOpenGLPaintDevice;
class QOpenGLShaderProgram;
class QOpenGLTexture;
class QWindow;

class ModelView : public QWidget, protected QOpenGLFunctions {
    Q_OBJECT
public:
    explicit ModelView(QWidget* parent = nullptr);
    ~ModelView() override;

    // Whether this platform can give the surface an OpenGL context and show it in a
    // window. The surface is made only after this says yes.
    [[nodiscard]] static bool openGLAvailable();

    // Makes the OpenGL context on the surface and the model's shaders; false when that
    // fails. Needed before anything else is uploaded or drawn.
    [[nodiscard]] bool initialise();
    [[nodiscard]] bool isValid() const { return m_initialised; }

    // Uploads the parts (vertex and index buffers, one texture per part that has one);
    // needs the surface initialised. Replaces a model given before.
    void setModel(const ModelData& model);
    [[nodiscard]] bool hasModel() const { return !m_parts.empty(); }
    void releaseModel();

    // What the next frame draws.
    void setTransforms(const Matrix3D::Mat4& world, const Matrix3D::Mat4& view,
                       const Matrix3D::Mat4& projection);
    void setOverlay(const std::array<OverlayLine, 14>& lines, const QFont& font);

    // Puts a frame on the screen when the event loop next runs (requests in between make
    // one frame); also drawn by itself when the surface is uncovered or resized.
    void requestFrame();

    // Draws one frame into the surface's back buffer; the context must be current.
    void drawFrame();
    [[nodiscard]] int frameCount() const { return m_frames; }
    bool makeCurrent();
    void doneCurrent();
    // A frame drawn now from the current transforms and overlay, read back.
    [[nodiscard]] QImage grabFramebuffer();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Surface;
    struct GpuPart {
        std::array<float, 4> diffuse;
        std::unique_ptr<QOpenGLTexture> texture;
        int firstIndex = 0;
        int indexCount = 0;
    };
    void present();  // draw and swap, when the surface is on screen
    void drawOverlay();
    void drawModel();
    [[nodiscard]] QSize pixelSize() const;

    Surface* m_surface = nullptr;  // owned by its container
    QWidget* m_container = nullptr;
    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<QOpenGLPaintDevice> m_paintDevice;
    std::unique_ptr<QOpenGLShaderProgram> m_program;
    std::unique_ptr<QOpenGLBuffer> m_vertexBuffer;
    std::unique_ptr<QOpenGLBuffer> m_indexBuffer;
    std::vector<GpuPart> m_parts;
    std::array<float, 16> m_transform{};  // world x view x projection, for OpenGL
    std::array<OverlayLine, 14> m_overlay{};
    QFont m_font;
    int m_frames = 0;
    bool m_initialised = false;
};
