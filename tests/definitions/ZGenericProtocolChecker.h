#pragma once

#include "ZTestSupport.h"

/** An independent reader of generic protocol files, in Python, written from the file format and
    not from our reader: the tests of the embedded library and of protocols written by the builder
    run it through ZrunPython.

    `check_protocols(protocols)` takes the DEFINITION elements and returns the problems it finds in
    each protocol on its own (ids and names unique and in the generic protocol range, every message,
    table and out message that one names existing, incoming messages incoming, string tables with
    unique non-empty texts and unique numbers, parameter types known, no "-1" written for a time
    that is not specified) and what the protocols use between them, for checks of a whole library.
*/
namespace ZGenericProtocolChecker
{
constexpr auto protocolChecks = R"PY(
import xml.etree.ElementTree as ET

def check_protocols(protocols):
    problems = []
    ids, names = set(), set()
    frame_types, field_types, checksum_types = set(), set(), set()
    kinds = {"transport": set(), "udp server": False, "tcp start": 0, "tcp periodic": 0, "udp periodic": 0, "hard-coded keys": 0,
             "bit masks": 0, "value tables": 0, "string tables": 0, "key parameters": set(), "device parameters": set(),
             "ids": ids, "frame types": frame_types, "field types": field_types, "checksum types": checksum_types}
    for p in protocols:
        pid, name = int(p.get("ID")), p.get("NAME")
        if not 2000000 <= pid <= 3999999: problems.append("id %d out of range" % pid)
        if pid in ids: problems.append("id %d twice" % pid)
        if name in names: problems.append("name %s twice" % name)
        ids.add(pid); names.add(name)
        frame_types.add(int(p.get("FRAME_TYPE", "0")))
        kinds["transport"].add(int(p.get("TRANSPORT", "0")))
        if p.get("NEED_UDP_SERVER") == "TRUE" and int(p.get("UDP_SERVER_PORT", "0")) > 0: kinds["udp server"] = True
        messages = {int(m.get("ID")): m for m in p.findall("MSG")}
        value_tables = {int(t.get("TABLE_ID")) for t in p.findall("VALUE_TABLE")}
        string_tables = {int(t.get("TABLE_ID")) for t in p.findall("STRING_TO_INT_TABLE")}
        kinds["value tables"] += len(value_tables); kinds["string tables"] += len(string_tables)
        for t in p.findall("STRING_TO_INT_TABLE"):
            texts = [e.get("DSP_STR") for e in t.findall("ENTRY")]
            numbers = [int(e.get("DSP_INT")) for e in t.findall("ENTRY")]
            if len(set(texts)) != len(texts): problems.append("%s: string table %s repeats a text" % (name, t.get("TABLE_ID")))
            if len(set(numbers)) != len(numbers): problems.append("%s: string table %s repeats a number" % (name, t.get("TABLE_ID")))
            if any(not text for text in texts): problems.append("%s: string table %s has an empty text" % (name, t.get("TABLE_ID")))
            if any(not -2147483648 <= n <= 2147483647 for n in numbers): problems.append("%s: string table %s number out of range" % (name, t.get("TABLE_ID")))
        for list_name, key in (("KEY_PARAM_ID", "key parameters"), ("DEVICE_PARAM_ID", "device parameters")):
            for d in p.findall(list_name):
                kinds[key].add(int(d.get("PARAM_ID_D_TYPE")))
                if not 0 <= int(d.get("PARAM_ID_D_TYPE")) <= 13: problems.append("%s: %s of unknown type" % (name, list_name))
        for text in p.get("PROCESS_MESSAGE_ID_LIST", "").split():
            if int(text) not in messages: problems.append("%s: incoming message %s missing" % (name, text))
            elif messages[int(text)].get("IN_OUT") != "1": problems.append("%s: incoming message %s is not incoming" % (name, text))
        for list_name, key in (("TCP_START_MESSAGE", "tcp start"), ("TCP_PERIODIC_MESSAGE", "tcp periodic"), ("UDP_PERIODIC_MESSAGE", "udp periodic")):
            for out in p.findall(list_name + "/OUT_MESSAGE"):
                kinds[key] += 1
                if int(out.get("MESSAGE_ID")) not in messages: problems.append("%s: out message %s missing" % (name, out.get("MESSAGE_ID")))
                elif messages[int(out.get("MESSAGE_ID"))].get("IN_OUT") != "0": problems.append("%s: out message %s is not sent" % (name, out.get("MESSAGE_ID")))
                for attribute in ("PERIODIC_TIME", "MSG_START_OFFSET", "MSG_SEND_GAP"):
                    if out.get(attribute) == "-1": problems.append("%s: %s written as -1" % (name, attribute))
        for mid, m in messages.items():
            if "LOOKUP_TABLE" in m.attrib and int(m.get("LOOKUP_TABLE")) not in value_tables:
                problems.append("%s: message %d names value table %s" % (name, mid, m.get("LOOKUP_TABLE")))
            for f in m.findall("FIELD"):
                t = int(f.get("FIELD_D_TYPE", "1000"))
                field_types.add(t)
                if t == 100: checksum_types.add(int(f.get("CS_TYPE", "0")))
                if "STRING_LOOKUP_TABLE" in f.attrib and int(f.get("STRING_LOOKUP_TABLE")) not in string_tables:
                    problems.append("%s: message %d names string table %s" % (name, mid, f.get("STRING_LOOKUP_TABLE")))
            for proxy in m.findall("PROCESS_PROXY"):
                kinds["hard-coded keys"] += len(proxy.findall("HARDCODE_PARAM_ID"))
                kinds["bit masks"] += int(proxy.get("VALUE_BIT_MASK", "0"), 16) != 0
    return problems, kinds
)PY";

/** Runs the checker on a file that holds protocols as the custom protocol file does (DEFINITION
    elements in a LIBRARY): `report` is Python run after `problems, kinds = check_protocols(...)`.
    The output, with Python's exit code. */
inline juce::String checkProtocolFile(const juce::File& file, const juce::String& report, juce::uint32& exitCode)
{
    return ZrunPython(
        "protocol_path = " + juce::JSON::toString(file.getFullPathName()) + juce::String(protocolChecks)
            + "\nproblems, kinds = "
              "check_protocols(ET.parse(protocol_path).getroot().find(\"LIBRARY\").findall(\"DEFINITION\"))\n"
            + report,
        exitCode);
}
} // namespace ZGenericProtocolChecker
