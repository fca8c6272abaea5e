#!/usr/bin/env python3
"""Simulated Tolven devices for the service tests: many devices with distinct MAC addresses in one
process, all at --host (the device's side of the test namespace, 10.77.0.2).

Each device has a control port and an update port (free ports, printed) and an identity that it
announces in its DevInfo answer. The simulator
  - sends heartbeats (HeartBeat datagrams) from --host to --program:--udp-port, on command or
    every --heartbeat-ms to every device;
  - answers on a control port: DevInfo (Ok with the identity), Get and GetStr (Ok with the stored
    value, "0" / "" when none), Set and SetStr (stores, Ok; a Set of /Dev/SamplingRate also goes
    into the identity the next DevInfo answer reports), Run (Ok), KeepAlive (KeepAlive with
    /Sys/Status and /Sys/UpdatePort); the busy reply (Error, /Int/Error "10") to the next n
    requests on demand; replies after a per-device delay;
  - takes Subscribe and Unsubscribe on an update port and pushes Update frames on command, or the
    subscribed paths every --push-ms;
  - listens for broadcasts at --broadcast:--udp-port (printed as UDP) and at the limited broadcast
    address 255.255.255.255 (printed as UDPALL); a UDP test (Run with /Int/UdpTest) addressed to a
    device (its /Int/DestMac, or 00-00-00-00-00-00) is answered by that device with a Run of
    /Int/SrcMac (its own), /Int/DestMac (the asker's /Int/SrcMac) and /Int/UdpTestResp "1" to the
    program, after the device's next "udp_delays" entry (ms; null: no answer; none left: at once).

Device 0 also answers control requests on --wan-port (at --wan-host, default --host), as a device
reached across networks does. --first-mac gives device 0's MAC; the next devices count up from it.

Printed (one line each; --quiet leaves out the hex and the SEGMENTS, ANNOUNCE and PUSH lines):
  READY <control port of device 0>, then DEVICE <index> <mac> <control port> <update port>
  FRAME <index> ctrl|update <word> <hex>      every frame a device received, followed by
  SEGMENTS <index> ctrl|update <word> <json>   its segments as [path, value] pairs (null: refused)
  CONNECT / CLOSED <index> ctrl|update         connections
  UDP <sender> <word> <hex> <json>             every datagram heard at the broadcast address, with
                                               its segments
  ANNOUNCE <index> <json>                      the identity segments of a DevInfo answer
  PUSH <index> <key> <path> <value>            every pushed segment with the path's x101 key
  KEY <key> <path>, SYNC <id>                  answers to the commands of the same name
  STORED <index> <word> <path> <length> <md5>  an Upload or ProjectGroup value taken
  NETCONFIG <index> <json>                     a /Sys/NetworkConfig value, decoded
  FILE <index> <path> <size> <md5>             an uploaded file whose last piece came
  GOT <index> upload <path> <length> <md5>     what a device took, in the order it took it: an
  GOT <index> file <path> <size> <md5>         Upload or ProjectGroup value, a whole uploaded file,
  GOT <index> description ok|mismatch <json>   a file description (checked against the netlist and
  GOT <index> run                              schematic held: sizes and the schematic's MD5), a
                                               netlist run
  GOT <index> firmware <word> <value>          a firmware start (Run or SetStr of /Dev/FirmwareRun:
                                               the firmware file's path, or the upgrade type); like
                                               a device that starts installing, it answers nothing.
                                               With --install-ms the device then restarts to install
                                               it: that long it sends no heartbeat and answers
                                               nothing (KeepAlive neither), then goes on as before
  RESTARTED <index>                            such a device is back
  GOT <index> presetdelete <n>,<n>...          the preset slots (from 0) a Set of
                                               /Dev/PresetDelete removed
  TABLE <index> /Dev/SlotInfo <json>           an uploaded card table decoded: its big-endian
                                               32-bit card ids in slot order
  TABLE <index> /Dev/GPIO/Logic|Voltage <json> an uploaded network table decoded: 64 entries of a
                                               big-endian 64-bit device id and 32-bit point, the
                                               entries that are not all zero as [n, id, point]
SEGMENTS show a value longer than 256 bytes as "#<length>:<md5>", FRAME a frame longer than 4096
bytes as "#<length>".
Commands, one JSON object a line on standard input ("device" is an index or "all"):
  {"cmd": "heartbeat", "device": 0, "dest": "00-..", "segments": [[path, value], ...]}
      segments replaces the whole heartbeat; the texts $mac $ip $ctrl $status are filled in
  {"cmd": "set", "device": 0, "status": 0, "delay_ms": 0, "busy": 0, "info": {path: value},
   "omit": [path, ...], "values": {path: value}, "reply_first": path, "answer": true,
   "beating": true}
      "beating": false        the device sends no more heartbeats of its own (--heartbeat-ms), as
                              one switched off does; a heartbeat command still sends one
      "errors": {word: n}     the next n requests of that word get an Error reply; [skip, n]:
                              the n after the next skip ones
      "refuse": {path: n}     the next n Uploads or whole files of that path get an Error reply
                              (a file at its first piece), and the device keeps what it held
      "files": {path: hex}, "file_sizes": {path: n}   the file store (GetFileInfo answers size
                              and MD5, DownloadFile serves "path[first second total]" pieces,
                              UploadFile writes them, DeleteFile removes)
      "file_info": {path: [[p, v], ...]}, "pieces": {"path[a b c]": hex}   answers given as is
      "images": {path: hex}   what Download of the path gives (Upload and ProjectGroup store)
      "udp_delays": [ms or null, ...]   how the next UDP tests are answered, one entry each
  {"cmd": "push", "device": 0, "word": "Update", "segments": [[path, value], ...]}
      a value of null writes the path with an empty value ("/a:")
  {"cmd": "udp", "hex": "..."}           one datagram from --host to the program
  {"cmd": "udptest", "device": 0}        a UDP test request (Run with /Int/UdpTest)
  {"cmd": "key", "path": "..."}, {"cmd": "sync", "id": n}
Ends when its standard input closes. Python standard library only.
"""

