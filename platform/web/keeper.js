// One tab of the page keeps the records at a time (the browser's Web Locks): two tabs writing
// one storage would each write back games the other had moved on from. A tab that finds them
// kept elsewhere shows a note over the game with a button that moves the game to it, and takes
// them by itself once the other tab is closed; the tab that gives them up stops writing and
// shows the same note. The tab that takes them reads them
// afresh from storage before its first screen: a tab that has played reloads to do so.
mergeInto(LibraryManager.library, {
    takeRecords: function() {
        return Asyncify.handleAsync(async () => {
            if (navigator.storage && navigator.storage.persist)
                navigator.storage.persist().catch(() => {});  // so that the browser does not evict them
            Module.keepsRecords = true;
            if (!navigator.locks) {
                console.warn("gomoku: this browser cannot keep the records to one tab");
                return await Module.readRecords();
            }
            const note = document.getElementById("note");
            const say = () => {
                document.getElementById("say").textContent = "五子棋已在另一个标签页中打开";
                document.getElementById("take").hidden = false;
                note.className = "over";
                note.hidden = false;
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
                    note.hidden = true;
                    resolve();
                    return new Promise(() => {});  // held for the life of the page
                };
                // Taken by another tab: this one writes no more, and takes the game back by reloading.
                const gaveUp = () => {
                    Module.keepsRecords = false;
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
            await Module.readRecords();
        });
    },
});
