#include "screens/commands.h"

#include "core/settings.h"
#include "platform/platform.h"
#include "screens/keyboard.h"
#include "screens/takeback.h"

namespace {
// Said after all that the screen says of itself in the frame.
constexpr int saidSpeech = saidMoves + 1;
}  // namespace

bool speechKey(const keycommand& c) { return c.key == 's' && c.ctrl && c.alt && !c.shift; }

// 朗读 turned off is said too: the player who asked hears that it stops.
void toggleSpeech()
{
    settings.speech = !settings.speech;
    speechWanted(settings.speech);
    saveSettings();
    say(saidSpeech, "%s", settings.speech ? "朗读 开" : "朗读 关");
}

void gameCommands(const char* mode)
{
    for (keycommand c = nextcommand(); c.key != 0; c = nextcommand()) {
        if (c.key == 'z' && c.ctrl && !c.alt && !c.shift) {
            if (canTakeBack(mode))
                takeBack(mode);
        }
        if (speechKey(c))
            toggleSpeech();
    }
}
