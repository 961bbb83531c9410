// The page's own part: reads the forms into the batch line the command-line
// program reads, asks the WebAssembly Finder for its answer line, and draws
// that answer. Every value, check and message comes from the Finder; this
// file only lays them out.
"use strict";
(function () {
  var SVG = "http://www.w3.org/2000/svg";
  // The keys of a batch line, in the order the page writes them.
  var KEYS = {
    find: ["target", "series", "stock", "min", "max", "exclude", "parts", "top", "tolerance"],
    divide: ["ratio", "vin", "vout", "vref", "parts_per_leg", "total", "min_total", "max_total",
             "series", "stock", "min", "max", "exclude", "top", "tolerance"],
  };
  var STOCK_FILE = "stock.txt";  // where a typed stock list is kept for the Finder
  var tab = "find";
  var ready = false;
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
  });
  (function () {
    var series = form("colour").elements.series;
    ["E24", "E3", "E6", "E12", "E48", "E96", "E192"].forEach(function (s) { series.appendChild(el("option", {}, s)); });
  })();
  document.querySelectorAll("form label").forEach(function (label) {
    label.appendChild(el("span", { "class": "field-error" }));
  });

  function stockText(f) { return f.elements.stock_text.value; }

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
      if (input.tagName === "SELECT" && text !== "" &&
          !Array.prototype.some.call(input.options, function (opt) { return opt.value === text; }))
        input.appendChild(el("option", {}, text));
      input.value = text;
    });
    if (o.stock !== undefined) f.elements.series.value = "stock";
    f.elements.stock_text.value = stock || "";
    showStock(f);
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
    if (name === "colour") {
      var c = form("colour").elements;
      return "#colour=" + encodeURIComponent(JSON.stringify({ value: c.value.value, series: c.series.value,
                                                                tolerance: c.tolerance.value }));
    }
    var hash = "#" + name + "=" + encodeURIComponent(lineOf(name));
    var f = form(name);
    if (f.elements.series.value === "stock") hash += "&stock=" + encodeURIComponent(stockText(f));
    return hash;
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
    input.setAttribute("aria-invalid", "true");
    input.parentNode.querySelector(".field-error").textContent = message;
  }

  function setStatus(text, bad) {
    $("status").textContent = text;
    $("status").className = bad ? "status bad" : "status";
  }

  // Answers a batch line of find or divide exactly as the command-line program would.
  function answer(name, line, stock) {
    var t0 = performance.now();
    var a = Module.answer(name, line, stock !== undefined, stock || "");
    var ms = performance.now() - t0;
    window.ohmweaveLastMs = ms;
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

  function answerColour(o) {
    var c = form("colour").elements;
    clearErrors();
    $("results").textContent = "";
    $("answer-json").textContent = "";
    if (!o.value) { setStatus("Type a value to see its colour bands.", false); return; }
    var m = JSON.parse(Module.marking(o.value, o.series || "E24", o.tolerance || ""));
    if (m.error !== undefined) {
      markField(form("colour"), m.field, m.error);
      setStatus(m.error, true);
      return;
    }
    setStatus(m.standard, false);
    var box = el("div");
    box.appendChild(el("p", { "class": "big" }, m.text));
    box.appendChild(bandsPicture(m.bands, 3));
    var t = el("table");
    [["Letter code", m.rkm], ["Bands", m.bands.length ? m.bands.join(", ") : "none"],
     ["EIA-96", m.eia96 === null ? "—" : m.eia96], ["Series", c.series.value]].forEach(function (r) {
      var tr = el("tr");
      tr.appendChild(el("th", {}, r[0]));
      tr.appendChild(el("td", {}, r[1]));
      t.appendChild(tr);
    });
    box.appendChild(t);
    $("results").appendChild(box);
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
      p.appendChild(svg("rect", { x: x, y: 2, width: 3.5, height: 14, fill: Module.bandColour(name),
                                  stroke: "rgba(0,0,0,.25)", "stroke-width": 0.3 }));
    });
    return p;
  }

  function wiringPicture(network) {
    var d = JSON.parse(Module.wiring(network));
    if (!d) return el("span", {}, network);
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
    var t = table([ranked ? "#" : "Parts", "Wiring", "Values", "Total (Ω)", "Error", "Worst case (Ω)"]);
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
      t.appendChild(tr);
    });
    return t;
  }

  function drawDivide(j) {
    var out = $("results");
    out.appendChild(el("p", {}, "Ratio " + j.ratio_exact + (j.vin !== null ? ", Vin " + j.vin + " V" : "") +
                                (j.vout !== null ? ", Vout " + j.vout + " V" : "") + " (" + j.series + ", ±" +
                                j.tolerance + " %)"));
    var t = table(["#", "Top leg", "Bottom leg", "Ratio", "Error", "Total (Ω)", "Vout", "Worst-case ratio"]);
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
    if (!ready) return;
    writeAddress(addressOf(tab));
    if (tab === "colour") {
      var c = form("colour").elements;
      answerColour({ value: c.value.value, series: c.series.value, tolerance: c.tolerance.value });
    } else if (tab === "find" && form("find").elements.target.value.trim() === "") {
      clearErrors();
      $("results").textContent = "";
      $("answer-json").textContent = "";
      setStatus("Type a target resistance, such as 4.7k or 3k3.", false);
    } else if (tab === "divide" && ["ratio", "vin", "vout", "vref"].every(function (k) {
      return form("divide").elements[k].value.trim() === "";
    })) {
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
    f.addEventListener("input", function () { showStock(f); soon(); });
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
      var o = {};
      try { o = JSON.parse(a.colour) || {}; } catch (e) { /* a broken link: an empty form */ }
      var c = form("colour").elements;
      c.value.value = o.value || "";
      c.series.value = o.series || "E24";
      c.tolerance.value = o.tolerance || "";
    }
    update();
  }

  window.addEventListener("hashchange", function () { if (location.hash !== addressOf(tab)) fromAddress(); });
  window.ohmweave = {
    ready: function () {
      if (ready) return;
      ready = true;
      fromAddress();
      document.body.dataset.ready = "true";
    },
  };
  if (Module.ohmweaveReady) window.ohmweave.ready();
})();
