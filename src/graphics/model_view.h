#pragma once
// The 3-D window's drawing surface on OpenGL: what the window calls its device. Each frame
// clears to black, draws the text overlay, then the model's parts with the window's three
// transforms, depth-tested and unlit (each part in its material colour times its texture).
// The model is uploaded once (setModel), not per frame.
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <array>
#include <memory>
#include <vector>

#include "graphics/big3d_values.h"
#include "graphics/matrix3d.h"
#include "graphics/model_file.h"

class QOpenGLBuffer;
class QOpenGLShaderProgram;
class QOpenGLTexture;

class ModelView : public QOpenGLWidget, protected QOpenGLFunctions {
    Q_OBJECT
public:
    explicit ModelView(QWidget* parent = nullptr);
    ~ModelView() override;

    // Whether this machine can give the surface an OpenGL context at all. A window holding a
    // QOpenGLWidget on a platform without OpenGL crashes at its first paint, so the surface
    // is made only after this says yes.
    [[nodiscard]] static bool openGLAvailable();

    // Uploads the parts (vertex and index buffers, one texture per part that has one);
    // needs the surface initialised. Replaces a model given before.
    void setModel(const ModelData& model);
    [[nodiscard]] bool hasModel() const { return !m_parts.empty(); }
    void releaseModel();

    // What the next frame draws.
    void setTransforms(const Matrix3D::Mat4& world, const Matrix3D::Mat4& view,
                       const Matrix3D::Mat4& projection);
    void setOverlay(const std::array<OverlayLine, 14>& lines, const QFont& font);

    // Draws one frame into the surface's framebuffer; the context must be current
    // (paintGL, or a caller that made it current).
    void drawFrame();
    [[nodiscard]] int frameCount() const { return m_frames; }

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    struct GpuPart {
        std::array<float, 4> diffuse;
        std::unique_ptr<QOpenGLTexture> texture;
        int firstIndex = 0;
        int indexCount = 0;
    };
    void drawOverlay();
    void drawModel();

    std::unique_ptr<QOpenGLShaderProgram> m_program;
    std::unique_ptr<QOpenGLBuffer> m_vertexBuffer;
    std::unique_ptr<QOpenGLBuffer> m_indexBuffer;
    std::vector<GpuPart> m_parts;
    std::array<float, 16> m_transform{};  // world x view x projection, for OpenGL
    std::array<OverlayLine, 14> m_overlay{};
    QFont m_font;
    int m_frames = 0;
};
