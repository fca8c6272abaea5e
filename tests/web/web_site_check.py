#!/usr/bin/env python3
"""Checks a generated web-panel site the way a device and a browser use it, on loopback only.

    web_site_check.py standin SITE
        SITE/www/cgi holds the device-side scripts. Writes its own configuration and pages into
        SITE, serves SITE/www with `php -S` and checks the value store: reads, writes, sequence
        numbers, refusals and the login rule.

    web_site_check.py browser SITE CASES.json
        SITE is a whole site (pages, assets, conf/). Opens CASES["page"] in headless Chromium and
        checks what CASES asks: blocks placed, label texts, no alert, no console error but the
        tolerated ones, values read and sent, dials, control buttons and other widgets operated,
        step buttons that show which way they step, a page button's request. Saves a screenshot to
        CASES["screenshot"] when given.

    web_site_check.py login SITE CASES.json
        SITE is a site master's whole site (home page, pages, assets, conf/). Opens the home page in
        headless Chromium, checks its buttons (CASES["buttons"], in order) and follows the button of
        CASES["protected"] through the login script to its page; then checks the login script over
        HTTP: the password form, a wrong and the right password (CASES["protected"]["password"]),
        the value scripts before and after the login, a page without password opened at once
        (CASES["open"]) and the requests it must refuse. Then opens every page of CASES["pages"]
        through the login script in the logged-in browser: each script parses (node --check), runs
        (its object list holds CASES["pages"][i]["objects"] entries) and leaves no console error.

    web_site_check.py direct SITE CASES.json
        SITE is the whole site of a device whose pages open without login (home page, pages,
        assets). Opens the home page in headless Chromium, checks its buttons (CASES["buttons"], in
        order) and follows the button of CASES["page"]["name"]: the browser must land on
        CASES["page"]["file"] itself, which the server saw asked for, and no login script is asked.

Prints "ok" when every check passed, else one line per failure.
"""

import http.cookiejar
import json
import math
import os
import socket
import subprocess
import sys
import threading
import time
import urllib.error
import urllib.parse
import urllib.request

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class PhpServer:
    """php -S on loopback with the site's session folder; its request log goes to a file."""

    def __init__(self, site):
        self.port = free_port()
        self.sessions = os.path.join(site, "sessions")
        os.makedirs(self.sessions, exist_ok=True)
        self.log_path = os.path.join(site, "server.log")
        self.log = open(self.log_path, "w")
        self.process = subprocess.Popen(
            ["php", "-d", "session.save_path=" + self.sessions, "-d", "display_errors=stderr",
             "-S", "127.0.0.1:%d" % self.port, "-t", os.path.join(site, "www")],
            stdout=self.log, stderr=subprocess.STDOUT)
        deadline = time.time() + 20
        while time.time() < deadline:
            try:
                with socket.create_connection(("127.0.0.1", self.port), timeout=0.5):
                    return
            except OSError:
                time.sleep(0.05)
        raise RuntimeError("php -S did not start")

    def url(self, path):
        return "http://127.0.0.1:%d/%s" % (self.port, path)

    def requests_seen(self):
        self.log.flush()
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        self.log.close()


def call(server, path, form=None, session=None):
    """(status, answer as JSON or None)."""
    data = urllib.parse.urlencode(form).encode() if form is not None else None
    request = urllib.request.Request(server.url(path), data=data)
    if session:
        request.add_header("Cookie", "PHPSESSID=" + session)
    try:
        with urllib.request.urlopen(request, timeout=20) as response:
            status, body = response.status, response.read()
    except urllib.error.HTTPError as error:
        status, body = error.code, error.read()
    try:
        return status, json.loads(body.decode("utf-8"))
    except ValueError:
        return status, None


