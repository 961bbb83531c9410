#!/usr/bin/python3
"""The web page in headless Chromium against the command-line program.

    page_test.py PAGE CLI OUTDIR

Every line of the table is opened as #find= or #divide= and the page's
answer-json must be the line `CLI find|divide --batch` writes for it, byte for
byte; the page runs the WebAssembly build (Boost's exact rationals), the
program the native one (GMP), so this also compares the two backends. Then
typing into the page must answer as the program does, a copied link must
bring back the same form and answer, and each tab is photographed into
OUTDIR. Search times measured in the page are printed, not judged.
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

PAGE, CLI, OUTDIR = (os.path.abspath(a) for a in sys.argv[1:4])
URL = "file://" + PAGE
STOCK = "# parts drawer\n4k7\n10k  # 20 pieces\n2.2k\n330\n1M\n47R\n"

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
    'not json',
    '',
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
]


def cli_answers(command, lines, cwd):
    run = subprocess.run([CLI, command, "--batch"], input="".join(l + "\n" for l in lines).encode(),
                         capture_output=True, cwd=cwd, check=False)
    out = run.stdout.decode().split("\n")
    assert out[-1] == "" and len(out) == len(lines) + 1, run.stderr.decode()
    return out[:-1]


def open_page(driver, hash_=""):
    driver.get("about:blank")
    driver.get(URL + hash_)
    for _ in range(200):
        if driver.execute_script("return document.body && document.body.dataset.ready === 'true'"):
            return
        time.sleep(0.05)
    raise AssertionError("the page did not start: " + str(driver.get_log("browser")))


def answer_of(driver):
    return driver.execute_script("return document.getElementById('answer-json').textContent")


def link(command, line, stock=None):
    h = "#" + command + "=" + urllib.parse.quote(line, safe="")
    return h + ("&stock=" + urllib.parse.quote(stock, safe="") if stock is not None else "")


def main():
    failures = []
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for a in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1200,900"):
        options.add_argument(a)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        with tempfile.TemporaryDirectory() as cwd:
            with open(os.path.join(cwd, "stock.txt"), "w", encoding="utf-8") as f:
                f.write(STOCK)
            # The table: each line opened from the address, as a copied link would.
            open_page(driver)
            for command, lines in (("find", FIND), ("divide", DIVIDE)):
                for line, want in zip(lines, cli_answers(command, lines, cwd)):
                    stock = STOCK if '"stock"' in line else None
                    driver.execute_script("document.getElementById('answer-json').textContent = '';"
                                          "location.hash = arguments[0];", link(command, line, stock))
                    got = ""
                    for _ in range(400):
                        got = answer_of(driver)
                        if got:
                            break
                        time.sleep(0.01)
                    if got != want:
                        failures.append(f"{command} {line!r}:\n  page: {got[:300]}\n  cli:  {want[:300]}")
            print(f"table: {len(FIND) + len(DIVIDE)} lines, {len(failures)} differ")

            # Typing: each key answers at once, as the program answers the line the form holds.
            open_page(driver)
            target = driver.find_element(By.CSS_SELECTOR, "#find-form [name=target]")
            Select(driver.find_element(By.CSS_SELECTOR, "#find-form [name=series]")).select_by_visible_text("E96")
            driver.find_element(By.CSS_SELECTOR, "#find-form [name=exclude]").send_keys("4k75")
            target.send_keys("4k7")
            time.sleep(0.3)
            hash_ = driver.execute_script("return location.hash")
            line = urllib.parse.unquote(hash_.split("=", 1)[1])
            typed = answer_of(driver)
            if json.loads(line) != {"target": "4k7", "series": "E96", "exclude": ["4k75"]}:
                failures.append("typing: the address holds " + line)
            if typed != cli_answers("find", [line], cwd)[0]:
                failures.append("typing: the answer is not the program's for " + line)
            target.send_keys("x")
            time.sleep(0.3)
            field_error = driver.find_element(By.CSS_SELECTOR, "#find-form [name=target] ~ .field-error").text
            want_error = json.loads(cli_answers("find", [json.dumps({"target": "4k7x"})], cwd)[0])["error"]
            if field_error != want_error:
                failures.append(f"bad target: beside the field {field_error!r}, the program says {want_error!r}")

            # The link round-trips: opened afresh, the same form and answer.
            target.send_keys("\b")
            time.sleep(0.3)
            url, before = driver.current_url, answer_of(driver)
            open_page(driver, "#" + url.split("#", 1)[1])
            form = {n: driver.find_element(By.CSS_SELECTOR, f"#find-form [name={n}]").get_attribute("value")
                    for n in ("target", "series", "exclude")}
            if form != {"target": "4k7", "series": "E96", "exclude": "4k75"} or answer_of(driver) != before:
                failures.append(f"link: {url} came back as {form}")
            driver.save_screenshot(os.path.join(OUTDIR, "web-networks.png"))

            # Speed, measured in the page: a first E96 three-part search sets up its tables.
            times = {}
            for name, line in (("E24 first", '{"target": "4k7", "series": "E24"}'),
                               ("E96 first", '{"target": "4k7", "series": "E96"}'),
                               ("E96 next", '{"target": "3k3", "series": "E96"}'),
                               ("E96 next ", '{"target": "68k1", "series": "E96"}')):
                if name.endswith("first"):
                    open_page(driver, link("find", line))
                else:
                    driver.execute_script("location.hash = arguments[0]", link("find", line))
                    time.sleep(0.2)
                times[name] = driver.execute_script("return window.ohmweaveLastMs")
            print("search times in the page (ms): " + ", ".join(f"{k.strip()} {v:.1f}" for k, v in times.items()))

            open_page(driver, link("divide", '{"vin": "12", "vout": "3.3", "series": "E96"}'))
            driver.save_screenshot(os.path.join(OUTDIR, "web-divider.png"))
            open_page(driver, "#colour=" + urllib.parse.quote('{"value":"4k7","series":"E24","tolerance":""}'))
            shown = driver.find_element(By.ID, "results").text
            if "yellow, violet, red, gold" not in shown:
                failures.append("colour code of 4k7: " + shown)
            driver.save_screenshot(os.path.join(OUTDIR, "web-colour.png"))
    finally:
        driver.quit()
    for f in failures:
        print("FAIL " + f)
    print("web page: " + ("ok" if not failures else f"{len(failures)} failures"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
