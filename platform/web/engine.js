// The engine's levels in a browser: the engine is a program of its own (engine.js and
// engine.wasm beside the page, tools/pageengine.cpp), run in a Web Worker so that the page's
// frames go on while it thinks, and fetched only once a level above 入门 is wanted. Where it
// cannot be had (offline before the service worker kept it, a fault), the page says so once and
// the machine plays 入门.
mergeInto(LibraryManager.library, {
    $engine__deps: ["$travel"],
    $engine: {
        worker: null,
        failed: false,
        asked: 0,        // the number of the last request, so that a dropped one's answer is not taken
        waiting: false,  // for the answer to it
        answer: -1,      // its cell, once it has come
        start: function() {
            if (engine.worker || engine.failed)
                return;
            try {
                engine.worker = new Worker("engine.js");
            } catch (e) {
                engine.fail(e);
                return;
            }
            engine.worker.onmessage = event => {
                if (event.data.id == engine.asked)
                    engine.answer = event.data.cell, engine.waiting = false;
            };
            // A worker that cannot load its script or its code: told here, not as the page's own
            // uncaught error.
            engine.worker.onerror = event => {
                event.preventDefault();
                engine.fail(event.message || "the engine did not load");
            };
        },
        fail: function(why) {
            console.warn("gomoku: the engine's levels play 入门:", String(why));
            if (engine.worker)
                engine.worker.terminate();
            engine.worker = null;
            engine.failed = true;
            travel.tell("未能载入更高的难度，机器改按入门下棋");
        },
    },
    // A level above 入门 is in play: the engine loads meanwhile, before its first move is asked.
    enginestart__deps: ["$engine"],
    enginestart: function() {
        engine.start();
    },
    // Asks the engine's move for the board of 225 stone codes at `board`; 0 when there is no engine.
    engineask__deps: ["$engine"],
    engineask: function(board, side, level) {
        engine.start();
        if (engine.failed)
            return 0;
        engine.waiting = true;
        engine.worker.postMessage({id: ++engine.asked, board: HEAP8.slice(board, board + 225), side: side, level: level});
        return 1;
    },
    // The answer: -2 while awaited, -3 when the engine failed meanwhile, else the cell code.
    engineanswer__deps: ["$engine"],
    engineanswer: function() {
        return engine.failed ? -3 : engine.waiting ? -2 : engine.answer;
    },
    // A search dropped (a new game, the screen left): its worker ends with it, and a new one
    // readies itself for the next request.
    enginedrop__deps: ["$engine"],
    enginedrop: function() {
        if (!engine.waiting)
            return;
        engine.waiting = false;
        engine.worker.terminate();
        engine.worker = null;
        engine.start();
    },
});
