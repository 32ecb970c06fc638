// The engine's worker (its program is tools/pageengine.cpp): a request is {id, board, side,
// level}, the board as the game's stone codes by cell code; the answer {id, cell}. Requests that
// come before the engine's code is ready wait for it; a fault in loading it ends the worker with
// an error, which the page hears (engine.js).
const asked = [];
let ready = false;
const answer = request => {
    HEAP8.set(request.board, Module._engineBoard());
    postMessage({id: request.id, cell: Module._engineMove(request.side, request.level)});
};
Module.onRuntimeInitialized = () => {
    ready = true;
    asked.splice(0).forEach(answer);
};
onmessage = event => ready ? answer(event.data) : asked.push(event.data);
