#include "calib/mag_extremes.h"

#include "protocol/rx_payload.h"

void Decode_MagRange(const QByteArray& rxFrame, MagExtremes& out) {
    const RxPayload payload(rxFrame);
    // Payload order on the wire; each field is stored before the next one is read.
    float* const fields[6] = {&out.max_hx, &out.max_hy, &out.max_hz,
                              &out.min_hx, &out.min_hy, &out.min_hz};
    for (int i = 0; i < 6; ++i) {
        if (const auto v = payload.sm16be(RxPayload::Start + 2 * i)) *fields[i] = float(*v);
    }
}
