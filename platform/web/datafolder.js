// Where the game keeps its records in a browser: txt/ lies in the browser's own storage
// (IndexedDB, one entry a file), read in once this tab keeps the records (keeper.js)
// and written back file by file: each change to a record goes to storage in a transaction of its
// own, started by the very call that made it, so a tab closed right after a move keeps it. Only
// the files changed are written, so no tab erases what it did not read. A browser that refuses
// storage still gives a game that plays; its records last as long as the page.
mergeInto(LibraryManager.library, {
    mountRecords: function() {
        FS.mkdir("/txt");
        FS.mount(IDBFS, {}, "/txt");
        let kept = false;
        // Reads the records from storage, before the first screen.
        Module.readRecords = async () => {
            kept = await new Promise(resolve => FS.syncfs(true, error => resolve(!error)));
            if (!kept)
                console.warn("gomoku: this browser keeps no storage for the page; the records last until it is closed");
        };
        // Transactions not yet committed; committed at once when the page goes away or out of sight.
        const pending = new Set();
        const flush = () => {
            for (const transaction of pending) {
                try {
                    transaction.commit();
                } catch (e) {
                    // already committing
                }
            }
        };
        addEventListener("pagehide", flush);
        document.addEventListener("visibilitychange", () => {
            if (document.visibilityState == "hidden")
                flush();
        });
        let told = false;
        const lost = error => {
            if (!told)
                console.warn("gomoku: a record could not be stored:", String(error));
            told = true;
        };
        // Writes the files at these paths as they are now, or drops them from storage when gone.
        const store = paths => {
            paths = paths.map(path => PATH_FS.resolve(path)).filter(path => path.startsWith("/txt/"));
            if (!kept || !Module.keepsRecords || !paths.length)
                return;
            IDBFS.getDB("/txt", (error, db) => {
                if (error)
                    return lost(error);
                try {
                    const transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
                    const files = transaction.objectStore(IDBFS.DB_STORE_NAME);
                    for (const path of paths)
                        IDBFS.loadLocalEntry(path, (gone, entry) => gone ? files.delete(path) : files.put(entry, path));
                    pending.add(transaction);
                    transaction.oncomplete = () => pending.delete(transaction);
                    transaction.onerror = transaction.onabort = () => {
                        pending.delete(transaction);
                        lost(transaction.error);
                    };
                    transaction.commit();
                } catch (e) {
                    lost(e);
                }
            });
        };
        // The file system's own calls, watched: a record is changed by closing it after a write, by
        // moving it back a place and by dropping the oldest; a mode's folder is made with its first.
        const watch = (name, pathsOf) => {
            const call = FS[name];
            FS[name] = (...args) => {
                const result = call(...args);
                store(pathsOf(...args));
                return result;
            };
        };
        watch("close", stream => stream.path && (stream.flags & 3) ? [stream.path] : []);
        watch("rename", (from, to) => [from, to]);
        watch("unlink", path => [path]);
        watch("mkdir", path => [path]);
    },
});
