// Starts the Finder's worker as soon as the page holds the worker's text (the
// script elements of type text/js-worker above), so that it starts while the
// browser still reads the rest of the page; page.js takes it over.
"use strict";
var ohmweaveFinder = (function () {
  var url = URL.createObjectURL(new Blob(Array.prototype.map.call(
    document.querySelectorAll("script[type='text/js-worker']"), function (s) { return s.textContent; }),
  { type: "text/javascript" }));
  var first = new Worker(url);
  first.onerror = function (e) { first.failed = e.message; };  // shown once page.js runs
  return { url: url, first: first };
})();
