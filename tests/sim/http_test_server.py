#!/usr/bin/env python3
"""An HTTP or HTTPS device for the HTTP client tests.

Listens at --host (the device's side of the test namespace, 10.77.0.2) on a free port, with TLS when
--cert and --key are given, and prints "READY <port>". Every request it reads is printed as one line
"REQUEST <json>" (method, path, the Authorization header and the body in hex) unless --quiet is
given (for a client that sends more requests than it reads lines). With --silent it accepts
connections and never reads or answers.

Paths:
  /echo              200, the body as received
  /status/<n>        status n with the body "error body <n>"
  /json?body=<text>  200, the text with Content-Length, as application/json
  /chunked?body=<t>  200, the text in chunks of --chunk bytes sent --pause-ms apart
  /nolength?body=<t> 200, the text without Content-Length, the connection closed at its end
  /big?size=<n>      200, n bytes of "x" with Content-Length (&nolength=1: without, then closed)
  /events?hex=<h>    an event stream: the pieces (hex, comma separated) sent --pause-ms apart, each
                     announced as "SENT <i> <monotonic ms>"; then held open until the client goes,
                     printed as "CLOSED"
  /errorpage/<name>  200 with an HTML error page, as a misconfigured server or a captive portal
                     answers any name
  /empty/<name>      200 with no bytes at all
  /stall/<name>      200 announcing 100000 bytes, sending 10 of them and nothing more; printed as
                     "STALLED", then held open until the client goes, printed as "CLOSED"
  any other path     with --files <folder>: the file at that path below the folder (200), or 404;
                     a path that leads outside the folder is 404 as well
Ends when its standard input closes or it is terminated. Python standard library only.
"""

import argparse
import binascii
import http.server
import json
import os
import socket
import socketserver
import ssl
import sys
import threading
import time
import urllib.parse


