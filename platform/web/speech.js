// Speech in a browser: the page's live region, which screen readers read out as it changes.
mergeInto(LibraryManager.library, {
    // One line per utterance, so that the same words said again are read again; the last few stay.
    // The game's own speech, and what the page tells the player of the game (store.js).
    $liveSay: function(text) {
        const region = document.getElementById("speech");
        if (!region)
            return;
        const line = document.createElement("p");
        line.textContent = text;
        region.append(line);
        while (region.childElementCount > 20)
            region.firstElementChild.remove();
    },
    announce__deps: ["$liveSay"],
    announce: function(text) {
        liveSay(UTF8ToString(text));
    },
});
