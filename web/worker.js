// The Finder's side of the page: a Web Worker that runs the WebAssembly
// module, so that a search, however long, never stops the page from
// answering. The page builds this worker from its own text (this script
// followed by the module's), so it needs no file beside it, and hands it the
// module's code compiled once: a worker started again does not compile again.
//
// Messages in:  {wasm}  first: the compiled WebAssembly.Module
//               {id, kind: "find"|"divide", line, stock}  (stock: a typed list, or null)
//               {id, kind: "colour", line}
// Messages out: {tables}  once, when the module is ready: what the page draws with
//               {id, line, field, ms}  the answer line, the field it refuses ("" for none),
//                                  and the milliseconds the Finder took (its tables included)
//               {warmed: ms}  once the warm-up below is done, and what it took
// Not strict: the module's script, in the same text, is not written for it.
var started = false;
var waiting = [];
var answered = false;  // a find or divide request has been answered

// The browser compiles the module's functions on their first call, which in
// a fresh browser made the first search take about 100 ms longer. A small
// search of each kind, run while nobody waits for an answer, compiles the
// searches' code before a person's first search needs it. Once a request has
// been answered the warm-up stops: that request has compiled what it needed,
// and the searches keep its tables, which a warm-up search would replace.
var warmUps = [
  ["find", '{"target": "4k7", "series": "E3", "parts": 3}'],
  ["divide", '{"ratio": "0.3", "series": "E3", "parts_per_leg": 2}'],
];
var warmUpMs = 0;

function warmUp() {
  if (answered) return;
  if (warmUps.length === 0) {
    postMessage({ warmed: warmUpMs });
    return;
  }
  var t0 = performance.now(), w = warmUps.shift();
  Module.answer(w[0], w[1], false, "");
  warmUpMs += performance.now() - t0;
  setTimeout(warmUp, 0);  // a request that came meanwhile goes first
}
var compiled = new Promise(function (resolve) { self.gotWasm = resolve; });

function handle(request) {
  var t0 = performance.now();
  if (request.kind === "colour") {
    postMessage({ id: request.id, line: Module.colour(request.line), field: "", ms: performance.now() - t0 });
    return;
  }
  answered = true;
  var has = request.stock !== null && request.stock !== undefined;
  var a = Module.answer(request.kind, request.line, has, has ? request.stock : "");
  postMessage({ id: request.id, line: a.line, field: a.field, ms: performance.now() - t0 });
}

// Read by the module's script, which follows this one.
var Module = {
  instantiateWasm: function (imports, receive) {
    compiled.then(function (wasm) {
      return WebAssembly.instantiate(wasm, imports).then(function (instance) { receive(instance, wasm); });
    });
    return {};  // the exports come later, through receive
  },
  onRuntimeInitialized: function () {
    postMessage({ tables: Module.pageTables() });
    started = true;
    waiting.splice(0).forEach(handle);
    setTimeout(warmUp, 0);
  },
};

onmessage = function (e) {
  if (e.data.wasm) self.gotWasm(e.data.wasm);
  else if (started) handle(e.data);
  else waiting.push(e.data);
};
