// One tab of the page keeps the records at a time (the browser's Web Locks): two tabs writing
// one storage would each write back games the other had moved on from. A tab that finds them
// kept elsewhere shows a note over the game with a button that moves the game to it, and takes
// them by itself once the other tab is closed; the tab that gives them up stops writing and
// shows the same note and takes no more input. The tab that takes them reads them afresh from
// storage before its first screen (store.js): a tab that has played reloads to do so.
mergeInto(LibraryManager.library, {
    takeRecords__deps: ["$recordStore", "$pageWait"],
    takeRecords: function() {
        return pageWait(async () => {
            if (navigator.storage && navigator.storage.persist)
                navigator.storage.persist().catch(() => {});  // so that the browser does not evict them
            recordStore.keeps = true;
            if (!navigator.locks) {
                console.warn("gomoku: this browser cannot keep the records to one tab");
                return await recordStore.read();
            }
            const note = document.getElementById("note");
            // A tab that gave the game up takes no input: what it played there would be stored
            // nowhere, under a note that says the game is elsewhere. Only the note answers, and
            // what reaches it goes no further, to the game's own listeners on the page. Listening
            // from before the game starts, this comes before every listener of the game's.
            let given = false;
            for (const kind of ["keydown", "keyup", "keypress", "mousedown", "mouseup", "mousemove", "wheel", "click",
                                "touchstart", "touchmove", "touchend", "touchcancel"]) {
                addEventListener(kind, event => given && !note.contains(event.target) && event.stopImmediatePropagation(), true);
                note.addEventListener(kind, event => given && event.stopPropagation());
            }
            const say = () => {
                document.getElementById("say").textContent = "五子棋已在另一个标签页中打开";
                document.getElementById("take").hidden = false;
                note.className = "over";
                note.hidden = false;
                document.getElementById("take").focus();  // the one thing this tab can do
            };
            let steal = false;
            try {
                steal = sessionStorage.getItem("gomoku-take") == "1";
                sessionStorage.removeItem("gomoku-take");
            } catch (e) {
                // no storage: this tab waits for the button
            }
            await new Promise(resolve => {
                const hold = lock => {
                    if (note.contains(document.activeElement))
                        document.getElementById("game").focus();  // the keys go back to the game
                    note.hidden = true;
                    resolve();
                    return new Promise(() => {});  // held for the life of the page
                };
                // Taken by another tab: this one writes no more, and takes the game back by reloading.
                const gaveUp = () => {
                    recordStore.keeps = false;
                    given = true;
                    document.getElementById("take").onclick = () => {
                        try {
                            sessionStorage.setItem("gomoku-take", "1");
                        } catch (e) {
                            // the reloaded tab waits for the button once more
                        }
                        location.reload();
                    };
                    say();
                };
                let waiting = null;
                const take = () => {
                    if (waiting)
                        waiting.abort();
                    navigator.locks.request("gomoku-records", {steal: true}, hold).catch(gaveUp);
                };
                if (steal)
                    return take();
                navigator.locks.request("gomoku-records", {ifAvailable: true}, lock => {
                    if (lock)
                        return hold(lock);
                    // Kept by another tab: this one waits until that one is closed, or until the button.
                    waiting = new AbortController();
                    const signal = waiting.signal;
                    navigator.locks.request("gomoku-records", {signal}, hold).catch(() => signal.aborted || gaveUp());
                    document.getElementById("take").onclick = take;
                    say();
                }).catch(gaveUp);
            });
            await recordStore.read();
        });
    },
});
