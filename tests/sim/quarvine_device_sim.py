#!/usr/bin/env python3
"""Simulated Quarvine devices for the service tests: many devices with distinct MAC addresses in one
process, all at --host (the device's side of the test namespace, 10.77.0.2). Frames are built and
checked with quarvine_codec.py. The devices take the boot ids of --boot-ids in turn, so one process
serves several models.

The simulator
  - sends heartbeats (CPU command 0x8000, the device's status word as sequence word) from --host to
    --program:--udp-port, on command or every --heartbeat-ms to every device;
  - hears datagrams at --broadcast:--udp-port and 255.255.255.255:--udp-port and answers a
    device-information request (0x000E) with each device's 0x800E, sent to the requester's address
    at --udp-port;
  - runs one TCP server (port --tcp-port, 0: a free one) for every device: each frame is checked
    (length, end byte, checksum; a bad one is printed and answered with nothing) and handed to the
    device its destination MAC names. Requests are answered with the command | 0x8000, the same
    preset and sequence words and result 0, or 20 (busy) / an error code on demand; load sequences
    (begin, numbered segments, end) keep their image; read sequences serve the image kept for the
    kind (and preset word).

Printed (one line each):
  READY <tcp port>, then DEVICE <index> <mac>
  UDP <sender> <command> <hex>                 every datagram heard (command in hex, - for none)
  FRAME <index> <command> <preset> <sequence> <L> <hex>   every TCP frame a device received (hex
                                               left out with --quiet and for data segments)
  BADFRAME <reason>                            a TCP frame that failed the checks
  BEGIN <index> <command> <json>               a load or read begin (file loads: name, text, size)
  END <index> <command> <size> <sha256>        a load end, with the image taken
  SYNC <id>                                    answer to the sync command
  GOT <index> <what> ...                       what a device took, in the order it took it (the
                                               simulator checks it first and refuses what does not
                                               add up with result 0x89, printing "mismatch"):
      image <kind> <preset> <length> <md5>     a load sequence's image at its end
      file <name> <second name> <length> <md5> a file load whose segments make the size it named
      info netlist|schematic <size> <name> ok|mismatch   image information (size against the
                                               image held; for the schematic its MD5 as the name),
                                               reported but not refused
      mask <presets>                           the presets the enable mask marks, comma-separated;
                                               the presets it leaves out are dropped
      pc panel|image|other <name> <length> <md5>   an extended PC-data frame
      run, reload                              a netlist run, a site-manager reload
      network|dns|timezone <json>              an address setup (its three groups of address,
                                               gateway, mask and DHCP byte), a name server or a
                                               time-zone request, decoded
  DSP <index> <payload type> <count> <json>    every DSP request (entries decoded, bit 15 as "write")

The devices keep what the CPU requests set (name, clock, time zone, DNS, image information) and
answer the read requests from it: 0x0046 clock, 0x004F Parvel information (texts "Parvel 1" to
"Parvel 6", the fourth "P4"), 0x0011 / 0x0019 image information, 0x0043 file information (the
path's last part, 4096 + the path's length), 0x000F ten preset records (preset p: state 1, or 0xFF
when p is a multiple of 3; "Preset p"; "hash-p"). 0x0037 by UDP is answered with 0x8037. DSP
parameters keep the values written to them; one never written holds module * 1000 + channel * 100
+ aux * 10 + param - 50000. A single read is answered with a single write frame (bit 15 set), a
multi-read with a multi-write frame, a write with a bare DSP reply (or, with dsp_write_answer, with
the read frame of the parameter as the device-mode table answers it, or with the write frame).
Commands, one JSON object a line on standard input ("device" is an index or "all"):
  {"cmd": "heartbeat", "device": 0, "status": 260}    status given: stored first
  {"cmd": "set", "device": 0, "busy": n, "error": code, "short": true, "wrong_sequence": [at, send],
   "segment_bytes": [at, n], "pad_segments": true, "dsp_write_answer": "read",
   "status": s, "info": {field: value}, "read_segment": bytes}
      busy: the next n requests get result 20; error: the next request gets that result code;
      short: the next reply is cut to 17 bytes and the connection closed; fail {"command": "000f",
      "skip": 3, "code": 7}: the requests of that command after the next 3 get that result code once;
      dsp_other: single reads are answered for the parameter with the next number; wrong_sequence: the read
      reply for segment `at` carries sequence `send`; segment_bytes: the read reply for segment `at`
      carries only n bytes (cut after any padding); pad_segments: every read reply carries a whole
      segment of the kind's capacity, the bytes past the image's end zero (the receiver takes the
      size from the transfer's total); dsp_write_answer "bare", "read" or "write": the frame a DSP
      write is acknowledged with; presets_held [p, ...]: the presets the preset records name as held
      (in place of every p that is not a multiple of 3); delay_ms: every later reply comes that
      much later (a slow device)
  {"cmd": "image", "device": 0, "kind": "netlist", "preset": 0, "size": n}   a kept image of n
      pattern bytes ((i * 7 + i // 256) & 0xFF), or of the bytes of "hex" when given; printed as
      END with its sha256
  {"cmd": "deviceinfo", "device": 0, "mac": "..", "ip": ".."}   an unsolicited 0x800E whose body
      may name another MAC or address than the device
  {"cmd": "reply", "device": 0, "command": "0046", "body": "hex"}   the body of every later reply to
      that request command (in place of the one the device makes from what it keeps)
  {"cmd": "dspreport", "device": 0, "multi": false, "count": n, "entries": [{"name": "EQ", "type": 3,
   "module": 258, "channel": 1, "aux": 0, "param": 5, "value": -1}, ...]}   a value report sent on
      the device's own: one single write frame per entry, or one multi-write frame (count: the
      count it declares, the number of entries unless given)
  {"cmd": "udp", "hex": "..."}                         one datagram to the program
  {"cmd": "sync", "id": n}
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
import quarvine_codec as qc  # noqa: E402
import quarvine_cpu_members as members  # noqa: E402
import sim_commands  # noqa: E402

PRINT_LOCK = threading.Lock()
QUIET = False
EVERY = "ffffffffffff"
PORT_TCP, PORT_UDP = 1, 2

# The setting requests whose bodies are printed decoded, by command: (name, decoder).
SETTINGS_DECODED = {
    0x000C: ("network", members.ethernet),
    0x004C: ("dns", members.dns),
    0x004D: ("timezone", members.time_zone),
}

# kind: (load begin, load data, load end, read begin, read data, read end, segment bytes of a read)
KINDS = {
    "netlist": (0x0014, 0x0016, 0x0018, 0x0013, 0x0015, 0x0017, 1024),
    "schematic": (0x001C, 0x001E, 0x0020, 0x001B, 0x001D, 0x001F, 512),
    "firmware": (0x0022, 0x0024, 0x0025, 0x0021, 0x0023, 0x0025, 512),
    "preset": (0x002C, 0x002E, 0x0030, 0x002B, 0x002D, 0x002F, 512),
    "mini": (0x0039, 0x0033, 0x003B, 0x003A, 0x0034, 0x003C, 1024),
    "thirdparty": (0x0051, 0x0053, 0x0055, 0x0052, 0x0054, 0x0056, 512),
    "file": (0x003D, 0x003F, 0x0041, None, None, None, 4096),
}
LOAD_BEGIN = {v[0]: k for k, v in KINDS.items()}
LOAD_DATA = {v[1]: k for k, v in KINDS.items()}
LOAD_END = {v[2]: k for k, v in KINDS.items()}
READ_BEGIN = {v[3]: k for k, v in KINDS.items() if v[3] is not None}
READ_DATA = {v[4]: k for k, v in KINDS.items() if v[4] is not None}
READ_END = {v[5]: k for k, v in KINDS.items() if v[5] is not None}


def say(line):
    with PRINT_LOCK:
        print(line, flush=True)


def pattern(size):
    return bytes(((i * 7) + (i // 256)) & 0xFF for i in range(size))


def image_key(kind, preset):
    return (kind, preset if kind == "preset" else 0)


class Device:
    def __init__(self, index, mac, host, boot_ids=(0x0102,), models=None):
        self.index = index
        self.mac = mac
        self.host = host
        self.lock = threading.Lock()
        self.status = 0
        self.busy = 0
        self.udp_delays = []  # per UDP test answer: its delay in ms, None for no answer; then at once
        self.presets_held = None  # the presets the records name as held; None: every p % 3 != 0
        self.error = 0
        self.delay_ms = 0
        self.short = False
        self.wrong_sequence = None
        self.segment_bytes = None
        self.pad_segments = False
        self.dsp_write_answer = "bare"
        self.read_segment = None
        self.images = {}
        self.files = {}  # name: bytes of each file load that came whole
        self.loading = None  # (kind, preset, expected sequence, bytearray)
        self.replies = {}  # request command: reply body
        self.fail = None  # [command, requests of it still answered, result code]
        self.dsp_other = False
        self.dsp = {}  # entry bytes (bit 15 clear): value
        self.kept = {"clock": "2026-12-16 02:05:09", "ntp": 0, "zone": "", "dns": b"\0\0\0\0",
                     "netlist_info": (0, ""), "schematic_info": (0, "")}
        self.info = {
            "analog_id": 3, "analog_version": 2, "model": models[index % len(models)] if models else "ZQ-%d" % (8 + index % 4),
            "version": "4.2.%d" % index, "password": "pw%05d" % index, "mac": mac, "ip": host,
            "gateway": "10.77.0.254", "subnet": "255.255.255.0", "name": "Quarvine %d" % index, "dhcp": False,
            "last_recalled_preset": 1, "uninit": 0, "boot_id": boot_ids[index % len(boot_ids)], "panel_id": 5, "panel_version": 6,
            "spare": [0, 0], "console_app": 0, "fw_upgrade": False,
            "dante1": {"ip": "10.78.0.%d" % (index % 250 + 1), "gateway": "0.0.0.0", "subnet": "255.255.0.0",
                       "dhcp": True},
            "dante2": {"ip": "0.0.0.0", "gateway": "0.0.0.0", "subnet": "0.0.0.0", "dhcp": False},
        }

    def mac_hex(self):
        return self.mac.replace("-", "").lower()

    def heartbeat(self):
        return qc.frame(qc.words(0x8000, 0, self.status & 0xFFFF), source=self.mac_hex(), destination=EVERY,
                        port=PORT_UDP)

    def device_info(self, destination=EVERY, mac=None, ip=None, port=PORT_UDP):
        info = dict(self.info)
        if mac:
            info["mac"] = mac
        if ip:
            info["ip"] = ip
        return qc.frame(qc.words(0x800E) + qc.device_info_body(info), source=self.mac_hex(),
                        destination=destination, port=port)

    def reply(self, request, body=b"", result=0, sequence=None, command=None):
        command = (request["command"] | 0x8000) if command is None else command
        sequence = request.get("sequence", 0) if sequence is None else sequence
        return qc.frame(qc.words(command, request.get("preset", 0), sequence) + body, source=self.mac_hex(),
                        destination=request["source"], port=PORT_TCP, result=result)

    def dsp_value(self, entry):
        key = bytes(entry[0:9]) + bytes([entry[9] & 0x7F]) + bytes(entry[10:14])
        if key in self.dsp:
            return self.dsp[key]
        p = qc.read_dsp_entry(key)
        return p["module"] * 1000 + p["channel"] * 100 + p["aux"] * 10 + p["param"] - 50000

    def dsp_answer(self, request):
        """Reply bytes to a DSP request: a write is stored, a read answered with its value."""
        payload = request["payload"]
        say("DSP %d %d %d %s" % (self.index, request["payload_type"], request.get("count", len(request["entries"])),
                                 json.dumps(request["entries"])))
        header = {"source": self.mac_hex(), "destination": request["source"], "port": PORT_TCP}
        if request["payload_type"] == qc.PAYLOAD_DSP:
            entry = payload[0:14]
            if len(payload) >= 18 and entry[9] & 0x80:
                key = bytes(entry[0:9]) + bytes([entry[9] & 0x7F]) + bytes(entry[10:14])
                self.dsp[key] = qc.signed32(payload[14:18])
                if self.dsp_write_answer == "read":
                    return qc.frame(key, qc.PAYLOAD_DSP, **header)
                if self.dsp_write_answer == "write":
                    return qc.frame(bytes(entry) + payload[14:18], qc.PAYLOAD_DSP, **header)
                return qc.frame(b"", qc.PAYLOAD_DSP, **header)
            answer = bytearray(entry)
            answer[9] |= 0x80
            if self.dsp_other:
                answer[13] ^= 1  # the answer names the next parameter
            return qc.frame(bytes(answer) + qc.be32_signed(self.dsp_value(entry)), qc.PAYLOAD_DSP, **header)
        count = int.from_bytes(payload[0:2], "big")
        records = b""
        for i in range(min(count, 70, (len(payload) - 2) // 14)):
            entry = payload[2 + 14 * i:16 + 14 * i]
            records += entry + qc.be32_signed(self.dsp_value(entry))
        return qc.frame(qc.be16(len(records) // 18) + records, qc.PAYLOAD_DSP_MULTI, **header)

    def cpu_body(self, command, request):
        """The body a device answers a read request with, from what it keeps."""
        body = request.get("body", b"")
        if command in self.replies:
            return self.replies[command]
        kept = self.kept
        if command == 0x0046:
            return qc.text_field(kept["clock"], 19)
        if command == 0x004F:
            out = bytearray(1024)
            out[0] = kept["ntp"]
            out[1:81] = qc.text_field(kept["zone"], 80)
            out[81:85] = kept["dns"]
            for at, width, text in ((85, 33, "Parvel 1"), (118, 33, "Parvel 2"), (151, 33, "Parvel 3"),
                                    (184, 6, "P4"), (190, 33, "Parvel 5"), (223, 33, "Parvel 6")):
                out[at:at + width] = qc.text_field(text, width)
            return bytes(out)
        if command in (0x0011, 0x0019):
            size, name = kept["netlist_info" if command == 0x0011 else "schematic_info"]
            return qc.be32(size) + qc.text_field(name, 32)
        if command == 0x0043:
            path = qc.read_text(body[0:120])
            return qc.text_field(path.replace("\\", "/").split("/")[-1], 32) + qc.be32(4096 + len(path))
        return b""

    def keep(self, command, body):
        """What a setting request leaves on the device."""
        kept = self.kept
        if command == 0x0045:
            kept["clock"] = qc.read_text(body[0:19])
        elif command == 0x004D and len(body) >= 81:
            kept["ntp"], kept["zone"] = body[0], qc.read_text(body[1:81])
        elif command == 0x004C and len(body) >= 4:
            kept["dns"] = bytes(body[0:4])
        elif command in (0x0012, 0x001A) and len(body) >= 36:
            kept["netlist_info" if command == 0x0012 else "schematic_info"] = (
                int.from_bytes(body[0:4], "big"), qc.read_text(body[4:36]))
        elif command == 0x000B and len(body) >= 32:
            self.info["name"] = qc.read_text(body[0:32])

    def preset_info_reply(self, request):
        payload = request["payload"]
        records = b""
        for j in range(10):
            words = payload[6 * j:6 * j + 6]
            preset = int.from_bytes(words[2:4], "big") if len(words) == 6 else 0
            held = preset % 3 != 0 if self.presets_held is None else preset in self.presets_held
            state = 1 if held else 0xFF
            body = bytes([state]) + qc.text_field("Preset %d" % preset, 32) + qc.text_field("hash-%d" % preset, 32)
            records += qc.words(0x800F, preset, 0) + body
        return qc.frame(records, source=self.mac_hex(), destination=request["source"], port=PORT_TCP)

    def answer(self, request):
        """The reply bytes to one checked request, and whether to close the connection after it."""
        command = request.get("command", 0)
        preset = request.get("preset", 0)
        sequence = request.get("sequence", 0)
        body = request.get("body", b"")
        with self.lock:
            delay = self.delay_ms
        if delay:
            time.sleep(delay / 1000.0)
        with self.lock:
            if self.short:
                self.short = False
                return self.reply(request)[:17], True
            if self.busy > 0:
                self.busy -= 1
                return self.reply(request, result=20), False
            if self.error:
                code, self.error = self.error, 0
                return self.reply(request, result=code), False
            if self.fail and self.fail[0] == command and request["payload_type"] in (qc.PAYLOAD_CPU, qc.PAYLOAD_PC_DATA):
                if self.fail[1] == 0:
                    code, self.fail = self.fail[2], None
                    return self.reply(request, result=code), False
                self.fail[1] -= 1
            if request["payload_type"] == qc.PAYLOAD_PC_DATA and request.get("extended"):
                name = qc.read_text(body[0:32])
                declared = int.from_bytes(body[32:36], "big")
                data = bytes(body[36:])
                what = {0x8200: "panel", 0x8202: "image"}.get(command, "other")
                if declared != len(data):
                    say("GOT %d pc %s %s mismatch" % (self.index, what, name))
                    return self.reply(request, result=0x89), False
                say("GOT %d pc %s %s %d %s" % (self.index, what, name, len(data), hashlib.md5(data).hexdigest()))
                return self.reply(request), False
            if command in LOAD_BEGIN:
                kind = LOAD_BEGIN[command]
                self.loading = [kind, preset, 0, bytearray()]
                described = {"kind": kind, "preset": preset}
                if kind == "file":
                    described.update(name=qc.read_text(body[0:120]), text=qc.read_text(body[120:152]),
                                     size=int.from_bytes(body[152:156], "big"), body=len(body))
                    self.loading.append(described)
                else:
                    described["load_type"] = body[0] if body else None
                say("BEGIN %d %04x %s" % (self.index, command, json.dumps(described)))
                return self.reply(request), False
            if command in LOAD_DATA:
                if not self.loading or self.loading[0] != LOAD_DATA[command] or sequence != self.loading[2]:
                    return self.reply(request, result=0x88), False
                self.loading[2] += 1
                self.loading[3] += body
                return self.reply(request), False
            if command in LOAD_END and self.loading and self.loading[0] == LOAD_END[command]:
                kind, kept_preset, _, data = self.loading[:4]
                described = self.loading[4] if len(self.loading) > 4 else None
                self.loading = None
                digest = hashlib.md5(bytes(data)).hexdigest()
                if described is not None:
                    if described["size"] != len(data):
                        say("GOT %d file %s mismatch" % (self.index, described["name"]))
                        return self.reply(request, result=0x89), False
                    self.files[described["name"]] = bytes(data)
                    say("GOT %d file %s %s %d %s" % (self.index, described["name"], described["text"] or "-",
                                                     len(data), digest))
                else:
                    self.images[image_key(kind, kept_preset)] = bytes(data)
                    say("GOT %d image %s %d %d %s" % (self.index, kind, kept_preset, len(data), digest))
                say("END %d %04x %d %s" % (self.index, command, len(data), hashlib.sha256(data).hexdigest()))
                return self.reply(request), False
            if command in READ_BEGIN:
                say("BEGIN %d %04x %s" % (self.index, command, json.dumps({"kind": READ_BEGIN[command],
                                                                             "preset": preset})))
                return self.reply(request), False
            if command in READ_DATA:
                kind = READ_DATA[command]
                image = self.images.get(image_key(kind, preset), b"")
                size = self.read_segment or KINDS[kind][6]
                data = image[sequence * size:(sequence + 1) * size]
                sent = sequence
                if self.wrong_sequence and self.wrong_sequence[0] == sequence:
                    sent = self.wrong_sequence[1]
                if self.pad_segments:
                    data += bytes(KINDS[kind][6] - len(data))
                if self.segment_bytes and self.segment_bytes[0] == sequence:
                    data = data[:self.segment_bytes[1]]
                return self.reply(request, data, sequence=sent), False
            if command == 0x000E:
                return self.device_info(destination=request["source"], port=PORT_TCP), False
            if request["payload_type"] in (qc.PAYLOAD_DSP, qc.PAYLOAD_DSP_MULTI):
                return self.dsp_answer(request), False
            if command == 0x000F and request["payload_type"] == qc.PAYLOAD_CPU:
                return self.preset_info_reply(request), False
            if command in (0x0012, 0x001A) and len(body) >= 36:
                kind = "netlist" if command == 0x0012 else "schematic"
                size, name = int.from_bytes(body[0:4], "big"), qc.read_text(body[4:36])
                image = self.images.get(image_key(kind, 0), b"")
                holds = size == len(image) and (kind == "netlist" or name == hashlib.md5(image).hexdigest())
                # Reported, not refused: a device takes information before any image too.
                say("GOT %d info %s %d %s %s" % (self.index, kind, size, name, "ok" if holds else "mismatch"))
            elif command == 0x0010:
                enabled = [i for i, b in enumerate(body[0:70]) if b]
                # A preset the mask leaves out is no longer the device's: dropped, and the preset
                # records name it as not held from now on.
                self.presets_held = set(enabled)
                for key in [k for k in self.images if k[0] == "preset" and k[1] < 70 and k[1] not in enabled]:
                    del self.images[key]
                say("GOT %d mask %s" % (self.index, ",".join(str(i) for i in enabled) or "-"))
            elif command == 0x0027:
                say("GOT %d run" % self.index)
            elif command == 0x0047:
                say("GOT %d reload" % self.index)
            elif command in SETTINGS_DECODED:
                what, decoder = SETTINGS_DECODED[command]
                say("GOT %d %s %s" % (self.index, what, json.dumps(decoder(body))))
            self.keep(command, body)
            return self.reply(request, self.cpu_body(command, request)), False


def cut_frames(pending):
    """(frames, rest): whole frames by their declared length; a stream that does not start with the
    start byte is cut at the next one."""
    frames = []
    while pending:
        if pending[0] != qc.START:
            at = pending.find(bytes([qc.START]))
            say("BADFRAME %d bytes before a start byte" % (len(pending) if at < 0 else at))
            if at < 0:
                return frames, b""
            pending = pending[at:]
            continue
        if len(pending) < 3:
            break
        length = int.from_bytes(pending[1:3], "big")
        if length == qc.EXTENDED:
            if len(pending) < 25:
                break
            length = int.from_bytes(pending[21:25], "big")
        if len(pending) < length + 2:
            break
        frames.append(pending[:length + 2])
        pending = pending[length + 2:]
    return frames, pending


def serve(devices_by_mac, conn):
    pending = b""
    try:
        while True:
            data = conn.recv(1 << 16)
            if not data:
                break
            frames, pending = cut_frames(pending + data)
            for frame in frames:
                try:
                    request = qc.decode(frame)
                except ValueError as error:
                    say("BADFRAME %s" % error)
                    continue
                device = devices_by_mac.get(request["destination"])
                command = request.get("command", 0)
                if device is None:
                    say("NODEVICE %s %04x" % (request["destination"], command))
                    continue
                segment = command in LOAD_DATA and request["payload_type"] == qc.PAYLOAD_CPU
                say("FRAME %d %04x %d %d %d %s" % (device.index, command, request.get("preset", 0),
                                                   request.get("sequence", 0), request["length"],
                                                   "" if QUIET or segment else binascii.hexlify(frame).decode()))
                reply, close = device.answer(request)
                conn.sendall(reply)
                if close:
                    return
    except OSError:
        pass
    finally:
        conn.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", default="10.77.0.2")
    parser.add_argument("--program", default="10.77.0.1")
    parser.add_argument("--broadcast", default="10.77.0.255")
    parser.add_argument("--udp-port", type=int, required=True)
    parser.add_argument("--tcp-port", type=int, default=0)
    parser.add_argument("--devices", type=int, default=1)
    parser.add_argument("--heartbeat-ms", type=int, default=0)
    parser.add_argument("--quiet", action="store_true")
    parser.add_argument("--boot-ids", default="0x0102",
                        help="boot ids (models) the devices take in turn, comma-separated")
    parser.add_argument("--models", default="",
                        help="model names the devices report in turn, comma-separated (default ZQ-8 to ZQ-11)")
    args = parser.parse_args()
    global QUIET
    QUIET = args.quiet
    boot_ids = [int(b, 0) for b in args.boot_ids.split(",")]

    models = [m for m in args.models.split(",") if m]
    devices = [Device(i, "00-1C-3D-%02X-%02X-%02X" % (0x50 + i // 65536, (i // 256) % 256, i % 256), args.host,
                      boot_ids, models) for i in range(args.devices)]
    by_mac = {d.mac_hex(): d for d in devices}

    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind((args.host, args.tcp_port))
    server.listen(64)

    sender = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sender.bind((args.host, 0))
    hearers = []
    for address in (args.broadcast, "255.255.255.255", args.host):
        hearer = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        hearer.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        try:
            hearer.bind((address, args.udp_port))
            hearers.append(hearer)
        except OSError as error:
            say("NOBROADCAST %s %s" % (address, error))

    def send_udp(data, host=None):
        sender.sendto(data, (host or args.program, args.udp_port))

    say("READY %d" % server.getsockname()[1])
    for d in devices:
        say("DEVICE %d %s" % (d.index, d.mac))

    stop = threading.Event()
    if args.heartbeat_ms:
        def beat():
            while not stop.wait(args.heartbeat_ms / 1000.0):
                for d in devices:
                    send_udp(d.heartbeat())
        threading.Thread(target=beat, daemon=True).start()

    def chosen(spec):
        return devices if spec == "all" else [devices[int(spec)]]

    def command(order):
        cmd = order.get("cmd")
        if cmd == "heartbeat":
            for d in chosen(order.get("device", 0)):
                if "status" in order:
                    d.status = order["status"]
                send_udp(d.heartbeat())
        elif cmd == "set":
            for d in chosen(order.get("device", 0)):
                with d.lock:
                    d.busy = order.get("busy", d.busy)
                    d.error = order.get("error", d.error)
                    d.short = order.get("short", d.short)
                    d.wrong_sequence = order.get("wrong_sequence", d.wrong_sequence)
                    d.segment_bytes = order.get("segment_bytes", d.segment_bytes)
                    d.pad_segments = order.get("pad_segments", d.pad_segments)
                    d.dsp_write_answer = order.get("dsp_write_answer", d.dsp_write_answer)
                    d.status = order.get("status", d.status)
                    d.read_segment = order.get("read_segment", d.read_segment)
                    d.dsp_other = order.get("dsp_other", d.dsp_other)
                    d.delay_ms = order.get("delay_ms", d.delay_ms)
                    d.udp_delays = list(order.get("udp_delays", d.udp_delays))
                    if "presets_held" in order:
                        d.presets_held = set(order["presets_held"])
                    if "fail" in order:
                        f = order["fail"]
                        d.fail = [int(f["command"], 16), f.get("skip", 0), f.get("code", 7)]
                    d.info.update(order.get("info", {}))
        elif cmd == "image":
            for d in chosen(order.get("device", 0)):
                data = binascii.unhexlify(order["hex"]) if "hex" in order else pattern(order["size"])
                with d.lock:
                    d.images[image_key(order["kind"], order.get("preset", 0))] = data
                say("END %d image %d %s" % (d.index, len(data), hashlib.sha256(data).hexdigest()))
        elif cmd == "deviceinfo":
            for d in chosen(order.get("device", 0)):
                send_udp(d.device_info(mac=order.get("mac"), ip=order.get("ip")))
        elif cmd == "reply":
            for d in chosen(order.get("device", 0)):
                with d.lock:
                    d.replies[int(order["command"], 16)] = binascii.unhexlify(order["body"])
        elif cmd == "dspreport":
            for d in chosen(order.get("device", 0)):
                header = {"source": d.mac_hex(), "destination": EVERY, "port": PORT_UDP}
                entries = order.get("entries", [])
                if order.get("multi"):
                    records = b"".join(qc.dsp_entry(e) + qc.be32_signed(e["value"]) for e in entries)
                    count = order.get("count", len(entries))
                    send_udp(qc.frame(qc.be16(count) + records, qc.PAYLOAD_DSP_MULTI, **header))
                else:
                    for e in entries:
                        send_udp(qc.frame(qc.dsp_entry(e, True) + qc.be32_signed(e["value"]), qc.PAYLOAD_DSP,
                                          **header))
        elif cmd == "udp":
            send_udp(binascii.unhexlify(order["hex"]))
        elif cmd == "sync":
            say("SYNC %s" % order.get("id", 0))

    commands = sim_commands.CommandInput(command, say)
    while True:
        ready, _, _ = select.select([server, commands] + hearers, [], [], 1.0)
        for sock in ready:
            if sock is commands:
                if not commands.read():
                    stop.set()
                    return
            elif sock is server:
                conn, _ = server.accept()
                conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
                threading.Thread(target=serve, args=(by_mac, conn), daemon=True).start()
            else:
                data, source = sock.recvfrom(65536)
                command_text = "-"
                try:
                    fields = qc.decode(data)
                    if fields["payload_type"] == qc.PAYLOAD_CPU and "command" in fields:
                        command_text = "%04x" % fields["command"]
                        if fields["command"] == 0x000E:
                            for d in devices:
                                send_udp(d.device_info(), source[0])
                        elif fields["command"] == 0x0037:
                            for d in devices:
                                if fields["destination"] in (EVERY, d.mac_hex()):
                                    answer = qc.frame(qc.words(0x8037), source=d.mac_hex(),
                                                      destination=fields["source"], port=PORT_UDP)
                                    with d.lock:
                                        delay = d.udp_delays.pop(0) if d.udp_delays else 0
                                    if delay is None:
                                        continue
                                    if delay > 0:
                                        threading.Timer(delay / 1000.0, send_udp, (answer, source[0])).start()
                                    else:
                                        send_udp(answer, source[0])
                except ValueError:
                    pass
                if not QUIET:
                    say("UDP %s %s %s" % (source[0], command_text, binascii.hexlify(data).decode()))


if __name__ == "__main__":
    main()
