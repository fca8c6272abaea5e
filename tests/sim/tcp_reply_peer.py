#!/usr/bin/env python3
"""A device-side TCP peer for the network tests.

Listens at --host (the device's side of the test namespace, 10.77.0.2) on a free port, prints
"READY <port>" once it listens, then for every connection reads requests of --request-size bytes and
answers each with --reply (hex) cut into --segments pieces sent --pause-ms apart. Every request it
read is printed as "REQUEST <hex>". Ends when its standard input closes or it is terminated.
Python standard library only.
"""

import argparse
import binascii
import select
import socket
import sys
import time


def read_exactly(conn, size):
    data = b""
    while len(data) < size:
        chunk = conn.recv(size - len(data))
        if not chunk:
            return None
        data += chunk
    return data


def serve(conn, args, reply):
    pieces = max(1, args.segments)
    step = max(1, -(-len(reply) // pieces))
    while True:
        request = read_exactly(conn, args.request_size)
        if request is None:
            return
        print("REQUEST " + binascii.hexlify(request).decode(), flush=True)
        for start in range(0, len(reply), step):
            conn.sendall(reply[start:start + step])
            time.sleep(args.pause_ms / 1000.0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", default="10.77.0.2")
    parser.add_argument("--request-size", type=int, required=True)
    parser.add_argument("--reply", required=True, help="reply bytes in hex")
    parser.add_argument("--segments", type=int, default=1)
    parser.add_argument("--pause-ms", type=int, default=20)
    args = parser.parse_args()
    reply = binascii.unhexlify(args.reply)

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind((args.host, 0))
    listener.listen(4)
    print("READY %d" % listener.getsockname()[1], flush=True)

    while True:
        ready, _, _ = select.select([listener, sys.stdin], [], [], 1.0)
        if sys.stdin in ready and not sys.stdin.readline():
            return
        if listener in ready:
            conn, _ = listener.accept()
            with conn:
                try:
                    serve(conn, args, reply)
                except OSError:
                    pass


if __name__ == "__main__":
    main()
