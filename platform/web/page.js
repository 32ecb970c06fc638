// The page's own script, before the game's (gomoku.js): the game's settings, its keys, its end,
// and the page's files kept for play without the network. It is a file of its own, not a script
// in the page, so that the page's Content-Security-Policy runs no script written into the page.
const note = document.getElementById("note"), game = document.getElementById("game");
// The keys on the game are the game's, but for Tab on its last place, which goes on to the
// page's own buttons as Tab does on any page; the keys on those buttons are the browser's.
// The game's own listener stops the browser's doing, so these are kept from it; the release of
// a Tab the game took is the game's, or it would take the next Tab for the key held on. The game
// learns which modifiers its keys come with, Shift pressed outside it too.
for (const kind of ["keydown", "keyup"])
    addEventListener(kind, e => {
        if (!game.contains(e.target) || (e.type == "keydown" && e.key == "Tab" && !e.shiftKey && Module.tabLeaves))
            e.stopImmediatePropagation();
        else if (Module._keymods)
            Module._keymods(e.shiftKey, e.ctrlKey, e.altKey, e.metaKey);
        // F1 and F2 say the turn and the board (the game's command keys): not the browser's help.
        if (e.type == "keydown" && game.contains(e.target) && (e.key == "F1" || e.key == "F2"))
            e.preventDefault();
    }, true);
// Orca says nothing of the focus that Tab moves from the game to the page's own buttons, or that
// Shift+Tab brings back (it takes the game's element for a document of its own, and a focus that
// changes documents goes unsaid): the page says both in the game's live region. Back in the game,
// the game's name and its last words, which say where its keys are.
function sayOnPage(text) {
    const line = document.createElement("p");
    line.textContent = text;
    line.className = "page";
    document.getElementById("speech").append(line);
}
for (const id of ["menu", "share"])
    document.getElementById(id).addEventListener("focus", e => {
        if (game.contains(e.relatedTarget))
            sayOnPage(e.target.getAttribute("aria-label") + "，按钮");
    });
game.addEventListener("focus", e => {
    if (!e.relatedTarget || game.contains(e.relatedTarget))
        return;
    const lines = Array.from(document.querySelectorAll("#speech p:not(.page):not(.notice)"));
    sayOnPage(game.getAttribute("aria-label") + "。" + (lines.length ? lines[lines.length - 1].textContent : ""));
});
// The right button on the board is no menu of the browser's.
document.getElementById("canvas").addEventListener("contextmenu", e => e.preventDefault());
// 菜单 opens the game's menu as the Menu key does, the keys back on the game to walk it.
document.getElementById("menu").addEventListener("click", () => {
    game.focus();
    for (const kind of ["keydown", "keyup"])
        game.dispatchEvent(new KeyboardEvent(kind, {key: "ContextMenu", code: "ContextMenu", keyCode: 93, bubbles: true}));
});
// A new game is the page loaded again: the game that ended cannot start once more.
document.getElementById("again").addEventListener("click", () => location.reload());
// The game's code downloads beside gomoku.js, not after it, and compiles as it arrives (a host
// that sends it under another type than application/wasm has it compiled once it is in).
const code = Promise.resolve().then(() => WebAssembly.compileStreaming(fetch("gomoku.wasm")))
    .catch(() => fetch("gomoku.wasm").then(response => response.arrayBuffer()).then(WebAssembly.compile));
var Module = {
    canvas: document.getElementById("canvas"),
    // The game reads its pictures itself: the browser's own decoding of them into pictures the
    // game never uses would cost the start its time, and blob: addresses the page allows none of.
    noImageDecoding: true,
    instantiateWasm: (imports, started) => {
        code.then(module => WebAssembly.instantiate(module, imports).then(instance => started(instance, module)))
            .catch(e => Module.printErr(`the game's code: ${e}`));
        return {};
    },
    print: text => console.log(text),
    printErr: text => console.warn(text),
    // The game takes the keys once the page has loaded: a screen reader decides how to read the
    // page when its load ends, and one that saw the focus arrive before then stays in reading
    // mode, keeping the arrows for itself. The game may be ready first: its code compiles as it
    // downloads.
    onRuntimeInitialized: () => {
        note.hidden = true;
        if (document.readyState == "complete")
            game.focus();
        else
            addEventListener("load", () => game.focus(), {once: true});
    },
    // 退出 on the title screen ends the game, as on the desktop: the page says so and offers a new
    // one. The share button goes with the game, which is no longer there to send; the new game
    // brings it back.
    onExit: () => {
        game.hidden = true;
        document.getElementById("travel").hidden = true;
        document.getElementById("say").textContent = "游戏已结束";
        document.getElementById("again").hidden = false;
        note.hidden = false;
        document.getElementById("again").focus();
    },
};
// The page's files kept for play without the network (sw.js), once the game runs: its files are
// in the browser's cache by then, and keeping them costs no second download.
if ("serviceWorker" in navigator) {
    const keep = () => navigator.serviceWorker.register("sw.js").catch(e => console.warn("offline play:", e));
    addEventListener("load", () => Module.calledRun ? keep() : (Module.postRun = [].concat(Module.postRun || [], keep)));
}