import argparse
import binascii
import hashlib
import json
import os
import select
import socket
import sys
import threading
import time

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sim_commands  # noqa: E402
import tolven_codec  # noqa: E402

PRINT_LOCK = threading.Lock()
# Settings a device takes from a Set and reports from then on in its DevInfo answer, as a device
# restarted with the new value does.
REPORTED_SETTINGS = ("/Dev/SamplingRate",)
QUIET = False  # --quiet: the benchmarks read little of what is printed
EVERY = "00-00-00-00-00-00"


def say(line):
    with PRINT_LOCK:
        print(line, flush=True)


def path_key(path):
    """The x101 hash of a path text: key * 101 + each code point, from 0, modulo 2^64."""
    key = 0
    for ch in path:
        key = (key * 101 + ord(ch)) % (1 << 64)
    return key


def kind_of(word):
    for number, (known, kind) in enumerate(tolven_codec.COMMANDS):
        if number and known == word:
            return kind
    return 0


def encode(word, segments, kind=None):
    kind = kind_of(word) if kind is None else kind
    return tolven_codec.encode_frame(word, [(p.encode(), v.encode()) for p, v in segments], kind)


class Device:
    def __init__(self, index, mac, host, args):
        self.index = index
        self.mac = mac
        self.host = host
        self.lock = threading.Lock()
        self.status = 0
        self.delay_ms = 0
        self.busy = 0
        self.omit = set()
        self.values = {}
        self.reply_first = None
        self.answering = True  # false: requests get no reply (commands a device does not answer)
        self.install_ms = args.install_ms
        self.installing_until = 0.0  # monotonic time until which the device restarts, silent
        self.beating = True  # false: no heartbeats of its own, as a device switched off or unplugged
        self.errors = {}  # word -> how many of the next requests of that word get an Error reply
        self.refused = {}  # path -> how many of the next uploads of that path get an Error reply
        self.files = {}  # path -> bytearray: the device's file store
        self.file_info = {}  # path -> [[path, value], ...]: a GetFileInfo answer given as is
        self.images = {}  # path -> bytes: what Download gives (and Upload and ProjectGroup store)
        self.pieces = {}  # path with range -> bytes: a DownloadFile answer given as is
        self.udp_delays = []  # the answers to the next UDP tests: a delay in ms, or None for none
        self.subscribed = []
        self.updates = []  # open update connections
        self.control = self.listen()
        self.update = self.listen()
        self.ctrl_port = self.control.getsockname()[1]
        self.update_port = self.update.getsockname()[1]
        self.info = self.default_info(args)

    def listen(self):
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        s.bind((self.host, 0))
        s.listen(16)
        return s

    def mac_of(self, prefix):
        parts = self.mac.split("-")
        return "-".join([prefix] + parts[1:])

    def default_info(self, args):
        i = self.index
        info = [
            ("/Sys/Mac", self.mac), ("/Sys/Ip", self.host), ("/Sys/Gateway", "10.77.0.254"),
            ("/Sys/Subnet", "255.255.255.0"), ("/Sys/DNSIp", "10.77.0.53"), ("/Sys/Dhcp", "0"),
            ("/Sys/NTPEnable", "1"), ("/Sys/TimeZone", "UTC+01:00"), ("/Dev/Name", "Rack %d" % i),
            ("/Dev/Model", args.models[i % len(args.models)] if args.models else "ZT-%d" % (4 + i % 3)),
            ("/Sys/Version", "2.1.%d" % i),
            ("/Dev/Password", "pw%d" % i), ("/Sys/CtrlPort", str(self.ctrl_port)),
            ("/Sys/UpdatePort", str(self.update_port)), ("/Sys/Dante1/Mac", self.mac_of("D1")),
            ("/Sys/Dante2/Mac", self.mac_of("D2")), ("/Dev/Option/Installed", "AEC;FIR"),
            ("/Dev/CardID/Dante", "7"),
        ]
        info += [("/Dev/CardID/%d" % s, str(100 + s)) for s in range(1, 25)]
        info += [("/Dev/CardVersion/%d" % s, "v%d.%d" % (i, s)) for s in range(1, 25)]
        info += [("/Dev/SerialNumber", "SN-%05d" % i), ("/Dev/MainBoardVersion", "MB-3"),
                 ("/Dev/SamplingRate", "1"), ("/Dev/TarskRecovery", "1" if i % 2 else "0"),
                 ("/Dev/3rdPartyCtl", "1")]
        return info

    def set_info(self, updates):
        known = [p for p, _ in self.info]
        for path, value in updates.items():
            if path in known:
                self.info[known.index(path)] = (path, value)
            else:
                self.info.append((path, value))

    def fill(self, text):
        return (text.replace("$mac", self.mac).replace("$ip", self.host)
                .replace("$ctrl", str(self.ctrl_port)).replace("$status", str(self.status)))

    def installing(self):
        with self.lock:
            return time.monotonic() < self.installing_until

    def heartbeat(self, dest, segments=None):
        if segments is None:
            info = dict(self.info)
            segments = [("/Int/SrcMac", "$mac"), ("/Int/DestMac", dest), ("/Sys/Ip", "$ip"),
                        ("/Sys/CtrlPort", "$ctrl"), ("/Sys/Status", "$status"),
                        ("/Dev/Model", info.get("/Dev/Model", "")), ("/Sys/Gateway", info.get("/Sys/Gateway", "")),
                        ("/Sys/Subnet", info.get("/Sys/Subnet", "")), ("/Sys/Dhcp", info.get("/Sys/Dhcp", "0"))]
        return encode("HeartBeat", [(p, self.fill(v)) for p, v in segments])

    def answer(self, frame):
        """The reply to one control frame, None for none."""
        command = tolven_codec.command_of(frame)
        word = tolven_codec.COMMANDS[command][0] if command else "?"
        kind = kind_of(word)
        decoded = tolven_codec.decode_frame(frame, kind) or {"segments": []}
        segments = [(p.decode("latin-1"), v.decode("latin-1")) for p, v in decoded["segments"]]
        with self.lock:
            if time.monotonic() < self.installing_until:
                return None
            if word == "KeepAlive":
                return encode("KeepAlive", [("/Sys/Status", str(self.status)),
                                            ("/Sys/UpdatePort", str(self.update_port))], 0)
            if not self.answering:
                return None
            delay = self.delay_ms
            busy = self.busy > 0
            if busy:
                self.busy -= 1
        if delay:
            time.sleep(delay / 1000.0)
        if busy:
            return encode("Error", [("/Int/Error", "10")], 0)
        with self.lock:
            skip, count = self.errors.get(word, (0, 0))
            if skip > 0:
                self.errors[word] = (skip - 1, count)
            elif count > 0:
                self.errors[word] = (0, count - 1)
                return encode("Error", [("/Int/Error", "1")], 0)
            named = dict(segments)
            if word in ("Run", "SetStr") and "/Dev/FirmwareRun" in named:
                say("GOT %d firmware %s %s" % (self.index, word, named["/Dev/FirmwareRun"]))
                if self.install_ms:
                    self.installing_until = time.monotonic() + self.install_ms / 1000.0
                    timer = threading.Timer(self.install_ms / 1000.0, say, ["RESTARTED %d" % self.index])
                    timer.daemon = True
                    timer.start()
                return None
            if word == "DevInfo":
                source = dict(segments).get("/Int/SrcMac", EVERY)
                body = [(p, v) for p, v in self.info if p not in self.omit]
                if not QUIET:
                    say("ANNOUNCE %d %s" % (self.index, json.dumps(dict(body))))
                return encode("Ok", [("/Int/SrcMac", self.mac), ("/Int/DestMac", source or EVERY)] + body, 1)
            if word in ("Get", "GetStr"):
                out = [(self.reply_first, "1")] if self.reply_first else []
                out += [(p, self.values.get(p, "0" if word == "Get" else "")) for p, _ in segments
                        if p not in self.omit]
                return encode("Ok", out, kind)
            if word in ("Set", "SetStr"):
                for p, v in segments:
                    self.values[p] = v
                    if p in REPORTED_SETTINGS:
                        self.set_info({p: v})
                named = dict(segments)
                deleted = [v for p, v in segments if p == "/Dev/PresetDelete"]
                for number in deleted:
                    # Slot numbers count from 0, the preset paths from 1.
                    self.images.pop("/Dev/Preset/%d" % (int(number) + 1), None)
                if deleted:
                    say("GOT %d presetdelete %s" % (self.index, ",".join(deleted)))
                if "/Dev/ProjectID" in named:
                    say("GOT %d description %s %s" % (self.index, self.check_description(named), json.dumps(named)))
                return encode("Ok", segments, kind)
            if word == "Run" and "/Dev/NetlistRun" in dict(segments):
                say("GOT %d run" % self.index)
            raw = [(p, v) for p, v in decoded["segments"]]
            if word == "GetFileInfo" and segments:
                path = segments[0][0]
                if path in self.file_info:
                    return encode("Ok", [tuple(x) for x in self.file_info[path]], 1)
                data = self.files.get(path)
                if data is None:
                    return encode("Error", [("/Int/Error", "2")], 0)
                return encode("Ok", [("/CPU/File/Info/size", str(len(data))),
                                     ("/CPU/File/Info/hash", hashlib.md5(bytes(data)).hexdigest())], 1)
            if word in ("DownloadFile", "UploadFile") and raw:
                named = raw[0][0].decode("latin-1")
                path, first, second, total = split_range(named)
                if path is None:
                    return encode("Error", [("/Int/Error", "3")], 0)
                if word == "UploadFile":
                    if first == 0 and self.refuse(path):
                        return encode("Error", [("/Int/Error", "1")], 0)
                    if len(raw[0][1]) != second - first:
                        return encode("Error", [("/Int/Error", "4")], 0)
                    store = self.files.get(path)
                    if first == 0 or store is None or len(store) != total:
                        store = self.files[path] = bytearray(total)
                    store[first:second] = raw[0][1]
                    if second == total:
                        digest = hashlib.md5(bytes(store)).hexdigest()
                        say("FILE %d %s %d %s" % (self.index, path, total, digest))
                        say("GOT %d file %s %d %s" % (self.index, path, total, digest))
                    return encode("Ok", [], 0)
                piece = self.pieces.get(named)
                if piece is None:
                    piece = bytes(self.files.get(path, b"")[first:second])
                return tolven_codec.encode_frame("Ok", [(named.encode("latin-1"), piece)], 2)
            if word == "DeleteFile" and segments:
                self.files.pop(segments[0][0], None)
                return encode("Ok", [], 1)
            if word == "Download" and raw:
                path = raw[0][0]
                value = self.images.get(path.decode("latin-1"), b"")
                return tolven_codec.encode_frame("Ok", [(path, value)], 2)
            if word in ("Upload", "ProjectGroup") and raw:
                path, value = raw[0][0].decode("latin-1"), raw[0][1]
                if self.refuse(path):
                    return encode("Error", [("/Int/Error", "1")], 0)
                self.images[path] = value
                digest = hashlib.md5(value).hexdigest()
                say("STORED %d %s %s %d %s" % (self.index, word, path, len(value), digest))
                say("GOT %d upload %s %d %s" % (self.index, path, len(value), digest))
                if path == "/Sys/NetworkConfig":
                    say("NETCONFIG %d %s" % (self.index, json.dumps(network_config(value))))
                if path in TABLE_DECODERS:
                    say("TABLE %d %s %s" % (self.index, path, json.dumps(TABLE_DECODERS[path](value))))
            return encode("Ok", [], kind)

    def refuse(self, path):
        """True when this upload of the path is one the device was told to refuse (lock held)."""
        left = self.refused.get(path, 0)
        if left > 0:
            self.refused[path] = left - 1
        return left > 0

    def check_description(self, named):
        """"ok" when the description names the netlist and schematic the device holds (their
        sizes, and the schematic's MD5, which covers all of it), else "mismatch"."""
        netlist = self.images.get("/Dev/Netlist", b"")
        schematic = self.images.get("/Dev/Schematic", b"")
        holds = (named.get("/Dev/Netlist/Size") == str(len(netlist))
                 and named.get("/Dev/Schematic/Size") == str(len(schematic))
                 and named.get("/Dev/Schematic/Hash") == hashlib.md5(schematic).hexdigest())
        return "ok" if holds else "mismatch"

    def take_update(self, frame):
        command = tolven_codec.command_of(frame)
        word = tolven_codec.COMMANDS[command][0] if command else "?"
        decoded = tolven_codec.decode_frame(frame, 0) or {"segments": []}
        paths = [p.decode("latin-1") for p, _ in decoded["segments"]]
        with self.lock:
            if word == "Subscribe":
                self.subscribed += [p for p in paths if p not in self.subscribed]
            elif word == "Unsubscribe":
                self.subscribed = [p for p in self.subscribed if p not in paths]

    def push(self, word, segments):
        for path, value in segments:
            if not QUIET:
                say("PUSH %d %d %s %s" % (self.index, path_key(path), path, value or ""))
        frame = encode(word, [(p, v or "") for p, v in segments])
        with self.lock:
            conns = list(self.updates)
        for conn in conns:
            try:
                conn.sendall(frame)
            except OSError:
                pass


