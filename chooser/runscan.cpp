#include "chooser/runscan.h"

#include "core/state.h"

int runs::run(int end) const
{
    const int lengths[4] = {lr, ud, ld, lu};
    return lengths[end / 2];
}

runs runscan(int x, int y)
{
    const int c = chessBord[x][y];
    runs r;
    int* lengths[4] = {&r.lr, &r.ud, &r.ld, &r.lu};
    for (int w = 0; w < 8; ++w) {
        int nx = x + walks[w].dx, ny = y + walks[w].dy;
        while (onBoard(nx, ny) && chessBord[nx][ny] == c) {
            ++*lengths[w / 2];
            nx += walks[w].dx;
            ny += walks[w].dy;
        }
        if (onBoard(nx, ny) && chessBord[nx][ny] == 0)
            r.p[w] = nx + 15 * ny;
    }
    return r;
}
