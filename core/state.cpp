#include "core/state.h"

#include "core/records.h"

int32_t chessBord[15][15];
int32_t player = 2;
int32_t win;
int32_t step;
int32_t winner;
int32_t ste, xx, yy;
int32_t ET;
numbe num[2047];
std::vector<playedstone> played;

void clearstate()
{
    player = 2;
    win = 0;
    step = 0;
    ste = 0;
    xx = 0;
    yy = 0;
    winner = 0;
    for (auto& column : chessBord)
        for (auto& cell : column)
            cell = 0;
    played.clear();
    forgetLostRecords();
}

void clearnum()
{
    for (auto& label : num)
        label = {0, 0, 0};
}

int stonesOnBoard()
{
    int stones = 0;
    for (auto& column : chessBord)
        for (int cell : column)
            stones += cell != 0;
    return stones;
}

void takeStone()
{
    if (played.empty())
        return;
    const playedstone last = played.back();
    player = chessBord[last.x][last.y];
    chessBord[last.x][last.y] = 0;
    played.pop_back();
    --step;
    win = 0;
}
