/*
 * Decodes each frame type the module sends into text on a ModuleView. addModuleDecoders registers
 * one lambda per type with the dispatcher, and each lambda reads payload fields through RxPayload.
 * They write captions, list selections, button states and log lines by control name. Each field is
 * read separately and shown only when the frame holds it, so a short frame updates only its
 * leading labels. ReportAccExtreme also stores into the accelerometer extremes, and ReportMagRange
 * goes to Decode_MagRange with the magnetometer extremes.
 */
#include "moduletool/module_replies.h"

#include "calib/mag_extremes.h"
#include "moduletool/acc_extremes.h"
#include "moduletool/module_frames.h"
#include "platform/maker.h"
#include "protocol/frame_codes.h"
#include "protocol/frame_dispatcher.h"
#include "protocol/number_text.h"
#include "protocol/rx_payload.h"

namespace {

QString plain(double v) {
    return NumberText::plainNumber(v);
}

// The sign-and-magnitude field at payload offset `offset`, if the frame holds it.
std::optional<int> field(const RxPayload& p, int offset) {
    // Offsets count from the payload start, so 0, 2, 4 and onward step through consecutive 16-bit
    // fields; an empty optional means the frame ends before that field.
    return p.sm16be(RxPayload::Start + offset);
}

// Label7 ... Label15, named once: ReportMotion comes up to 200 times a second.
const QString MotionLabels[9] = {
    QStringLiteral("Label7"),  QStringLiteral("Label8"),  QStringLiteral("Label9"),
    QStringLiteral("Label10"), QStringLiteral("Label11"), QStringLiteral("Label12"),
    QStringLiteral("Label13"), QStringLiteral("Label14"), QStringLiteral("Label15")};
// The accelerometer calibration window's current values.
const QString AccLabels[3] = {QStringLiteral("Label5"), QStringLiteral("Label10"),
                              QStringLiteral("Label16")};
const char* const OffsetBoxes[3] = {"Text1", "Text2", "Text3"};  // yaw, pitch, roll
const char* const ConfigLists[3] = {"Combo1", "Combo2", "Combo3"};

}  // namespace

