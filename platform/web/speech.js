// Speech in a browser: the page's live region, which screen readers read out as it changes.
mergeInto(LibraryManager.library, {
    // One line per utterance, so that the same words said again are read again. All of a screen's
    // lines stay: a line taken away under a screen reader's reading place would throw the reader
    // out of the game and into reading the page, which takes the next arrow for itself.
    // The game's own speech, and what the page tells the player of the game (store.js).
    $liveSay: function(text) {
        const region = document.getElementById("speech");
        if (!region)
            return;
        const line = document.createElement("p");
        line.textContent = text;
        region.append(line);
    },
    // A new screen: its first line is all the region holds.
    hushall: function() {
        const region = document.getElementById("speech");
        if (region)
            region.replaceChildren();
    },
    announce__deps: ["$liveSay"],
    announce: function(text) {
        liveSay(UTF8ToString(text));
    },
});
