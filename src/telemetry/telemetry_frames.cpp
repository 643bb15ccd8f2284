/*
 * Registers both telemetry decoders. Each raises its update flag after decoding, even for a short
 * frame, so the next display tick redraws from whatever the state then holds.
 */
#include "telemetry/telemetry_frames.h"

#include "protocol/frame_codes.h"
#include "telemetry/telemetry_decoder.h"

void addTelemetryDecoders(FrameDispatcher& dispatcher, TelemetryState& state, TelemetrySink* sink) {
    dispatcher.add(FrameType::ReportIMU, [&state, sink](const QByteArray& f) {
        Decode_IMU(f, state, sink);
        state.ImuUpdated = true;
    });
    dispatcher.add(FrameType::ReportMotion, [&state, sink](const QByteArray& f) {
        Decode_Motion(f, state, sink);
        state.MotionUpdated = true;
    });
}
