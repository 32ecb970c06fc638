// 菜单: the menu of a game screen, drawn by the game over the board in the look of its message
// boxes. It opens on a right press (a long press on a touch screen), Shift+F10 or the Menu key;
// it closes on Esc, a press outside it or a choice, and no press that opened, moved through or
// closed it acts on the game.
#pragma once
#include "platform/platform.h"

// The keys of the menu's items, each shown on its item; gameCommands acts on them too.
inline constexpr keycommand takeBackKey{'z', true, false, false};
inline constexpr keycommand lastMoveKey{'l', true, false, false};
inline constexpr keycommand coordinatesKey{'g', true, false, false};
inline constexpr keycommand moveNumbersKey{'m', true, false, false};
inline constexpr keycommand hintKey{'h', true, false, false};
inline constexpr keycommand levelKey{'d', true, false, false};       // the machine's, 机机对战's black
inline constexpr keycommand whiteLevelKey{'d', true, false, true};   // 机机对战's white
inline constexpr keycommand speechKey{'s', true, true, false};
inline constexpr keycommand shiftF10{key_f1 + 9, false, false, true};
inline bool same(const keycommand& a, const keycommand& b)
{
    return a.key == b.key && a.ctrl == b.ctrl && a.alt == b.alt && a.shift == b.shift;
}
// Shift+F10 or the Menu key, as the systems' own menus open.
inline bool menuCommand(const keycommand& c) { return same(c, shiftF10) || c.key == key_menu; }

// A right press at (x, y) read on a game screen (readmouse()): the menu opens there in the
// screen's next gameCommands.
void askMenu(int x, int y);
// Opens the menu asked for by a press, if one was, and runs it until it closes.
void menuFrame(const char* mode);
// Opens the menu of `mode`'s screen by a key, over the middle of the board, and runs it until it
// closes; the choice acts once the screen is whole again.
void openMenu(const char* mode);
