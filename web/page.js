// The page's own part: reads the forms into the batch line the command-line
// program reads, asks the WebAssembly Finder (in a Web Worker, so that the
// page keeps answering while it searches) for its answer line, and draws
// that answer. Every value, check and message comes from the Finder; this
// file only lays them out.
"use strict";
(function () {
  var SVG = "http://www.w3.org/2000/svg";
  // The keys of a batch line, in the order the page writes them.
  var YIELD_KEYS = ["yield", "spec", "distribution", "seed", "rank", "tcr", "temp"];
  var KEYS = {
    find: ["target", "series", "stock", "min", "max", "exclude", "parts", "top", "tolerance"].concat(YIELD_KEYS),
    divide: ["ratio", "vin", "vout", "vref", "parts_per_leg", "total", "min_total", "max_total",
             "series", "stock", "min", "max", "exclude", "top", "tolerance"].concat(YIELD_KEYS),
  };
  var BAND_COUNTS = ["4", "5"];
  var tables = null;  // what the Finder gives the page to draw with (worker.js)
  var choices = null;  // the names each band may take, from the Finder
  var STOCK_FILE = "stock.txt";  // where a typed stock list is kept for the Finder
  var tab = "find";
  var pending = 0;

  function $(id) { return document.getElementById(id); }
  function el(tag, attrs, text) {
    var e = document.createElement(tag);
    for (var k in attrs || {}) e.setAttribute(k, attrs[k]);
    if (text !== undefined) e.textContent = text;
    return e;
  }
  function svg(tag, attrs) {
    var e = document.createElementNS(SVG, tag);
    for (var k in attrs) e.setAttribute(k, attrs[k]);
    return e;
  }
  function form(name) { return $(name + "-form"); }

  // ---- forms and the batch line ------------------------------------------
  ["find", "divide"].forEach(function (name) {
    form(name).appendChild($("candidate-fields").content.cloneNode(true));
    form(name).appendChild($("yield-fields").content.cloneNode(true));
  });
  (function () {
    var series = form("colour").elements.series;
    ["E24", "E3", "E6", "E12", "E48", "E96", "E192"].forEach(function (s) { series.appendChild(el("option", {}, s)); });
  })();
  document.querySelectorAll("form label").forEach(function (label) {
    label.appendChild(el("span", { "class": "field-error" }));
  });

  function stockText(f) { return f.elements.stock_text.value; }

  // A select shows `text` even when it lists no such choice (a link may name one).
  function choose(select, text) {
    if (text !== "" && !Array.prototype.some.call(select.options, function (o) { return o.value === text; }))
      select.appendChild(el("option", { value: text }, text));
    select.value = text;
  }

  // Yield and drift stay folded away until one of them is given.
  function showYield(f) {
    var d = f.querySelector("details.more");
    if (d && YIELD_KEYS.some(function (k) { return f.elements[k].value !== ""; })) d.open = true;
  }

  // The line of the form: the given fields only, as texts.
  function lineOf(name) {
    var f = form(name), o = {};
    KEYS[name].forEach(function (key) {
      if (key === "stock") {
        if (f.elements.series.value === "stock") o.stock = STOCK_FILE;
        return;
      }
      var input = f.elements[key];
      var v = input.value.trim();
      if (key === "series" && v === "stock") return;
      if (v === "") return;
      if (key === "exclude") o.exclude = v.split(",").map(function (s) { return s.trim(); }).filter(Boolean);
      else o[key] = v;
    });
    return JSON.stringify(o);
  }

  // Fills the form from a line; a key the form has no field for is left to the answer to refuse.
  function fill(name, line, stock) {
    var f = form(name), o;
    try { o = JSON.parse(line); } catch (e) { return; }
    if (!o || typeof o !== "object" || Array.isArray(o)) return;
    KEYS[name].forEach(function (key) {
      if (key === "stock") return;
      var v = o[key];
      var text = v === undefined || v === null ? "" : Array.isArray(v) ? v.join(", ") : String(v);
      var input = f.elements[key];
      if (input.tagName === "SELECT") choose(input, text); else input.value = text;
    });
    if (o.stock !== undefined) f.elements.series.value = "stock";
    f.elements.stock_text.value = stock || "";
    showStock(f);
    showYield(f);
  }

  // ---- the colour code -----------------------------------------------------
  function bandCount() { return Number(form("colour").elements.band_count.value) || 4; }

  function pickedBands() {
    var c = form("colour").elements, bands = [];
    for (var i = 1; i <= bandCount(); ++i) bands.push(c["band" + i].value);
    return bands;
  }

  // Gives each picker the names its place may take, keeping a pick that may
  // stay; a new picker starts at brown black red gold (1 kΩ ±5 %).
  function fillBandPickers() {
    var c = form("colour").elements, digits = bandCount() - 2;
    for (var i = 0; i < 5; ++i) {
      var box = c["band" + (i + 1)], kept = box.value;
      var names = i < digits ? choices.digits : i === digits ? choices.multipliers : choices.tolerances;
      box.textContent = "";
      names.forEach(function (n) { box.appendChild(el("option", { value: n }, n)); });
      var start = i === digits ? "red" : i === digits + 1 ? "gold" : i === 0 ? "brown" : "black";
      box.value = names.indexOf(kept) >= 0 ? kept : start;
      box.parentNode.hidden = i >= digits + 2;
    }
  }

  function colourLine() {
    var c = form("colour").elements, o = {};
    if (c.value.value.trim() !== "") o.value = c.value.value;
    o.series = c.series.value;
    if (c.tolerance.value.trim() !== "") o.tolerance = c.tolerance.value;
    o.bands = pickedBands();
    return JSON.stringify(o);
  }

  function fillColour(line) {
    var o = {}, c = form("colour").elements;
    try { o = JSON.parse(line) || {}; } catch (e) { /* a broken link: an empty form */ }
    c.value.value = typeof o.value === "string" ? o.value : "";
    c.series.value = typeof o.series === "string" && o.series !== "" ? o.series : "E24";
    c.tolerance.value = typeof o.tolerance === "string" ? o.tolerance : "";
    if (Array.isArray(o.bands) && BAND_COUNTS.indexOf(String(o.bands.length)) >= 0) {
      c.band_count.value = String(o.bands.length);
      fillBandPickers();
      o.bands.forEach(function (name, i) { choose(c["band" + (i + 1)], String(name)); });
    }
  }

  function showStock(f) {
    if (f.elements.stock_text) f.elements.stock_text.parentNode.hidden = f.elements.series.value !== "stock";
  }

  // ---- the address ---------------------------------------------------------
  function readAddress() {
    var parts = {};
    location.hash.replace(/^#/, "").split("&").forEach(function (p) {
      var i = p.indexOf("=");
      if (i > 0) {
        try { parts[p.slice(0, i)] = decodeURIComponent(p.slice(i + 1)); } catch (e) { /* a broken escape: ignored */ }
      }
    });
    return parts;
  }

  function writeAddress(hash) {
    if (location.hash !== hash) history.replaceState(null, "", hash);
  }

  function addressOf(name) {
    if (name === "colour") return "#colour=" + encodeURIComponent(colourLine());
    var hash = "#" + name + "=" + encodeURIComponent(lineOf(name));
    var f = form(name);
    if (f.elements.series.value === "stock") hash += "&stock=" + encodeURIComponent(stockText(f));
    return hash;
  }

  // ---- the Finder, in its worker ---------------------------------------------
  // The worker is built from the page's own text (worker.js and the module's
  // script; start.js starts the first), so the page needs no file beside it,
  // from disk as from a server, and is given the module's code compiled here
  // once, away from this thread. It answers one request at a time. The newest
  // request wins: an answer to an older one is dropped, and a search still
  // running when a newer request comes is given until it has run PATIENCE_MS
  // (a short one then ends and the worker keeps its tables); past that its
  // worker is terminated and a fresh one takes the newest request, so a long
  // search never holds up what was typed last. A worker still starting is
  // waited for: replacing it would only start again.
  var SEARCHING_MS = 150;  // an answer slower than this: the page says it is searching
  var PATIENCE_MS = 50;
  var finderCode = (function () {
    var text = atob($("finder-wasm").textContent.trim()), bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return WebAssembly.compile(bytes);
  })();
  var finder = null;
  var finderStarted = false;  // the worker's module is ready
  var running = null;   // the request the worker is answering
  var waiting = null;   // the newest request, when it waits for the worker
  var latest = null;    // the newest request, until answered: {id, t0, show}
  var lastId = 0;
  var patience = 0, searching = 0;

  function startFinder() {
    var w = ohmweaveFinder.first || new Worker(ohmweaveFinder.url);
    ohmweaveFinder.first = null;
    finder = w;
    finderStarted = false;
    finderCode.then(function (wasm) { w.postMessage({ wasm: wasm }); }, function (e) {
      if (w === finder) couldNotStart(String(e));
    });
    w.onmessage = function (e) { if (w === finder) fromFinder(e.data); };
    if (w.failed) couldNotStart(w.failed);
    w.onerror = function (e) {
      if (w !== finder) return;
      if (!finderStarted) {  // starting again would fail again
        couldNotStart(e.message);
        return;
      }
      var lost = running;
      replaceFinder();
      if (lost && latest && lost.id === latest.id) {
        forget();
        setStatus("The Finder stopped: " + e.message, true);
      }
    };
  }

  function couldNotStart(message) {
    forget();
    setStatus("The Finder could not start: " + message, true);
  }

  function post() {
    running = waiting;
    waiting = null;
    running.sent = performance.now();
    finder.postMessage(running.message);
  }

  function replaceFinder() {
    clearTimeout(patience);
    patience = 0;
    finder.terminate();
    running = null;
    startFinder();
    if (waiting) post();
  }

  // Asks the Finder `message` ({kind, line, stock}); show(answer, ms) draws its
  // answer, unless a newer request came first. ms: from this call to the
  // answer's arrival here (a new worker's start and compile included).
  function ask(message, show) {
    message.id = ++lastId;
    latest = { id: message.id, t0: performance.now(), show: show };
    waiting = { id: message.id, message: message };
    clearTimeout(searching);
    searching = setTimeout(showSearching, SEARCHING_MS);
    if (!running) post();
    else givePatience();
  }

  // The running search is stale: it may end by itself, or else is abandoned.
  function givePatience() {
    if (running && waiting && finderStarted && !patience)
      patience = setTimeout(replaceFinder, Math.max(0, running.sent + PATIENCE_MS - performance.now()));
  }

  // What the page shows no longer needs the answer on its way.
  function forget() {
    latest = null;
    waiting = null;
    clearTimeout(patience);
    patience = 0;
    clearTimeout(searching);
  }

  function showSearching() {
    clearErrors();
    $("results").textContent = "";
    $("answer-json").textContent = "";
    setStatus("Searching…", false);
  }

  function fromFinder(m) {
    if (m.warmed !== undefined) {
      window.ohmweaveWarmUpMs = m.warmed;
      return;
    }
    if (m.tables !== undefined) {
      finderStarted = true;
      if (running) running.sent = performance.now();  // its search starts now
      givePatience();
      if (!tables) started(JSON.parse(m.tables));
      return;
    }
    clearTimeout(patience);
    patience = 0;
    running = null;
    if (waiting) post();
    if (!latest || m.id !== latest.id) return;
    var request = latest;
    forget();
    // From the request to its answer here (the worker's start-up included
    // for the first), and the Finder's own part of it.
    window.ohmweaveLastMs = performance.now() - request.t0;
    window.ohmweaveSearchMs = m.ms;
    request.show(m, window.ohmweaveLastMs);
  }

  // ---- answers ---------------------------------------------------------------
  function clearErrors() {
    document.querySelectorAll("[aria-invalid]").forEach(function (e) { e.removeAttribute("aria-invalid"); });
    document.querySelectorAll(".field-error").forEach(function (e) { e.textContent = ""; });
  }

  function markField(f, key, message) {
    if (key === "stock") key = "stock_text";
    var input = f.elements[key];
    if (!input) return;
    var folded = input.closest("details");
    if (folded) folded.open = true;
    input.setAttribute("aria-invalid", "true");
    input.parentNode.querySelector(".field-error").textContent = message;
  }

  function setStatus(text, bad) {
    $("status").textContent = text;
    $("status").className = bad ? "status bad" : "status";
  }

  // Answers a batch line of find or divide exactly as the command-line program would.
  function answer(name, line, stock) {
    ask({ kind: name, line: line, stock: stock === undefined ? null : stock }, function (a, ms) {
      showAnswer(name, a, ms);
    });
  }

  function showAnswer(name, a, ms) {
    $("answer-json").textContent = a.line;
    clearErrors();
    $("results").textContent = "";
    var j = JSON.parse(a.line);
    if (j.error !== undefined) {
      markField(form(name), a.field, j.error);
      setStatus(j.error, true);
      return;
    }
    setStatus((name === "find" ? j.results.length + " networks" : j.results.length + " dividers") +
              " in " + ms.toFixed(1) + " ms", false);
    if (name === "find") drawFind(j); else drawDivide(j);
  }

  // Answers a colour code request (a value's marking, the value of bands) as the Finder does.
  function answerColour(line) {
    ask({ kind: "colour", line: line }, function (a) { showColour(a.line); });
  }

  function showColour(a) {
    $("answer-json").textContent = a;
    clearErrors();
    $("results").textContent = "";
    var j = JSON.parse(a), out = $("results");
    if (j.error !== undefined) { setStatus(j.error, true); return; }
    var m = j.marking;
    if (m === null) {
      setStatus("Type a value to see its colour bands, or pick bands to read their value.", false);
    } else if (m.error !== undefined) {
      markField(form("colour"), m.field, m.error);
      setStatus(m.error, true);
    } else {
      setStatus(m.standard, false);
      out.appendChild(el("h3", {}, "Marking of the value"));
      out.appendChild(el("p", { "class": "big" }, m.text));
      out.appendChild(bandsPicture(m.bands, 3));
      out.appendChild(facts([["Letter code", m.rkm], ["Bands", m.bands.length ? m.bands.join(", ") : "none"],
                             ["EIA-96", m.eia96 === null ? "—" : m.eia96],
                             ["Series", form("colour").elements.series.value]]));
    }
    var r = j.reading;
    if (r === null) return;
    out.appendChild(el("h3", {}, "Value of the bands"));
    out.appendChild(bandsPicture(pickedBands(), 3));
    if (r.error !== undefined) {
      out.appendChild(el("p", { "class": "status bad", id: "bands-value" }, r.error));
      return;
    }
    out.appendChild(el("p", { "class": "big", id: "bands-value" }, r.text));
    out.appendChild(facts([["Exact", r.exact + " Ω"], ["Series", r.standard]]));
  }

  function facts(rows) {
    var t = el("table");
    rows.forEach(function (r) {
      var tr = el("tr");
      tr.appendChild(el("th", {}, r[0]));
      tr.appendChild(el("td", {}, r[1]));
      t.appendChild(tr);
    });
    return t;
  }

  // ---- drawings ----------------------------------------------------------------
  function bandsPicture(bands, scale) {
    var s = scale || 1, w = 64 * s, h = 18 * s;
    var p = svg("svg", { "class": "bands", width: w, height: h, viewBox: "0 0 64 18", role: "img",
                          "aria-label": bands.join(" ") });
    p.appendChild(svg("line", { x1: 0, y1: 9, x2: 64, y2: 9, stroke: "#888", "stroke-width": 1.5 }));
    p.appendChild(svg("rect", { x: 10, y: 2, width: 44, height: 14, rx: 5, fill: "#e9d6b0", stroke: "#a08a60" }));
    bands.forEach(function (name, i) {
      var last = i === bands.length - 1 && bands.length > 3;
      var x = last ? 46 : 15 + i * 6;
      p.appendChild(svg("rect", { x: x, y: 2, width: 3.5, height: 14, fill: bandColour(name),
                                  stroke: "rgba(0,0,0,.25)", "stroke-width": 0.3 }));
    });
    return p;
  }

  function bandColour(name) {
    return Object.prototype.hasOwnProperty.call(tables.colours, name) ? tables.colours[name] : tables.other_colour;
  }

  function wiringPicture(network) {
    if (!Object.prototype.hasOwnProperty.call(tables.wirings, network)) return el("span", {}, network);
    var d = tables.wirings[network];
    var u = 22, pad = 4;
    var p = svg("svg", { "class": "wiring", width: d.width * u + 2 * pad, height: d.height * u + 2 * pad,
                         role: "img", "aria-label": network });
    var g = svg("g", { transform: "translate(" + pad + "," + pad + ")" });
    d.shapes.forEach(function (s) {
      if (s.kind === "wire") {
        g.appendChild(svg("line", { x1: s.x1 * u, y1: s.y1 * u, x2: s.x2 * u, y2: s.y2 * u, stroke: "#333",
                                    "stroke-width": 1.5 }));
        return;
      }
      var x = Math.min(s.x1, s.x2) * u, y = Math.min(s.y1, s.y2) * u;
      var horizontal = s.y1 === s.y2, len = (horizontal ? Math.abs(s.x2 - s.x1) : Math.abs(s.y2 - s.y1)) * u;
      var r = horizontal ? { x: x, y: y - 5, width: len, height: 10 } : { x: x - 5, y: y, width: 10, height: len };
      r.fill = "#fff"; r.stroke = "#333"; r["stroke-width"] = 1.5;
      g.appendChild(svg("rect", r));
      var label = svg("text", { x: (s.x1 + s.x2) / 2 * u, y: horizontal ? y - 7 : (s.y1 + s.y2) / 2 * u + 4,
                                "font-size": 10, "text-anchor": "middle" });
      if (!horizontal) label.setAttribute("x", x + 18);
      label.textContent = "R" + (s.part + 1);
      g.appendChild(label);
    });
    p.appendChild(g);
    return p;
  }

  // "93.120 % (92.960 … 93.280 %)": a yield and its 95 % interval.
  function yieldText(row) {
    function p(x) { return (100 * x).toFixed(3); }
    return p(row.yield) + " % (" + p(row.yield_interval[0]) + " … " + p(row.yield_interval[1]) + " %)";
  }

  function rangeText(range, unit) {
    return range === null ? "—" : range[0].toPrecision(5) + " … " + range[1].toPrecision(5) + unit;
  }

  // The yield and drift columns the rows have: headings and a cell maker.
  function yieldColumns(rows, driftOf, driftHeading) {
    var cols = [];
    if (rows.some(function (r) { return r.yield !== undefined; }))
      cols.push({ heading: "Yield (95 % interval)", cell: yieldText });
    if (rows.some(function (r) { return r.drift !== undefined; })) cols.push({ heading: driftHeading, cell: driftOf });
    return cols;
  }

  function percent(x) { return x === 0 ? "0 %" : (x > 0 ? "+" : "") + x.toPrecision(4) + " %"; }

  function shortNumber(x) { return Number.isInteger(x) ? String(x) : "≈ " + x.toPrecision(6); }

  function partsCell(network, drawWiring) {
    var td = el("td");
    if (drawWiring && network.parts > 1) td.appendChild(wiringPicture(network.network));
    network.resistors.forEach(function (r, i) {
      var d = el("div", { "class": "part" });
      d.appendChild(el("b", {}, "R" + (i + 1)));
      d.appendChild(el("span", {}, r.text));
      if (r.bands.length) d.appendChild(bandsPicture(r.bands, 1));
      d.appendChild(el("code", {}, r.rkm + (r.eia96 ? " · " + r.eia96 : "")));
      td.appendChild(d);
    });
    return td;
  }

  function table(headings) {
    var t = el("table"), tr = el("tr");
    headings.forEach(function (h) { tr.appendChild(el("th", {}, h)); });
    t.appendChild(tr);
    return t;
  }

  function num(text) { return el("td", { "class": "num" }, text); }

  function drawFind(j) {
    var out = $("results");
    out.appendChild(el("p", {}, "Target " + j.target_exact + " Ω (" + j.series + ", ±" + j.tolerance + " %)"));
    out.appendChild(el("h3", {}, "Best for each number of parts"));
    out.appendChild(networksTable(j.best, false));
    out.appendChild(el("h3", {}, "Nearest networks"));
    out.appendChild(networksTable(j.results, true));
  }

  function networksTable(networks, ranked) {
    var added = yieldColumns(networks, function (n) { return rangeText(n.drift, ""); }, "Drift (Ω)");
    var t = table([ranked ? "#" : "Parts", "Wiring", "Values", "Total (Ω)", "Error", "Worst case (Ω)"].concat(
      added.map(function (c) { return c.heading; })));
    networks.forEach(function (n, i) {
      var tr = el("tr");
      tr.appendChild(num(String(ranked ? i + 1 : n.parts)));
      var w = el("td");
      w.appendChild(wiringPicture(n.network));
      w.appendChild(el("code", {}, n.network));
      tr.appendChild(w);
      tr.appendChild(partsCell(n));
      tr.appendChild(num(n.total_exact.indexOf("/") < 0 ? n.total_exact : "≈ " + n.total.toPrecision(7)));
      tr.appendChild(num(percent(n.error_percent)));
      tr.appendChild(num(n.worst_case[0].toPrecision(5) + " … " + n.worst_case[1].toPrecision(5)));
      added.forEach(function (c) { tr.appendChild(num(c.cell(n))); });
      t.appendChild(tr);
    });
    return t;
  }

  function drawDivide(j) {
    var out = $("results");
    out.appendChild(el("p", {}, "Ratio " + j.ratio_exact + (j.vin !== null ? ", Vin " + j.vin + " V" : "") +
                                (j.vout !== null ? ", Vout " + j.vout + " V" : "") + " (" + j.series + ", ±" +
                                j.tolerance + " %)"));
    var added = yieldColumns(j.results, function (d) {
      return d.drift_vout ? rangeText(d.drift_vout, " V") : rangeText(d.drift, "");
    }, j.vout !== null ? "Drift (Vout)" : "Drift (ratio)");
    var t = table(["#", "Top leg", "Bottom leg", "Ratio", "Error", "Total (Ω)", "Vout", "Worst-case ratio"].concat(
      added.map(function (c) { return c.heading; })));
    j.results.forEach(function (d, i) {
      var tr = el("tr");
      tr.appendChild(num(String(i + 1)));
      tr.appendChild(partsCell(d.r1, true));
      tr.appendChild(partsCell(d.r2, true));
      tr.appendChild(num(d.ratio_exact.length < 12 ? d.ratio_exact : "≈ " + d.ratio.toPrecision(6)));
      tr.appendChild(num(percent(d.error_percent)));
      tr.appendChild(num(shortNumber(d.total_ohms)));
      tr.appendChild(num(d.vout === null ? "—" : d.vout.toPrecision(5) + " V"));
      tr.appendChild(num(d.worst_case_ratio[0].toPrecision(5) + " … " + d.worst_case_ratio[1].toPrecision(5)));
      added.forEach(function (c) { tr.appendChild(num(c.cell(d))); });
      t.appendChild(tr);
    });
    out.appendChild(t);
  }

  // ---- tabs and typing ---------------------------------------------------------
  function selectTab(name) {
    tab = name;
    document.querySelectorAll("nav button").forEach(function (b) {
      b.setAttribute("aria-selected", String(b.dataset.tab === name));
      $(b.dataset.tab).hidden = b.dataset.tab !== name;
    });
  }

  // Answers what the forms say now and keeps it in the address.
  function update() {
    pending = 0;
    if (tab === "colour" && !choices) return;  // once the pickers have their names
    writeAddress(addressOf(tab));
    if (tab === "colour") {
      answerColour(colourLine());
    } else if (tab === "find" && form("find").elements.target.value.trim() === "") {
      forget();
      clearErrors();
      $("results").textContent = "";
      $("answer-json").textContent = "";
      setStatus("Type a target resistance, such as 4.7k or 3k3.", false);
    } else if (tab === "divide" && ["ratio", "vin", "vout", "vref"].every(function (k) {
      return form("divide").elements[k].value.trim() === "";
    })) {
      forget();
      clearErrors();
      $("results").textContent = "";
      $("answer-json").textContent = "";
      setStatus("Type a ratio, or Vin and Vout, or Vref and Vout.", false);
    } else {
      var f = form(tab);
      answer(tab, lineOf(tab), f.elements.series.value === "stock" ? stockText(f) : undefined);
    }
  }

  // Typing runs one search per frame at most.
  function soon() { if (!pending) pending = requestAnimationFrame(update); }

  document.querySelectorAll("nav button").forEach(function (b) {
    b.addEventListener("click", function () { selectTab(b.dataset.tab); update(); });
  });
  document.querySelectorAll("form").forEach(function (f) {
    // A choice in a list may come as a change alone (some drivers send no input).
    var changed = function (e) {
      if (e.target.name === "band_count") fillBandPickers();
      showStock(f);
      soon();
    };
    f.addEventListener("input", changed);
    f.addEventListener("change", changed);
    f.addEventListener("submit", function (e) { e.preventDefault(); });
  });

  // Shows what the address asks for: a find or divide line is answered as it
  // is, so the answer is the command line's for that very line.
  function fromAddress() {
    var a = readAddress();
    if (a.find !== undefined || a.divide !== undefined) {
      var name = a.find !== undefined ? "find" : "divide";
      selectTab(name);
      fill(name, a[name], a.stock);
      answer(name, a[name], a.stock);
      return;
    }
    if (a.colour !== undefined) {
      selectTab("colour");
      if (!choices) return;  // answered once the pickers have their names
      fillColour(a.colour);
      answerColour(a.colour);
      return;
    }
    update();
  }

  window.addEventListener("hashchange", function () { if (location.hash !== addressOf(tab)) fromAddress(); });
  // The Finder has started: the colour code can be shown, the page is ready.
  function started(t) {
    tables = t;
    choices = t.choices;
    fillBandPickers();
    if (tab === "colour") {
      if (readAddress().colour !== undefined) fromAddress();
      else update();
    }
    document.body.dataset.ready = "true";
  }

  // A request in the address is posted at once, while the worker starts.
  startFinder();
  fromAddress();
})();