def split_range(named):
    """(path, first, second, total) of "path[first second total]", (None, 0, 0, 0) when the text
    has no such range."""
    if not named.endswith("]") or "[" not in named:
        return None, 0, 0, 0
    path, numbers = named[:-1].rsplit("[", 1)
    parts = numbers.split()
    if len(parts) != 3 or not all(p.isdigit() for p in parts):
        return None, 0, 0, 0
    first, second, total = (int(p) for p in parts)
    if not first < second <= total:
        return None, 0, 0, 0
    return path, first, second, total


def network_config(value):
    """The 17-byte network configuration record: address, gateway, mask (first octet first), DHCP
    byte, DNS server."""
    def dotted(offset):
        return ".".join(str(b) for b in value[offset:offset + 4])
    if len(value) != 17:
        return {"length": len(value)}
    return {"length": 17, "ip": dotted(0), "gateway": dotted(4), "mask": dotted(8), "dhcp": value[12],
            "dns": dotted(13)}


def card_table(value):
    """The card ids of a /Dev/SlotInfo value, one big-endian 32-bit word a slot; a value that is
    not whole words is shown by its length."""
    if len(value) % 4:
        return {"length": len(value)}
    return [int.from_bytes(value[i:i + 4], "big") for i in range(0, len(value), 4)]


