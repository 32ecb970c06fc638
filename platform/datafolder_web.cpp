// Where the game keeps its records in a browser: txt/ lies in the browser's own storage
// (IndexedDB), read in before the first screen and written back after every change to a record,
// so that closing the tab loses no move. A browser that refuses storage still gives a game that
// plays; its records last as long as the page.
#include <emscripten.h>

#include "platform/platform.h"

namespace {
EM_ASYNC_JS(void, mountRecords, (), {
    FS.mkdir("/txt");
    FS.mount(IDBFS, {}, "/txt");
    const kept = await new Promise(resolve => FS.syncfs(true, error => resolve(!error)));
    if (!kept) {
        console.warn("gomoku: this browser keeps no storage for the page; the records last until it is closed");
        return;
    }
    // One write-back at a time; changes made while one runs are written by the next. A change
    // waits for the end of the game's frame, when a new record has been written and moved in place.
    let writing = false, again = false, queued = false;
    const writeBack = () => {
        if (writing) {
            again = true;
            return;
        }
        writing = true;
        FS.syncfs(false, () => {
            writing = false;
            if (again) {
                again = false;
                writeBack();
            }
        });
    };
    const changed = path => {
        if (PATH_FS.resolve(path).startsWith("/txt/") && !queued) {
            queued = true;
            setTimeout(() => {
                queued = false;
                writeBack();
            }, 0);
        }
    };
    // The file system's own calls, watched: a record is changed by closing it after a write, by
    // moving it back a place and by dropping the oldest.
    const watch = (name, pathOf) => {
        const call = FS[name];
        FS[name] = (...args) => {
            const result = call(...args);
            changed(pathOf(...args));
            return result;
        };
    };
    watch("close", stream => stream.path || "");
    watch("rename", (from, to) => to);
    watch("unlink", path => path);
});
}  // namespace

void enterDataFolder() { mountRecords(); }
