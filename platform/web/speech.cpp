// Speech in a browser: the page's live region, which screen readers read out as it changes.
#include "platform/system.h"

extern "C" {
// speech.js
void announce(const char* text);
void hushall();
}

void layer::speak(const std::string& text) { announce(text.c_str()); }

void layer::hush() { hushall(); }