def network_table(value):
    """The used entries of a /Dev/GPIO/Logic or /Dev/GPIO/Voltage value: 64 entries of 12 bytes,
    the source device id (64-bit) and its point (32-bit), both big-endian."""
    if len(value) != 64 * 12:
        return {"length": len(value)}
    entries = []
    for n in range(64):
        entry = value[n * 12:(n + 1) * 12]
        if any(entry):
            entries.append([n, int.from_bytes(entry[:8], "big"), int.from_bytes(entry[8:], "big")])
    return entries


TABLE_DECODERS = {"/Dev/SlotInfo": card_table, "/Dev/GPIO/Logic": network_table, "/Dev/GPIO/Voltage": network_table}


def shown_value(value):
    """A value as the SEGMENTS lines print it: long ones (file pieces) as their length and MD5."""
    if len(value) > 256:
        return "#%d:%s" % (len(value), hashlib.md5(value).hexdigest())
    return value.decode("latin-1")


def frames_of(pending):
    """(frames, rest) cut from the bytes."""
    frames = []
    while True:
        start = pending.find(bytes([tolven_codec.START]))
        if start < 0:
            return frames, b""
        stop = pending.find(bytes([tolven_codec.STOP]), start + 1)
        if stop < 0:
            return frames, pending[start:]
        frames.append(pending[start:stop + 1])
        pending = pending[stop + 1:]


