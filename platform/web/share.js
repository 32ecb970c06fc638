// A game travels with the page: the page opened with a link's "#h8i9…" opens on that game (given
// to the game as its command line), and the game on show is sent from the page by the 分享
// button (the system's share sheet where the browser has one, else the clipboard) or by Ctrl+C.
// The link is the page's own address with the game's move string after '#'; the page says what
// it sent, beside the button and in the live region.
mergeInto(LibraryManager.library, {
    $travel__deps: ["$liveSay"],
    $travel: {
        moves: "",
        link: function() {
            return location.origin + location.pathname + location.search + "#" + travel.moves;
        },
        tell: function(text) {
            const said = document.getElementById("shared");
            if (said)
                said.textContent = text;
            liveSay(text, true);
        },
        send: async function(share) {
            if (!travel.moves) {
                travel.tell("棋盘上还没有棋局");
                return;
            }
            const link = travel.link();
            if (share && navigator.share) {
                try {
                    await navigator.share({title: "五子棋", text: travel.moves, url: link});
                    travel.tell("已分享棋局：" + link);
                    return;
                } catch (e) {
                    if (e.name == "AbortError")
                        return;  // the person closed the share sheet
                }
            }
            try {
                await navigator.clipboard.writeText(link + "\n" + travel.moves);
                travel.tell("已复制棋局链接：" + link);
            } catch (e) {
                travel.tell("无法复制，棋局链接是：" + link);
            }
        },
    },
    $travel__postset: `
        if (location.hash.length > 1)
            arguments_.push(decodeURIComponent(location.hash));
        if (document.getElementById("share"))
            document.getElementById("share").addEventListener("click", () => travel.send(true));`,
    // The game on show, its move string on the last line of the text.
    pagegame__deps: ["$travel"],
    pagegame: function(text) {
        travel.moves = UTF8ToString(text).split("\n").pop();
    },
    // A message of the game, on the page beside the button and in the live region: a box would
    // stop the page.
    pagenotice__deps: ["$travel"],
    pagenotice: function(text) {
        travel.tell(UTF8ToString(text));
    },
    pagecopy__deps: ["$travel"],
    pagecopy: function() {
        travel.send(false);
    },
});
