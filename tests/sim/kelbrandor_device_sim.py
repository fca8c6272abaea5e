#!/usr/bin/env python3
"""A Kelbrandor DSP device for the tests: its HTTPS interface and its advertisements.

Listens at --host (the device's side of the test namespace, 10.77.0.2) on --port (by default a
free one; a device's own is 443) with TLS (--cert, --key) and prints "READY <port>". Python standard library only.

The interface:
  POST /auth                  form log-on "username=admin&password=<p>": 200 and a session cookie
                              when the password is --password, else 401. Printed as
                              "LOGON ok" or "LOGON refused" (never the password itself).
  every other path            401 without a session cookie of a log-on.
  POST /api                   a JSON body {"action": ..., "resource": [...], "arguments": [...]}:
                              "set" keeps each {"resource": value} member, "get" answers
                              {"<resource>": value} (the value kept, else nothing; --quoted wraps
                              the answer in double quotes with its quotes escaped), "command" is
                              taken. A body that is not such JSON is answered 400.
  POST /files/<path>          keeps the body under the percent-decoded path; "FILE <path> <size>
                              <md5>" is printed. A path starting with a --refuse-files prefix is
                              answered 500.
  GET /system/device.info     {"/system/device.info": {...}} with the keys of the device
                              information (ip_address, gateway, subnet_mask, dhcp, mac_address,
                              mac_address_2, model_name, device_name).
  GET /system/device.currentvalue
                              the kept values as one JSON object, or with --current-values
                              wrapped that object as the value of "/system/device.currentvalue".
  GET /sse                    an event stream, held open; "STREAM OPEN <n>" and "STREAM CLOSED <n>".
                              With --status the stream begins with a status event of that word,
                              as a device that reports its state to a new listener does.
                              Events are "event: sse-message\\ndata: <json>\\n\\n".
A connection whose TLS handshake fails (a client that does not accept the certificate, or one
that closes at once, like a port test) is printed as "HANDSHAKE FAILED".
Every request is printed as "REQUEST <json>" (method, path, content_type, session, size, md5 and
the first 4096 bytes of the body in hex).

Standard input, one command a line:
  EVENTS <hex>[,<hex>...] [pause_ms]   writes the pieces to every open stream, pause_ms apart (each
                                       piece its own network write); then "SENT <count>"
  STATUS <n>                           a status event {"/system/status": n} to every open stream
  CLOSE_STREAMS                        ends every open stream
  ADVERTISE <port> <description>       one advertisement datagram to 10.77.0.1:<port>, in the
                                       framework's service-discovery format, from --host
  ADVERTISE_EVERY <ms> <port> <description>  the same every ms milliseconds until STOP_ADVERTISING
  DEVICES <n>                          answers device information for n devices in turn (MACs
                                       counting up from --mac), for load tests
  STATUS_EVERY <ms>                    a status event to every open stream every ms milliseconds
Ends when its standard input closes.
"""

import argparse
import binascii
import hashlib
import http.server
import json
import secrets
import select
import socket
import socketserver
import ssl
import sys
import threading
import time
import urllib.parse
import uuid

EVENT_PREFIX = b"event: sse-message\ndata: "


def log(line):
    print(line, flush=True)


class Device:
    def __init__(self, args):
        self.args = args
        self.lock = threading.Lock()
        self.sessions = set()
        self.values = {}
        self.files = {}
        self.streams = {}  # number -> (handler, lock)
        self.next_stream = 0
        self.devices = 1
        self.info_requests = 0
        self.refuse_files = list(args.refuse_files or [])
        self.delays = {}  # path -> seconds a request for it waits before its answer

    def mac_of(self, index):
        digits = int(self.args.mac.replace("-", ""), 16) + index
        text = "%012X" % digits
        return "-".join(text[i:i + 2] for i in range(0, 12, 2))

    def device_info(self):
        with self.lock:
            index = self.info_requests % self.devices
            self.info_requests += 1
        return {
            "/system/device.info": {
                "ip_address": self.args.ip or self.args.host,
                "gateway": "10.77.0.1",
                "subnet_mask": "255.255.255.0",
                "dhcp": "false",
                "mac_address": self.mac_of(index),
                "mac_address_2": self.mac_of(index + 0x100000),
                "model_name": self.args.model,
                "device_name": "%s %d" % (self.args.name, index) if self.devices > 1 else self.args.name,
                "serial_number": "KB-0001",
            }
        }

    def send_to_streams(self, pieces, pause):
        with self.lock:
            streams = list(self.streams.items())
        for i, piece in enumerate(pieces):
            if i > 0 and pause > 0:
                time.sleep(pause)
            for number, (handler, write_lock) in streams:
                try:
                    with write_lock:
                        handler.wfile.write(piece)
                        handler.wfile.flush()
                except (OSError, ssl.SSLError, ValueError):
                    pass

    def close_streams(self):
        with self.lock:
            streams = list(self.streams.values())
        for handler, write_lock in streams:
            handler.stop.set()


