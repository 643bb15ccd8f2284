#pragma once
// The calibration windows as a user reaches them: through the buttons of Torvik's main window
// (support/torvik_osc.h), with the module's ReportMagRange frames.
#include "support/bytes.h"
#include "support/torvik_osc.h"

namespace CalibFrames {
// ReportMagRange with the payload as given (hex); its length byte follows the payload.
inline QByteArray magRange(const char* payloadHex) {
    return TestBytes::frame(0xA4, payloadHex);
}
}  // namespace CalibFrames