def monotonic_ms():
    return int(time.monotonic() * 1000)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # The head and the body of a reply are two writes: with Nagle's algorithm the body waits for the
    # client's delayed acknowledgement of the head, about 40 ms on every kept-alive request.
    disable_nagle_algorithm = True
    args = None

    def log_message(self, *unused):
        pass

    def report(self, body):
        if self.args.quiet:
            return
        record = {
            "method": self.command,
            "path": self.path,
            "authorization": self.headers.get("Authorization", ""),
            "content_type": self.headers.get("Content-Type", ""),
            "cookie": self.headers.get("Cookie", ""),
            "body": binascii.hexlify(body).decode(),
        }
        print("REQUEST " + json.dumps(record, sort_keys=True), flush=True)

    def read_body(self):
        length = int(self.headers.get("Content-Length", "0") or "0")
        return self.rfile.read(length) if length > 0 else b""

    def answer(self, status, body, content_type="text/plain; charset=utf-8", length=True):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        if length:
            self.send_header("Content-Length", str(len(body)))
        else:
            self.send_header("Connection", "close")
            self.close_connection = True
        self.end_headers()
        self.wfile.write(body)
        self.wfile.flush()

    def handle_any(self):
        body = self.read_body()
        self.report(body)
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query, keep_blank_values=True)
        text = query.get("body", [""])[0].encode()
        pause = self.args.pause_ms / 1000.0
        if url.path == "/echo":
            self.answer(200, body)
        elif url.path == "/setcookie":
            # /setcookie?body=name=value: the reply sets that cookie for the whole site.
            self.send_response(200)
            self.send_header("Set-Cookie", text.decode() + "; Path=/")
            self.send_header("Content-Type", "text/plain; charset=utf-8")
            self.send_header("Content-Length", "2")
            self.end_headers()
            self.wfile.write(b"ok")
            self.wfile.flush()
        elif url.path.startswith("/status/"):
            code = int(url.path[len("/status/"):])
            self.answer(code, ("error body %d" % code).encode())
        elif url.path == "/json":
            self.answer(200, text, "application/json")
        elif url.path == "/chunked":
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            step = max(1, self.args.chunk)
            for start in range(0, len(text), step):
                piece = text[start:start + step]
                self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
                self.wfile.flush()
                time.sleep(pause)
            self.wfile.write(b"0\r\n\r\n")
            self.wfile.flush()
        elif url.path == "/nolength":
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Connection", "close")
            self.close_connection = True
            self.end_headers()
            step = max(1, self.args.chunk)
            for start in range(0, len(text), step):
                self.wfile.write(text[start:start + step])
                self.wfile.flush()
                time.sleep(pause)
        elif url.path == "/big":
            size = int(query.get("size", ["0"])[0])
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            if "nolength" in query:
                self.send_header("Connection", "close")
                self.close_connection = True
            else:
                self.send_header("Content-Length", str(size))
            self.end_headers()
            block = b"x" * (1 << 20)
            left = size
            while left > 0:
                n = min(left, len(block))
                self.wfile.write(block[:n])
                left -= n
            self.wfile.flush()
        elif url.path == "/events":
            self.send_response(200)
            self.send_header("Content-Type", "text/event-stream")
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            self.wfile.flush()
            pieces = [binascii.unhexlify(p) for p in query.get("hex", [""])[0].split(",") if p]
            try:
                for i, piece in enumerate(pieces):
                    time.sleep(pause)
                    self.wfile.write(piece)
                    self.wfile.flush()
                    print("SENT %d %d" % (i, monotonic_ms()), flush=True)
                self.connection.settimeout(30)
                while self.connection.recv(1):
                    pass
            except (OSError, ssl.SSLError):
                pass
            print("CLOSED %d" % monotonic_ms(), flush=True)
            self.close_connection = True
        elif url.path.startswith("/errorpage/"):
            page = b"<!DOCTYPE html><html><head><title>Not Found</title></head>" \
                   b"<body><h1>Not Found</h1><p>The file is not on this server.</p></body></html>"
            self.answer(200, page, "text/html; charset=utf-8")
        elif url.path.startswith("/empty/"):
            self.answer(200, b"", "application/octet-stream")
        elif url.path.startswith("/stall/"):
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", "100000")
            self.end_headers()
            self.wfile.write(b"PK\x03\x04stal")
            self.wfile.flush()
            print("STALLED", flush=True)
            try:
                self.connection.settimeout(120)
                while self.connection.recv(1):
                    pass
            except (OSError, ssl.SSLError):
                pass
            print("CLOSED %d" % monotonic_ms(), flush=True)
            self.close_connection = True
        else:
            served = self.served_file(url.path)
            if served is None:
                self.answer(404, b"no such path")
            else:
                self.answer(200, served, "application/octet-stream")

    def served_file(self, path):
        """The bytes of the file at the URL path below --files, or None."""
        if not self.args.files:
            return None
        root = os.path.realpath(self.args.files)
        wanted = os.path.realpath(os.path.join(root, urllib.parse.unquote(path).lstrip("/")))
        if os.path.commonpath([root, wanted]) != root or not os.path.isfile(wanted):
            return None
        with open(wanted, "rb") as source:
            return source.read()

    do_GET = handle_any
    do_POST = handle_any
    do_PUT = handle_any
    do_DELETE = handle_any


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    context = None

    def server_bind(self):
        # The base class looks up the host's name, which waits out a DNS time-out in the test
        # namespace; the name is not needed.
        socketserver.TCPServer.server_bind(self)
        self.server_name, self.server_port = self.server_address[:2]

    def get_request(self):
        conn, address = self.socket.accept()
        if self.context is None:
            return conn, address
        conn.settimeout(10)
        try:
            secure = self.context.wrap_socket(conn, server_side=True)
        except (OSError, ssl.SSLError) as error:
            print("HANDSHAKE-FAILED " + type(error).__name__, flush=True)
            conn.close()
            raise
        secure.settimeout(None)
        return secure, address


def silent(host):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind((host, 0))
    listener.listen(16)
    print("READY %d" % listener.getsockname()[1], flush=True)
    held = []

    def accept():
        while True:
            conn, _ = listener.accept()
            held.append(conn)
            print("ACCEPTED", flush=True)

    threading.Thread(target=accept, daemon=True).start()
    sys.stdin.read()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", default="10.77.0.2")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--silent", action="store_true")
    parser.add_argument("--quiet", action="store_true")
    parser.add_argument("--chunk", type=int, default=3)
    parser.add_argument("--pause-ms", type=int, default=20)
    parser.add_argument("--files")
    args = parser.parse_args()
    if args.silent:
        silent(args.host)
        return
    Handler.args = args
    server = Server((args.host, 0), Handler)
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.context = context
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print("READY %d" % server.server_address[1], flush=True)
    sys.stdin.read()


if __name__ == "__main__":
    main()
