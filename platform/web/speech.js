// Speech in a browser: the page's live region, which screen readers read out as it changes.
mergeInto(LibraryManager.library, {
    // One line per utterance, so that the same words said again are read again; the last few stay.
    announce: function(text) {
        const region = document.getElementById("speech");
        if (!region)
            return;
        const line = document.createElement("p");
        line.textContent = UTF8ToString(text);
        region.append(line);
        while (region.childElementCount > 20)
            region.firstElementChild.remove();
    },
});
