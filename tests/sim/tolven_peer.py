#!/usr/bin/env python3
"""A device-side Tolven peer for the network tests.

Listens at --host (the device's side of the test namespace, 10.77.0.2) on a free port and prints
"READY <port>". For every connection it cuts the arriving bytes into frames (0x1B ... 0x0D) and
prints each as "FRAME <milliseconds since start> <command word> <hex>" (--quiet: without the hex).
What it sends back:
  KeepAlive frames: "Ok" with no segment, or nothing with --keepalive ignore; they use no step.
  other frames: the next --reply step (in the order given, per connection); a step is a JSON
    object {"chunks": ["<hex>", ...], "pause_ms": n}: the chunks are sent one after another with
    the pause between them (an empty list sends nothing). Once the steps are used up: nothing,
    or the frame itself with --echo.
  --push "<hex>" ... (repeatable): sent once, after the first frame of a connection, each on its
    own after a short pause.
Ends when its standard input closes or it is terminated. Python standard library only.
"""

import argparse
import binascii
import json
import os
import select
import socket
import sys
import threading
import time

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tolven_codec  # noqa: E402

START = bytes([tolven_codec.START])
STOP = bytes([tolven_codec.STOP])
BEGUN = time.monotonic()
PRINT_LOCK = threading.Lock()


def say(line):
    with PRINT_LOCK:
        print(line, flush=True)


def word_of(frame):
    number = tolven_codec.command_of(frame)
    return tolven_codec.COMMANDS[number][0] if number else "?"


def send_step(conn, step):
    chunks = [binascii.unhexlify(c) for c in step.get("chunks", [])]
    pause = step.get("pause_ms", 20) / 1000.0
    for index, chunk in enumerate(chunks):
        if index:
            time.sleep(pause)
        conn.sendall(chunk)


def serve(conn, args):
    steps = list(args.reply)
    pending = b""
    pushed = False
    while True:
        data = conn.recv(1 << 20)
        if not data:
            return
        pending += data
        while True:
            start = pending.find(START)
            if start < 0:
                pending = b""
                break
            stop = pending.find(STOP, start + 1)
            if stop < 0:
                pending = pending[start:]
                break
            frame, pending = pending[start:stop + 1], pending[stop + 1:]
            word = word_of(frame)
            millis = int((time.monotonic() - BEGUN) * 1000)
            say("FRAME %d %s %s" % (millis, word, "" if args.quiet else binascii.hexlify(frame).decode()))
            if word == "KeepAlive":
                if args.keepalive == "answer":
                    conn.sendall(tolven_codec.encode_frame("Ok", [], 0))
            elif steps:
                send_step(conn, steps.pop(0))
            elif args.echo:
                conn.sendall(frame)
            if not pushed and args.push:
                pushed = True
                for chunk in args.push:
                    time.sleep(0.02)
                    conn.sendall(binascii.unhexlify(chunk))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", default="10.77.0.2")
    parser.add_argument("--reply", action="append", default=[], type=json.loads)
    parser.add_argument("--push", action="append", default=[])
    parser.add_argument("--keepalive", choices=("answer", "ignore"), default="answer")
    parser.add_argument("--echo", action="store_true")
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args()

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind((args.host, 0))
    listener.listen(8)
    say("READY %d" % listener.getsockname()[1])

    def handle(conn):
        with conn:
            conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            try:
                serve(conn, args)
            except OSError:
                pass
        say("CLOSED")

    while True:
        ready, _, _ = select.select([listener, sys.stdin], [], [], 1.0)
        if sys.stdin in ready and not sys.stdin.readline():
            return
        if listener in ready:
            conn, _ = listener.accept()
            threading.Thread(target=handle, args=(conn,), daemon=True).start()


if __name__ == "__main__":
    main()