def write_file(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


# ------------------------------------------------------------------------------------------------
# The device-side scripts

DEVICE = "0000000A0B0C"
OPEN_KEY = DEVICE + "/7/3/1/2/4"       # shown on the open page 0 and the protected page 1
SECRET_KEY = DEVICE + "/7/3/1/2/5"     # shown on the protected page 1 only
TARGET_KEY = DEVICE + "/Gain.Main"


def standin(site):
    www = os.path.join(site, "www")
    for script in ("ZDSPRead.php", "ZDSPReadPage.php", "ZDSPUpdate.php", "ZDSPWrite.php"):
        lint = subprocess.run(["php", "-l", os.path.join(www, "cgi", script)], capture_output=True, text=True)
        check(lint.returncode == 0, "php -l %s: %s" % (script, lint.stdout + lint.stderr))

    write_file(os.path.join(site, "conf", "webserver.conf"),
               '<?xml version="1.0" encoding="utf-8" ?>\n<ZANVOR>\n<DSP_DATA>\n'
               '<DSP DEV="0x0000000A0B0C" NAME="Gain" MT="7" MOD="3" CH="1" AUX="2" PARAM="4" PAGE="0, 1" ></DSP>\n'
               '<DSP DEV="0x0000000A0B0C" NAME="Gain" MT="7" MOD="3" CH="1" AUX="2" PARAM="5" PAGE="1" ></DSP>\n'
               '</DSP_DATA>\n</ZANVOR>')
    password = "<ZANVOR>\n<PAGE>\n  <PAGE_NAME>Secret.html</PAGE_NAME>\n  <PASSWORD>pw<1</PASSWORD>\n</PAGE>\n</ZANVOR>"
    write_file(os.path.join(site, "conf", "password.conf"), password)
    for name, index in (("Open", 0), ("Secret", 1)):
        write_file(os.path.join(www, name + ".html"),
                   '<html><head><script src="javascript/ZObjectList_%d.js"> </script></head></html>\n' % index)
    # Logged into the protected page, and into another page only.
    write_file(os.path.join(site, "sessions", "sess_zanvorsessionsecret01"),
               'ZLoggedInPages|a:1:{i:0;s:11:"Secret.html";}')
    write_file(os.path.join(site, "sessions", "sess_zanvorsessionother001"),
               'ZLoggedInPages|a:1:{i:0;s:9:"Open.html";}')
    before = sorted(os.path.relpath(os.path.join(d, f), site) for d, _, fs in os.walk(site) for f in fs)

    server = PhpServer(site)
    try:
        status, answer = call(server, "cgi/ZDSPWrite.php", {"page": "0", "key": OPEN_KEY, "value": "42"})
        check(status == 200 and answer == {"ok": True, "seq": 1, "key": OPEN_KEY, "value": 42},
              "first write: %s %s" % (status, answer))
        status, answer = call(server, "cgi/ZDSPRead.php?" + urllib.parse.urlencode({"page": "0", "key": OPEN_KEY}))
        check(status == 200 and answer.get("value") == 42, "read back: %s %s" % (status, answer))
        status, answer = call(server, "cgi/ZDSPUpdate.php?page=0&seq=0")
        check(answer == {"ok": True, "seq": 1, "values": {OPEN_KEY: 42}}, "update from 0: %s" % answer)
        status, answer = call(server, "cgi/ZDSPUpdate.php?page=0&seq=1")
        check(answer == {"ok": True, "seq": 1, "values": {}}, "update when nothing changed: %s" % answer)
        call(server, "cgi/ZDSPWrite.php", {"page": "0", "key": OPEN_KEY, "value": "-5"})
        status, answer = call(server, "cgi/ZDSPUpdate.php?page=0&seq=1")
        check(answer == {"ok": True, "seq": 2, "values": {OPEN_KEY: -5}}, "update after a new write: %s" % answer)
        status, answer = call(server, "cgi/ZDSPUpdate.php?page=0&seq=99")
        check(answer == {"ok": True, "seq": 2, "values": {OPEN_KEY: -5}}, "update after a reset store: %s" % answer)
        status, answer = call(server, "cgi/ZDSPReadPage.php?page=0")
        check(answer == {"ok": True, "seq": 2, "values": {OPEN_KEY: -5}}, "page values: %s" % answer)

        status, answer = call(server, "cgi/ZDSPWrite.php", {"page": "0", "key": TARGET_KEY, "value": "Hello"})
        check(status == 200 and answer.get("value") == "Hello", "target text: %s %s" % (status, answer))
        status, answer = call(server, "cgi/ZDSPReadPage.php?page=0")
        check(answer.get("values") == {OPEN_KEY: -5, TARGET_KEY: "Hello"}, "page values with target: %s" % answer)

        refused = [
            ("unknown key", {"page": "0", "key": DEVICE + "/7/3/1/2/9", "value": "1"}, 404),
            ("key of another page", {"page": "0", "key": SECRET_KEY, "value": "1"}, 404),
            ("path as key", {"page": "0", "key": "../../conf/password.conf", "value": "1"}, 400),
            ("key with a line feed", {"page": "0", "key": OPEN_KEY + "\n", "value": "1"}, 400),
            ("key with a control character", {"page": "0", "key": DEVICE + "/Gain\x01", "value": "1"}, 400),
            ("300-character key", {"page": "0", "key": DEVICE + "/" + "A" * 287, "value": "1"}, 400),
            ("empty key", {"page": "0", "key": "", "value": "1"}, 400),
            ("no key", {"page": "0", "value": "1"}, 400),
            ("word as value", {"page": "0", "key": OPEN_KEY, "value": "abc"}, 400),
            ("fraction as value", {"page": "0", "key": OPEN_KEY, "value": "1.5"}, 400),
            ("too large a value", {"page": "0", "key": OPEN_KEY, "value": "2147483648"}, 400),
            ("empty value", {"page": "0", "key": OPEN_KEY, "value": ""}, 400),
            ("long text", {"page": "0", "key": TARGET_KEY, "value": "x" * 65}, 400),
            ("text with a control character", {"page": "0", "key": TARGET_KEY, "value": "a\x07b"}, 400),
            ("malformed page", {"page": "../0", "key": OPEN_KEY, "value": "1"}, 400),
        ]
        for name, form, expected in refused:
            status, answer = call(server, "cgi/ZDSPWrite.php", form)
            check(status == expected and answer is not None and answer.get("ok") is False,
                  "%s: %s %s" % (name, status, answer))
        status, _ = call(server, "cgi/ZDSPWrite.php?" + urllib.parse.urlencode({"page": "0", "key": OPEN_KEY,
                                                                               "value": "1"}))
        check(status == 405, "write by GET: %s" % status)
        for path in ("cgi/ZDSPRead.php?page=0&key=..%2F..%2Fconf%2Fpassword.conf", "cgi/ZDSPUpdate.php?page=0&seq=x",
                     "cgi/ZDSPReadPage.php?page=-1", "cgi/ZDSPReadPage.php?page=7"):
            status, answer = call(server, path)
            check(status in (400, 403, 404) and answer.get("ok") is False, "%s: %s %s" % (path, status, answer))

        # A key shown only on the protected page needs a login for that page.
        secret = {"page": "1", "key": SECRET_KEY, "value": "7"}
        status, _ = call(server, "cgi/ZDSPWrite.php", secret)
        check(status == 403, "protected key without login: %s" % status)
        status, _ = call(server, "cgi/ZDSPWrite.php", secret, session="zanvorsessionother001")
        check(status == 403, "protected key with another page's login: %s" % status)
        status, _ = call(server, "cgi/ZDSPReadPage.php?page=1")
        check(status == 403, "protected page without login: %s" % status)
        status, answer = call(server, "cgi/ZDSPWrite.php", secret, session="zanvorsessionsecret01")
        check(status == 200 and answer.get("value") == 7, "protected key with login: %s %s" % (status, answer))
        status, answer = call(server, "cgi/ZDSPReadPage.php?page=1", session="zanvorsessionsecret01")
        check(answer is not None and answer.get("values") == {OPEN_KEY: -5, SECRET_KEY: 7},
              "protected page with login: %s" % answer)
        # The key also shown on the open page needs none.
        status, _ = call(server, "cgi/ZDSPWrite.php", {"page": "1", "key": OPEN_KEY, "value": "3"})
        check(status == 200, "key of an open and a protected page: %s" % status)

        # Writers at once each get their own sequence number; none is lost.
        status, answer = call(server, "cgi/ZDSPReadPage.php?page=0")
        first = answer["seq"]
        results = []

        def writer(value):
            results.append(call(server, "cgi/ZDSPWrite.php", {"page": "0", "key": OPEN_KEY, "value": str(value)}))

        threads = [threading.Thread(target=writer, args=(v,)) for v in range(12)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        sequences = sorted(answer["seq"] for status, answer in results if status == 200)
        check(sequences == list(range(first + 1, first + 13)), "sequence numbers of writers at once: %s" % sequences)

        logged = server.requests_seen()
        check("password" not in json.dumps([a for _, a in results]) and "pw<1" not in logged,
              "a password reached an answer or the log")
    finally:
        server.stop()

    after = sorted(os.path.relpath(os.path.join(d, f), site) for d, _, fs in os.walk(site) for f in fs)
    made = sorted(set(after) - set(before) - {"server.log"})
    check(made == ["data/values.json", "data/values.lock"], "files the scripts made: %s" % made)


# ------------------------------------------------------------------------------------------------
# The browser

def start_chromium(site, console_log=False):
    """Headless Chromium with a profile inside the site, optionally keeping the console's log."""
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--no-first-run", "--disable-extensions", "--disable-background-networking",
                     "--window-size=1024,768", "--user-data-dir=" + os.path.join(site, "chromium")):
        options.add_argument(argument)
    if console_log:
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_page_load_timeout(30)
    return driver


def console_failures(driver, tolerated=()):
    """The browser's console errors and warnings since the last call, but those every page gives:
    the page's fixed viewport line separates its settings with ";", which browsers warn about; the
    browser asks for a site icon of its own accord; a tolerated name missing."""
    found = []
    for entry in driver.get_log("browser"):
        message = entry.get("message", "")
        if entry.get("level") not in ("SEVERE", "WARNING"):
            continue
        if "viewport" in message.lower() or "Error parsing a meta element's content" in message:
            continue
        if "/favicon.ico" in message and "404" in message:
            continue
        if any(name in message for name in tolerated) and "404" in message:
            continue
        found.append("console: %s %s" % (entry.get("level"), message))
    return found


def decode_png(data):
    """(width, height, rows of (r, g, b) tuples) of an 8-bit RGB or RGBA, non-interlaced PNG, as the
    browser's screenshots are."""
    import struct
    import zlib
    position, width, height, channels, packed = 8, 0, 0, 0, b""
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError("unexpected PNG form %d/%d/%d" % (depth, colour, interlace))
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            packed += body
        position += 12 + length
    raw = zlib.decompress(packed)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def check_step_buttons(driver, pairs):
    """Each pair ("up", "down": element ids) as the screen shows it, in the square in the middle of
    the button where its picture is drawn: the up button has more dark pixels above its middle than
    below (an arrow's head above its shaft), the down button the other way round, so that a person
    tells them apart."""
    width, height, rows = decode_png(driver.get_screenshot_as_png())

    def dark_halves(element_id):
        box = driver.execute_script(
            "const e = document.getElementById(arguments[0]); if (!e) return null;"
            "const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height];", element_id)
        if box is None or min(box[2], box[3]) < 8:
            return None
        side = min(box[2], box[3])
        left = int(round(box[0] + (box[2] - side) / 2))
        top = int(round(box[1] + (box[3] - side) / 2))
        right, bottom = min(width, left + int(side)), min(height, top + int(side))
        middle = (top + bottom) // 2
        halves = [0, 0]
        for y in range(top, bottom):
            for x in range(left, right):
                r, g, b = rows[y][x]
                if y != middle and (r * 299 + g * 587 + b * 114) // 1000 < 110:
                    halves[0 if y < middle else 1] += 1
        return halves

    for pair in pairs:
        up, down = dark_halves(pair["up"]), dark_halves(pair["down"])
        check(up is not None and up[0] > up[1] * 1.4,
              "%s does not point up: dark pixels above and below its middle %s" % (pair["up"], up))
        check(down is not None and down[1] > down[0] * 1.4,
              "%s does not point down: dark pixels above and below its middle %s" % (pair["down"], down))


def browser(site, cases):
    from selenium.common.exceptions import NoAlertPresentException
    from selenium.webdriver.support.ui import WebDriverWait

    server = PhpServer(site)
    driver = None
    try:
        driver = start_chromium(site, console_log=True)
        driver.get(server.url(cases["page"]))
        wait = WebDriverWait(driver, 15)
        wait.until(lambda d: d.execute_script("return document.readyState") == "complete")
        try:
            driver.switch_to.alert
            check(False, "an alert was raised")
        except NoAlertPresentException:
            pass

        for block in cases.get("blocks", []):
            box = driver.execute_script(
                "const e = document.getElementById(arguments[0]); if (!e) return null;"
                "const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height];", block["id"])
            expected = [block["x"], block["y"], block["width"], block["height"]]
            check(box is not None and all(abs(a - b) < 0.5 for a, b in zip(box, expected)),
                  "%s at %s, not %s" % (block["id"], box, expected))
        for label in cases.get("texts", []):
            text = driver.execute_script(
                "const e = document.getElementById(arguments[0]); return e ? e.textContent : null;", label["id"])
            check(text == label["text"], "%s shows %r, not %r" % (label["id"], text, label["text"]))
        for drawn in cases.get("drawn", []):
            count = driver.execute_script(
                "const e = document.getElementById(arguments[0]);"
                "return e ? e.querySelectorAll(arguments[1]).length : -1;", drawn["id"], drawn["selector"])
            check(count == drawn["count"], "%s has %s of %s, not %s" % (drawn["id"], count, drawn["selector"],
                                                                         drawn["count"]))

        value = cases.get("value")
        if value:
            # The cover stays until the device has a value; a written value reaches the widget by
            # the update poll; a user's value goes back to the store on the grid.
            covered = driver.execute_script("return document.querySelectorAll('#' + arguments[0] + ' .ZControlOff')"
                                            ".length", value["id"])
            check(covered == 1, "no cover before a value: %s" % covered)
            call(server, "cgi/ZDSPWrite.php", {"page": str(cases["pageIndex"]), "key": value["key"],
                                                "value": str(value["written"])})
            try:
                wait.until(lambda d: d.execute_script(
                    "const e = document.getElementById(arguments[0]); return e ? e.dataset.shown : null;",
                    value["id"]) == value["shown"])
            except Exception:
                check(False, "the written value was not shown")
            covered = driver.execute_script("return document.querySelectorAll('#' + arguments[0] + ' .ZControlOff')"
                                            ".length", value["id"])
            check(covered == 0, "cover stays after a value")
            driver.execute_script("document.getElementById(arguments[0]).click()", value["id"])
            deadline = time.time() + 10
            stored = None
            while time.time() < deadline:
                _, answer = call(server, "cgi/ZDSPRead.php?" + urllib.parse.urlencode(
                    {"page": str(cases["pageIndex"]), "key": value["key"]}))
                stored = answer.get("value") if answer else None
                if stored == value["sent"]:
                    break
                time.sleep(0.1)
            check(stored == value["sent"], "the user's value stored: %s, not %s" % (stored, value["sent"]))

        dials = cases.get("dials", [])
        if dials:
            check_dials(driver, server, cases["pageIndex"], dials)
        for kind in ("buttons", "widgets"):
            if cases.get(kind):
                check_widgets(driver, server, cases["pageIndex"], cases[kind])

        if cases.get("stepButtons"):
            check_step_buttons(driver, cases["stepButtons"])

        if cases.get("screenshot"):
            driver.save_screenshot(cases["screenshot"])

        for failure in console_failures(driver, cases.get("tolerated", [])):
            check(False, failure)

        button = cases.get("pageButton")
        if button:
            driver.execute_script("document.getElementById(arguments[0]).click()", button["id"])
            expected = "cgi/ZLogin.php?PAGE=" + button["target"]
            try:
                # The login script opens a page without password at once.
                wait.until(lambda d: expected in d.current_url or d.current_url.endswith("/" + button["target"]))
            except Exception:
                check(False, "the page button went to %s" % driver.current_url)
            check("GET /" + expected in server.requests_seen() or expected in server.requests_seen(),
                  "the server saw no request for " + expected)
    finally:
        if driver is not None:
            driver.quit()
        server.stop()


def stored_value(server, page_index, key):
    _, answer = call(server, "cgi/ZDSPRead.php?" + urllib.parse.urlencode({"page": str(page_index), "key": key}))
    return answer.get("value") if answer else None


def snapped(value, low, high, step):
    """The grid value the page's core sends for a value: inside the range, whole steps above low."""
    value = min(high, max(low, int(math.floor(value + 0.5))))
    value = low + int(math.floor((value - low) / step + 0.5)) * step
    return min(high, max(low, value))


def update_asks(server):
    """How many update asks (the page's poll) the server has answered. php -S answers one request at
    a time, so an ask counted after a call returned was answered after that call."""
    return server.requests_seen().count("GET /cgi/ZDSPUpdate.php")


def check_dials(driver, server, page_index, dials):
    """Each dial: a value written into the store appears in its widget with the page's next update
    answer; then the user's action ("drag" a thumb by "pixels" up, "click" a part, "type" a text
    and Return, "choose" an option's text) makes the store hold "sent" (a drag works out its value
    from the slit's length and "range"); "sent" null means the dial must ignore the action."""
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support.ui import Select

    shown_script = ("const v = document.getElementById(arguments[0] + '_Value');"
                    "const s = document.getElementById(arguments[0] + '_Select');"
                    "return v ? v.value : s ? (s.selectedIndex >= 0 ? s.options[s.selectedIndex].text : '') : null;")
    for dial in dials:
        call(server, "cgi/ZDSPWrite.php", {"page": str(page_index), "key": dial["key"], "value": str(dial["written"])})
    # The first ask the server answers after the writes carries them, and the page asks again only
    # once it has shown that answer: by the second ask every dial shows its value, however slowly
    # the machine runs. The count is read before the texts, so a text read after it is not older
    # than the answer. The clock only ends the wait of a page that stopped asking.
    asked = update_asks(server)
    deadline = time.time() + 30
    while True:
        answered = update_asks(server) - asked
        shown = {dial["id"]: driver.execute_script(shown_script, dial["id"]) for dial in dials}
        if all(shown[dial["id"]] == dial["shown"] for dial in dials) or answered >= 2 or time.time() > deadline:
            break
        time.sleep(0.05)
    for dial in dials:
        check(shown[dial["id"]] == dial["shown"], "%s shows %r, not %r after %d update asks since the write" % (
            dial["id"], shown[dial["id"]], dial["shown"], answered))

    for dial in dials:
        action = dial["action"]
        expected = dial.get("sent")
        if action == "drag":
            thumb = driver.find_element("id", dial["id"] + "_Thumb")
            length = driver.execute_script(
                "return document.getElementById(arguments[0] + '_Slit').offsetHeight;", dial["id"])
            low, high, step = dial["range"]
            if expected is not None:
                expected = snapped(dial["written"] + dial["pixels"] * (high - low) / length, low, high, step)
            ActionChains(driver).move_to_element(thumb).click_and_hold().pause(0.05) \
                .move_by_offset(0, -dial["pixels"] // 2).pause(0.05) \
                .move_by_offset(0, -(dial["pixels"] - dial["pixels"] // 2)).pause(0.05).release().perform()
        elif action == "click":
            driver.execute_script("document.getElementById(arguments[0]).click()", dial["id"] + dial["part"])
        elif action == "type":
            field = driver.find_element("id", dial["id"] + "_Value")
            driver.execute_script("arguments[0].focus(); arguments[0].select();", field)
            ActionChains(driver).send_keys(dial["text"]).send_keys(Keys.RETURN).perform()
        elif action == "choose":
            select = driver.find_element("id", dial["id"] + "_Select")
            if select.is_enabled():
                Select(select).select_by_visible_text(dial["text"])
            else:
                # A disabled select takes no choice from the user; a script's change must not
                # send either.
                driver.execute_script(
                    "const s = arguments[0]; s.selectedIndex = s.options.length - 1;"
                    "s.dispatchEvent(new Event('change'));", select)
        deadline = time.time() + (2 if expected is None else 10)
        stored = None
        while time.time() < deadline:
            stored = stored_value(server, page_index, dial["key"])
            if expected is not None and stored == expected:
                break
            time.sleep(0.1)
        wanted = dial["written"] if expected is None else expected
        check(stored == wanted, "%s after %s: the store holds %s, not %s" % (dial["id"], action, stored, wanted))


def store_sequence(server, page_index):
    _, answer = call(server, "cgi/ZDSPUpdate.php?page=%d&seq=0" % page_index)
    return answer.get("seq") if answer else None


def check_widgets(driver, server, page_index, widgets):
    """Each widget ("id", "key") first gets the value "written" into the store, which takes its
    cover away; then its "steps" run in order. A step does one thing ("click" the widget, "hold"
    it down, "release" it, "type" "text" into its value field and Return, "write" "value" into the
    store, under "key" when given) and expects, within "within" seconds (10 by default): the store
    to hold "stored" (and "storedAt", a value per other key), "writes" writes since the step began
    (a "click" is done "times" times), the widget's "state" ("on" or "off"), "label" text and
    value field text ("shown"), the lit part of a meter's bar ("level", a fraction, lit from the
    bar's start) and its peak ("peak", the raw value it holds), and "picture" as the source of the
    one picture it shows (loaded)."""
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys

    looks_script = (
        "const e = document.getElementById(arguments[0] + '_Obj'); if (!e) return null;"
        "const part = s => document.getElementById(arguments[0] + s);"
        "const n = part('_Name'), v = part('_Value'), m = part('_Mask'), o = part('_OffMask');"
        "let level = null;"
        "if (m && o && e.className.indexOf('Meter') >= 0) {"
        "  const mr = m.getBoundingClientRect(), orr = o.getBoundingClientRect();"
        "  const vertical = e.className.indexOf('Vertical') >= 0;"
        "  const anchored = vertical ? Math.abs(mr.bottom - orr.bottom) < 1 : Math.abs(mr.left - orr.left) < 1;"
        "  const length = vertical ? orr.height : orr.width;"
        "  level = !anchored || length <= 0 ? -1 : Math.round((vertical ? mr.height : mr.width) / length * 1000) / 1000;"
        "}"
        "const pictures = Array.from(e.querySelectorAll('img')).filter(i => getComputedStyle(i).display !== 'none')"
        "  .map(i => [i.getAttribute('src'), i.complete && i.naturalWidth > 0]);"
        "return { state: e.dataset.state || null, label: n ? n.textContent : null, pictures: pictures,"
        "  shown: v ? v.value : null, level: level,"
        "  peak: e.dataset.peak === undefined ? null : Number(e.dataset.peak),"
        "  covered: e.querySelectorAll('.ZControlOff').length -"
        "    e.querySelectorAll('.ZControlOff[style*=\"display: none\"]').length };")

    for widget in widgets:
        call(server, "cgi/ZDSPWrite.php", {"page": str(page_index), "key": widget["key"],
                                            "value": str(widget["written"])})
    for widget in widgets:
        deadline = time.time() + 10
        looks = None
        while time.time() < deadline:
            looks = driver.execute_script(looks_script, widget["id"])
            if looks and looks["covered"] == 0:
                break
            time.sleep(0.05)
        check(looks is not None and looks["covered"] == 0, "%s stays covered: %s" % (widget["id"], looks))

    for widget in widgets:
        element = driver.find_element("id", widget["id"] + "_Obj")
        for number, step in enumerate(widget["steps"]):
            action = step["do"]
            before = store_sequence(server, page_index)
            if action == "click":
                for _ in range(step.get("times", 1)):
                    ActionChains(driver).move_to_element(element).click().pause(0.1).perform()
            elif action == "hold":
                ActionChains(driver).move_to_element(element).click_and_hold().perform()
            elif action == "release":
                ActionChains(driver).release().perform()
            elif action == "type":
                field = driver.find_element("id", widget["id"] + "_Value")
                driver.execute_script("arguments[0].focus(); arguments[0].select();", field)
                ActionChains(driver).send_keys(step["text"]).send_keys(Keys.RETURN).perform()
            elif action == "write":
                call(server, "cgi/ZDSPWrite.php", {"page": str(page_index), "key": step.get("key", widget["key"]),
                                                    "value": str(step["value"])})
                before = store_sequence(server, page_index)

            def seen():
                looks = driver.execute_script(looks_script, widget["id"])
                got = {
                    "stored": stored_value(server, page_index, widget["key"]),
                    "writes": (store_sequence(server, page_index) or 0) - (before or 0),
                    "picture": looks["pictures"],
                }
                for name in ("state", "label", "shown", "level", "peak"):
                    got[name] = looks[name]
                if "storedAt" in step:
                    got["storedAt"] = {key: stored_value(server, page_index, key) for key in step["storedAt"]}
                return got

            def matches(name, got, value):
                if name == "level":
                    return got is not None and got >= 0 and abs(got - value) <= 0.03
                return got == value

            names = ("stored", "storedAt", "writes", "state", "label", "shown", "level", "peak")
            wanted = {name: step[name] for name in names if name in step}
            if "picture" in step:
                wanted["picture"] = [[step["picture"], True]]
            deadline = time.time() + step.get("within", 10)
            got = None
            while time.time() < deadline:
                got = seen()
                if all(matches(name, got[name], value) for name, value in wanted.items()):
                    break
                time.sleep(0.05)
            if "writes" in wanted and got is not None:
                # No write comes late.
                time.sleep(0.3)
                got["writes"] = seen()["writes"]
            for name, value in wanted.items():
                check(got is not None and matches(name, got[name], value), "%s step %d (%s): %s is %r, not %r" % (
                    widget["id"], number + 1, action, name, None if got is None else got[name], value))


# ------------------------------------------------------------------------------------------------
# The site master's login

class NoRedirect(urllib.request.HTTPRedirectHandler):
    def redirect_request(self, *args, **kwargs):
        return None


def login_client():
    """An HTTP client with its own cookies that reports redirects instead of following them."""
    jar = http.cookiejar.CookieJar()
    return urllib.request.build_opener(urllib.request.HTTPCookieProcessor(jar), NoRedirect())


def fetch(opener, url, form=None):
    """(status, Location header, body text)."""
    data = urllib.parse.urlencode(form).encode() if form is not None else None
    try:
        with opener.open(urllib.request.Request(url, data=data), timeout=20) as response:
            return response.status, response.headers.get("Location"), response.read().decode("utf-8", "replace")
    except urllib.error.HTTPError as error:
        return error.code, error.headers.get("Location"), error.read().decode("utf-8", "replace")


def login(site, cases):
    lint = subprocess.run(["php", "-l", os.path.join(site, "www", "cgi", "ZLogin.php")], capture_output=True,
                          text=True)
    check(lint.returncode == 0, "php -l ZLogin.php: %s" % (lint.stdout + lint.stderr))
    protected, opened = cases["protected"], cases["open"]
    script = "cgi/ZLogin.php?PAGE="

    from selenium.webdriver.support.ui import WebDriverWait

    server = PhpServer(site)
    driver = None
    try:
        driver = start_chromium(site, console_log=True)
        wait = WebDriverWait(driver, 15)
        driver.get(server.url("index.html"))
        wait.until(lambda d: d.execute_script("return document.readyState") == "complete")
        shown = driver.execute_script(
            "return Array.from(document.querySelectorAll('input.ZPageButton')).map(b => b.value);")
        check(shown == cases["buttons"], "the home page shows the buttons %s, not %s" % (shown, cases["buttons"]))
        driver.execute_script(
            "Array.from(document.querySelectorAll('input.ZPageButton')).find(b => b.value === arguments[0]).click();",
            protected["name"])
        asked = script + urllib.parse.quote(protected["file"])
        try:
            wait.until(lambda d: asked in d.current_url and d.find_elements("id", "ZPassword"))
        except Exception:
            check(False, "the button of %s led to %s" % (protected["name"], driver.current_url))
        check("GET /" + script + protected["file"] in server.requests_seen(),
              "the server saw no request for the login of " + protected["file"])
        if driver.find_elements("id", "ZPassword"):
            driver.find_element("id", "ZPassword").send_keys(protected["password"])
            driver.find_element("id", "ZLoginButton").click()
            try:
                wait.until(lambda d: d.current_url.endswith("/" + protected["file"]))
            except Exception:
                check(False, "the right password in the browser led to %s" % driver.current_url)

        # Logged in, every page opens through the login script and runs its script cleanly.
        for page in cases.get("pages", []):
            lint = subprocess.run(["node", "--check", os.path.join(site, "www", "javascript",
                                                                   "ZObjectList_%d.js" % page["index"])],
                                  capture_output=True, text=True)
            check(lint.returncode == 0, "node --check of page %s: %s" % (page["file"], lint.stdout + lint.stderr))
            driver.get(server.url(script + urllib.parse.quote(page["file"])))
            try:
                wait.until(lambda d: urllib.parse.urlparse(d.current_url).path == "/" + urllib.parse.quote(page["file"])
                           and d.execute_script("return document.readyState") == "complete")
            except Exception:
                check(False, "the login script led %s to %s" % (page["file"], driver.current_url))
            listed = driver.execute_script("return Array.isArray(window.G_objectList) ? G_objectList.filter(o => o).length : null;")
            check(listed == page["objects"], "page %s lists %s objects, not %s" % (page["file"], listed,
                                                                                  page["objects"]))
            for failure in console_failures(driver):
                check(False, "page %s: %s" % (page["file"], failure))

        # Over HTTP: the form, a wrong password, the right one.
        client = login_client()
        page_values = server.url("cgi/ZDSPReadPage.php?page=%d" % protected["index"])
        status, _, body = fetch(client, server.url(script + protected["file"]))
        check(status == 200 and 'id="ZPassword"' in body, "the login form: %s" % status)
        status, _, _ = fetch(client, server.url("cgi/ZLogin.php"), {"PAGE": protected["file"], "PASSWORD": "wrong"})
        check(status == 403, "a wrong password: %s" % status)
        status, _, _ = fetch(client, page_values)
        check(status == 403, "the protected page's values before the login: %s" % status)
        status, location, _ = fetch(client, server.url("cgi/ZLogin.php"),
                                    {"PAGE": protected["file"], "PASSWORD": protected["password"]})
        check(status == 303 and location == "../" + urllib.parse.quote(protected["file"]),
              "the right password: %s %s" % (status, location))
        status, _, body = fetch(client, page_values)
        check(status == 200 and '"ok":true' in body, "the protected page's values after the login: %s %s" %
              (status, body[:200]))
        status, location, _ = fetch(client, server.url(script + protected["file"]))
        check(status == 303, "the page again once logged in: %s %s" % (status, location))

        status, location, _ = fetch(login_client(), server.url(script + opened["file"]))
        check(status == 303 and location == "../" + urllib.parse.quote(opened["file"]),
              "a page without password: %s %s" % (status, location))

        for page, expected in (("../../conf/password.conf", 400), ("../index.html", 400), ("password.conf", 400),
                               ("Missing.html", 404), ("http://10.77.0.2/x.html", 400), ("", 400),
                               ("index.php", 400), (".html", 400), ("a\x00.html", 400)):
            status, location, _ = fetch(login_client(), server.url(script + urllib.parse.quote(page)))
            check(status == expected and location is None, "PAGE=%r: %s %s" % (page, status, location))
        status, location, _ = fetch(login_client(), server.url("cgi/ZLogin.php"),
                                    {"PAGE": "../../conf/password.conf", "PASSWORD": protected["password"]})
        check(status == 400 and location is None, "a posted path: %s %s" % (status, location))
        check(protected["password"] not in server.requests_seen(), "a password reached the server's log")
    finally:
        if driver is not None:
            driver.quit()
        server.stop()


def direct(site, cases):
    from selenium.webdriver.support.ui import WebDriverWait

    page = cases["page"]
    server = PhpServer(site)
    driver = None
    try:
        driver = start_chromium(site)
        wait = WebDriverWait(driver, 15)
        driver.get(server.url("index.html"))
        wait.until(lambda d: d.execute_script("return document.readyState") == "complete")
        shown = driver.execute_script(
            "return Array.from(document.querySelectorAll('input.ZPageButton')).map(b => b.value);")
        check(shown == cases["buttons"], "the home page shows the buttons %s, not %s" % (shown, cases["buttons"]))
        driver.execute_script(
            "Array.from(document.querySelectorAll('input.ZPageButton')).find(b => b.value === arguments[0]).click();",
            page["name"])
        wanted = "/" + urllib.parse.quote(page["file"])
        try:
            wait.until(lambda d: urllib.parse.urlparse(d.current_url).path == wanted)
        except Exception:
            check(False, "the button of %s led to %s" % (page["name"], driver.current_url))
        seen = server.requests_seen()
        check("GET " + wanted in seen, "the server saw no request for " + page["file"])
        check("ZLogin.php" not in seen, "a login script was asked for")
    finally:
        if driver is not None:
            driver.quit()
        server.stop()


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "standin":
        standin(sys.argv[2])
    elif len(sys.argv) >= 4 and sys.argv[1] == "browser":
        with open(sys.argv[3], encoding="utf-8") as f:
            browser(sys.argv[2], json.load(f))
    elif len(sys.argv) >= 4 and sys.argv[1] == "login":
        with open(sys.argv[3], encoding="utf-8") as f:
            login(sys.argv[2], json.load(f))
    elif len(sys.argv) >= 4 and sys.argv[1] == "direct":
        with open(sys.argv[3], encoding="utf-8") as f:
            direct(sys.argv[2], json.load(f))
    else:
        print(__doc__)
        return 2
    print("\n".join(failures) if failures else "ok")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
