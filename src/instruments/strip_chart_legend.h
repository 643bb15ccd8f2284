#pragma once
// Where the entries of a strip chart's legend go: left to right, each entry starting a new
// row when it would pass the right edge (the first entry of a row stays, however wide). The
// height reserved for the legend and the painting of it both take their rows from here, so an
// entry is never painted on a row that has no room kept for it.
#include <vector>

struct LegendPlace {
    int x = 0;  // from the legend's left edge
    int row = 0;
};

struct LegendLayout {
    std::vector<LegendPlace> places;  // one per entry, in order
    int rows = 0;                     // 0 without entries
};

// entryWidths: each entry's width in pixels; width: the legend's width; gap: between entries.
[[nodiscard]] LegendLayout layoutLegend(const std::vector<int>& entryWidths, int width, int gap);
