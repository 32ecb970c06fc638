// The page's canvas as the game's window: its size, and the wait for the page's next input.
mergeInto(LibraryManager.library, {
    // A wait of the game's for the page: the game goes on once the promise has settled. It goes on
    // inside emscripten's guard for the page's calls into the game, as after its own sleeps, so
    // that the game's end there (退出: exit, which emscripten throws as its ExitStatus) ends it
    // quietly, and is no uncaught error of the page's.
    $pageWait__deps: ["$callUserCallback"],
    $pageWait: function(started) {
        return Asyncify.handleSleep(wakeUp => {
            started().then(value => callUserCallback(() => wakeUp(value)));
        });
    },
    // Resolves on the next event that can matter to the game; a moment later, so that SDL's own
    // handlers have queued it by the time the game looks.
    nextInput__deps: ["$pageWait"],
    nextInput: function() {
        return pageWait(async () => {
            await new Promise(resolve => {
                const kinds = ["mousedown", "mouseup", "mousemove", "mouseover", "mouseout", "wheel", "touchstart",
                               "touchmove", "touchend", "touchcancel", "keydown", "keyup", "resize", "focus",
                               "visibilitychange"];
                // A new pixel density comes without a resize when only the density changed.
                const density = matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
                const wake = () => {
                    for (const kind of kinds)
                        removeEventListener(kind, wake, true);
                    density.removeEventListener("change", wake);
                    setTimeout(resolve, 0);
                };
                for (const kind of kinds)
                    addEventListener(kind, wake, true);
                density.addEventListener("change", wake);
            });
        });
    },
    // Tab on the game's last place is the page's, to go on to the page's own buttons (index.html).
    tableaves: function(on) {
        Module.tabLeaves = !!on;
    },
    // The canvas's size in the device's pixels: its size on the page, which the page's style gives,
    // times the pixels a CSS pixel has on this screen.
    canvaspixels: function(w, h) {
        const box = Module.canvas.getBoundingClientRect();
        const ratio = window.devicePixelRatio || 1;
        HEAP32[w >> 2] = Math.max(1, Math.round(box.width * ratio));
        HEAP32[h >> 2] = Math.max(1, Math.round(box.height * ratio));
    },
});
