/*
 * Decodes a flow frame into the sink. Each motion value that reads is labelled at once, but only a
 * frame with both values is summed and moves the pointer.
 */
#include "flightctl/flow_decoder.h"

#include "flightctl/single_text.h"
#include "protocol/rx_payload.h"

void Decode_Flow(const QByteArray& rxFrame, FlowSink& sink) {
    const RxPayload p(rxFrame);
    const auto x = p.sm16be(RxPayload::Start);
    const auto y = p.sm16be(RxPayload::Start + 2);
    if (x) sink.setText("Label1", QStringLiteral("Motion X :") + SingleText::general(float(*x)));
    if (y) sink.setText("Label2", QStringLiteral("Motion Y :") + SingleText::general(float(*y)));
    if (!x || !y) return;
    sink.new_motion(float(*x), float(*y));
    sink.placePointer(*x, *y);
}
