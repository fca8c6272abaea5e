#!/usr/bin/env bash
# Runs the program (first argument, the rest are its own) beside simulated devices, inside the
# private network namespace of scripts/netns-run.sh: three Tolven devices, two Quarvine processors,
# two serial bridges and a Kelbrandor processor at 10.77.0.2, talking to the program's own ports at
# 10.77.0.1 and sending heartbeats (advertisements) every second. The simulators end with the
# program; the program's exit status is kept.
#
# The Kelbrandor processor is reached over HTTPS on port 443 with a device certificate signed by a
# throw-away authority made here. The program trusts it the way a site's own authority is trusted,
# through the DEVICE_CA_FILE setting: it runs with a configuration folder of its own
# (XDG_CONFIG_HOME in the scratch folder, given to the program alone) whose Settings.xml is the
# user's, if any, with DEVICE_CA_FILE naming a file of the authorities the user's setting named plus
# the test authority. So the user's own settings and device list stay untouched, and nothing is
# kept after the run.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: run-simulated-site.sh PROGRAM [ARG...]" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
program=$1
shift

work=$(mktemp -d)
pids=()
finish() {
    # Closing their input asks the simulators to end; a kill follows for one that did not.
    exec 4>&- 5>&- 6>&- 7>&- 2>/dev/null || true
    sleep 0.5
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap finish EXIT

# simulate FD NAME SCRIPT [ARG...]: starts tests/sim/SCRIPT with its input held open on FD.
simulate() {
    local fd=$1 name=$2 script=$3
    shift 3
    mkfifo "$work/$name.in"
    python3 "$root/tests/sim/$script" "$@" <"$work/$name.in" >"$work/$name.log" 2>&1 &
    pids+=($!)
    eval "exec $fd>\"\$work/\$name.in\""
}

# Devices of models the program's library knows, so that each shows its family's tile: a Tolven
# processor, control panel and ZWall panel; a Quarvine processor and touch panel.
# A device that starts installing new firmware restarts for 15 s, as a device does (faster).
simulate 4 tolven tolven_device_sim.py --udp-port 19153 --devices 3 --heartbeat-ms 1000 --quiet \
    --models TD-1616,TC-7,ZW-8 --install-ms 15000
simulate 5 quarvine quarvine_device_sim.py --udp-port 10002 --tcp-port 10001 --devices 2 --heartbeat-ms 1000 --quiet \
    --boot-ids 0x2020,0x2040 --models Q1600,QT-7
simulate 6 bridges ip232_bridge_sim.py --port 1500 --bridges 2

# The test authority and the device certificate (for IP 10.77.0.2), valid for two days.
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout "$work/authority.key" \
    -out "$work/authority.pem" -days 2 -subj "/CN=Simulated Site Authority" \
    -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign 2>/dev/null
printf 'subjectAltName=IP:10.77.0.2\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' >"$work/device.ext"
openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout "$work/device.key" \
    -out "$work/device.csr" -subj /CN=10.77.0.2 2>/dev/null
openssl x509 -req -in "$work/device.csr" -CA "$work/authority.pem" -CAkey "$work/authority.key" \
    -CAcreateserial -out "$work/device.pem" -days 2 -extfile "$work/device.ext" 2>/dev/null
# A K8, a model of the library, so that a project made from it knows the device. Its status word
# 0x80 (its clearing would make the program let the device go), with bit 0x20 clear: no
# configuration loading, which its tile would show as "Loading ...".
simulate 7 kelbrandor kelbrandor_device_sim.py --host 10.77.0.2 --port 443 --cert "$work/device.pem" \
    --key "$work/device.key" --name "Kelbrandor Lobby" --model K8 --status 128

config_home=${XDG_CONFIG_HOME:-$HOME/.config}
[ "${config_home#/}" != "$config_home" ] || config_home=$HOME/.config
mkdir -p "$work/config/Tolven/Tolven"
python3 - "$config_home/Tolven/Tolven/Settings.xml" "$work/config/Tolven/Tolven/Settings.xml" \
    "$work/authority.pem" "$work/authorities.pem" <<'PYTHON'
import os, sys
import xml.etree.ElementTree as ET
source, target, authority, authorities = sys.argv[1:5]
root = ET.parse(source).getroot() if os.path.isfile(source) else ET.Element("ZANVOR")
settings = root.find("SYSTEM_SETTINGS")
if settings is None:
    settings = ET.SubElement(root, "SYSTEM_SETTINGS")
pem = b""
own = settings.get("DEVICE_CA_FILE", "")
if own and os.path.isfile(own):
    pem = open(own, "rb").read().rstrip(b"\n") + b"\n"
open(authorities, "wb").write(pem + open(authority, "rb").read())
settings.set("DEVICE_CA_FILE", authorities)
ET.ElementTree(root).write(target, encoding="utf-8", xml_declaration=True)
PYTHON

for name in tolven quarvine bridges kelbrandor; do
    for _ in $(seq 100); do
        grep -q '^READY' "$work/$name.log" 2>/dev/null && break
        sleep 0.1
    done
    if ! grep -q '^READY' "$work/$name.log"; then
        echo "run-simulated-site: the $name simulator did not start:" >&2
        cat "$work/$name.log" >&2
        exit 1
    fi
done
# The TD-1616 reports an input and an output card, so that a project made from it holds them, and
# runs current firmware in the first sampling-rate mode, so that the designs of
# tests/app/fixtures/two-dsp-devices.pjxml can be loaded into it.
echo "ADVERTISE_EVERY 1000 19160 KDSP-00-11-22-33-44-55 10.77.0.2" >&7
echo '{"cmd": "set", "device": 0, "info": {"/Dev/CardID/1": "600102", "/Dev/CardID/2": "600103", "/Dev/CardID/3": "9999999", "/Dev/CardID/4": "9999999", "/Sys/Version": "4.2.0", "/Dev/SamplingRate": "0"}}' >&4
echo "Simulated devices at 10.77.0.2: 3 Tolven, 2 Quarvine, 2 serial bridges, 1 Kelbrandor."

status=0
XDG_CONFIG_HOME="$work/config" "$program" "$@" || status=$?
exit $status