def event(payload):
    return EVENT_PREFIX + json.dumps(payload, separators=(",", ":")).encode() + b"\n\n"


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True
    device = None

    def log_message(self, *unused):
        pass

    def read_body(self):
        length = int(self.headers.get("Content-Length", "0") or "0")
        return self.rfile.read(length) if length > 0 else b""

    def answer(self, status, body, content_type="application/json", cookie=None):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        if cookie:
            self.send_header("Set-Cookie", cookie)
        self.end_headers()
        self.wfile.write(body)
        self.wfile.flush()

    def session(self):
        for part in self.headers.get("Cookie", "").split(";"):
            name, _, value = part.strip().partition("=")
            if name == "session" and value in self.device.sessions:
                return value
        return None

    def handle_any(self):
        body = self.read_body()
        path = urllib.parse.urlsplit(self.path).path
        session = self.session()
        if path != "/auth":
            log("REQUEST " + json.dumps({
                "method": self.command,
                "path": self.path,
                "content_type": self.headers.get("Content-Type", ""),
                # Whole only when small: a large line would fill the pipe of a test that reads later.
                "body": binascii.hexlify(body[:4096]).decode(),
                "size": len(body),
                "md5": hashlib.md5(body).hexdigest(),
                "session": session is not None,
            }, sort_keys=True))
        with self.device.lock:
            delay = self.device.delays.get(path, 0.0)
        if delay > 0:
            log("HELD " + path)
            time.sleep(delay)
        if path == "/auth" and self.command == "POST":
            return self.log_on(body)
        if session is None:
            return self.answer(401, b"{}")
        if path == "/api" and self.command == "POST":
            return self.api(body)
        if path.startswith("/files/") and self.command == "POST":
            return self.file(urllib.parse.unquote(path[len("/files/"):]), body)
        if path == "/system/device.info" and self.command == "GET":
            return self.answer(200, json.dumps(self.device.device_info()).encode())
        if path == "/system/device.currentvalue" and self.command == "GET":
            with self.device.lock:
                values = dict(self.device.values)
            if self.device.args.current_values == "wrapped":
                values = {"/system/device.currentvalue": values}
            return self.answer(200, json.dumps(values).encode())
        if path == "/sse" and self.command == "GET":
            return self.stream()
        return self.answer(404, b"{}")

    def log_on(self, body):
        form = urllib.parse.parse_qs(body.decode("utf-8", "replace"), keep_blank_values=True)
        ok = (self.headers.get("Content-Type", "") == "application/x-www-form-urlencoded"
              and form.get("username") == ["admin"] and form.get("password") == [self.device.args.password])
        log("LOGON " + ("ok" if ok else "refused"))
        if not ok:
            return self.answer(401, b"{}")
        token = secrets.token_hex(8)
        with self.device.lock:
            self.device.sessions.add(token)
        return self.answer(200, b"{}", cookie="session=%s; Path=/" % token)

    def api(self, body):
        try:
            request = json.loads(body.decode("utf-8"))
            action = request["action"]
            resources = request["resource"]
            if not isinstance(resources, list) or len(resources) != 1:
                raise ValueError("one resource")
        except (ValueError, KeyError, TypeError, UnicodeDecodeError):
            return self.answer(400, b"{}")
        if action == "set":
            member = resources[0]
            if not isinstance(member, dict) or len(member) != 1:
                return self.answer(400, b"{}")
            with self.device.lock:
                self.device.values.update(member)
            return self.answer(200, b"{}")
        if action == "get":
            name = resources[0]
            with self.device.lock:
                reply = {name: self.device.values[name]} if name in self.device.values else {}
            text = json.dumps(reply)
            if self.device.args.quoted:
                text = '"' + text.replace('"', '\\"') + '"'
            return self.answer(200, text.encode())
        if action == "command":
            return self.answer(200, b"{}")
        return self.answer(400, b"{}")

    def file(self, path, body):
        if any(path.startswith(prefix) for prefix in self.device.refuse_files):
            return self.answer(500, b"{}")
        with self.device.lock:
            self.device.files[path] = body
        log("FILE %s %d %s" % (urllib.parse.quote(path), len(body), hashlib.md5(body).hexdigest()))
        return self.answer(200, b"{}")

    def stream(self):
        self.stop = threading.Event()
        self.send_response(200)
        self.send_header("Content-Type", "text/event-stream")
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.flush()
        self.close_connection = True
        write_lock = threading.Lock()
        with self.device.lock:
            number = self.device.next_stream
            self.device.next_stream += 1
            self.device.streams[number] = (self, write_lock)
        log("STREAM OPEN %d" % number)
        if self.device.args.status is not None:
            try:
                with write_lock:
                    self.wfile.write(event({"/system/status": self.device.args.status}))
                    self.wfile.flush()
            except (OSError, ssl.SSLError, ValueError):
                pass
        # The writers (EVENTS, STATUS) block until the program has read what they wrote: a write
        # that timed out half-way would cut a TLS record and end the stream. This thread only
        # watches for the program's end of the stream, and reads (under the writers' lock, as one
        # TLS connection takes one caller at a time) only once the socket has something.
        try:
            self.connection.settimeout(30)
            while not self.stop.is_set():
                readable, _, _ = select.select([self.connection], [], [], 0.05)
                if not readable:
                    continue
                with write_lock:
                    if not self.connection.recv(1):
                        break
        except (OSError, ssl.SSLError, ValueError):
            pass
        with self.device.lock:
            self.device.streams.pop(number, None)
        log("STREAM CLOSED %d" % number)

    do_GET = handle_any
    do_POST = handle_any


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 256
    context = None

    def server_bind(self):
        # The base class looks up the host's name, which waits out a DNS time-out in the namespace.
        socketserver.TCPServer.server_bind(self)
        self.server_name, self.server_port = self.server_address[:2]

    def finish_request(self, request, client_address):
        # The handshake runs on the request's own thread, so that one slow client holds up no other.
        try:
            request = self.context.wrap_socket(request, server_side=True)
        except (OSError, ssl.SSLError):
            log("HANDSHAKE FAILED")
            request.close()
            return
        self.RequestHandlerClass(request, client_address, self)


