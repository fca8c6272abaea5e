#include "thirdparty/protocol/ZGenericProtocolDescription.h"
#include "app/ZSystemSettings.h"
#include "ZProtocolTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

using namespace ZProtocolTest;

namespace
{
/** Picks one of the texts. */
template <size_t n>
std::string pick(juce::Random& random, const char* const (&texts)[n])
{
    return texts[random.nextInt((int) n)];
}

std::string number(juce::Random& random, int low, int high)
{
    return std::to_string(low + random.nextInt(high - low + 1));
}

/** Some of the attributes, each with a value that is valid, odd or out of range. */
std::string randomAttributes(juce::Random& random, const std::vector<std::pair<const char*, std::function<std::string()>>>& pool)
{
    std::string text;
    for (const auto& [key, value] : pool)
        if (random.nextInt(3) != 0)
            text += std::string(" ") + key + "=\"" + value() + "\"";
    return text;
}

std::string randomField(juce::Random& random)
{
    static const char* const flags[] { "TRUE", "TRUE", "FALSE", "true" };
    static const char* const types[] { "0", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22",
                                       "30", "31", "32", "33", "34", "35", "40", "41", "42", "100", "1000", "7" };
    static const char* const values[] { "12", "ab cd", "TRUE", "x&amp;y", "-1.5", "300", "" };
    const auto flag = [&] { return pick(random, flags); };
    const std::vector<std::pair<const char*, std::function<std::string()>>> pool {
        { "ID", [&] { return number(random, 0, 300); } },
        { "IS_KEY", flag },
        { "IS_DEVICE_KEY", flag },
        { "IS_VALUE", flag },
        { "IS_PROXY", flag },
        { "IS_DYNAMIC_UDP_PORT", flag },
        { "IS_SEQUENCE_NUMBER", flag },
        { "PARAM_NUM", [&] { return number(random, -3, 200); } },
        { "WIDTH", [&] { return number(random, -2, 9); } },
        { "BYTE_ORDER_LE", flag },
        { "WRITE_TERM", flag },
        { "READ_TERM", flag },
        { "TERM_BYTE", [&] { return pick(random, values); } },
        { "STR_FORMAT", [&] { return pick(random, values); } },
        { "FIELD_D_TYPE", [&] { return pick(random, types); } },
        { "VALUE_NUM_DEC", [&] { return number(random, -1, 3); } },
        { "CS_TYPE", [&] { return number(random, 0, 3); } },
        { "CS_REQ", flag },
        { "VALIDATE", flag },
        { "STRING_LOOKUP_TABLE", [&] { return number(random, -2, 4); } },
        { "DEFINED_V", [&] { return pick(random, values); } },
    };
    return "<FIELD" + randomAttributes(random, pool) + ">"
           + (random.nextBool() ? "<FIELD_PROXY><HARDCODE_PARAM_ID PARAM_KEY_NUM=\"0\" FIELD_D_TYPE=\"10\" HARDCODED_VALUE=\"01\"/></FIELD_PROXY>" : "")
           + "</FIELD>";
}

/** A description with random settings and a few of each child, for the omission check. */
std::string randomDescription(juce::Random& random)
{
    static const char* const flags[] { "TRUE", "FALSE" };
    static const char* const bytes[] { "0d 0a", "02", "1 2 3 4 5 6 7 8 9 a b c", "", "0x7E" };
    const std::vector<std::pair<const char*, std::function<std::string()>>> pool {
        { "REMOTE_PORT", [&] { return number(random, 0, 65535); } },
        { "TRANSPORT", [&] { return number(random, 0, 2); } },
        { "LOCAL_UDP_PORT", [&] { return number(random, 0, 9000); } },
        { "UDP_SERVER_PORT", [&] { return number(random, 0, 9000); } },
        { "NEED_UDP_SERVER", [&] { return pick(random, flags); } },
        { "TCP_KEEP", [&] { return pick(random, flags); } },
        { "FRAME_TYPE", [&] { return number(random, 0, 7); } },
        { "START_BYTES", [&] { return pick(random, bytes); } },
        { "STOP_BYTES", [&] { return pick(random, bytes); } },
        { "FIXED_LENGTH", [&] { return number(random, 0, 40); } },
        { "LENGTH_SIZE", [&] { return number(random, 0, 4); } },
        { "LENGTH_START", [&] { return number(random, -1, 6); } },
        { "ZP_SPECIAL_HANDLE", [&] { return pick(random, flags); } },
        { "PROCESS_MESSAGE_ID_LIST", [&] { return number(random, 0, 6) + " " + number(random, 0, 6); } },
    };

    std::string text = "<DEFINITION" + randomAttributes(random, pool) + ">";
    for (const char* list : { "TCP_START_MESSAGE", "TCP_PERIODIC_MESSAGE", "UDP_PERIODIC_MESSAGE" })
        if (random.nextBool())
            text += std::string("<") + list + "><OUT_MESSAGE MESSAGE_ID=\"" + number(random, -1, 6) + "\" PERIODIC_TIME=\""
                    + number(random, -1, 2000) + "\"/></" + list + ">";
    for (int i = random.nextInt(3); i > 0; --i)
        text += "<KEY_PARAM_ID ID=\"" + number(random, -1, 3) + "\" PARAM_ID_D_TYPE=\"" + number(random, 0, 13) + "\"/>";
    for (int i = random.nextInt(3); i > 0; --i)
        text += "<VALUE_TABLE TABLE_ID=\"" + number(random, -1, 6) + "\"><ENTRY DSP=\"1\" UI=\"2\"/></VALUE_TABLE>";
    for (int i = random.nextInt(3); i > 0; --i)
        text += "<STRING_TO_INT_TABLE TABLE_ID=\"" + number(random, -1, 6) + "\"><ENTRY DSP_STR=\"A\" DSP_INT=\"1\"/></STRING_TO_INT_TABLE>";
    for (int i = random.nextInt(4); i > 0; --i)
    {
        text += "<MSG ID=\"" + number(random, 0, 6) + "\" IN_OUT=\"" + number(random, 0, 1) + "\" LOOKUP_TABLE=\""
                + number(random, -2, 3) + "\">";
        for (int f = random.nextInt(5); f > 0; --f)
            text += random.nextInt(4) == 0 ? "<PROCESS_PROXY KEY_FIELDS=\"0 -1\" VALUE_BIT_MASK=\"" + number(random, 0, 20)
                                                 + "\" VALUE_BIT_SHIFT=\"" + number(random, 0, 2) + "\"/>"
                                           : randomField(random);
        text += "</MSG>";
    }
    return text + "</DEFINITION>";
}

// The checker reads what the writer wrote with the standard library's ElementTree and holds every
// attribute and child against the writing rules, independently of the program's own code.
const char* const omissionChecker = R"PY(
import os, re, sys
import xml.etree.ElementTree as ET

folder = sys.argv[1] if len(sys.argv) > 1 else os.environ['CORPUS']
problems = []
def fail(name, text):
    problems.append(name + ': ' + text)

def in_order(name, element, order):
    keys = [k for k in element.attrib if k in order]
    if keys != sorted(keys, key=order.index):
        fail(name, element.tag + ' attributes out of order: ' + ' '.join(keys))
    extra = [k for k in element.attrib if k not in order]
    if extra:
        fail(name, element.tag + ' unexpected attributes ' + ' '.join(extra))

FIELD_ORDER = ['ID', 'IS_KEY', 'IS_DEVICE_KEY', 'IS_VALUE', 'IS_PROXY', 'IS_DYNAMIC_UDP_PORT', 'IS_SEQUENCE_NUMBER',
               'PARAM_NUM', 'WIDTH', 'BYTE_ORDER_LE', 'WRITE_TERM', 'READ_TERM', 'TERM_BYTE', 'STR_FORMAT',
               'FIELD_D_TYPE', 'CS_REQ', 'CS_TYPE', 'VALUE_NUM_DEC', 'VALIDATE', 'STRING_LOOKUP_TABLE', 'DEFINED_V']
DEF_ORDER = ['DEF_ID', 'REMOTE_PORT', 'TRANSPORT', 'TCP_KEEP', 'LOCAL_UDP_PORT', 'UDP_SERVER_PORT', 'NEED_UDP_SERVER',
             'FRAME_TYPE', 'FIXED_LENGTH', 'LENGTH_START', 'LENGTH_SIZE', 'START_BYTES', 'STOP_BYTES',
             'PROCESS_MESSAGE_ID_LIST', 'ZP_SPECIAL_HANDLE']
CHILD_ORDER = ['TCP_START_MESSAGE', 'TCP_PERIODIC_MESSAGE', 'UDP_PERIODIC_MESSAGE', 'KEY_PARAM_ID', 'DEVICE_PARAM_ID',
               'VALUE_TABLE', 'STRING_TO_INT_TABLE', 'MSG']

def check_field(name, f):
    a = f.attrib
    in_order(name, f, FIELD_ORDER)
    for flag in ['IS_KEY', 'IS_DEVICE_KEY', 'IS_VALUE', 'IS_PROXY', 'IS_DYNAMIC_UDP_PORT', 'IS_SEQUENCE_NUMBER',
                 'BYTE_ORDER_LE', 'WRITE_TERM', 'READ_TERM', 'CS_REQ', 'VALIDATE']:
        if flag in a and a[flag] != 'TRUE':
            fail(name, flag + ' written as ' + a[flag])
    if not 0 <= int(a['ID']) <= 255:
        fail(name, 'field ID ' + a['ID'])
    kind = int(a['FIELD_D_TYPE'])
    width = int(a.get('WIDTH', '-1'))
    if 'PARAM_NUM' in a and not ('IS_KEY' in a or 'IS_DEVICE_KEY' in a) or not 0 <= int(a.get('PARAM_NUM', '0')) <= 127:
        fail(name, 'PARAM_NUM without a key role or out of range')
    if a.get('WIDTH') == '-1':
        fail(name, 'WIDTH -1 written')
    terminated = 30 <= kind <= 35 and width <= 0
    for key in ['WRITE_TERM', 'READ_TERM']:
        if key in a and not terminated:
            fail(name, key + ' on a field that has no terminator')
    if ('TERM_BYTE' in a) != terminated:
        fail(name, 'TERM_BYTE presence wrong for type %d width %d' % (kind, width))
    if 'TERM_BYTE' in a and not re.fullmatch('[0-9a-f]{2}', a['TERM_BYTE']):
        fail(name, 'TERM_BYTE ' + a['TERM_BYTE'])
    if ('CS_TYPE' in a) != (kind == 100):
        fail(name, 'CS_TYPE presence wrong for type %d' % kind)
    if a.get('VALUE_NUM_DEC') == '0' or int(a.get('STRING_LOOKUP_TABLE', '0')) < 0:
        fail(name, 'VALUE_NUM_DEC 0 or negative STRING_LOOKUP_TABLE written')
    for key in ['STR_FORMAT', 'DEFINED_V']:
        if a.get(key, 'x') == '':
            fail(name, 'empty ' + key)
    if f.find('FIELD_PROXY') is not None and 'IS_PROXY' not in a:
        fail(name, 'FIELD_PROXY on a field that is no proxy')

def byte_list_ok(text):
    pieces = text.split(' ') if text else []
    if len(text) > 30 or any(len(p) not in (1, 2) or not re.fullmatch('[0-9a-f]+', p) for p in pieces):
        return False
    return len(text) <= 29 and all(len(p) == 2 for p in pieces) or len(pieces) > 10

count = 0
for file in sorted(os.listdir(folder)):
    name = file
    root = ET.parse(os.path.join(folder, file)).getroot()
    a = root.attrib
    count += 1
    in_order(name, root, DEF_ORDER)
    for key in ['REMOTE_PORT', 'TRANSPORT', 'FRAME_TYPE']:
        if key not in a:
            fail(name, 'missing ' + key)
    tcp = a['TRANSPORT'] == '0'
    if 'TCP_KEEP' in a and not tcp or ('LOCAL_UDP_PORT' in a) == tcp or ('UDP_SERVER_PORT' in a) == tcp or 'NEED_UDP_SERVER' in a and tcp:
        fail(name, 'transport attributes wrong for TRANSPORT ' + a['TRANSPORT'])
    frame = int(a['FRAME_TYPE'])
    expect = {'START_BYTES': frame in (1, 6), 'STOP_BYTES': frame in (1, 2, 6), 'FIXED_LENGTH': frame == 3,
              'LENGTH_START': frame in (5, 6), 'LENGTH_SIZE': frame in (5, 6)}
    for key, present in expect.items():
        if (key in a) != present:
            fail(name, key + ' presence wrong for frame type %d' % frame)
    for key in ['START_BYTES', 'STOP_BYTES']:
        if key in a and not byte_list_ok(a[key]):
            fail(name, key + ' "' + a[key] + '"')
    for key in ['TCP_KEEP', 'NEED_UDP_SERVER', 'ZP_SPECIAL_HANDLE']:
        if key in a and a[key] != 'TRUE':
            fail(name, key + ' written as ' + a[key])
    tags = [c.tag for c in root]
    if tags != sorted(tags, key=CHILD_ORDER.index):
        fail(name, 'children out of order: ' + ' '.join(tags))
    for tag, key in [('VALUE_TABLE', 'TABLE_ID'), ('STRING_TO_INT_TABLE', 'TABLE_ID'), ('MSG', 'ID')]:
        ids = [int(c.attrib[key]) for c in root.findall(tag)]
        if ids != sorted(set(ids)) or any(i < (1 if tag == 'MSG' else 0) for i in ids):
            fail(name, tag + ' ids not ascending, unique and valid: ' + repr(ids))
    incoming = [m.attrib['ID'] for m in root.findall('MSG') if m.attrib['IN_OUT'] == '1']
    if a.get('PROCESS_MESSAGE_ID_LIST') != (' '.join(incoming) if incoming else None):
        fail(name, 'PROCESS_MESSAGE_ID_LIST does not list the incoming messages')
    for out in root.iter('OUT_MESSAGE'):
        if '-1' in out.attrib.values():
            fail(name, 'OUT_MESSAGE writes -1')
    for msg in root.findall('MSG'):
        in_order(name, msg, ['ID', 'NAME', 'DESC', 'LOOKUP_TABLE', 'IN_OUT'])
        if int(msg.attrib.get('LOOKUP_TABLE', '0')) < 0 or not {'ID', 'NAME', 'DESC', 'IN_OUT'} <= set(msg.attrib):
            fail(name, 'MSG attributes')
        kinds = [c.tag for c in msg]
        if kinds != sorted(kinds, key=['FIELD', 'PROCESS_PROXY'].index):
            fail(name, 'process proxies before fields')
        for field in msg.findall('FIELD'):
            check_field(name, field)
        for proxy in msg.findall('PROCESS_PROXY'):
            p = proxy.attrib
            if 'VALUE_BIT_MASK' in p and not re.fullmatch('0x[0-9a-f]{2}', p['VALUE_BIT_MASK']) or p.get('VALUE_BIT_MASK') == '0x00' or p.get('VALUE_BIT_SHIFT') == '0':
                fail(name, 'PROCESS_PROXY mask or shift')

print('checked %d' % count if not problems else '\n'.join(problems[:20]))
)PY";
} // namespace

// A corpus of random descriptions is loaded and written; an independent checker holds the written
// files against the writing rules.
TEST(ZGenericProtocolOmissionTest, writtenAttributesFollowTheOmissionRules)
{
    ZSystemSettings::Zget().ZsetLogToFile(false);
    ZTempFolder corpus;
    juce::Random random(32);
    const int count = 300;
    for (int i = 0; i < count; ++i)
    {
        const auto description = loaded<ZGenericProtocolDescription>(randomDescription(random));
        const auto text = savedDefinition(*description);
        corpus.ZgetChildFile("description" + juce::String(i) + ".xml").replaceWithText(juce::String::fromUTF8(text.c_str()));
    }

    juce::uint32 exitCode = 0;
    const auto output = ZrunTool({ "/usr/bin/python3", "-c", omissionChecker, corpus.ZgetFolder().getFullPathName() }, exitCode);
    EXPECT_EQ(exitCode, 0u) << output;
    EXPECT_EQ(output.trim(), "checked " + juce::String(count));
}
