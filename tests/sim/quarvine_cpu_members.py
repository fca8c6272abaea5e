#!/usr/bin/env python3
"""The CPU request members of the Quarvine protocol as the protocol's description lists them, with
a decoder of each member's request body, written apart from the program so the tests can hold the
program's frames against it.

  quarvine_cpu_members.py check FILE   FILE holds a JSON list of cases {"operation": name, "frame":
                                       hex, "expect": {field: value}}: the frame is decoded (length,
                                       checksum, end byte), its command and preset word are held
                                       against the member's, and its body is decoded into fields
                                       that must equal every expected one. Prints "OK" or one line
                                       per disagreement.
Python standard library only.
"""

import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import quarvine_codec as qc  # noqa: E402


def ip(data):
    return ".".join(str(b) for b in data)


def no_body(body):
    return {"body_bytes": len(body)}


def ethernet(body):
    groups = []
    for g in range(3):
        part = body[13 * g:13 * g + 13]
        groups.append([ip(part[0:4]), ip(part[4:8]), ip(part[8:12]), part[12]])
    return {"groups": groups, "body_bytes": len(body)}


def action(body):
    return {"action": body[0], "body_bytes": len(body)}


def text_of(width, name):
    def decode(body):
        return {name: qc.read_text(body[0:width]), name + "_hex": body[0:width].hex(), "body_bytes": len(body)}
    return decode


def time_zone(body):
    return {"ntp": body[0], "zone": qc.read_text(body[1:81]), "body_bytes": len(body)}


def dns(body):
    return {"dns": ip(body[0:4]), "body_bytes": len(body)}


def image_info(body):
    return {"size": int.from_bytes(body[0:4], "big"), "name": qc.read_text(body[4:36]), "body_bytes": len(body)}


def preset_mask(body):
    return {"mask": body[0:70].hex(), "body_bytes": len(body)}


def preset_info(payload):
    return {"records": [[int.from_bytes(payload[6 * j + k:6 * j + k + 2], "big") for k in (0, 2, 4)]
                        for j in range(10)], "payload_bytes": len(payload)}


def pc_data(body):
    size = int.from_bytes(body[32:36], "big")
    return {"name": qc.read_text(body[0:32]), "size": size, "data": body[36:36 + size].hex(),
            "body_bytes": len(body)}


# operation: (command, transport, body decoder); the decoder of preset information reads the whole
# payload (ten records of command, preset and sequence words).
MEMBERS = {
    "ZsendDeviceUDPTestResponse": (0x8037, "udp", no_body),
    "ZperformUdpTest": (0x0037, "udp", no_body),
    "ZsendDeviceCPU0036Request": (0x0036, "tcp", no_body),
    "ZsendDeviceEthernetSetupRequest": (0x000C, "tcp", ethernet),
    "ZsendDevicePresetRecallRequest": (0x0031, "tcp", no_body),
    "ZsendDeviceMuteAction": (0x002A, "tcp", action),
    "ZsendDeviceFlashAction": (0x000D, "tcp", action),
    "ZsendDeviceAction0050Request": (0x0050, "tcp", action),
    "ZsendDevicePasswordChangeRequest": (0x0003, "tcp", text_of(8, "password")),
    "ZsendDeviceNameChangeRequest": (0x000B, "tcp", text_of(32, "name")),
    "ZsendDeviceClearUserDataRequest": (0x0049, "tcp", no_body),
    "ZsendDeviceFirmwareUpgradeRunRequest": (0x0029, "tcp", no_body),
    "ZsendDeviceSiteManagerConfigReloadRequest": (0x0047, "tcp", no_body),
    "ZsendDeviceSiteManagerClearConfigRequest": (0x0048, "tcp", no_body),
    "ZsendDeviceNetlistRunRequest": (0x0027, "tcp", no_body),
    "ZsendRemoteResetRequest": (0x0001, "tcp", no_body),
    "ZloadTimeZoneToDevice": (0x004D, "tcp", time_zone),
    "ZloadDNSIPToDevice": (0x004C, "tcp", dns),
    "ZloadRTClockToDevice": (0x0045, "tcp", text_of(19, "clock")),
    "ZreadDeviceRTClock": (0x0046, "tcp", no_body),
    "ZreadDeviceParvelInfo": (0x004F, "tcp", no_body),
    "ZloadAndroidFirmwareToDevice": (0x8204, "extended", pc_data),
    "ZloadPCImageFileToDevice": (0x8202, "extended", pc_data),
    "ZloadPCPanelConfigToDevice": (0x8200, "extended", pc_data),
    "ZloadPresetMaskToDevice": (0x0010, "tcp", preset_mask),
    "ZloadSchematicInfoToDevice": (0x001A, "tcp", image_info),
    "ZsendSchematicInfoRequest": (0x0019, "tcp", no_body),
    "ZloadNetlistInfoToDevice": (0x0012, "tcp", image_info),
    "ZsendNetlistInfoRequest": (0x0011, "tcp", no_body),
    "ZreadFileInfoFromDevice": (0x0043, "tcp", text_of(120, "path")),
    "ZsendPresetInfoRequest": (0x000F, "tcp", preset_info),
}


def check_case(case):
    name = case["operation"]
    if name not in MEMBERS:
        return ["%s: not a member" % name]
    command, transport, decoder = MEMBERS[name]
    try:
        fields = qc.decode(bytes.fromhex(case["frame"]))
    except ValueError as error:
        return ["%s: %s" % (name, error)]
    problems = []
    if fields.get("command") != command:
        problems.append("%s: command %s, expected %04x" % (name, fields.get("command"), command))
    if fields["port"] != (2 if transport == "udp" else 1):
        problems.append("%s: port type %d" % (name, fields["port"]))
    if fields["extended"] != (transport == "extended"):
        problems.append("%s: extended form %s" % (name, fields["extended"]))
    decoded = {"preset": fields.get("preset", 0), "sequence": fields.get("sequence", 0),
               "destination": fields["destination"], "source": fields["source"]}
    decoded.update(decoder(fields["payload"] if decoder is preset_info else fields.get("body", b"")))
    for key, value in case.get("expect", {}).items():
        if decoded.get(key) != value:
            problems.append("%s: %s is %r, expected %r" % (name, key, decoded.get(key), value))
    return problems


def main(argv):
    if len(argv) == 3 and argv[1] == "check":
        with open(argv[2], encoding="utf-8") as f:
            cases = json.load(f)
        problems = [p for case in cases for p in check_case(case)]
        print("\n".join(problems) if problems else "OK")
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
