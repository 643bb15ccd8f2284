#pragma once
// big3D, Torvik's 3-D model window: the module's model turned by the public roll, pitch and
// heading over a black background, with the angles and raw sensor readings as cyan text.
// The main window owns it (created on first use) and the values it draws (Big3DValues).
// Loading (first opening, or the first after the close box): the window is shown, the
// OpenGL surface made on Picture1 and the model "liti8.x" read from the program directory;
// then Timer1 ticks every 60 ms and redraws when the values changed. "返回" hides it and
// keeps everything for the next opening, which ticks every 50 ms; the close box releases it
// all.
#include <QFont>
#include <QWidget>
#include <memory>

#include "graphics/big3d_values.h"
#include "platform/timer.h"

namespace Ui {
class big3D;
}
class Dialog;
class ModelView;

class big3D : public QWidget {
    Q_OBJECT
public:
    explicit big3D(Big3DValues& values, QWidget* parent = nullptr);
    ~big3D() override;

    // Opening (the main window's "3D显示"): load on first use, enable Timer1, show, and draw
    // the newest values at once. A model that cannot be read leaves the window unloaded.
    void open();

    // --- the window's procedures ---
    // Makes the OpenGL surface (the device) on hwnd and keeps the font; false without OpenGL.
    [[nodiscard]] bool InitD3D(QWidget* hwnd, const QFont& font);
    // Reads "liti8.x" and its textures from the program directory and uploads them.
    [[nodiscard]] bool InitGeometry();
    void SetupMatrices();
    void Render();  // one frame, always; nothing without a device
    void Cleanup();

    // --- handlers ---
    void Command1_Click();  // "返回"
    void Command2_Click();  // "航向归零"
    void Timer1_Tick();     // a frame when the values changed since the last one

    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    [[nodiscard]] float yawOffset() const { return Yaw_offset; }
    [[nodiscard]] ModelView* device() const { return m_device; }
    [[nodiscard]] Dialog* failureDialog() const { return m_dialog; }
    [[nodiscard]] const Timer& frameTimer() const { return Timer1; }

signals:
    void rendered();  // a frame was drawn from the values (only with a device)

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool Load();

    Timer Timer1;  // frame timer: 60 ms, 50 ms after "返回"
    Big3DValues& m_values;
    std::unique_ptr<Ui::big3D> ui;
    ModelView* m_device = nullptr;  // on Picture1 while loaded with OpenGL
    Dialog* m_dialog = nullptr;
    float Yaw_offset = 0;  // heading subtracted before drawing
    Big3DValues m_drawn;   // what the frame on show was drawn from
    float m_drawnYawOffset = 0;
    QFont m_font;  // the text overlay's font, the window's own
    QString m_accessibleValue;
    int m_buttonsFromRight = 0;
    bool m_loaded = false;
    bool m_loading = false;
};
