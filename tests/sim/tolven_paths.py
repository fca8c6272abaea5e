#!/usr/bin/env python3
"""The Tolven path table, expanded independently of the program.

The table is kept here in the form a reader of the protocol writes it down: single entries
"number: path" and runs "first to last: first path to last path", whose last part counts up by one
per entry. Number 62 is reserved and has no text.

  tolven_paths.py                 prints the 732 paths, one a line (the reserved one empty)
  tolven_paths.py compare FILE    compares FILE (one path a line, as the program lists its table)
                                  with the expansion and prints "OK" or every difference
Python standard library only.
"""

import re
import sys

TABLE = """
0: /Int/SrcMac
1: /Int/DestMac
2: /Int/Error
3: /Int/TcpTest
4: /Int/UdpTest
5: /Int/UdpTestResp
6: /Sys/Status
7: /Sys/Ip
8: /Sys/Gateway
9: /Sys/Subnet
10: /Sys/Dhcp
11: /Sys/CtrlPort
12: /Sys/UpdatePort
13: /Sys/Mac
14: /Sys/Version
15: /Sys/NetworkConfig
16: /Sys/Dante1/Mac
17: /Sys/Dante1/Ip
18: /Sys/Dante1/Gateway
19: /Sys/Dante1/Subnet
20: /Sys/Dante1/Dhcp
21: /Sys/Dante2/Mac
22: /Sys/Dante2/Ip
23: /Sys/Dante2/Gateway
24: /Sys/Dante2/Subnet
25: /Sys/Dante2/Dhcp
26: /Sys/Clock
27: /Sys/TimeZone
28: /Sys/NTPEnable
29: /Sys/DNSIp
30: /Dev/Model
31: /Dev/Name
32: /Dev/Flash
33: /Dev/Mute
34: /Dev/CurrentPreset
35: /Dev/Password
36: /Dev/Firmware
37: /Dev/Netlist/Hash
38: /Dev/Netlist/Size
39: /Dev/Netlist
40: /Dev/Schematic/Hash
41: /Dev/Schematic/Size
42: /Dev/Schematic
43: /Dev/PresetMask
44: /Dev/PresetInfo
45: /Dev/3rdPartyConfig
46: /Dev/CurrentValue
47: /Dev/Initialize
48: /Dev/ClearData
49: /Dev/FirmwareRun
50: /Dev/NetlistInit
51: /Dev/NetlistRun
52: /Dev/Reset
53: /Dev/SamplingRate
54: /Dev/PowerOnPreset
55: /Dev/ProjectID
56: /Dev/GroupID
57: /Dev/PresetUpdate
58: /Dev/PresetDelete
59: /Dev/SerialNumber
60: /Dev/Scheduler/Enable
61: /Dev/Controller/Enable
63: /Dev/SelectedPresetNum
64: /Dev/SelectedPresetName
65: /Dev/ActivePresetName
66: /Dev/SlotInfo
67: /Dev/TimeoutDisplay
68: /Dev/TimeoutMainmenu
69: /Dev/AutoLock
70: /Dev/ZwpSettings
71: /Dev/Option/Installed
72: /Dev/Option/Enabled
73: /Dev/GPIO/Logic
74: /Dev/GPIO/Voltage
75: /Dev/CardID/Dante
76 to 99: /Dev/CardID/1 to /Dev/CardID/24
100: /Dev/MainBoardVersion
101 to 124: /Dev/CardVersion/1 to /Dev/CardVersion/24
125 to 324: /Dev/Preset/1 to /Dev/Preset/200
325: /Dev/TarskRecovery
326: /Dev/3rdPartyCtl
327 to 334: /CPU/Logic/Input/1 to /CPU/Logic/Input/8
335 to 342: /CPU/Logic/Output/1 to /CPU/Logic/Output/8
343 to 470: /CPU/Logic/ControlIn/1 to /CPU/Logic/ControlIn/128
471 to 598: /CPU/Logic/ControlOut/1 to /CPU/Logic/ControlOut/128
599 to 602: /CPU/Logic/PresetTrigger/1 to /CPU/Logic/PresetTrigger/4
603 to 626: /CPU/Serial/Input/1 to /CPU/Serial/Input/24
627 to 650: /CPU/Serial/Output/1 to /CPU/Serial/Output/24
651: /CPU/ProjectGroupList
652: /CPU/File/Upload
653: /CPU/File/Download
654: /CPU/File/Info
655: /CPU/File/Delete
656 to 659: /CPU/Input/SP/1 to /CPU/Input/SP/4
660 to 663: /CPU/Input/Clip/1 to /CPU/Input/Clip/4
664 to 667: /CPU/Output/SP/1 to /CPU/Output/SP/4
668 to 671: /CPU/Output/Clip/1 to /CPU/Output/Clip/4
672: /CPU/Mips/Overflow/1
673: /CPU/Mips/Overflow/2
674: /CPU/PMDA/Used/1
675: /CPU/PMDA/Used/2
676: /CPU/DMDA/Used/1
677: /CPU/DMDA/Used/2
678: /CPU/ExtMem/Used/1
679: /CPU/ExtMem/Used/2
680: /CPU/Temperature
681: /CPU/DspErr/Write
682: /CPU/BT/Enable
683: /CPU/BT/BroadcastName
684: /CPU/BT/Pairing
685: /CPU/BT/ConnectionMode
686: /CPU/BT/LED
687: /CPU/BT/SupportedProfile
688: /CPU/BT/PIN
689: /CPU/BT/PinCode
690: /CPU/BT/ClearPairing
691: /CPU/BT/Disconnect
692: /CPU/BT/ConfigApply
693: /CPU/USB/Enable
694: /CPU/USB/Name
695: /CPU/USB/ID
696: /CPU/USB/ConfigApply
697: /CPU/FELDI-AMP/MicName
698: /CPU/FELDI-AMP/Ch1Name
699: /CPU/FELDI-AMP/Ch2Name
700: /CPU/FELDI-AMP/Ch3Name
701: /CPU/FELDI-AMP/Ch4Name
702: /CPU/FELDI-AMP/InStatus
703: /CPU/FELDI-AMP/Out1Status
704: /CPU/FELDI-AMP/Out2Status
705: /CPU/FELDI-AMP/Out3Status
706: /CPU/FELDI-AMP/Out4Status
707: /CPU/FELDI-AMP/Ch1Test
708: /CPU/FELDI-AMP/Ch2Test
709: /CPU/FELDI-AMP/Ch3Test
710: /CPU/FELDI-AMP/Ch4Test
711: /CPU/FELDI-AMP/TestTone
712: /CPU/FELDI-AMP/TestVol
713: /CPU/FELDI-AMP/StartTest
714: /CPU/FELDI-AMP/PowerTest
715: /CPU/FELDI-AMP/InPower
716: /CPU/FELDI-AMP/Standby
717: /CPU/FELDI-AMP/Ch1Impedance
718: /CPU/FELDI-AMP/Ch2Impedance
719: /CPU/FELDI-AMP/Ch3Impedance
720: /CPU/FELDI-AMP/Ch4Impedance
721: /CPU/FELDI-AMP/MasterMute
722: /CPU/FELDI-AMP/Ch1Mute
723: /CPU/FELDI-AMP/Ch2Mute
724: /CPU/FELDI-AMP/Ch3Mute
725: /CPU/FELDI-AMP/Ch4Mute
726: /CPU/FELDI-AMP/Out1Config
727: /CPU/FELDI-AMP/Out2Config
728: /CPU/FELDI-AMP/Out3Config
729: /CPU/FELDI-AMP/Out4Config
730: /CPU/FELDI-AMP/ConfigApply
731: /CPU/Log/Prepare
"""

