// The records in a browser. The game reads and writes its record files as on a disk, in the
// page's memory (txt/ in emscripten's MEMFS); between visits they live in a store of our own in
// the browser's IndexedDB: database "gomoku", object store "records", each file's bytes under its
// path in txt/ ("pvp/1.txt"). The tab that keeps the records (keeper.js) reads the store into
// memory before the first screen. After that the game says which files a change wrote
// (storeRecords), and they go to the store in one transaction started by that very call: a new
// game's rotation whole or not at all, and each move at once, so that a tab closed right after a
// move keeps it. Only files this tab changed are written, so no tab erases what it did not read.
// A change the store refuses stays waiting and goes with the next one; meanwhile the game plays on
// from memory, and the player is told once, in Chinese, with the reason. An entry of the store
// that is not a record file is left where it is and skipped, said once; a store closed under the
// page (the site's data cleared) is opened again for the next change.
mergeInto(LibraryManager.library, {
    $recordStore__deps: ["$FS", "$liveSay", "$travel"],
    $recordStore: {
        db: null,  // the store, once read; null when the browser gives none
        fault: null,  // why there is none
        closed: false,  // the store was closed under the page: it is opened again for the next change
        opening: false,  // and is being opened
        keeps: false,  // this tab keeps the records (keeper.js)
        waiting: {},  // files changed in memory and not yet known stored: path in txt/ -> changes
        told: false,  // the player knows that the records are not being kept

        // A request's or a transaction's outcome as a promise.
        settled: function(request) {
            return new Promise((resolve, reject) => {
                if (request instanceof IDBTransaction) {
                    request.oncomplete = () => resolve();
                    request.onabort = request.onerror = () => reject(request.error || new DOMException("aborted", "AbortError"));
                } else {
                    request.onsuccess = () => resolve(request.result);
                    request.onerror = () => reject(request.error);
                }
            });
        },

        // Every entry of an object store, as {key, value}. (No destructuring in a loop's head: the
        // link's minifier drops it.)
        entries: function(db, name) {
            return new Promise((resolve, reject) => {
                const all = [], cursor = db.transaction([name]).objectStore(name).openCursor();
                cursor.onsuccess = () => {
                    if (!cursor.result)
                        return resolve(all);
                    all.push({key: cursor.result.key, value: cursor.result.value});
                    cursor.result.continue();
                };
                cursor.onerror = () => reject(cursor.error);
            });
        },

        // The records the page kept before it had a store of its own: emscripten's IDBFS database
        // "/txt", object store "FILE_DATA", one entry per file or folder under its whole path
        // ("/txt/pvp/1.txt") as {timestamp, mode, contents}. Null when this browser has none: its
        // creation is undone at once.
        openOld: function() {
            return new Promise(resolve => {
                const open = indexedDB.open("/txt");
                open.onupgradeneeded = () => open.transaction.abort();
                open.onsuccess = () => {
                    if (open.result.objectStoreNames.contains("FILE_DATA"))
                        return resolve(open.result);
                    open.result.close();
                    resolve(null);
                };
                open.onerror = () => resolve(null);
            });
        },

        // The old page's records, once: copied in the same transaction that marks them carried
        // over, so that they are never read again, even where the old database cannot be deleted.
        // The record files of the modes' folders come; folders and a file a game left unfinished
        // (a name that starts with a dot) stay behind. When they cannot be copied (no space), they
        // are still read into memory for this visit, and wait in the old database for the next.
        carryOver: async function(db) {
            if (await recordStore.settled(db.transaction(["marks"]).objectStore("marks").get("carried")))
                return;
            const old = await recordStore.openOld();
            const files = [];
            if (old) {
                for (const found of await recordStore.entries(old, "FILE_DATA")) {
                    const key = String(found.key).replace(/^\/txt\//, ""), entry = found.value;
                    if (/^\w+\/[^./][^/]*$/.test(key) && entry && (entry.mode & 0o170000) == 0o100000 &&
                        (ArrayBuffer.isView(entry.contents) || entry.contents instanceof ArrayBuffer))
                        files.push({key, value: new Uint8Array(entry.contents)});  // the file's own bytes, not its buffer's
                }
                old.close();
            }
            try {
                const carry = db.transaction(["records", "marks"], "readwrite");
                for (const file of files)
                    carry.objectStore("records").put(file.value, file.key);
                carry.objectStore("marks").put(true, "carried");
                await recordStore.settled(carry);
            } catch (e) {
                files.forEach(recordStore.remember);
                throw e;
            }
            if (old)
                indexedDB.deleteDatabase("/txt");
        },

        // A record file into memory, from its path in txt/ and its bytes; false for an entry that
        // is none: a key that is no file's path in a mode's folder, a value that is not bytes.
        remember: function(file) {
            if (typeof file.key != "string" || !/^\w+\/[^/]+$/.test(file.key) || /\/\.\.?$/.test(file.key) ||
                !(ArrayBuffer.isView(file.value) || file.value instanceof ArrayBuffer))
                return false;
            try {
                FS.mkdirTree("/txt/" + file.key.split("/")[0]);
                FS.writeFile("/txt/" + file.key, ArrayBuffer.isView(file.value) ? file.value : new Uint8Array(file.value));
            } catch (e) {
                return false;
            }
            return true;
        },

        // The store, made where the browser has none yet. Closed under the page, it is opened
        // again at the next change: by the browser, when the site's data is cleared; by the page,
        // when another of its pages would delete or change the store, which waits until it is.
        open: async function() {
            const open = indexedDB.open("gomoku", 1);
            open.onupgradeneeded = () => {
                open.result.createObjectStore("records");
                open.result.createObjectStore("marks");
            };
            const db = await recordStore.settled(open);
            const gone = () => {
                if (recordStore.db === db) {
                    recordStore.db = null;
                    recordStore.closed = true;
                }
            };
            db.onclose = gone;
            db.onversionchange = () => {
                db.close();
                gone();
            };
            return db;
        },

        // Reads the store into memory, the old page's records carried over first.
        read: async function() {
            try {
                const db = await recordStore.open();
                await recordStore.carryOver(db);
                const skipped = (await recordStore.entries(db, "records")).filter(entry => !recordStore.remember(entry));
                recordStore.db = db;
                if (skipped.length) {
                    console.warn("gomoku: entries of the store that are not records, skipped:",
                                 skipped.map(entry => JSON.stringify(String(entry.key))).join(", "));
                    travel.tell(`浏览器的存储里有 ${skipped.length} 项不是棋谱，已略过；其余的棋谱照常保存。`);
                }
            } catch (e) {
                recordStore.fault = e;
            }
        },

        // The store closed under the page, opened again; what waits goes there. Tried again at
        // each change while it cannot be opened.
        reopen: function() {
            if (recordStore.opening)
                return;  // the changes meanwhile wait, and go with the first write
            recordStore.opening = true;
            recordStore.open().then(db => {
                recordStore.opening = recordStore.closed = false;
                recordStore.db = db;
                recordStore.write();
            }, e => {
                recordStore.opening = false;
                recordStore.lost(e);
            });
        },

        // Writes every file not yet stored as memory holds it now, or drops it from the store
        // when memory has none, in one transaction.
        write: function() {
            const db = recordStore.db, writing = Object.assign({}, recordStore.waiting);
            if (!db)
                return recordStore.closed ? recordStore.reopen() : recordStore.lost(recordStore.fault);
            let transaction;
            try {
                transaction = db.transaction(["records"], "readwrite");
                const files = transaction.objectStore("records");
                for (const key in writing) {
                    const found = FS.analyzePath("/txt/" + key);
                    if (found.exists && FS.isFile(found.object.mode))
                        files.put(FS.readFile("/txt/" + key), key);
                    else
                        files.delete(key);
                }
                if (transaction.commit)
                    transaction.commit();  // at once: the tab may be closed in the next moment
            } catch (e) {
                if (e.name != "InvalidStateError")
                    return recordStore.lost(e);
                // Closed under the page, before the browser said so.
                recordStore.db = null;
                recordStore.closed = true;
                return recordStore.reopen();
            }
            recordStore.settled(transaction).then(() => {
                for (const key in writing) {
                    if (recordStore.waiting[key] === writing[key])
                        delete recordStore.waiting[key];
                }
                recordStore.told = false;
                const shown = document.getElementById("unstored");
                if (shown)
                    shown.hidden = true;
            }, e => {
                // Cut short by the store's closing, which the browser says after: opened again.
                // The change still waits, and goes with the write there.
                setTimeout(() => recordStore.db === db ? recordStore.lost(e) : recordStore.write(), 0);
            });
        },

        // Tells the player that the records are not being kept, and why: once, until they are
        // stored again.
        lost: function(error) {
            if (recordStore.told || !recordStore.keeps)
                return;
            recordStore.told = true;
            console.warn("gomoku: the records cannot be stored:", String(error));
            // The reason in the player's words; the browser's own, in English, is in the console.
            const name = error && error.name;
            const reason = name == "QuotaExceededError" ? "浏览器的存储空间已满"
                : !error || ["SecurityError", "InvalidStateError", "NotAllowedError"].includes(name) ? "浏览器不允许本页保存数据"
                : name == "VersionError" ? "浏览器里的棋谱是本页更新的版本存下的"
                : "浏览器的存储出错";
            const text = "棋谱无法保存（" + reason + "），本页关闭后，新下的棋局不会留下。";
            const shown = document.getElementById("unstored");
            if (shown) {
                shown.textContent = text;
                shown.hidden = false;
            }
            liveSay(text, true);
        },
    },

    mountRecords__deps: ["$FS"],
    mountRecords: function() {
        FS.mkdir("/txt");
    },

    // The files a change of the game has written, one path a line.
    storeRecords__deps: ["$recordStore", "$PATH_FS"],
    storeRecords: function(paths) {
        if (!recordStore.keeps)
            return;  // another tab keeps the records now
        for (const path of UTF8ToString(paths).split("\n")) {
            const full = PATH_FS.resolve(path);
            if (full.startsWith("/txt/")) {
                const key = full.slice(5);
                recordStore.waiting[key] = (recordStore.waiting[key] || 0) + 1;
            }
        }
        recordStore.write();
    },
});

// The settings in a browser: the text of the game's settings file under a key of its own,
// "gomoku-settings", in the page's localStorage, apart from the records' store. They need no
// tab to keep them (the last change wins, whichever tab made it), and localStorage keeps a change
// the moment it is made, before the tab can be closed. A browser that refuses storage gives the
// defaults, and says so at the first change (core/settings.cpp).
mergeInto(LibraryManager.library, {
    // The stored text as the file in the page's memory, in the folder named.
    mountSettings__deps: ["$FS"],
    mountSettings: function(folder) {
        let text = null;
        try {
            text = localStorage.getItem("gomoku-settings");
        } catch (e) {
            console.warn("gomoku: the settings cannot be read:", String(e));
        }
        if (text === null)
            return;
        FS.mkdirTree(UTF8ToString(folder));
        FS.writeFile(UTF8ToString(folder) + "/settings.txt", text);
    },

    // The file just written, stored: 0, 1 when the storage is full, 2 when it is refused.
    keepSettings__deps: ["$FS"],
    keepSettings: function(file) {
        try {
            localStorage.setItem("gomoku-settings", FS.readFile(UTF8ToString(file), {encoding: "utf8"}));
            return 0;
        } catch (e) {
            console.warn("gomoku: the settings cannot be stored:", String(e));
            return e && e.name == "QuotaExceededError" ? 1 : 2;
        }
    },
});
