/*
 * Registers the flight-controller decoders on the receiver's dispatcher, each bound to the sink it
 * writes. Lamp groups get a second registration for the same type, added after the decoder.
 */
#include "flightctl/flight_frames.h"

#include "flightctl/flight_decoders.h"
#include "protocol/frame_codes.h"

void addFlightControllerDecoders(FrameDispatcher& dispatcher, FlightSink& flyPid, FlowSink& flow) {
    // Wraps a FlightSink decoder as a one-argument handler that holds flyPid by reference, so the
    // sink must outlive these handlers.
    const auto into = [&flyPid](void (*decode)(const QByteArray&, FlightSink&)) {
        return [decode, &flyPid](const QByteArray& f) { decode(f, flyPid); };
    };
    const auto toggle = [&flyPid](const char* lamp) {
        return [lamp, &flyPid](const QByteArray&) { flyPid.toggle(lamp); };
    };
    dispatcher.add(FrameType::ReportFlow, [&flow](const QByteArray& f) { Decode_Flow(f, flow); });
    dispatcher.add(FrameType::ReportPwmIn, into(&Decode_PwmIn));
    dispatcher.add(FrameType::ReportPwmOut, into(&Decode_PwmOut));
    dispatcher.add(FrameType::ReportPidTrace, into(&Decode_PidTrace));
    // The lamp is a step of its own: it blinks even when a decoder step failed.
    dispatcher.add(FrameType::ReportGps, into(&Decode_Gps));
    dispatcher.add(FrameType::ReportGps, toggle("iLedRoundX1"));
    dispatcher.add(FrameType::ReportTarget, into(&Decode_Target));
    dispatcher.add(FrameType::ReportTarget, toggle("iLedRoundX2"));
    dispatcher.add(FrameType::ReportStatus, into(&Decode_Status));
    dispatcher.add(FrameType::ReportStatus, toggle("iLedRoundX3"));
    // One registration covers the whole PID report range; Decode_Pid takes the loop from the type
    // byte.
    dispatcher.add(FrameType::ReportPidFirst, FrameType::ReportPidLast, into(&Decode_Pid));
}
