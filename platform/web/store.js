// The records in a browser. The game reads and writes its record files as on a disk, in the
// page's memory (txt/ in emscripten's MEMFS); between visits they live in a store of our own in
// the browser's IndexedDB: database "gomoku", object store "records", each file's bytes under its
// path in txt/ ("pvp/1.txt"). The tab that keeps the records (keeper.js) reads the store into
// memory before the first screen. After that the game says which files a change wrote
// (storeRecords), and they go to the store in one transaction started by that very call: a new
// game's rotation whole or not at all, and each move at once, so that a tab closed right after a
// move keeps it. Only files this tab changed are written, so no tab erases what it did not read.
// A change the store refuses stays waiting and goes with the next one; meanwhile the game plays on
// from memory, and the player is told once, in Chinese, with the reason.
mergeInto(LibraryManager.library, {
    $recordStore__deps: ["$FS", "$liveSay"],
    $recordStore: {
        db: null,  // the store, once read; null when the browser gives none
        fault: null,  // why there is none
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
                    if (/^\w+\/[^./][^/]*$/.test(key) && entry && (entry.mode & 0o170000) == 0o100000 && entry.contents)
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

        // A record file into memory, from its path in txt/ and its bytes.
        remember: function(file) {
            if (!/^\w+\/[^/]+$/.test(file.key))
                return;
            FS.mkdirTree("/txt/" + file.key.split("/")[0]);
            FS.writeFile("/txt/" + file.key, file.value);
        },

        // Reads the store into memory, the old page's records carried over first.
        read: async function() {
            try {
                const open = indexedDB.open("gomoku", 1);
                open.onupgradeneeded = () => {
                    open.result.createObjectStore("records");
                    open.result.createObjectStore("marks");
                };
                const db = await recordStore.settled(open);
                await recordStore.carryOver(db);
                (await recordStore.entries(db, "records")).forEach(recordStore.remember);
                recordStore.db = db;
            } catch (e) {
                recordStore.fault = e;
            }
        },

        // Writes every file not yet stored as memory holds it now, or drops it from the store
        // when memory has none, in one transaction.
        write: function() {
            const db = recordStore.db, writing = Object.assign({}, recordStore.waiting);
            if (!db)
                return recordStore.lost(recordStore.fault);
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
                return recordStore.lost(e);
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
            }, recordStore.lost);
        },

        // Tells the player that the records are not being kept, and why: once, until they are
        // stored again.
        lost: function(error) {
            if (recordStore.told || !recordStore.keeps)
                return;
            recordStore.told = true;
            console.warn("gomoku: the records cannot be stored:", String(error));
            const name = error && error.name;
            const reason = name == "QuotaExceededError" ? "浏览器的存储空间已满"
                : !error || ["SecurityError", "InvalidStateError", "NotAllowedError"].includes(name) ? "浏览器不允许本页保存数据"
                : "浏览器的存储出错：" + String(error);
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
