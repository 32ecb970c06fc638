// The X server gone under the game: a logout ends it, or it fails. Xlib's own answer, exit, runs
// what was left for the program's end, SDL's closing among it, which talks to the dead connection
// again and spins there for good. There is nothing to keep: each record line is closed as it is
// written and the records' lock goes with the process, so the game ends at once, with status 1,
// as a game that could not go on.
#include "platform/linux/lostdisplay.h"

#include <X11/Xlib.h>
#include <unistd.h>

namespace {
int displayLost(Display*)
{
    constexpr char said[] = "gomoku: the display is gone: the game ends\n";
    [[maybe_unused]] ssize_t n = write(STDERR_FILENO, said, sizeof said - 1);
    _exit(1);
}
}  // namespace

void layer::endWithDisplay() { XSetIOErrorHandler(displayLost); }
