#pragma once
// The module's telemetry frames on the dispatcher: ReportIMU and ReportMotion decode into
// TelemetryState and the sink, then raise the update flag the display tick looks for.
#include "protocol/frame_dispatcher.h"
#include "telemetry/telemetry_sink.h"
#include "telemetry/telemetry_state.h"

void addTelemetryDecoders(FrameDispatcher& dispatcher, TelemetryState& state, TelemetrySink* sink);
