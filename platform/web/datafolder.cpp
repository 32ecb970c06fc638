// Where the game keeps its records in a browser: txt/ in the page's memory, read from and stored
// to the browser's own storage (store.js), kept by one tab of the page at a time (keeper.js).
#include "platform/keeping.h"
#include "platform/platform.h"

extern "C" {
void mountRecords();  // store.js
void takeRecords();   // keeper.js: returns once this tab keeps the records, or has given them up
void storeRecords(const char* paths);  // store.js: the paths, one a line
}

void enterDataFolder()
{
    mountRecords();
    takeRecords();
}

void layer::storeRecords(const std::vector<std::filesystem::path>& paths)
{
    std::string lines;
    for (const std::filesystem::path& path : paths)
        lines += (lines.empty() ? "" : "\n") + path.string();
    ::storeRecords(lines.c_str());
}
