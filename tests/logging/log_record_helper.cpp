// A recording process for the tests that kill it or read its file with other programs:
//   log_record_helper <file> <writewath 1|2|3> <rows, 0 = until killed>
// It feeds frames through the frame receiver and the decoders to the recorder, as Torvik
// does, and prints the number of each row after the recorder has written it. Row i (from 1)
// holds the values of frames numbered i, so a reader knows what every row must contain.
#include <QCoreApplication>
#include <cstdio>

#include "logging/csv_recorder.h"
#include "logging/log_stream.h"
#include "protocol/fields.h"
#include "protocol/frame.h"
#include "protocol/frame_codes.h"
#include "protocol/frame_dispatcher.h"
#include "protocol/frame_receiver.h"
#include "support_record_frames.h"
#include "telemetry/telemetry_frames.h"

namespace {

// Rows go to the recorder; the labels of a window are not needed here.
class RowSink : public TelemetrySink {
public:
    explicit RowSink(CsvRecorder& r) : m_recorder(r) {}
    void setText(const QString&, const QString&) override {}
    void setValue(const QString&, double) override {}
    void toggle(const QString&) override {}
    void imuRow(const ImuReadings& row) override { m_recorder.imuRow(row); }
    void motionRow(const MotionReadings& row) override { m_recorder.motionRow(row); }

private:
    CsvRecorder& m_recorder;
};

QByteArray frame(quint8 type, const std::vector<int>& fields) {
    QByteArray p;
    for (int v : fields) Field::putSm16be(p, v);
    return Frame::build(type, p);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <file> <writewath 1|2|3> <rows, 0 = until killed>\n",
                     argv[0]);
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const int mode = std::atoi(argv[2]);
    const long rows = std::atol(argv[3]);

    LogStream stream;
    TelemetryState state;
    state.MotionText = QString::fromLatin1(TelemetryState::StartupMotionText);
    CsvRecorder::Hooks hooks;
    hooks.chooseFile = [&](const FileDialogRequest&) { return file; };
    hooks.showMsg = [](const QString& t) { std::fprintf(stderr, "%s\n", qPrintable(t)); };
    hooks.resolutions = [] { return std::pair{16384.0, 32.8}; };
    CsvRecorder recorder(stream, state, hooks);
    recorder.choose(mode);
    if (!recorder.Recording()) return 1;

    RowSink sink(recorder);
    FrameDispatcher dispatcher;
    addTelemetryDecoders(dispatcher, state, &sink);
    FrameReceiver receiver;
    receiver.onGoodFrame = [&] { dispatcher.dispatch(receiver.RxFrame()); };

    for (long i = 1; rows == 0 || i <= rows; ++i) {
        // Mode 3 writes on ReportIMU with the ReportMotion before it; mode 2 on ReportMotion.
        if (mode != 1) receiver.Feed(frame(FrameType::ReportMotion, RecordFrames::motion(i)));
        if (mode != 2) receiver.Feed(frame(FrameType::ReportIMU, RecordFrames::imu(i)));
        std::printf("%ld\n", i);
        std::fflush(stdout);
    }
    return 0;
}
