#include "dspdata/ZDSPKelbrandorNetlist.h"
#include "dspdata/ZDSPQuarvineNetlist.h"
#include "dspdata/ZDSPTolvenNetlist.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "app/ZSystemSettings.h"
#include "ZFuzzSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

namespace
{
/** Decodes the three images from the layout tables alone, checks every byte of them against what
    the test put in, recomputes the hashes and produces the debug dumps for comparison. Prints "OK"
    or the differences. */
const char* const decoderScript = R"PY(
import hashlib, json, os, struct, sys
folder = sys.argv[1]
e = json.load(open(os.path.join(folder, 'expected.json'), encoding='utf-8'))
errors = []
def check(ok, what):
    if not ok:
        errors.append(what)
def read(name):
    return open(os.path.join(folder, name), 'rb').read()
def md5(data):
    return hashlib.md5(data).hexdigest()
def first_difference(a, b):
    for i in range(min(len(a), len(b))):
        if a[i] != b[i]:
            return i
    return min(len(a), len(b))
def same_bytes(name, got, expected):
    if got != expected:
        i = first_difference(got, expected)
        errors.append('%s: %d/%d bytes, first difference at %#x: %r / %r'
                      % (name, len(got), len(expected), i, got[i:i + 16], expected[i:i + 16]))

def groups(b):
    h = ['%02x' % x for x in b]
    return ' '.join(h[0:4]) + '  ' + ' '.join(h[4:8]) + '    ' + ' '.join(h[8:12]) + '  ' + ' '.join(h[12:16])
def section(title, data):
    return title + ''.join('%06d: %s \n' % (o, groups(data[o:o + 16])) for o in range(0, len(data), 16))
def crlf(data):
    return data.replace(b'\n', b'\r\n')

def place_cores(img, e, region):
    for c in range(e['cores']):
        base = c * region
        h = e['headers'][c]
        img[base:base + 24] = struct.pack('>HHHHHHHHIHBB', h['modules'], h['audio'], h['pins'], 0, 0, 0, 0,
                                          h['intercore'], 0, h['logic'], 0, h['rate'])
        words = e['words'][c]
        img[base + 24:base + 24 + 2 * len(words)] = struct.pack('>%dH' % len(words), *words)
        img[base + region - 4:base + region] = struct.pack('>HH', 24 + 2 * len(words), 0)

def segment_bytes(e):
    pieces = []
    for path, value, is_string in e['segments']:
        pieces.append(path.encode() + b':' + value.encode() + (b'\0' if is_string else b''))
    return b';'.join(pieces) + b'\r' if pieces else b''

def card_family(name, e):
    img = read(name + '.img')
    N = e['cores'] * 8192
    check(len(img) == N + 0x106000, name + ' image size')
    want = bytearray(b'\xff' * (N + 0x106000))
    place_cores(want, e, 8192)
    ids, numbers = e['ids'], e['numbers']
    want[N:N + 2 * len(ids)] = struct.pack('>%dH' % len(ids), *ids)
    want[N + 0x1000:N + 0x1000 + 2 * len(numbers)] = struct.pack('>%dH' % len(numbers), *numbers)
    for channel, preset in e['triggers']:
        block = N + 0x2000 + 256 * channel
        want[block:block + 3] = b'\x01' + struct.pack('>H', preset)
    area = segment_bytes(e)
    want[N + 0x6000:N + 0x6000 + len(area)] = area
    same_bytes(name + ' image', img, bytes(want))
    check(e['used'] == N + 0x6000 + len(area), name + ' used size')

    # The string area read back by its own rules: segments split at ";", a NUL behind string values.
    used = img[N + 0x6000:e['used']]
    check(used.endswith(b'\r') or not used, name + ' final CR')
    decoded = []
    for piece in used[:-1].split(b';') if used else []:
        path, value = piece.split(b':', 1)
        is_string = value.endswith(b'\0')
        decoded.append([path.decode(), value.rstrip(b'\0').decode(), is_string])
    check(decoded == e['segments'], name + ' segments %r' % decoded)