def advertisement(description, host):
    # The framework's service-discovery message: one element named by the service type with the
    # attributes id, name, address and port, written on one line without a declaration. An
    # advertiser keeps one id for its life, so a device's id is the same in every datagram.
    def attribute(text):
        return (text.replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;")
                .replace(">", "&gt;"))
    return ('<KelbrandorDSP id="%s" name="%s" address="%s" port="443"/>'
            % (uuid.uuid5(uuid.NAMESPACE_URL, description), attribute(description), host)).encode()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", default="10.77.0.2")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--password", default="mortavin")
    parser.add_argument("--mac", default="00-11-22-33-44-55")
    parser.add_argument("--ip")
    parser.add_argument("--name", default="Kelbrandor Lobby")
    parser.add_argument("--model", default="KDSP-8")
    parser.add_argument("--quoted", action="store_true")
    parser.add_argument("--status", type=int)
    parser.add_argument("--current-values", choices=("bare", "wrapped"), default="bare")
    parser.add_argument("--refuse-files", action="append")
    args = parser.parse_args()

    device = Device(args)
    Handler.device = device
    server = Server((args.host, args.port), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.context = context
    threading.Thread(target=server.serve_forever, daemon=True).start()

    udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    udp.bind((args.host, 0))
    advertising = threading.Event()
    status_every = threading.Event()

    def repeat(stop, interval, action):
        while not stop.wait(interval):
            action()

    log("READY %d" % server.server_address[1])
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        command = words[0]
        if command == "EVENTS":
            pieces = [binascii.unhexlify(p) for p in words[1].split(",") if p]
            pause = int(words[2]) / 1000.0 if len(words) > 2 else 0.0
            device.send_to_streams(pieces, pause)
            log("SENT %d" % len(pieces))
        elif command == "STATUS":
            device.send_to_streams([event({"/system/status": int(words[1])})], 0)
            log("SENT 1")
        elif command == "DELAY":
            # DELAY <ms> <path>: the device answers requests for the path that much later.
            with device.lock:
                device.delays[words[2]] = int(words[1]) / 1000.0
            log("DELAYED")
        elif command == "CLOSE_STREAMS":
            device.close_streams()
        elif command == "ADVERTISE":
            udp.sendto(advertisement(line.split(None, 2)[2].strip(), args.host), ("10.77.0.1", int(words[1])))
            log("ADVERTISED")
        elif command == "ADVERTISE_EVERY":
            interval = int(words[1]) / 1000.0
            port = int(words[2])
            descriptions = line.split(None, 3)[3].strip().split("|")
            advertising.clear()

            def send_all(port=port, descriptions=descriptions):
                for description in descriptions:
                    udp.sendto(advertisement(description, args.host), ("10.77.0.1", port))

            send_all()
            threading.Thread(target=repeat, args=(advertising, interval, send_all), daemon=True).start()
            log("ADVERTISING")
        elif command == "STOP_ADVERTISING":
            advertising.set()
        elif command == "DEVICES":
            device.devices = max(1, int(words[1]))
        elif command == "STATUS_EVERY":
            interval = int(words[1]) / 1000.0
            counter = [0]

            def send_status():
                counter[0] += 1
                device.send_to_streams([event({"/system/status": counter[0] & 0xFFFF})], 0)

            threading.Thread(target=repeat, args=(status_every, interval, send_status), daemon=True).start()
            log("STATUS_EVERY")
    advertising.set()
    status_every.set()


if __name__ == "__main__":
    main()