def word_of(frame):
    number = tolven_codec.command_of(frame)
    return tolven_codec.COMMANDS[number][0] if number else "?"


def serve(device, conn, role, quiet):
    say("CONNECT %d %s" % (device.index, role))
    if role == "update":
        with device.lock:
            device.updates.append(conn)
    pending = b""
    try:
        while True:
            data = conn.recv(1 << 16)
            if not data:
                break
            frames, pending = frames_of(pending + data)
            for frame in frames:
                say("FRAME %d %s %s %s" % (device.index, role, word_of(frame),
                                           "" if quiet else binascii.hexlify(frame).decode() if len(frame) <= 4096
                                           else "#%d" % len(frame)))
                if not quiet:
                    decoded = tolven_codec.decode_frame(frame, kind_of(word_of(frame)))
                    segments = [[p.decode("latin-1"), shown_value(v)] for p, v in decoded["segments"]] \
                        if decoded else None
                    say("SEGMENTS %d %s %s %s" % (device.index, role, word_of(frame), json.dumps(segments)))
                if role == "ctrl":
                    reply = device.answer(frame)
                    if reply:
                        conn.sendall(reply)
                else:
                    device.take_update(frame)
    except OSError:
        pass
    finally:
        if role == "update":
            with device.lock:
                if conn in device.updates:
                    device.updates.remove(conn)
        conn.close()
        say("CLOSED %d %s" % (device.index, role))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", default="10.77.0.2")
    parser.add_argument("--program", default="10.77.0.1")
    parser.add_argument("--broadcast", default="10.77.0.255")
    parser.add_argument("--udp-port", type=int, required=True)
    parser.add_argument("--devices", type=int, default=1)
    parser.add_argument("--heartbeat-ms", type=int, default=0)
    parser.add_argument("--push-ms", type=int, default=0)
    # How long a device that started a firmware installation stays silent (0: it goes on at once).
    parser.add_argument("--install-ms", type=int, default=0)
    parser.add_argument("--quiet", action="store_true")
    parser.add_argument("--wan-port", type=int, default=0)  # device 0 also answers control requests there
    parser.add_argument("--wan-host", default=None)  # the address of that port (default: --host)
    parser.add_argument("--first-mac", default=None)  # device 0's MAC; the next devices count up from it
    # The models the devices report, in turn ("TD-1616,TC-7"); by default ZT-4, ZT-5 and ZT-6.
    parser.add_argument("--models", type=lambda text: [m for m in text.split(",") if m], default=None)
    args = parser.parse_args()
    global QUIET
    QUIET = args.quiet

    if args.first_mac:
        first = int(args.first_mac.replace("-", "").replace(":", ""), 16)
        macs = ["-".join("%02X" % ((first + i) >> s & 0xFF) for s in range(40, -8, -8)) for i in range(args.devices)]
    else:
        macs = ["00-1B-2C-%02X-%02X-%02X" % (0x40 + i // 65536, (i // 256) % 256, i % 256) for i in range(args.devices)]
    devices = [Device(i, macs[i], args.host, args) for i in range(args.devices)]
    sender = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sender.bind((args.host, 0))
    hearer = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    hearer.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    try:
        hearer.bind((args.broadcast, args.udp_port))
        hearers = [hearer]
    except OSError as error:
        say("NOBROADCAST %s" % error)  # the port is held: the devices still send and answer
        hearers = []
    # A device hears the limited broadcast (255.255.255.255) too, which a program sends out of one
    # chosen interface.
    limited = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    limited.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    try:
        limited.bind(("255.255.255.255", args.udp_port))
        hearers.append(limited)
    except OSError as error:
        say("NOLIMITEDBROADCAST %s" % error)

    def send_udp(data):
        sender.sendto(data, (args.program, args.udp_port))

    listeners = {}
    for d in devices:
        listeners[d.control] = (d, "ctrl")
        listeners[d.update] = (d, "update")
    if args.wan_port:
        wan = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        wan.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        wan.bind((args.wan_host or args.host, args.wan_port))
        wan.listen(4)
        listeners[wan] = (devices[0], "ctrl")

    say("READY %d" % devices[0].ctrl_port)
    for d in devices:
        say("DEVICE %d %s %d %d" % (d.index, d.mac, d.ctrl_port, d.update_port))

    stop = threading.Event()

    def every(ms, action):
        def loop():
            while not stop.wait(ms / 1000.0):
                for d in devices:
                    action(d)
        threading.Thread(target=loop, daemon=True).start()

    if args.heartbeat_ms:
        every(args.heartbeat_ms,
              lambda d: send_udp(d.heartbeat(EVERY)) if d.beating and not d.installing() else None)
    if args.push_ms:
        counter = [0]

        def push_all(d):
            counter[0] += 1
            with d.lock:
                paths = list(d.subscribed)
            if paths:
                d.push("Update", [(p, str(counter[0] % 1000)) for p in paths])
        every(args.push_ms, push_all)

    def chosen(spec):
        return devices if spec == "all" else [devices[int(spec)]]

    def command(order):
        cmd = order.get("cmd")
        if cmd == "heartbeat":
            for d in chosen(order.get("device", 0)):
                segments = order.get("segments")
                send_udp(d.heartbeat(order.get("dest", EVERY), [tuple(s) for s in segments] if segments else None))
        elif cmd == "set":
            for d in chosen(order.get("device", 0)):
                with d.lock:
                    d.status = order.get("status", d.status)
                    d.delay_ms = order.get("delay_ms", d.delay_ms)
                    d.busy = order.get("busy", d.busy)
                    d.omit |= set(order.get("omit", []))
                    d.values.update(order.get("values", {}))
                    d.reply_first = order.get("reply_first", d.reply_first)
                    d.answering = order.get("answer", d.answering)
                    d.beating = order.get("beating", d.beating)
                    d.set_info(order.get("info", {}))
                    for word, n in order.get("errors", {}).items():
                        d.errors[word] = tuple(n) if isinstance(n, list) else (0, n)
                    d.refused.update(order.get("refuse", {}))
                    d.file_info.update(order.get("file_info", {}))
                    for path, text in order.get("files", {}).items():
                        d.files[path] = bytearray(binascii.unhexlify(text))
                    for path, size in order.get("file_sizes", {}).items():
                        d.files[path] = bytearray((i * 7 + 3) % 256 for i in range(size))
                    for path, text in order.get("images", {}).items():
                        d.images[path] = binascii.unhexlify(text)
                    for path, text in order.get("pieces", {}).items():
                        d.pieces[path] = binascii.unhexlify(text)
                    if "udp_delays" in order:
                        d.udp_delays = list(order["udp_delays"])
        elif cmd == "push":
            for d in chosen(order.get("device", 0)):
                d.push(order.get("word", "Update"), [tuple(s) for s in order.get("segments", [])])
        elif cmd == "udp":
            send_udp(binascii.unhexlify(order["hex"]))
        elif cmd == "udptest":
            for d in chosen(order.get("device", 0)):
                send_udp(encode("Run", [("/Int/SrcMac", d.mac), ("/Int/DestMac", EVERY), ("/Int/UdpTest", "1")]))
        elif cmd == "key":
            say("KEY %d %s" % (path_key(order["path"]), order["path"]))
        elif cmd == "sync":
            say("SYNC %s" % order.get("id", 0))

    def answer_udp_test(segments):
        """Each device a UDP test names answers it, after its delay."""
        named = dict(segments or [])
        if "/Int/UdpTest" not in named or "/Int/SrcMac" not in named:
            return
        for d in devices:
            if named.get("/Int/DestMac") not in (d.mac, EVERY):
                continue
            with d.lock:
                delay = d.udp_delays.pop(0) if d.udp_delays else 0
            if delay is None:
                continue
            answer = encode("Run", [("/Int/SrcMac", d.mac), ("/Int/DestMac", named["/Int/SrcMac"]),
                                    ("/Int/UdpTestResp", "1")])
            if delay > 0:
                threading.Timer(delay / 1000.0, send_udp, (answer,)).start()
            else:
                send_udp(answer)

    commands = sim_commands.CommandInput(command, say)
    while True:
        ready, _, _ = select.select(list(listeners) + hearers + [commands], [], [], 1.0)
        for sock in ready:
            if sock is commands:
                if not commands.read():
                    stop.set()
                    return
            elif sock in hearers:
                data, source = sock.recvfrom(65536)
                for frame in frames_of(data)[0] or [data]:
                    decoded = tolven_codec.decode_frame(frame, kind_of(word_of(frame)))
                    segments = [[p.decode("latin-1"), v.decode("latin-1")] for p, v in decoded["segments"]] \
                        if decoded else None
                    say("%s %s %s %s %s" % ("UDPALL" if sock is limited else "UDP", source[0], word_of(frame),
                                            binascii.hexlify(frame).decode(), json.dumps(segments)))
                    if word_of(frame) == "Run":
                        answer_udp_test(segments)
            else:
                device, role = listeners[sock]
                conn, _ = sock.accept()
                conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
                threading.Thread(target=serve, args=(device, conn, role, args.quiet), daemon=True).start()


if __name__ == "__main__":
    main()
