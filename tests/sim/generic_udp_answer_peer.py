#!/usr/bin/env python3
"""A device-side UDP peer for the generic DSP service tests: many devices of a described protocol
that answer each level query with a level report.

Binds --host on a free port, prints "READY <port>", then answers every datagram that is exactly
b"LVL?\\r" with b"LVL=<n>\\r" (n counts the answers from 1) sent back to its sender. The line
"COUNT" on standard input prints "ANSWERED <n>". Ends when its standard input closes or it is
terminated. Python standard library only.
"""

import argparse
import select
import socket
import sys


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", default="10.77.0.2")
    args = parser.parse_args()

    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.bind((args.host, 0))
    print("READY %d" % sock.getsockname()[1], flush=True)

    answered = 0
    while True:
        readable, _, _ = select.select([sock, sys.stdin], [], [])
        if sys.stdin in readable:
            line = sys.stdin.readline()
            if not line:
                return
            if line.strip() == "COUNT":
                print("ANSWERED %d" % answered, flush=True)
        if sock in readable:
            data, sender = sock.recvfrom(2048)
            if data == b"LVL?\r":
                answered += 1
                sock.sendto(b"LVL=%d\r" % answered, sender)


if __name__ == "__main__":
    main()
