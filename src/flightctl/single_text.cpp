#include "flightctl/single_text.h"

#include <charconv>
#include <cmath>

#include "protocol/number_text.h"

namespace SingleText {

QString general(float value) {
    return NumberText::plainNumberSingle(value);
}

QString fixed(float value, int decimals) {
    return NumberText::fixed(asWritten(value), decimals);
}

double asWritten(float value) {
    if (!std::isfinite(value)) return double(value);
    // to_chars and from_chars ignore the desktop's locale: the point stays a full stop.
    char buf[32];
    const auto written = std::to_chars(buf, buf + sizeof buf, value);
    double d = double(value);
    std::from_chars(buf, written.ptr, d);
    return d;
}

}  // namespace SingleText
