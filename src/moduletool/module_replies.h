#pragma once
// What Vantor does with each frame the module sends (type byte -> action), written against
// ModuleView so that it runs without widgets. addModuleDecoders registers the actions with
// the frame dispatcher.
//
// Every number is shown as a plain number. A frame shorter than its layout shows the fields
// it holds completely; the others keep their texts. Nothing past the received bytes is read.
#include <QByteArray>
#include <QString>
#include <QStringList>

class FrameDispatcher;
struct MagExtremes;
struct AccExtremes;

class ModuleView {
public:
    virtual ~ModuleView() = default;
    // Caption of a main-window label or text of a text box, by control name.
    virtual void setText(const QString& control, const QString& text) = 0;
    // Selects entry `index` of Combo1, Combo2 or Combo3; the index is within the list.
    virtual void selectEntry(const QString& combo, int index) = 0;
    virtual void enable(const QString& button) = 0;
    virtual void showMsg(const QString& text) = 0;
    // The frame-rate counts of the one-second display.
    virtual void countSolved() = 0;  // a ReportIMU
    virtual void countSensor() = 0;  // a ReportMotion
    // The calibration windows, created hidden on first use: the accelerometer window's
    // current-value labels and extremes, and the magnetometer extremes.
    virtual void setAccText(const QString& control, const QString& text) = 0;
    virtual AccExtremes& accExtremes() = 0;
    virtual MagExtremes& magExtremes() = 0;
};

namespace ModuleReplies {
// "----", the maker's shop address, "----": logged after several replies.
[[nodiscard]] QString makerLine();
// Every control the replies address, for the window to resolve and check at start: those of
// the main window's form, and those of the accelerometer calibration window (setAccText).
[[nodiscard]] QStringList windowControls();
[[nodiscard]] QStringList accControls();

void Show_IMU(const QByteArray& rxFrame, ModuleView& view);          // 0xA1
void Show_Motion(const QByteArray& rxFrame, ModuleView& view);       // 0xA2
void Store_AccExtreme(const QByteArray& rxFrame, ModuleView& view);  // 0xA5
void Show_Config(const QByteArray& rxFrame, ModuleView& view);       // 0xB1, with the maker line
void ConfigWritten(ModuleView& view);                                // 0xB3
void Show_Offsets(const QByteArray& rxFrame, ModuleView& view);      // 0xB5, and what follows
void OffsetsWritten(ModuleView& view);                               // 0xB6
}  // namespace ModuleReplies

// The module's frames on the dispatcher, ReportMagRange (0xA4) included.
void addModuleDecoders(FrameDispatcher& dispatcher, ModuleView& view);
