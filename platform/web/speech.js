// Speech in a browser: the page's live region, which screen readers read out as it changes.
mergeInto(LibraryManager.library, {
    // One line per utterance, so that the same words said again are read again. All of a screen's
    // lines stay: a line taken away under a screen reader's reading place would throw the reader
    // out of the game and into reading the page, which takes the next arrow for itself.
    // The game's own speech, and what the page tells the player of the game (a notice: store.js,
    // share.js).
    $liveSay: function(text, notice) {
        const region = document.getElementById("speech");
        if (!region)
            return;
        const line = document.createElement("p");
        line.textContent = text;
        if (notice)
            line.className = "notice";
        region.append(line);
    },
    // A new screen: its first line is all the region holds, after the page's notices said since
    // the screen before last spoke. Those stand on the page beside the new screen (a bad link's
    // reason opens the title), so they are not stale.
    hushall: function() {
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
    announce__deps: ["$liveSay"],
    announce: function(text) {
        liveSay(UTF8ToString(text));
    },
});
