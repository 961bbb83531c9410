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
// Not strict: the module's script, in the same text, is not written for it.
var started = false;
var waiting = [];
var compiled = new Promise(function (resolve) { self.gotWasm = resolve; });

function handle(request) {
  var t0 = performance.now();
  if (request.kind === "colour") {
    postMessage({ id: request.id, line: Module.colour(request.line), field: "", ms: performance.now() - t0 });
    return;
  }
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
  },
};

onmessage = function (e) {
  if (e.data.wasm) self.gotWasm(e.data.wasm);
  else if (started) handle(e.data);
  else waiting.push(e.data);
};
