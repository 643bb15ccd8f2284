#include "instruments/strip_chart_legend.h"

LegendLayout layoutLegend(const std::vector<int>& entryWidths, int width, int gap) {
    LegendLayout layout;
    if (entryWidths.empty()) return layout;
    layout.rows = 1;
    int x = 0;
    for (const int w : entryWidths) {
        // An entry fits when its last pixel column, x + w - 1, is inside the legend.
        if (x > 0 && x + w > width) {
            ++layout.rows;
            x = 0;
        }
        layout.places.push_back({x, layout.rows - 1});
        x += w + gap;
    }
    return layout;
}
