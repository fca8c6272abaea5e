#!/usr/bin/env python3
"""The device's side of the Lua driver socket tests: checks byte for byte what a driver sends.

Modes (the first argument):
  tcp-server    listens at --host on --port (0: a free one); prints "ACCEPT <n>" for every
                connection (n counts from 0) and "PEERCLOSED <n>" when the driver closed it.
  tcp-client    connects from --from (the device's side, 10.77.0.2) to the driver's server at --host
                (the program's side, 10.77.0.1) on --port.
  udp-receiver  binds --host on --port (0: a free one).
Every mode prints "READY <port>" first (the client its own first local port: 1 until it connects).

Commands on standard input, one a line, answered on standard output:
  EXPECT <n> <hex>       tcp-server: the next bytes of connection n must be these (waits up to
                         10 s): "MATCH" or "MISMATCH <hex received>".
  SEND <n> <hex>         tcp-server, tcp-client: writes the bytes on connection n; "SENT".
  CLOSE <n>              closes connection n; "CLOSED".
  COUNT                  "CONNECTIONS <accepted so far>".
  CONNECT                tcp-client: a new connection; "CONNECTED <n>" or "REFUSED".
  ECHO <n> <hex>         tcp-client: writes the bytes and reads as many back: "MATCH" or
                         "MISMATCH <hex received>".
  FLOOD <n>              tcp-client: writes 4096-byte blocks on connection n from a thread of its
                         own until the driver's side goes; then "FLOODEND".
  EXPECTDGRAM <hex> <p>  udp-receiver: the next datagram (waits up to 10 s) must hold these bytes
                         and come from source port p: "MATCH", "MISMATCH <hex> <port>" or "TIMEOUT".
  SENDTO <host> <port> <hex>  udp-receiver: one datagram from its socket; "SENT".
Ends when its standard input closes or it is terminated. Python standard library only.
"""

import binascii
import socket
import sys
import threading
import time


OUTPUT_LOCK = threading.Lock()


def out(line):
    # Lines of the reader and accept threads must not run into each other.
    with OUTPUT_LOCK:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()


class Connection:
    def __init__(self, sock, index, report_close):
        self.sock = sock
        self.index = index
        self.buffer = b""
        self.closed = False
        self.cond = threading.Condition()
        self.report_close = report_close
        threading.Thread(target=self.reader, daemon=True).start()

    def reader(self):
        while True:
            try:
                data = self.sock.recv(65536)
            except OSError:
                data = b""
            with self.cond:
                if not data:
                    self.closed = True
                    self.cond.notify_all()
                    break
                self.buffer += data
                self.cond.notify_all()
        if self.report_close:
            out("PEERCLOSED %d" % self.index)

    def take(self, count, timeout):
        deadline = time.monotonic() + timeout
        with self.cond:
            while len(self.buffer) < count and not self.closed:
                left = deadline - time.monotonic()
                if left <= 0:
                    break
                self.cond.wait(left)
            data, self.buffer = self.buffer[:count], self.buffer[count:]
            return data


def tcp_server(host, port):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind((host, port))
    listener.listen(8)
    connections = []
    lock = threading.Lock()

    def accept():
        while True:
            try:
                sock, _ = listener.accept()
            except OSError:
                return
            with lock:
                index = len(connections)
                connections.append(Connection(sock, index, True))
            out("ACCEPT %d" % index)

    threading.Thread(target=accept, daemon=True).start()
    out("READY %d" % listener.getsockname()[1])
    return connections, lock


def flood(conn):
    block = bytes(range(256)) * 16
    try:
        while True:
            conn.sock.sendall(block)
    except OSError:
        pass
    out("FLOODEND")


def main():
    mode = sys.argv[1]
    args = dict(zip(sys.argv[2::2], sys.argv[3::2]))
    host = args.get("--host", "10.77.0.1" if mode == "tcp-client" else "10.77.0.2")
    port = int(args.get("--port", "0"))
    source = args.get("--from", "10.77.0.2")

    connections, lock = [], threading.Lock()
    udp = None
    if mode == "tcp-server":
        connections, lock = tcp_server(host, port)
    elif mode == "udp-receiver":
        udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        udp.bind((host, port))
        udp.settimeout(10.0)
        out("READY %d" % udp.getsockname()[1])
    else:
        out("READY 1")

    def connection(index):
        # A connection the driver just opened may not be accepted yet.
        deadline = time.monotonic() + 10.0
        while True:
            with lock:
                if int(index) < len(connections) or time.monotonic() > deadline:
                    return connections[int(index)]
            time.sleep(0.005)

    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        command = words[0]
        if command == "EXPECT":
            wanted = binascii.unhexlify(words[2])
            got = connection(words[1]).take(len(wanted), 10.0)
            out("MATCH" if got == wanted else "MISMATCH " + binascii.hexlify(got).decode())
        elif command == "SEND":
            connection(words[1]).sock.sendall(binascii.unhexlify(words[2]))
            out("SENT")
        elif command == "CLOSE":
            conn = connection(words[1])
            conn.report_close = False
            conn.sock.shutdown(socket.SHUT_RDWR)
            conn.sock.close()
            out("CLOSED")
        elif command == "COUNT":
            with lock:
                out("CONNECTIONS %d" % len(connections))
        elif command == "CONNECT":
            sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            try:
                sock.bind((source, 0))
                sock.connect((host, port))
            except OSError:
                out("REFUSED")
                continue
            with lock:
                index = len(connections)
                connections.append(Connection(sock, index, False))
            out("CONNECTED %d" % index)
        elif command == "ECHO":
            conn = connection(words[1])
            wanted = binascii.unhexlify(words[2])
            conn.sock.sendall(wanted)
            got = conn.take(len(wanted), 10.0)
            out("MATCH" if got == wanted else "MISMATCH " + binascii.hexlify(got).decode())
        elif command == "FLOOD":
            threading.Thread(target=flood, args=(connection(words[1]),), daemon=True).start()
        elif command == "EXPECTDGRAM":
            wanted = binascii.unhexlify(words[1])
            try:
                data, sender = udp.recvfrom(65536)
            except socket.timeout:
                out("TIMEOUT")
                continue
            if data == wanted and sender[1] == int(words[2]):
                out("MATCH")
            else:
                out("MISMATCH %s %d" % (binascii.hexlify(data).decode(), sender[1]))
        elif command == "SENDTO":
            udp.sendto(binascii.unhexlify(words[3]), (words[1], int(words[2])))
            out("SENT")
        else:
            out("UNKNOWN " + command)


if __name__ == "__main__":
    main()