    dump = section('\n\n******** Perm ID Section *********** \n', img[N:N + 0x1000])
    dump += section('\n\n******** Dynamic ID Section *********** \n', img[N + 0x1000:N + 0x2000])
    dump += '******** Action Trigger section *********** \n'
    for c in range(64):
        dump += '     * Channel : %d\n' % c
        block = img[N + 0x2000 + 256 * c:N + 0x2000 + 256 * (c + 1)]
        dump += ''.join('        %s\n' % groups(block[r:r + 16]) for r in range(0, 256, 16))
    dump = dump.encode() + b'******** Parameter section *********** \n'
    for path, value, is_string in decoded:
        dump += path.encode() + b' : ' + (value.encode() or b'Null Data') + b'\n'
    return img, N, crlf(dump)

def core_dumps(name, img, cores, region):
    for c in range(cores):
        base = c * region
        text = ''.join('0x%02x%02x%02x%02x,\n' % tuple(img[base + 4 * i:base + 4 * i + 4]) for i in range(region // 4))
        same_bytes('%s core dump %d' % (name, c), read('%s_DSP_debug_%d.txt' % (name, c)), crlf(text.encode()))

# Tolven, three cores
t = e['tolven']
img, N, dump = card_family('tolven', t)
check(md5(img[:N]) == t['hash'], 'tolven hash')
same_bytes('tolven dump', read('tolven_DSP_paramDebug.txt'), dump)
core_dumps('tolven', img, 3, 8192)

# Kelbrandor: the image, the control list as JSON, both hashes
k = e['kelbrandor']
img, N, _ = card_family('kelbrandor', k)
text = read('kelbrandor_list.txt')
check(md5(text) == k['hash'], 'kelbrandor device hash')
check(md5(img[:k['used']]) == k['localHash'], 'kelbrandor local hash')
targets = {0: 'zdsp1', 1: 'rovoz', 2: 'zdsp2'}
want = []
for c in k['controls']:
    entry = {'resource': c[0], 'alias': c[1], 'dsp string': c[2]}
    if c[3] in targets:
        entry['target'] = targets[c[3]]
    entry.update({'default': c[4], 'min': c[5], 'max': c[6]})
    want.append(entry)
try:
    parsed = json.loads('[' + text.decode() + ']')
    check(parsed == want, 'kelbrandor controls %r' % parsed)
    check([list(p.keys()) for p in parsed] == [list(w.keys()) for w in want], 'kelbrandor key order')
except ValueError as error:
    errors.append('kelbrandor list is no JSON: %s' % error)
same_bytes('kelbrandor dump', read('DSP_KelbrandorParam.txt'), crlf(text + b']'))

# Quarvine
q = e['quarvine']
img = read('quarvine.img')
check(len(img) == 0x10000 and q['used'] == 0x10000, 'quarvine sizes')
want = bytearray(b'\xff' * 0x10000)
place_cores(want, q, 4096)
for i, (module, channel, aux, number, kind, default) in enumerate(q['parameters']):
    want[0x1000 + 2 * i:0x1002 + 2 * i] = struct.pack('>H', module)
    want[0x3000 + 2 * i:0x3002 + 2 * i] = struct.pack('>H', channel)
    want[0x5000 + 2 * i:0x5002 + 2 * i] = struct.pack('>H', aux)
    want[0x7000 + 2 * i:0x7002 + 2 * i] = struct.pack('>H', number)
    want[0x9000 + i] = kind
    want[0xA000 + 4 * i:0xA004 + 4 * i] = struct.pack('>i', default)
for k_, name in enumerate(q['names']):
    want[0xE000 + 8 * k_:0xE008 + 8 * k_] = name.encode()[:8].ljust(8, b'\0')
want[0xF400:0xF400 + 2 * len(q['ids'])] = struct.pack('>%dH' % len(q['ids']), *q['ids'])
want[0xF800:0xF800 + 2 * len(q['numbers'])] = struct.pack('>%dH' % len(q['numbers']), *q['numbers'])
same_bytes('quarvine image', img, bytes(want))
check(md5(img[:0x1000]) == q['hash'], 'quarvine hash')
core_dumps('quarvine', img, 1, 4096)

dump = section('******** Module Number Section *********** \n', img[0x1000:0x3000])
dump += section('\n\n******** Channel Number Section *********** \n', img[0x3000:0x5000])
dump += section('\n\n******** Aux Number Section *********** \n', img[0x5000:0x7000])
dump += section('\n\n******** Parameter Number Section *********** \n', img[0x7000:0x9000])
dump += section('\n\n******** Mod Type Section *********** \n', img[0x9000:0xA000])
dump += '\n\n******** Default Value Section *********** \n'
for o in range(0, 0x4000, 16):
    b = img[0xA000 + o:0xA010 + o]
    dump += '%06d: %s     (%10d, %10d, %10d, %10d)\n' % ((o, groups(b)) + struct.unpack('>4i', b))
dump += '\n\n******** Module Name Section *********** \n'
printable = lambda b: ''.join(chr(x) if 0x20 <= x < 0x7f else '.' for x in b)
for o in range(0, 0x1000, 16):
    b = img[0xE000 + o:0xE010 + o]
    dump += '%06d: %s     %s %s\n' % (o, groups(b), printable(b[:8]), printable(b[8:]))
dump += section('\n\n******** Network Config Section *********** \n', img[0xF000:0xF400])
dump += section('\n\n******** Perm ID Section *********** \n', img[0xF400:0xF800])
dump += section('\n\n******** Dynamic ID Section *********** \n', img[0xF800:0xFC00])
same_bytes('quarvine dump', read('quarvine_DSP_paramDebug.txt'), crlf(dump.encode()))

print('OK' if not errors else '\n'.join(errors))
)PY";

juce::var array(std::initializer_list<juce::var> values)
{
    return juce::Array<juce::var>(values.begin(), (int) values.size());
}

/** Fills the core regions and their headers, recording what was written. */
void fillCores(ZDSPZanvorNetlist& netlist, juce::DynamicObject& expected)
{
    juce::Array<juce::var> headers, words;
    for (unsigned int core = 0; core < netlist.ZgetNumberOfCores(); ++core)
    {
        juce::Array<juce::var> coreWords;
        for (int i = 0; i < 5 + (int) core; ++i)
        {
            const auto value = (juce::uint16) (0x8000 + core * 0x100 + (unsigned int) i);
            netlist.ZwriteBinaryDataArray(core, value);
            coreWords.add((int) value);
        }
        words.add(coreWords);

        const int c = (int) core;
        netlist.ZsetHeaderNumOfModule(core, (juce::uint16) (2 + c));
        netlist.ZsetHeaderNumOfAudioIOBuffer(core, (juce::uint16) (10 + c));
        netlist.ZsetHeaderNumOfIOPin(core, (juce::uint16) (20 + c));
        netlist.ZsetHeaderNumOfIIR(core, 7);
        netlist.ZsetHeaderNumOfEQ(core, 7);
        netlist.ZsetHeaderNumOfBand(core, 7);
        netlist.ZsetHeaderNumOfInterCoreAudioBuffer(core, (juce::uint16) (0x1E00 + c));
        netlist.ZsetHeaderNumOfFIR(core, 7);
        netlist.ZsetHeaderNumOfLogicIOBuffer(core, (juce::uint16) (40 + c));
        netlist.ZsetHeaderSamplingRate(core, (juce::uint8) c);
        juce::DynamicObject::Ptr header = new juce::DynamicObject();
        header->setProperty("modules", 2 + c);
        header->setProperty("audio", 10 + c);
        header->setProperty("pins", 20 + c);
        header->setProperty("intercore", 0x1E00 + c);
        header->setProperty("logic", 40 + c);
        header->setProperty("rate", c);
        headers.add(juce::var(header.get()));
    }
    netlist.ZwriteCoreRegionLengths();
    expected.setProperty("cores", (int) netlist.ZgetNumberOfCores());
    expected.setProperty("headers", headers);
    expected.setProperty("words", words);
}

void fillLists(ZDSPZanvorNetlist& netlist, juce::DynamicObject& expected, std::initializer_list<int> ids)
{
    juce::Array<juce::var> idList, numberList;
    int number = 0;
    for (const int id : ids)
    {
        netlist.ZaddModuleID((juce::uint16) id);
        netlist.ZaddModuleNumber((juce::uint16) number);
        idList.add(id);
        numberList.add(number++);
    }
    expected.setProperty("ids", idList);
    expected.setProperty("numbers", numberList);
}

void fillCardFamily(ZDSPCardFamilyNetlist& netlist, juce::DynamicObject& expected)
{
    fillCores(netlist, expected);
    fillLists(netlist, expected, { 300, 301, 300, 0x7FFF });

    juce::Array<juce::var> triggers;
    for (const auto& [channel, preset] : { std::pair { 0, 0x0102 }, { 5, 199 }, { 63, 1000 } })
    {
        netlist.ZsetActionTriggerBlock(channel, (juce::uint16) preset);
        triggers.add(array({ channel, preset }));
    }
    expected.setProperty("triggers", triggers);

    struct Segment
    {
        const char* path;
        const char* value;
        bool isString;
    };
    const Segment segments[] = { { "/CTL/Mixer/3/0/0/1", "on", true },
                                 { "/DSP/Gain/12/4/1/0/2", "-42", false },
                                 { "/D_B/Label/7", "W\xc3\xb6rld", true },
                                 { "/DSP/Gain/12/4/1/0/3", "2147483647", false } };
    juce::Array<juce::var> written;
    for (const auto& segment : segments)
    {
        if (segment.isString)
            netlist.ZaddNextStringSegment(segment.path, juce::String::fromUTF8(segment.value));
        else
            netlist.ZaddNextNumericSegment(segment.path, juce::String(segment.value).getIntValue());
        written.add(array({ segment.path, juce::String::fromUTF8(segment.value), segment.isString }));
    }
    expected.setProperty("segments", written);
}

void saveImage(const ZDSPZanvorNetlist& netlist, const juce::File& file, juce::DynamicObject& expected)
{
    juce::uint32 size = 0, used = 0;
    const auto* image = netlist.ZgetImageBuffer(size);
    netlist.ZgetNetlistData(used);
    ASSERT_TRUE(file.replaceWithData(image, size));
    expected.setProperty("used", (int) used);
    expected.setProperty("hash", netlist.ZgetHash());
}

/** Moves a dump the netlist wrote into the application data folder to a name of its own. */
void keepDump(const juce::File& folder, const char* name, const juce::String& prefix)
{
    const juce::File appData(ZSystemSettings::Zget().ZgetApplicationDataFolder());
    ASSERT_TRUE(appData.getChildFile(name).moveFileTo(folder.getChildFile(prefix.isEmpty() ? juce::String(name) : prefix + "_" + name)))
        << name;
}
} // namespace

TEST(ZDSPNetlistCrossCheck, imagesHashesAndDumpsMatchAnIndependentDecoder)
{
    const ZTempFolder scratch;
    const auto& folder = scratch.ZgetFolder();
    juce::DynamicObject::Ptr expected = new juce::DynamicObject();

    ZDSPTolvenNetlist::Ptr tolven = new ZDSPTolvenNetlist();
    tolven->ZinitializeNetlistHeader(0x1122334455667788ull, 3);
    juce::DynamicObject::Ptr t = new juce::DynamicObject();
    fillCardFamily(*tolven, *t);
    tolven->ZgenerateHash();
    saveImage(*tolven, folder.getChildFile("tolven.img"), *t);
    ASSERT_TRUE(tolven->ZwriteDebugDump());
    keepDump(folder, "DSP_paramDebug.txt", "tolven");
    for (unsigned int core = 0; core < 3; ++core)
    {
        ASSERT_TRUE(tolven->ZwriteCoreDump(core));
        keepDump(folder, ("DSP_debug_" + juce::String(core) + ".txt").toRawUTF8(), "tolven");
    }
    expected->setProperty("tolven", t.get());

    ZDSPKelbrandorNetlist::Ptr kelbrandor = new ZDSPKelbrandorNetlist();
    kelbrandor->ZinitializeNetlistHeader(99, 1);
    juce::DynamicObject::Ptr k = new juce::DynamicObject();
    fillCardFamily(*kelbrandor, *k);
    const juce::StringArray controls[] = {
        { "gain", "Main", "/D_B/1", "0", "0", "-80", "12" },
        { "mute", "Say \"hi\" \\ to\nthe C:\\room\t\x01", "/D_B/2", "1", "0", "0", "1" },
        { "pan", juce::String::fromUTF8("Caf\xc3\xa9"), "/D_B/3", "3", "0.5", "0", "1" },
    };
    juce::Array<juce::var> written;
    for (const auto& c : controls)
    {
        const auto& alias = c[1];
        kelbrandor->ZwriteControlJSON(c[0], alias, c[2], c[3].getIntValue(), c[4], c[5], c[6]);
        written.add(array({ c[0], alias, c[2], c[3].getIntValue(), c[4], c[5], c[6] }));
    }
    k->setProperty("controls", written);
    kelbrandor->ZgenerateHash();
    k->setProperty("localHash", kelbrandor->ZgenerateLocalImageHash());
    saveImage(*kelbrandor, folder.getChildFile("kelbrandor.img"), *k);
    const auto& list = kelbrandor->ZgetControlListText();
    ASSERT_TRUE(folder.getChildFile("kelbrandor_list.txt").replaceWithData(list.toRawUTF8(), list.getNumBytesAsUTF8()));
    ASSERT_TRUE(kelbrandor->ZwriteDebugDump());
    keepDump(folder, "DSP_KelbrandorParam.txt", {});
    expected->setProperty("kelbrandor", k.get());

    ZDSPQuarvineNetlist::Ptr quarvine = new ZDSPQuarvineNetlist();
    quarvine->ZinitializeNetlistHeader(5, 1);
    juce::DynamicObject::Ptr q = new juce::DynamicObject();
    fillCores(*quarvine, *q);
    fillLists(*quarvine, *q, { 40, 41, 42 });
    juce::Array<juce::var> parameters;
    for (int i = 0; i < 20; ++i)
    {
        const int module = 40 + i % 3, channel = i % 4, aux = 0x0100 + i, number = i, kind = 0x80 + i;
        const int defaultValue = i % 2 == 0 ? -1000 * i : 0x01020304 + i;
        quarvine->ZaddParamModuleID((juce::uint16) module);
        quarvine->ZaddParamChannel((juce::uint16) channel);
        quarvine->ZaddParamAux((juce::uint16) aux);
        quarvine->ZaddParamNumber((juce::uint16) number);
        quarvine->ZaddParamModType((juce::uint8) kind);
        quarvine->ZaddParamDefault((juce::uint32) defaultValue);
        parameters.add(array({ module, channel, aux, number, kind, defaultValue }));
    }
    q->setProperty("parameters", parameters);
    juce::Array<juce::var> names;
    for (const char* name : { "Mixer", "Equaliser12", "A\xc3\xa4" })
    {
        quarvine->ZaddModuleName(juce::String::fromUTF8(name));
        names.add(juce::String::fromUTF8(name));
    }
    q->setProperty("names", names);
    quarvine->ZgenerateHash();
    saveImage(*quarvine, folder.getChildFile("quarvine.img"), *q);
    ASSERT_TRUE(quarvine->ZwriteDebugDump());
    keepDump(folder, "DSP_paramDebug.txt", "quarvine");
    ASSERT_TRUE(quarvine->ZwriteCoreDump(0));
    keepDump(folder, "DSP_debug_0.txt", "quarvine");
    expected->setProperty("quarvine", q.get());

    const auto json = juce::JSON::toString(juce::var(expected.get()));
    ASSERT_TRUE(folder.getChildFile("expected.json").replaceWithText(json));

    juce::uint32 exitCode = 0;
    const auto output = ZrunTool({ "/usr/bin/python3", "-c", decoderScript, folder.getFullPathName() }, exitCode);
    EXPECT_EQ(exitCode, 0u) << output;
    EXPECT_EQ(output.trim(), "OK");
}

// Images from a corrupt cache file or a device: loading and everything that reads the loaded image
// stays inside it.
TEST(ZDSPNetlistFuzz, loadingAndReadingRandomImagesStaysInsideThem)
{
    const std::function<ZDSPZanvorNetlist*()> families[] = { [] { return new ZDSPTolvenNetlist(); },
                                                             [] { return new ZDSPKelbrandorNetlist(); },
                                                             [] { return new ZDSPQuarvineNetlist(); } };
    std::vector<juce::uint8> bytes;
    Zfuzz(19, 400, [&](juce::Random& random) {
        const int familyIndex = random.nextInt(3);
        ZDSPZanvorNetlist::Ptr netlist = families[familyIndex]();
        const unsigned int cores = familyIndex == 2 ? 1u : 1u + (unsigned int) random.nextInt(3);
        netlist->ZinitializeNetlistHeader(1 + (juce::uint64) random.nextInt(1000), cores);

        const auto netlistSize = netlist->ZgetNetlistSize(), imageSize = netlist->ZgetImageSize();
        const auto size = netlistSize + (juce::uint32) random.nextInt((int) (imageSize - netlistSize + 1));
        bytes.resize(size);
        // Mostly high bytes, so module counts and list entries are large and the lists run full.
        for (auto& b : bytes)
            b = (juce::uint8) (random.nextInt(4) == 0 ? random.nextInt(256) : 0xF0 + random.nextInt(16));
        for (int i = 0; i < 64; ++i)
            bytes[(size_t) random.nextInt((int) size)] = (juce::uint8) "/;:\r\0"[random.nextInt(5)];

        ASSERT_TRUE(netlist->ZloadFromMemoryBuffer(bytes.data(), bytes.size()));
        netlist->ZrebuildFromImage((juce::uint32) random.nextInt(0x7FFFFFFF));
        netlist->ZrebuildFromImage(size);
        juce::uint16 number = 0;
        netlist->ZlookUpModuleNumber((juce::uint16) random.nextInt(65536), number);
        juce::MemoryOutputStream dump;
        netlist->ZwriteDebugDumpText(dump);
        netlist->ZwriteCoreDumpText(0, dump);
        netlist->ZgenerateHash();
        if (auto* quarvine = dynamic_cast<ZDSPQuarvineNetlist*>(netlist.get()))
        {
            ZDSPZanvorParameterID identity;
            quarvine->ZobtainParamIDFromIndex(random.nextInt(4094), identity);
        }
    });
}