COUNT = 732
RESERVED = 62


def expand():
    paths = [None] * COUNT
    for line in TABLE.strip().splitlines():
        run = re.fullmatch(r"(\d+) to (\d+): (\S+) to (\S+)", line.strip())
        if run:
            first, last = int(run.group(1)), int(run.group(2))
            head = re.fullmatch(r"(.*?)(\d+)", run.group(3))
            stem, start = head.group(1), int(head.group(2))
            for offset in range(last - first + 1):
                paths[first + offset] = stem + str(start + offset)
            if paths[last] != run.group(4):
                raise SystemExit("run %s ends in %s, not %s" % (line, paths[last], run.group(4)))
            continue
        single = re.fullmatch(r"(\d+): (\S+)", line.strip())
        if not single:
            raise SystemExit("cannot read line: " + line)
        paths[int(single.group(1))] = single.group(2)
    missing = [i for i, p in enumerate(paths) if p is None and i != RESERVED]
    if missing:
        raise SystemExit("numbers without a path: %s" % missing)
    paths[RESERVED] = ""
    return paths


def main():
    paths = expand()
    if len(sys.argv) >= 3 and sys.argv[1] == "compare":
        with open(sys.argv[2], encoding="utf-8") as f:
            theirs = f.read().split("\n")
        if theirs and theirs[-1] == "":
            theirs.pop()
        problems = []
        if len(theirs) != len(paths):
            problems.append("program has %d entries, expected %d" % (len(theirs), len(paths)))
        for number, (mine, other) in enumerate(zip(paths, theirs)):
            if mine != other:
                problems.append("%d: expected %r, program has %r" % (number, mine, other))
        print("\n".join(problems) if problems else "OK")
        return
    for path in paths:
        print(path)


if __name__ == "__main__":
    main()