namespace ModuleReplies {

QString makerLine() {
    return QStringLiteral("----") + Maker::ShopAddress + QStringLiteral("----");
}

void Show_IMU(const QByteArray& rxFrame, ModuleView& view) {
    const RxPayload p(rxFrame);
    // Angles, altitude and temperature arrive in tenths (1234 shows as 123.4), pressure in tens of
    // pascals (10132 shows as 101320), and the solve rate as a bare count.
    if (auto v = field(p, 0)) view.setText(QStringLiteral("Label19"), "航向:" + plain(*v / 10.0));
    if (auto v = field(p, 2)) view.setText(QStringLiteral("Label20"), "俯仰:" + plain(*v / 10.0));
    if (auto v = field(p, 4)) view.setText(QStringLiteral("Label21"), "横滚:" + plain(*v / 10.0));
    if (auto v = field(p, 6))
        view.setText(QStringLiteral("Label16"), "高度:" + plain(*v / 10.0) + "m");
    if (auto v = field(p, 8))
        view.setText(QStringLiteral("Label17"), "温度:" + plain(*v / 10.0) + "度");
    if (auto v = field(p, 10))
        view.setText(QStringLiteral("Label18"), "气压:" + plain(*v * 10.0) + "Pa");
    if (auto v = field(p, 12))
        view.setText(QStringLiteral("Label24"), "姿态解算:" + plain(*v) + " 次每秒");
    // Counted for every ReportIMU, even one too short for any field; Timer1_Tick turns the count
    // into frames per second.
    view.countSolved();
}

void Show_Motion(const QByteArray& rxFrame, ModuleView& view) {
    static const QString prefix[9] = {
        QStringLiteral(" AX:"), QStringLiteral(" AY:"), QStringLiteral(" AZ:"),
        QStringLiteral(" GX:"), QStringLiteral(" GY:"), QStringLiteral(" GZ:"),
        QStringLiteral(" HX:"), QStringLiteral(" HY:"), QStringLiteral(" HZ:")};
    const RxPayload p(rxFrame);
    for (int i = 0; i < 9; ++i) {
        // Field i sits at payload offset 2*i: AX, AY, AZ at 0, 2, 4, the gyroscope at 6 to 10, the
        // magnetometer at 12 to 16.
        const auto v = field(p, 2 * i);
        if (!v) continue;
        const QString value = plain(*v);
        view.setText(MotionLabels[i], prefix[i] + value);
        // The accelerometer calibration window shows the bare accelerometer values.
        if (i < 3) view.setAccText(AccLabels[i], value);
    }
    view.countSensor();
}

void Store_AccExtreme(const QByteArray& rxFrame, ModuleView& view) {
    const RxPayload p(rxFrame);
    const auto value = field(p, 0);
    const auto selector = p.u8(RxPayload::Start + 2);
    // The selector byte follows the two-byte value. A short frame, or a selector of 6 or more, is
    // dropped before bySelector, which gives nullptr above 5.
    if (!value || !selector || *selector >= AccCalibration::Selectors) return;
    *view.accExtremes().bySelector(*selector) = float(*value);
    // The value is stored as a whole float and shown unscaled: raw -812 stores -812.0 and shows
    // -812.
    view.setAccText(AccCalibration::valueLabel(*selector), plain(*value));
}

void Show_Config(const QByteArray& rxFrame, ModuleView& view) {
    const RxPayload p(rxFrame);
    struct List {
        const char* combo;
        int offset;  // payload offset of its byte
        int first;   // the byte of the list's first entry
        int count;
    };
    // The frames and baud bytes are the entry index itself (first 0), and the rate byte is index +
    // 1 (first 1), as writeConfig sends them. For example, rate byte 3 selects entry 2, 100Hz,
    // while rate byte 0 leaves Combo2 as it was.
    const List lists[3] = {{ConfigLists[0], 0, 0, int(ModuleConfig::FrameEntries.size())},
                           {ConfigLists[1], 1, 1, int(ModuleConfig::RateEntries.size())},
                           {ConfigLists[2], 2, 0, int(ModuleConfig::BaudEntries.size())}};
    for (const List& l : lists) {
        const auto b = p.u8(RxPayload::Start + l.offset);
        // A value the list has no entry for leaves it as it was.
        if (b && *b - l.first >= 0 && *b - l.first < l.count)
            view.selectEntry(QString::fromLatin1(l.combo), *b - l.first);
    }
    // The success lines and Command6 follow any ReportConfig, even one whose bytes selected no
    // entry; Command6 starts disabled, so the configuration can be written only after a read.
    view.showMsg(QStringLiteral("读取配置成功!"));
    view.enable(QStringLiteral("Command6"));
    view.showMsg(makerLine());
}

void ConfigWritten(ModuleView& view) {
    view.showMsg(QStringLiteral("写入配置成功!"));
    view.showMsg(QStringLiteral("需要的帧 和 上传速率 已更新..."));
    view.showMsg(QStringLiteral("新波特率需要Pellix重启动后才能生效！"));
    view.showMsg(makerLine());
}

void Show_Offsets(const QByteArray& rxFrame, ModuleView& view) {
    const RxPayload p(rxFrame);
    for (int i = 0; i < 3; ++i) {
        if (auto v = field(p, 2 * i))
            view.setText(QString::fromLatin1(OffsetBoxes[i]), plain(*v / 10.0));
    }
    view.showMsg(QStringLiteral("读取角度偏置成功!"));
    view.showMsg(makerLine());
    // Command5 is enabled only here, so offsets can be written once the module's current ones have
    // been shown.
    view.enable(QStringLiteral("Command5"));
}

void OffsetsWritten(ModuleView& view) {
    view.showMsg(QStringLiteral("写入角度偏置成功!"));
    view.showMsg(QStringLiteral("新的偏置已经生效"));
    view.showMsg(makerLine());
}

// The fixed IMU labels and two buttons, then the motion labels, offset boxes and config lists
// taken from the same tables the decoders use, so the names stay in step.
QStringList windowControls() {
    QStringList names = {
        QStringLiteral("Label19"), QStringLiteral("Label20"),  QStringLiteral("Label21"),
        QStringLiteral("Label16"), QStringLiteral("Label17"),  QStringLiteral("Label18"),
        QStringLiteral("Label24"), QStringLiteral("Command5"), QStringLiteral("Command6")};
    for (const QString& l : MotionLabels) names << l;
    for (const char* b : OffsetBoxes) names << QLatin1String(b);
    for (const char* c : ConfigLists) names << QLatin1String(c);
    return names;
}

QStringList accControls() {
    // ACC's three current-value labels followed by the six extreme labels, selectors 0 to 5.
    QStringList names(std::begin(AccLabels), std::end(AccLabels));
    for (int s = 0; s < AccCalibration::Selectors; ++s) names << AccCalibration::valueLabel(s);
    return names;
}

}  // namespace ModuleReplies

void addModuleDecoders(FrameDispatcher& dispatcher, ModuleView& view) {
    using namespace ModuleReplies;
    // The lambdas keep a raw pointer to the view, so the view must outlive the dispatcher's use of
    // them.
    ModuleView* v = &view;
    dispatcher.add(FrameType::ReportIMU, [v](const QByteArray& f) { Show_IMU(f, *v); });
    dispatcher.add(FrameType::ReportMotion, [v](const QByteArray& f) { Show_Motion(f, *v); });
    dispatcher.add(FrameType::ReportMagRange,
                   [v](const QByteArray& f) { Decode_MagRange(f, v->magExtremes()); });
    dispatcher.add(FrameType::ReportAccExtreme,
                   [v](const QByteArray& f) { Store_AccExtreme(f, *v); });
    dispatcher.add(FrameType::ReportConfig, [v](const QByteArray& f) { Show_Config(f, *v); });
    // The write acknowledgements need no payload; the frame is ignored.
    dispatcher.add(FrameType::ConfigWritten, [v](const QByteArray&) { ConfigWritten(*v); });
    dispatcher.add(FrameType::ReportOffsets, [v](const QByteArray& f) { Show_Offsets(f, *v); });
    dispatcher.add(FrameType::OffsetsWritten, [v](const QByteArray&) { OffsetsWritten(*v); });
}
