#!/usr/bin/env bash
# Runs the program (first argument, the rest are its own) beside the simulated devices of
# scripts/run-simulated-site.sh and an HTTPS update server at 10.77.0.2 (tests/sim/http_test_server.py
# with a site authority made here), inside the private network namespace of scripts/netns-run.sh.
# The server offers program version 4.14.0 with a package, the firmware list of
# tests/app/fixtures/updates with two of its firmware files, and no help package. The program runs
# with a fresh application folder whose Settings.xml points UPDATE_SERVER there and trusts the
# authority through DEVICE_CA_FILE, so its version check offers the new program and firmware at
# start. Everything is made in a scratch folder that goes when the program ends. Example:
#   scripts/netns-run.sh scripts/own-display.sh scripts/run-with-update-server.sh build/release/ZanvorDesigner
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: run-with-update-server.sh PROGRAM [ARG...]" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "$1")
shift

work=$(mktemp -d)
server=
finish() {
    exec 7>&- 2>/dev/null || true
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

cd "$work"
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout site.key -out site.pem -days 2 \
    -subj "/CN=Update Site Authority" -addext basicConstraints=critical,CA:TRUE \
    -addext keyUsage=critical,keyCertSign,cRLSign 2>/dev/null
printf 'subjectAltName=IP:10.77.0.2\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' >server.ext
openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout server.key -out server.csr \
    -subj /CN=10.77.0.2 2>/dev/null
openssl x509 -req -in server.csr -CA site.pem -CAkey site.key -CAcreateserial -out server.pem -days 2 \
    -extfile server.ext 2>/dev/null

mkdir -p files/designer/Software files/firmware archives
python3 "$root/tests/net/make_update_archives.py" archives
cp archives/firmware/board.bin files/firmware/Q1600_3_2_1.zfw
cp archives/firmware/board.bin files/firmware/Tolven_4_13_0.xfw
cp archives/package.zip files/designer/Software/package.zip

mkfifo server.in
python3 "$root/tests/sim/http_test_server.py" --cert server.pem --key server.key --files files --quiet \
    <server.in >server.log 2>&1 &
server=$!
exec 7>server.in
for _ in $(seq 100); do
    grep -q READY server.log && break
    sleep 0.1
done
port=$(sed -n 's/^READY \([0-9]*\)$/\1/p' server.log)
[ -n "$port" ] || { echo "run-with-update-server.sh: the update server did not start" >&2; cat server.log >&2; exit 1; }
origin="https://10.77.0.2:$port"

sed "s#https://update.zanvor.example#$origin#g" "$root/tests/app/fixtures/updates/FirmwareVersion.xml" \
    >files/designer/Software/FirmwareVersion.xml
sed -e 's#CONSOLE_SOFTWARE_VERSION="4.13.0"#CONSOLE_SOFTWARE_VERSION="4.14.0"#' \
    -e "s#https://update.zanvor.example/designer/Software/ZanvorDesigner-4.13.0.zip#$origin/designer/Software/package.zip#" \
    "$root/tests/net/fixtures/updates/ZanvorDesignerVersion.xml" >files/designer/Software/ZanvorDesignerVersion.xml

mkdir -p home/.config/Tolven/Tolven
printf '<?xml version="1.0" encoding="utf-8" ?>\n<ZANVOR>\n<SYSTEM_SETTINGS DISPLAY_STARTUP="FALSE" UPDATE_SERVER="%s" DEVICE_CA_FILE="%s"></SYSTEM_SETTINGS>\n</ZANVOR>\n' \
    "$origin" "$work/site.pem" >home/.config/Tolven/Tolven/Settings.xml
echo "Update server at $origin"

cd "$root"
status=0
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" "$root/scripts/run-simulated-site.sh" "$program" "$@" || status=$?
exit $status
