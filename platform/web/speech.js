// Speech in a browser: the page's live regions, which screen readers read out as they change.
mergeInto(LibraryManager.library, {
    // A new line for each new utterance, so that the same words said again are read again. All of a screen's
    // lines stay: a line taken away under a screen reader's reading place would throw the reader
    // out of the game and into reading the page, which takes the next arrow for itself.
    // The game's own speech, and what the page tells the player of the game (a notice: store.js,
    // share.js). The game's first words bring what the page is and its keys (index.html): a
    // screen reader says nothing of the game's element when the page has loaded.
    // The game's words of frames a moment apart with no press between go on one line (a person's
    // stone and the machine's answer in the next frame): a screen reader told of two new lines at
    // once may read the second first, and say the result before the stone that led to it.
    $liveSay: function(text, notice, region) {
        region = region || document.getElementById("speech");
        if (!region)
            return;
        const help = document.getElementById("keyhelp");
        if (!notice && help && !liveSay.welcomed) {
            liveSay.welcomed = true;
            text += document.getElementById("game").getAttribute("aria-roledescription") + "。" + help.textContent;
        }
        const game = !notice && region.id == "speech", now = performance.now();
        if (game && liveSay.last && liveSay.last.isConnected && now - liveSay.since < 40) {
            liveSay.last.append(text);
            return;
        }
        const line = document.createElement("p");
        line.textContent = text;
        if (notice)
            line.className = "notice";
        if (game) {
            liveSay.last = line;
            liveSay.since = now;
        }
        region.append(line);
    },
    // The moves of a held press pass: each new one makes the one before stale, and a screen reader
    // cuts it short to read the next. The words that end them (the game's result) are said whole:
    // in the assertive region, which drops the stale moves still waiting, and once the key is let
    // go, whose repeats the screen reader would echo over them.
    $sayAfterPassing__deps: ["$liveSay"],
    $sayAfterPassing: {
        // The keys held down, and the words waiting for their release (made at the first words:
        // the library's objects are written out as text, which keeps no Set).
        held: null,
        waiting: [],
        watch: function() {
            if (sayAfterPassing.held)
                return;
            sayAfterPassing.held = new Set();
            addEventListener("keydown", e => {
                sayAfterPassing.held.add(e.code);
                liveSay.last = null;  // what a press makes the game say is a new line
            }, true);
            for (const kind of ["mousedown", "touchstart"])
                addEventListener(kind, () => liveSay.last = null, true);
            addEventListener("keyup", e => {
                sayAfterPassing.held.delete(e.code);
                sayAfterPassing.flush();
            }, true);
            addEventListener("blur", () => {
                sayAfterPassing.held.clear();
                sayAfterPassing.flush();
            });
        },
        flush: function() {
            if (sayAfterPassing.held && sayAfterPassing.held.size > 0)
                return;
            for (const text of sayAfterPassing.waiting.splice(0))
                liveSay(text, false, document.getElementById("urgent"));
        },
    },
    // A new screen: its first line is all the region holds, after the page's notices said since
    // the screen before last spoke. Those stand on the page beside the new screen (a bad link's
    // reason opens the title), so they are not stale.
    hushall__deps: ["$sayAfterPassing", "$liveSay"],
    hushall: function() {
        liveSay.last = null;
        sayAfterPassing.waiting = [];
        sayAfterPassing.passing = false;
        const urgent = document.getElementById("urgent");
        if (urgent)
            urgent.replaceChildren();
        const region = document.getElementById("speech");
        if (!region)
            return;
        let kept = region.lastElementChild;
        while (kept && kept.className == "notice")
            kept = kept.previousElementSibling;
        while (kept) {
            const before = kept.previousElementSibling;
            kept.remove();
            kept = before;
        }
    },
    announce__deps: ["$liveSay", "$sayAfterPassing"],
    announce: function(text, passing) {
        const words = UTF8ToString(text);
        sayAfterPassing.watch();
        if (passing || !sayAfterPassing.passing) {
            sayAfterPassing.passing = !!passing;
            liveSay(words);
            return;
        }
        sayAfterPassing.passing = false;
        sayAfterPassing.waiting.push(words);
        sayAfterPassing.flush();
    },
});
