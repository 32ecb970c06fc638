// Speech in a browser: the page's live region, which screen readers read out as it changes.
#include <emscripten.h>

#include "platform/system.h"

namespace {
// One line per utterance, so that the same words said again are read again; the last few stay.
EM_JS(void, announce, (const char* text), {
    const region = document.getElementById("speech");
    if (!region)
        return;
    const line = document.createElement("p");
    line.textContent = UTF8ToString(text);
    region.append(line);
    while (region.childElementCount > 20)
        region.firstElementChild.remove();
});
}  // namespace

void layer::speak(const std::string& text) { announce(text.c_str()); }
