#pragma once
// FlyPID's public values: the channel widths the ReportPwmIn / ReportPwmOut decoders store and
// the window's 20 ms refresh shows. They live outside the window because storing them does not
// load it; loading it sets them to 1500 until the next frames.
#include <array>

struct FlyPidValues {
    static constexpr float Neutral = 1500;
    std::array<float, 6> inch{Neutral, Neutral, Neutral, Neutral, Neutral, Neutral};
    std::array<float, 8> outch{Neutral, Neutral, Neutral, Neutral,
                               Neutral, Neutral, Neutral, Neutral};

    void reset() {
        inch.fill(Neutral);
        outch.fill(Neutral);
    }
};
