#!/usr/bin/python3
"""The web page in headless Chromium against the native programs.

    page_test.py PAGE CLI COLOUR OUTDIR

Every line of the table is opened as #find= or #divide= and the page's
answer-json must be the line `CLI find|divide --batch` writes for it, byte for
byte; the page runs the WebAssembly build (Boost's exact rationals), the
program the native one (GMP), so this also compares the two backends. The
colour code requests are compared in the same way with COLOUR
(ohmweave-colour-answers). Bad input in each field must show the program's
message beside that field. Then typing and picking in the page must answer as
the programs do, a copied link must bring back the same form and answer, the
page must log no error, and each tab is photographed into OUTDIR as a new
user first sees it and with a result. The Finder runs in a Web Worker: while a
search of many seconds runs the page must keep answering, and a smaller
request made then must be answered at once, as the program answers it. Search
times measured in the page, in a browser started afresh, are printed, not
judged.
"""
import json
import os
import subprocess
import sys
import tempfile
import time
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select

PAGE, CLI, COLOUR, OUTDIR = (os.path.abspath(a) for a in sys.argv[1:5])
URL = "file://" + PAGE
STOCK = "# parts drawer\n4k7\n10k  # 20 pieces\n2.2k\n330\n1M\n47R\n"

YIELD_AND_DRIFT = '{"target": "4k7", "top": 5, "yield": 20000, "spec": 1, "seed": 7, "tcr": 100, "temp": "-40..85"}'
FIND = [
    '{"target": "4k7"}',
    '{"target": "3k3", "series": "E96", "parts": 3, "top": 20}',
    '{"target": 12345, "series": "E96", "max": "100k", "parts": 4, "top": 40}',
    '{"target": "0.5", "parts": 3, "top": 30}',
    '{"target": "999", "series": "E12", "parts": 4, "top": 60}',
    '{"target": "7.77k", "series": "E48", "parts": 2, "tolerance": "2"}',
    '{"target": "1M5", "series": "E6", "min": "100k", "exclude": ["1M", "470k"], "top": 5}',
    '{"target": "6k8", "series": "E192", "parts": 1}',
    '{"target": "4k", "stock": "stock.txt", "parts": 3, "top": 8}',
    '{"target": "abc"}',
    '{"target": "4k7", "min": "10k", "max": "1k"}',
    '{"target": "4k7", "parts": 9}',
    '{"target": "4k7", "series": "E7"}',
    '{"target": "4k7", "tolerance": "3"}',
    '{"target": "4k7", "colour": "red"}',
    '{"target": "4k7", "top": 0}',
    '{"target": "4k7", "min": "20M"}',
    '{"target": "4k7", "target": "1k"}',
    '{"target": "1k", "through": "10mA", "package": "0402", "must_fit": "true", "top": 3}',
    '{"target": "1k", "across": "5V", "through": "1mA"}',
    'not json',
    '',
    # Yield and drift: uniform and normal draws, ranking by yield, and their refusals.
    YIELD_AND_DRIFT,
    '{"target": "3k3", "series": "E96", "parts": 3, "top": 5, "yield": "2e4", "spec": "0,5 %", "seed": 11}',
    '{"target": "3k3", "series": "E96", "top": 5, "yield": 5000, "distribution": "Normal", "seed": 2, "rank": "yield"}',
    '{"target": "4k7", "tcr": "50 ppm/K", "temp": "-55..+125"}',
    '{"target": "4k7", "seed": 3}',
    '{"target": "4k7", "yield": 0}',
    '{"target": "4k7", "yield": 10, "distribution": "gauss"}',
    '{"target": "4k7", "tcr": 50}',
    '{"target": "4k7", "tcr": 50, "temp": "0..70", "matched": "true"}',
    '{"target": "4k7", "yield": 100, "plot": "rows.svg"}',
    '{"target": "4k7", "color": "always"}',
    # A search too large, and a line too long.
    '{"target": "4k7", "series": "E192", "min": "1m", "max": "1T", "parts": 4}',
    '{"target": "4k7", "note": "' + "x" * (1 << 20) + '"}',
]
DIVIDE = [
    '{"ratio": "0.25"}',
    '{"ratio": "1/3", "series": "E96", "top": 15}',
    '{"vin": "12", "vout": "3.3", "series": "E96", "parts_per_leg": 2, "top": 10}',
    '{"vref": "1.25", "vout": "5", "series": "E24", "total": "100k"}',
    '{"vin": "5 V", "vout": "1.8 V", "min_total": "10k", "max_total": "20k", "tolerance": "1", "series": "E96"}',
    '{"ratio": "0.5", "stock": "stock.txt"}',
    '{"ratio": "1.5"}',
    '{"vin": "5"}',
    '{"vout": "3.3"}',
    '{"ratio": "0.3", "vin": "5", "vout": "1"}',
    '{"vin": "3", "vout": "5"}',
    '{"ratio": "0.25", "min_total": "1M", "max_total": "1k"}',
    '{"ratio": "0.25", "parts_per_leg": 3}',
    '{"ratio": "0.25", "min_total": "1", "max_total": "2", "series": "E3", "min": "1k"}',
    '{"vin": "12", "vout": "3.3", "vin_tol": "2", "load": "10k", "vout_min": "3.1", "vout_max": "3.5", '
    '"rank": "margin", "package": "0402", "top": 5}',
    '{"vref": "0.8", "vout": "3.3", "vref_tol": "1", "ifb": "50nA", "vout_max": "3.4", "series": "E96"}',
    '{"gain": "2.5", "series": "E96", "parts_per_leg": 2}',
    '{"vin": "400", "vout": "5", "package": "0805", "must_fit": "1", "parts_per_leg": 2, "max_total": "10M"}',
    '{"inverting_gain": "0"}',
    '{"ratio": "0.5", "must_fit": "maybe"}',
    '{"vin": "12", "vout": "3.3", "parts_per_leg": 2, "top": 5, "yield": 20000, "spec": 2, "seed": 3}',
    '{"vref": "0.8", "vout": "5", "series": "E48", "tolerance": "1", "top": 5, "yield": 20000, "seed": 5, '
    '"tcr": 50, "temp": "0..70"}',
    '{"ratio": "0.25", "top": 5, "yield": 3000, "distribution": "normal", "rank": "yield", "seed": 9}',
    '{"ratio": "0.25", "rank": "yield"}',
]
COLOUR_LINES = [
    '{"value": "4k7", "series": "E24", "bands": ["yellow", "violet", "red", "gold"]}',
    '{"value": "4.64k", "series": "E96", "tolerance": "1", "bands": ["yellow", "blue", "yellow", "brown", "brown"]}',
    '{"value": "0.47", "bands": ["brown", "white", "green", "brown", "violet"]}',
    '{"value": "1/3", "series": "E192", "bands": ["red", "red", "pink", "silver"]}',
    '{"value": "4k7x", "bands": ["gold", "black", "red", "gold"]}',
    '{"value": "4k7", "tolerance": "3", "bands": ["brown", "black", "red"]}',
    '{"bands": ["black", "black", "red", "gold"]}',
    '{"bands": ["brown", "black", "red", "yellow"]}',
    '{"bands": ["brown", "purple", "black", "red", "gold"]}',
    '{"value": 4700}',
    'not json',
]


