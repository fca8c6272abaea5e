#!/usr/bin/env python3
"""Simulated serial-to-IP bridges for the bridge service tests: --bridges bridges with distinct MAC
addresses in one process, all at --host (the device's side of the test namespace, 10.77.0.2).

The datagram layouts are written here from the bridges' protocol, not from the program's code:
  network block (21 bytes): target IP (reversed octets), target port (LE16), bridge IP (reversed),
      bridge port (LE16), gateway (reversed), mode, baud rate (LE24), serial parameter byte;
  discovery (40 bytes): "0123456789" four times;
  reply (35 bytes): MAC, version byte, network block, bridge id (LE16), id type, subnet mask
      (reversed);
  configuration (40 bytes): MAC, "110415", network block, bridge id (LE16), id type, subnet mask
      (reversed).

The bridges listen on the broadcast addresses (--broadcast and 255.255.255.255) of one port (the
port printed with READY, a free one unless --port names it) and answer a discovery from
--host:<port> to the sender's address and port, one reply per bridge. A configuration datagram
whose MAC is a bridge's replaces that bridge's settings, so the next reply shows them.

Printed (one line each):
  READY <port>, then BRIDGE <index> <mac>
  DISCOVERY <milliseconds> <sender> <sender port>    every discovery heard (monotonic clock)
  CONFIG <milliseconds> <hex> <json of the decoded fields>
  OTHER <milliseconds> <hex>                          any other datagram heard
  ENCODED <hex>                                       answer to the encode command
  SYNC <id>
Commands, one JSON object a line on standard input:
  {"cmd": "set", "bridge": 0, "fields": {...}}     settings of a bridge (names as in the JSON above)
  {"cmd": "send", "hex": "..", "port": p}          one datagram from --host:<port> to --program:p
  {"cmd": "reply", "bridge": 0, "port": p, "fields": {...}, "cut": n}   a bridge's reply with some
      fields changed, cut to n bytes
  {"cmd": "encode", "fields": {...}}               the configuration datagram of these fields
  {"cmd": "silent", "on": true}                    stop (or resume) answering discoveries
  {"cmd": "sync", "id": n}
Ends when its standard input closes. Python standard library only.
"""

import argparse
import binascii
import json
import os
import select
import socket
import struct
import sys
import threading
import time

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sim_commands  # noqa: E402

PRINT_LOCK = threading.Lock()
DISCOVERY = b"0123456789" * 4
MARKER = b"110415"


def say(line):
    with PRINT_LOCK:
        print(line, flush=True)


def now_ms():
    return int(time.monotonic() * 1000)


def ip_reversed(text):
    return bytes(reversed([int(part) for part in text.split(".")]))


def ip_from_reversed(data):
    return ".".join(str(b) for b in reversed(data))


def mac_bytes(text):
    return bytes(int(part, 16) for part in text.split("-"))


def mac_text(data):
    return "-".join("%02X" % b for b in data)


def block(fields):
    return (ip_reversed(fields["target_ip"]) + struct.pack("<H", fields["target_port"])
            + ip_reversed(fields["ip"]) + struct.pack("<H", fields["device_port"])
            + ip_reversed(fields["gateway"]) + bytes([fields["mode"]])
            + struct.pack("<I", fields["baud"] & 0xFFFFFF)[:3] + bytes([fields["param"]]))


def unblock(data):
    return {
        "target_ip": ip_from_reversed(data[0:4]),
        "target_port": struct.unpack("<H", data[4:6])[0],
        "ip": ip_from_reversed(data[6:10]),
        "device_port": struct.unpack("<H", data[10:12])[0],
        "gateway": ip_from_reversed(data[12:16]),
        "mode": data[16],
        "baud": data[17] | (data[18] << 8) | (data[19] << 16),
        "param": data[20],
    }


def reply(fields):
    return (mac_bytes(fields["mac"]) + bytes([fields["version"]]) + block(fields)
            + struct.pack("<H", fields["bridge_id"]) + bytes([fields["id_type"]]) + ip_reversed(fields["mask"]))


