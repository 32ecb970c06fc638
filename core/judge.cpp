#include "core/judge.h"

#include "core/state.h"

int judgeWiner(int x, int y)
{
    const int c = chessBord[x][y];
    int runs[4] = {1, 1, 1, 1};  // lr, ud, ld, lu: the stone itself
    for (int w = 0; w < 8; ++w) {
        int nx = x + walks[w].dx, ny = y + walks[w].dy;
        while (onBoard(nx, ny) && chessBord[nx][ny] == c) {
            ++runs[w / 2];
            nx += walks[w].dx;
            ny += walks[w].dy;
        }
    }
    for (int run : runs)
        if (run > 4)
            return 1;
    return step > 223 ? 2 : 0;
}
