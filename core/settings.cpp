#include "core/settings.h"

settingsT settings;

// Not yet kept: every run starts from the defaults.
void loadSettings() {}
void saveSettings() {}
