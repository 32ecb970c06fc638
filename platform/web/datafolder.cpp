// Where the game keeps its records in a browser: txt/ in the browser's own storage
// (datafolder.js), kept by one tab of the page at a time (keeper.js).
#include "platform/platform.h"

extern "C" {
void mountRecords();  // datafolder.js
void takeRecords();   // keeper.js: returns once this tab keeps the records, or has given them up
}

void enterDataFolder()
{
    mountRecords();
    takeRecords();
}