# Bad input in each field: the program's message must stand beside that field.
# (command, field, line); a stock list is typed into the page.
BAD_STOCK = "4k7\n10k\nfour\n"
BAD_FIELDS = [
    ("find", "target", {"target": "4k7x"}),
    ("find", "parts", {"target": "4k7", "parts": 9}),
    ("find", "top", {"target": "4k7", "top": "0"}),
    ("find", "series", {"target": "4k7", "series": "E7"}),
    ("find", "min", {"target": "4k7", "min": "abc"}),
    ("find", "max", {"target": "4k7", "max": "-5"}),
    ("find", "tolerance", {"target": "4k7", "tolerance": "3"}),
    ("find", "exclude", {"target": "4k7", "exclude": ["4x7"]}),
    ("find", "stock_text", {"target": "4k7", "stock": "stock.txt"}),
    ("find", "yield", {"target": "4k7", "yield": "0"}),
    ("find", "spec", {"target": "4k7", "yield": 100, "spec": "abc"}),
    ("find", "distribution", {"target": "4k7", "yield": 100, "distribution": "gauss"}),
    ("find", "seed", {"target": "4k7", "yield": 100, "seed": "x"}),
    ("find", "rank", {"target": "4k7", "yield": 100, "rank": "best"}),
    ("find", "tcr", {"target": "4k7", "tcr": "abc", "temp": "0..70"}),
    ("find", "temp", {"target": "4k7", "tcr": 50, "temp": "abc"}),
    ("divide", "ratio", {"ratio": "1.5"}),
    ("divide", "vin", {"vin": "abc", "vout": "3.3"}),
    ("divide", "vout", {"vin": "5", "vout": "abc"}),
    ("divide", "vref", {"vref": "x", "vout": "5"}),
    ("divide", "parts_per_leg", {"ratio": "0.25", "parts_per_leg": 3}),
    ("divide", "top", {"ratio": "0.25", "top": "0"}),
    ("divide", "total", {"vref": "1.25", "vout": "5", "total": "abc"}),
    ("divide", "min_total", {"ratio": "0.25", "min_total": "abc"}),
    ("divide", "max_total", {"ratio": "0.25", "max_total": "abc"}),
    ("divide", "min", {"ratio": "0.25", "min": "abc"}),
    ("divide", "tolerance", {"ratio": "0.25", "tolerance": "3"}),
    ("divide", "stock_text", {"ratio": "0.25", "stock": "stock.txt"}),
    ("colour", "value", {"value": "4k7x", "series": "E24"}),
    ("colour", "tolerance", {"value": "4k7", "series": "E24", "tolerance": "3"}),
]


