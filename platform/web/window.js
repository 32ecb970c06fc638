// The page's canvas as the game's window: its size, and the wait for the page's next input.
mergeInto(LibraryManager.library, {
    // Resolves on the next event that can matter to the game; a moment later, so that SDL's own
    // handlers have queued it by the time the game looks.
    nextInput: function() {
        return Asyncify.handleAsync(async () => {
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
