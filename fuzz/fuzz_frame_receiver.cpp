// FrameReceiver on any byte stream, in the chunking, reset and exception pattern the first
// input byte chooses (chunk_plan.h). Every event, RxFrame included, must match the rules
// written out literally (literal_receivers.h); every good frame goes through the
// dispatcher and its decoders, with a sink that takes every text.
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "calib/mag_extremes.h"
#include "chunk_plan.h"
#include "decoder_sink_stubs.h"
#include "flightctl/flight_frames.h"
#include "literal_receivers.h"
#include "protocol/frame_codes.h"
#include "protocol/frame_receiver.h"
#include "telemetry/telemetry_frames.h"
#include "telemetry_sink_stub.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ChunkPlan plan(data, size);
    FrameReceiver rx;
    LiteralFrameReceiver literal;
    ReceiverEvents events;
    TelemetryState state;
    SinkStub sink;
    // The program's own dispatcher, with the decoders the main window registers.
    FrameDispatcher dispatcher;
    addTelemetryDecoders(dispatcher, state, &sink);
    MagExtremes mag;
    dispatcher.add(FrameType::ReportMagRange,
                   [&](const QByteArray& f) { Decode_MagRange(f, mag); });
    FlightSinkStub flight;
    addFlightControllerDecoders(dispatcher, flight, flight);
    bool throws = false;
    const auto maybeThrow = [&] {
        if (throws) throw std::runtime_error("callback failed");
    };
    rx.onGoodFrame = [&] {
        const QByteArray& f = rx.RxFrame();
        events.push_back({'G', f});
        dispatcher.dispatch(f);
        maybeThrow();
    };
    rx.onChecksumError = [&] {
        events.push_back({'C', {}});
        maybeThrow();
    };
    rx.onHeaderMissing = [&] {
        events.push_back({'H', {}});
        maybeThrow();
    };

    ChunkPlan::Step step;
    while (plan.next(step)) {
        if (step.reset) {
            rx.Reset();
            literal.Reset();
        }
        if (step.extra) {
            rx.ResetNoHeaderCounter();
            literal.ResetNoHeaderCounter();
        }
        const size_t before = events.size();
        throws = step.throws;
        bool threw = false;
        try {
            rx.Feed(step.chunk);
        } catch (const std::runtime_error&) {
            threw = true;
        }
        for (char b : step.chunk) literal.Byte(quint8(b));
        // A chunk whose callbacks throw still yields all its events, then one exception.
        if (threw != (step.throws && events.size() > before)) {
            std::fprintf(stderr, "exception pattern differs\n");
            std::abort();
        }
    }
    if (events != literal.events) {
        std::fprintf(stderr, "events differ: %zu real, %zu literal\n", events.size(),
                     literal.events.size());
        for (size_t i = 0; i < events.size() && i < literal.events.size(); ++i) {
            if (events[i] == literal.events[i]) continue;
            std::fprintf(stderr, "first difference at %zu: %c %s / %c %s\n", i, events[i].kind,
                         events[i].bytes.toHex(' ').constData(), literal.events[i].kind,
                         literal.events[i].bytes.toHex(' ').constData());
            break;
        }
        std::abort();
    }
    return 0;
}