def cli_answers(command, lines, cwd):
    run = subprocess.run([CLI, command, "--batch"], input="".join(l + "\n" for l in lines).encode(),
                         capture_output=True, cwd=cwd, check=False)
    out = run.stdout.decode().split("\n")
    assert out[-1] == "" and len(out) == len(lines) + 1, run.stderr.decode()
    return out[:-1]


def colour_answers(lines):
    run = subprocess.run([COLOUR], input="".join(l + "\n" for l in lines).encode(), capture_output=True, check=True)
    return run.stdout.decode().split("\n")[:-1]


def answer_of(driver):
    return driver.execute_script("return document.getElementById('answer-json').textContent")


def wait_answer(driver, want=None, seconds=4):
    """The answer the page shows once it shows one (`want`, when given), or the last seen."""
    got, end = "", time.monotonic() + seconds
    while time.monotonic() < end:
        got = answer_of(driver)
        if got and (want is None or got == want):
            break
        time.sleep(0.01)
    return got


def open_page(driver, hash_=""):
    """Opens the page afresh; with a request in the address, waits for its answer."""
    driver.get("about:blank")
    driver.get(URL + hash_)
    for _ in range(200):
        if driver.execute_script("return document.body && document.body.dataset.ready === 'true'"):
            if hash_:
                wait_answer(driver)
            return
        time.sleep(0.05)
    raise AssertionError("the page did not start: " + str(driver.get_log("browser")))


def show(driver, hash_):
    """The page's answer to the request in `hash_`, given as a copied link would."""
    driver.execute_script("document.getElementById('answer-json').textContent = '';"
                          "location.hash = arguments[0];", hash_)
    return wait_answer(driver)


def link(command, line, stock=None):
    h = "#" + command + "=" + urllib.parse.quote(line, safe="")
    return h + ("&stock=" + urllib.parse.quote(stock, safe="") if stock is not None else "")


def new_browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for a in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1200,900"):
        options.add_argument(a)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def page_times(driver):
    return driver.execute_script("return [window.ohmweaveSearchMs, window.ohmweaveLastMs]")


def report_speed():
    """Search times measured in the page, each in a browser started afresh: a
    browser keeps the module's compiled code between pages, which a new user's
    browser has not. A first search sets up its tables."""
    def e24():
        return link("find", '{"target": "4k7", "series": "E24"}')

    def e96(target):
        return link("find", '{"target": "%s", "series": "E96"}' % target)

    driver = new_browser()
    try:
        open_page(driver)  # as a person opens it, then types
        for _ in range(200):
            warm_up = driver.execute_script("return window.ohmweaveWarmUpMs")
            if warm_up is not None:
                break
            time.sleep(0.05)
        time.sleep(1)  # a person reads the page before typing; a new browser settles meanwhile
        typed = []
        for name, hash_ in (("E24 first", e24()), ("E96 first", e96("4k7")), ("E96 next", e96("3k3")),
                            ("E96 next", e96("68k1"))):
            show(driver, hash_)
            typed.append((name, page_times(driver)))
    finally:
        driver.quit()
    driver = new_browser()
    try:
        open_page(driver, e24())
        linked = page_times(driver)
    finally:
        driver.quit()
    print(f"search times in a fresh browser (ms), the Finder's own / from the request to the answer: "
          f"after the page's warm-up ({'not reported' if warm_up is None else f'{warm_up:.1f} ms'}): "
          + ", ".join(f"{name} {t[0]:.1f} / {t[1]:.1f}" for name, t in typed)
          + f"; a page opened from a link, compiling the code the search calls: E24 first "
            f"{linked[0]:.1f} / {linked[1]:.1f}")


