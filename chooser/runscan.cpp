#include "chooser/runscan.h"

#include <bit>

runs runscan(const grid& g, int start)
{
    const int c = g.cell[start];
    runs r = {{1, 1, 1, 1}, {-1, -1, -1, -1, -1, -1, -1, -1}, {}, 0, 0, {}, 0, 0};
    unsigned ends = 0;  // a bit per end cell that exists
    unsigned past = 0;  // a bit per end cell with a stone of c right after it
    // Unrolled, so that each walk's step is a constant.
#pragma GCC unroll 8
    for (int w = 0; w < 8; ++w) {
        const int stride = grid::stride(walks[w]);
        int n = start + stride;  // the walk's current cell (nx, ny)
        while (g.cell[n] == c) {
            ++r.line[w / 2];
            n += stride;
        }
        // The border is not empty: no end cell past the edge.
        if (g.cell[n] != 0)
            continue;
        r.p[w] = static_cast<int16_t>(n);
        ends |= 1 << w;
        if (g.cell[n + stride] == c)
            past |= 1 << w;
        for (n += stride; g.cell[n] == c; n += stride)
            ++r.beyond[w];
        if (g.cell[n] == 0)
            r.emptyAfter |= 1 << w;
    }
    r.ends = static_cast<uint8_t>(ends);
    // Most stones of a crowded board are closed on every line: they are left out of the
    // stages, so there is nothing more to work out for them.
    if (ends == 0)
        return r;
    for (int line = 0; line < 4; ++line)
        if (r.line[line] <= 4)
            r.endsOn[r.line[line]] |= ends & 3 << 2 * line;
    // The forced moves' pictures: an open three's two ends and a four's open end always hold;
    // any other end holds one only with stones of c right past it, which joined by a stone at
    // the end make five, or a split three's four.
    r.makesFour = r.endsOn[3] & (r.endsOn[3] >> 1 & 0x55) * 3;  // both ends of an open three
    for (unsigned e = past & ~r.endsOn[4]; e != 0; e &= e - 1) {
        const int end = std::countr_zero(e);
        const int run = r.run(end), reach = run + r.beyond[end];
        if (run <= 4 && reach >= 4)
            r.makesFive |= static_cast<uint8_t>(1 << end);
        // A split three's gap: the run's other end empty, and the cell after the stones past
        // the gap too.
        if (run <= 2 && reach == 3 && (ends >> (end ^ 1) & 1) && (r.emptyAfter >> end & 1))
            r.makesFour |= static_cast<uint8_t>(1 << end);
    }
    r.makesFive |= r.endsOn[4];  // a four's open end
    return r;
}

stones::stones(const grid& g)
{
    int count = 0;
    // A stone whose runs are closed on every line has no end cell for any stage to play or
    // score, and is left out.
    const auto add = [&](int i) {
        all[count] = {static_cast<int16_t>(i), runscan(g, i)};
        if (all[count].r.ends != 0)
            ++count;
    };
    // One pass over the board: white's stones are scanned as they come, black's noted in scan
    // order and scanned after them.
    int16_t black[grid::maxSize * grid::maxSize];
    int blacks = 0;
    from[1] = 0;
    for (int x = 0; x < g.size; ++x)
        for (int y = 0; y < g.size; ++y) {
            const int i = grid::at(x, y);
            if (g.cell[i] == 1)
                add(i);
            else if (g.cell[i] == 2)
                black[blacks++] = static_cast<int16_t>(i);
        }
    from[2] = count;
    for (int k = 0; k < blacks; ++k)
        add(black[k]);
    from[3] = count;
}
