#pragma once
// The flight controller's frames on the receiver's dispatcher: the decoders of ReportPwmIn,
// ReportPwmOut, ReportPidTrace, ReportGps, ReportTarget, ReportStatus, ReportPid and
// ReportFlow, and after ReportGps, ReportTarget and ReportStatus the toggle of their group's
// round lamp (iLedRoundX1 ... iLedRoundX3), so each group blinks while its frame arrives.
// ReportMagRange (0xA4) belongs to the magnetometer calibration and is not registered here.
#include "flightctl/flight_sink.h"
#include "flightctl/flow_decoder.h"
#include "protocol/frame_dispatcher.h"

void addFlightControllerDecoders(FrameDispatcher& dispatcher, FlightSink& flyPid, FlowSink& flow);