def main():
    failures = []
    driver = new_browser()
    try:
        with tempfile.TemporaryDirectory() as cwd:
            with open(os.path.join(cwd, "stock.txt"), "w", encoding="utf-8") as f:
                f.write(STOCK)
            # A new user's first sight of each tab.
            for tab in ("find", "divide", "colour"):
                open_page(driver)
                driver.find_element(By.ID, "tab-" + tab).click()
                driver.save_screenshot(os.path.join(OUTDIR, f"web-{tab}-new.png"))

            # The table: each line opened from the address, as a copied link would.
            open_page(driver)
            tables = [(c, lines, cli_answers(c, lines, cwd)) for c, lines in (("find", FIND), ("divide", DIVIDE))]
            tables.append(("colour", COLOUR_LINES, colour_answers(COLOUR_LINES)))
            for command, lines, answers in tables:
                for line, want in zip(lines, answers):
                    stock = STOCK if '"stock"' in line else None
                    got = show(driver, link(command, line, stock))
                    if got != want:
                        failures.append(f"{command} {line[:300]!r}:\n  page: {got[:300]}\n  cli:  {want[:300]}")
            print(f"table: {sum(len(t[1]) for t in tables)} lines, {len(failures)} differ")

            # Bad input beside its field, in the program's words.
            for command, field, request in BAD_FIELDS:
                line = json.dumps(request)
                if command == "colour":
                    want = json.loads(colour_answers([line])[0])["marking"] or {}
                    hash_ = "#colour=" + urllib.parse.quote(line, safe="")
                else:
                    with open(os.path.join(cwd, "stock.txt"), "w", encoding="utf-8") as f:
                        f.write(BAD_STOCK)
                    want = json.loads(cli_answers(command, [line], cwd)[0])
                    hash_ = link(command, line, BAD_STOCK if "stock" in request else None)
                show(driver, hash_)
                shown = driver.find_element(By.CSS_SELECTOR, f"#{command}-form [name={field}] ~ .field-error").text
                if "error" not in want or shown != want["error"]:
                    failures.append(f"bad {command} {field}: beside the field {shown!r}, the program says "
                                    f"{want.get('error')!r}")
            with open(os.path.join(cwd, "stock.txt"), "w", encoding="utf-8") as f:
                f.write(STOCK)

            # Rows with yield and drift show both.
            open_page(driver, link("find", YIELD_AND_DRIFT))
            headings = [h.text for h in driver.find_elements(By.CSS_SELECTOR, "#results th")]
            if "Yield (95 % interval)" not in headings or "Drift (Ω)" not in headings:
                failures.append(f"yield and drift columns: the headings are {headings}")

            # Typing: each key answers at once, as the program answers the line the form holds.
            open_page(driver)
            target = driver.find_element(By.CSS_SELECTOR, "#find-form [name=target]")
            Select(driver.find_element(By.CSS_SELECTOR, "#find-form [name=series]")).select_by_visible_text("E96")
            driver.find_element(By.CSS_SELECTOR, "#find-form [name=exclude]").send_keys("4k75")
            typed_line = '{"target":"4k7","series":"E96","exclude":["4k75"]}'
            typed_answer = cli_answers("find", [typed_line], cwd)[0]
            target.send_keys("4k7")
            if wait_answer(driver, typed_answer) != typed_answer:
                failures.append("typing: the answer is not the program's for " + typed_line)
            line = urllib.parse.unquote(driver.execute_script("return location.hash").split("=", 1)[1])
            if line != typed_line:
                failures.append("typing: the address holds " + line)
            target.send_keys("x")
            wait_answer(driver, cli_answers("find", [typed_line.replace("4k7", "4k7x", 1)], cwd)[0])
            field_error = driver.find_element(By.CSS_SELECTOR, "#find-form [name=target] ~ .field-error").text
            want_error = json.loads(cli_answers("find", [json.dumps({"target": "4k7x"})], cwd)[0])["error"]
            if field_error != want_error:
                failures.append(f"bad target: beside the field {field_error!r}, the program says {want_error!r}")

            # The link round-trips: opened afresh, the same form and answer.
            target.send_keys("\b")
            url, before = driver.current_url, wait_answer(driver, typed_answer)
            open_page(driver, "#" + url.split("#", 1)[1])
            form = {n: driver.find_element(By.CSS_SELECTOR, f"#find-form [name={n}]").get_attribute("value")
                    for n in ("target", "series", "exclude")}
            if form != {"target": "4k7", "series": "E96", "exclude": "4k75"} or answer_of(driver) != before:
                failures.append(f"link: {url} came back as {form}")
            driver.save_screenshot(os.path.join(OUTDIR, "web-networks.png"))

            # A search of many seconds: the page keeps answering and says it is searching, and a
            # smaller request made meanwhile (one part instead of three) is answered at once, as the
            # program answers it; the long search is abandoned, its answer never shown.
            big = '{"target":"4k7","series":"E192","min":"1m","max":"1T","parts":"3"}'
            small = big.replace('"parts":"3"', '"parts":"1"')
            small_answer = cli_answers("find", [small], cwd)[0]
            start = time.monotonic()
            driver.execute_script("location.hash = arguments[0]", link("find", big))
            time.sleep(0.4)
            status = driver.execute_script("return document.getElementById('status').textContent")
            if time.monotonic() - start > 1.4 or status != "Searching…":
                failures.append(f"long search: two scripts took {time.monotonic() - start - 0.4:.1f} s, "
                                f"the status is {status!r}")
            driver.save_screenshot(os.path.join(OUTDIR, "web-searching.png"))
            start = time.monotonic()
            Select(driver.find_element(By.CSS_SELECTOR, "#find-form [name=parts]")).select_by_visible_text("1")
            got = wait_answer(driver, small_answer, 5)
            if got != small_answer:
                failures.append(f"long search: the smaller request's answer is {got[:300]!r}")
            print(f"answer to a smaller request while a long search runs: {time.monotonic() - start:.2f} s")

            open_page(driver, link("divide", '{"vin": "12", "vout": "3.3", "series": "E96"}'))
            driver.save_screenshot(os.path.join(OUTDIR, "web-divider.png"))
            open_page(driver, "#colour=" + urllib.parse.quote('{"value":"4k7","series":"E24","tolerance":""}'))
            shown = driver.find_element(By.ID, "results").text
            if "yellow, violet, red, gold" not in shown:
                failures.append("colour code of 4k7: " + shown)

            # Picking bands reads them as the native program does, and the address keeps them.
            Select(driver.find_element(By.CSS_SELECTOR, "#colour-form [name=band_count]")).select_by_value("5")
            picks = ["green", "blue", "black", "brown", "violet"]
            for i, name in enumerate(picks):
                Select(driver.find_element(By.CSS_SELECTOR, f"#colour-form [name=band{i + 1}]")).select_by_value(name)
            time.sleep(0.3)
            line = urllib.parse.unquote(driver.execute_script("return location.hash").split("=", 1)[1])
            want = json.loads(colour_answers([json.dumps({"value": "4k7", "series": "E24", "bands": picks})])[0])
            shown = driver.find_element(By.ID, "bands-value").text
            if json.loads(line).get("bands") != picks or shown != want["reading"]["text"]:
                failures.append(f"picked bands: the address holds {line}, the page shows {shown!r}, "
                                f"the program reads {want['reading']['text']!r}")
            driver.save_screenshot(os.path.join(OUTDIR, "web-colour.png"))
            errors = [e for e in driver.get_log("browser") if e["level"] == "SEVERE"]
            if errors:
                failures.append(f"the page logged errors: {errors[:3]}")
    finally:
        driver.quit()
    report_speed()
    for f in failures:
        print("FAIL " + f)
    print("web page: " + ("ok" if not failures else f"{len(failures)} failures"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
