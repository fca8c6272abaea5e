#!/usr/bin/env python3
"""A device-side UDP peer that only listens: binds --host on a free port, prints "READY <port>",
then prints every datagram it receives as "DATAGRAM <hex>". Ends when its standard input closes or
it is terminated. Python standard library only.
"""

import argparse
import binascii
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

    while True:
        readable, _, _ = select.select([sock, sys.stdin], [], [])
        if sys.stdin in readable and not sys.stdin.readline():
            return
        if sock in readable:
            data, _ = sock.recvfrom(65536)
            print("DATAGRAM " + binascii.hexlify(data).decode(), flush=True)


if __name__ == "__main__":
    main()