def configuration(fields):
    return (mac_bytes(fields["mac"]) + MARKER + block(fields) + struct.pack("<H", fields["bridge_id"])
            + bytes([fields["id_type"]]) + ip_reversed(fields["mask"]))


def unconfigure(data):
    fields = unblock(data[12:33])
    fields.update({
        "mac": mac_text(data[0:6]),
        "marker": data[6:12].decode("latin-1"),
        "bridge_id": struct.unpack("<H", data[33:35])[0],
        "id_type": data[35],
        "mask": ip_from_reversed(data[36:40]),
    })
    return fields


def default_bridge(index, host):
    return {
        "mac": "00-1E-C0-%02X-%02X-%02X" % (index // 65536, (index // 256) % 256, index % 256),
        "version": 0x21, "target_ip": "10.77.0.1", "target_port": 4001, "ip": host, "device_port": 4002,
        "gateway": "10.77.0.1", "mode": 2, "baud": 115200, "param": 3, "bridge_id": 7 + index,
        "id_type": 1, "mask": "255.255.255.0",
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", default="10.77.0.2")
    parser.add_argument("--program", default="10.77.0.1")
    parser.add_argument("--broadcast", default="10.77.0.255")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--bridges", type=int, default=1)
    args = parser.parse_args()

    sender = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sender.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    sender.bind((args.host, args.port))
    port = sender.getsockname()[1]
    hearers = []
    for address in (args.broadcast, "255.255.255.255"):
        hearer = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        hearer.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        hearer.bind((address, port))
        hearers.append(hearer)

    bridges = [default_bridge(i, args.host) for i in range(args.bridges)]
    silent = [False]
    say("READY %d" % port)
    for i, b in enumerate(bridges):
        say("BRIDGE %d %s" % (i, b["mac"]))

    def command(order):
        cmd = order.get("cmd")
        if cmd == "set":
            bridges[order.get("bridge", 0)].update(order["fields"])
        elif cmd == "send":
            sender.sendto(binascii.unhexlify(order["hex"]), (args.program, order["port"]))
        elif cmd == "reply":
            fields = dict(bridges[order.get("bridge", 0)])
            fields.update(order.get("fields", {}))
            data = reply(fields)[:order.get("cut", 35)]
            sender.sendto(data, (args.program, order["port"]))
        elif cmd == "encode":
            fields = default_bridge(0, args.host)
            fields.update(order["fields"])
            say("ENCODED %s" % binascii.hexlify(configuration(fields)).decode())
        elif cmd == "silent":
            silent[0] = bool(order.get("on", True))
        elif cmd == "sync":
            say("SYNC %s" % order.get("id", 0))

    commands = sim_commands.CommandInput(command, say)
    seen = {}
    while True:
        ready, _, _ = select.select([commands] + hearers, [], [], 1.0)
        for sock in ready:
            if sock is commands:
                if not commands.read():
                    return
                continue
            data, source = sock.recvfrom(65536)
            # One broadcast may reach both hearers: a copy within 50 ms is the same datagram.
            key = (data, source)
            stamp = now_ms()
            if key in seen and stamp - seen[key] < 50:
                continue
            seen = {k: v for k, v in seen.items() if stamp - v < 1000}
            seen[key] = stamp
            if data == DISCOVERY:
                say("DISCOVERY %d %s %d" % (stamp, source[0], source[1]))
                if not silent[0]:
                    for b in bridges:
                        sender.sendto(reply(b), source)
            elif len(data) == 40 and data[6:12] == MARKER:
                fields = unconfigure(data)
                say("CONFIG %d %s %s" % (stamp, binascii.hexlify(data).decode(), json.dumps(fields, sort_keys=True)))
                for b in bridges:
                    if b["mac"] == fields["mac"]:
                        b.update({k: v for k, v in fields.items() if k not in ("marker",)})
            else:
                say("OTHER %d %s" % (stamp, binascii.hexlify(data).decode()))


if __name__ == "__main__":
    main()
