#include "controlblocks/ZCTLCompilableComponent.h"
#include "dspdata/ZDSPKelbrandorNetlist.h"
#include "dspdata/ZDSPQuarvineNetlist.h"
#include "dspdata/ZDSPTolvenNetlist.h"

#include "../model/ZLogCapture.h"
#include "ZControlBlockTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ZControlBlockTest;

namespace
{
constexpr unsigned int cores = 2;

/** Reads the string area of a netlist image by the layout alone (cores x 8 KiB of core regions,
    the string area 0x6000 bytes behind them; segments "path:value" NUL, joined by ";", the last
    ended by CR) and prints one "path [value]" line per segment. */
const char* const decoderScript = R"PY(
import sys
data = open(sys.argv[1], 'rb').read()
start = int(sys.argv[2]) * 8192 + 0x6000
area = data[start:]
if not area:
    sys.exit(0)
if not area.endswith(b'\r'):
    print('no final CR')
    sys.exit(1)
for segment in area[:-1].split(b';'):
    if not segment.endswith(b'\0') or segment.count(b':') < 1:
        print('bad segment %r' % segment)
        sys.exit(1)
    path, value = segment[:-1].split(b':', 1)
    print(path.decode() + ' [' + value.decode() + ']')
)PY";

juce::StringArray decodedSegments(const ZDSPZanvorNetlist& netlist)
{
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("netlist.img");
    juce::uint32 size = 0;
    const auto* data = netlist.ZgetNetlistData(size);
    EXPECT_TRUE(file.replaceWithData(data, size));

    juce::uint32 exitCode = 1;
    const auto script = "import sys\nsys.argv = ['decode', '" + file.getFullPathName() + "', '"
        + juce::String(netlist.ZgetNumberOfCores()) + "']\n" + decoderScript;
    const auto output = ZrunPython(script, exitCode);
    EXPECT_EQ(exitCode, 0u) << output;
    return output.isEmpty() ? juce::StringArray() : juce::StringArray::fromLines(output);
}

/** The number of segments in the string area (";" between them). */
int segmentCount(const ZDSPZanvorNetlist& netlist)
{
    juce::uint32 size = 0;
    const auto* data = netlist.ZgetNetlistData(size);
    const auto start = netlist.ZgetNumberOfCores() * 8192u + 0x6000u;
    if (size <= start)
        return 0;
    return 1 + (int) std::count(data + start, data + size, (juce::uint8) ';');
}

ZDSPTolvenNetlist::Ptr tolvenNetlist()
{
    ZDSPTolvenNetlist::Ptr netlist = new ZDSPTolvenNetlist();
    netlist->ZinitializeNetlistHeader(0x0102030405060708ull, cores);
    return netlist;
}
} // namespace

TEST(ZCTLNetlistParamTest, aStoreBlockWritesItsChannelParametersInOrder)
{
    BlockFixture fixture;
    auto block = fixture.control(lstoreDefinitionId, 3);
    block->ZsetCompID(12);
    auto netlist = tolvenNetlist();

    juce::uint32 parameters = 0, polled = 0;
    ASSERT_TRUE(block->ZwriteNetlistParam(parameters, polled, netlist.get()));
    EXPECT_EQ(parameters, 6u);
    EXPECT_EQ(polled, 6u);
    EXPECT_EQ(decodedSegments(*netlist),
              juce::StringArray({ "/CTL/LSTORE_C/12/9/0/0/0 [0]", "/CTL/LSTORE_C/12/5/0/0/2 [0]",
                                  "/CTL/LSTORE_C/12/9/1/0/0 [0]", "/CTL/LSTORE_C/12/5/1/0/2 [0]",
                                  "/CTL/LSTORE_C/12/9/2/0/0 [0]", "/CTL/LSTORE_C/12/5/2/0/2 [0]" }));
}

TEST(ZCTLNetlistParamTest, policiesDecideChannelAndAuxOfEverySegment)
{
    BlockFixture fixture;
    const struct
    {
        int inputs, outputs;
        std::initializer_list<const char*> segments;
        juce::uint32 polled;
    } cases[] = {
        { 2,
          3,
          { "/CTL/TPOLICYC/5/9/0/0/1 [1]", "/CTL/TPOLICYC/5/5/0/0/4 [ ]", "/CTL/TPOLICYC/5/5/0/1/4 [ ]",
            "/CTL/TPOLICYC/5/5/0/2/4 [ ]", "/CTL/TPOLICYC/5/9/1/0/1 [1]", "/CTL/TPOLICYC/5/5/1/0/4 [ ]",
            "/CTL/TPOLICYC/5/5/1/1/4 [ ]", "/CTL/TPOLICYC/5/5/1/2/4 [ ]", "/CTL/TPOLICYC/5/0/255/0/0 [42]",
            "/CTL/TPOLICYC/5/0/255/0/2 [0.5]", "/CTL/TPOLICYC/5/0/0/0/3 [text]", "/CTL/TPOLICYC/5/0/255/1/2 [0.5]",
            "/CTL/TPOLICYC/5/0/0/1/3 [text]", "/CTL/TPOLICYC/5/0/255/2/2 [0.5]", "/CTL/TPOLICYC/5/0/0/2/3 [text]" },
          8 },
        // No channels: one channel pass; no outputs: aux 0 only.
        { 0,
          0,
          { "/CTL/TPOLICYC/5/9/0/0/1 [1]", "/CTL/TPOLICYC/5/5/0/0/4 [ ]", "/CTL/TPOLICYC/5/0/255/0/0 [42]",
            "/CTL/TPOLICYC/5/0/255/0/2 [0.5]", "/CTL/TPOLICYC/5/0/0/0/3 [text]" },
          2 },
    };
    for (const auto& c : cases)
    {
        auto block = fixture.control(policyDefinitionId, c.inputs, c.outputs);
        block->ZsetCompID(5);
        // The current value wins over the definition's default.
        ASSERT_TRUE(block->ZsetModuleLevelValue(0, 42));
        auto netlist = tolvenNetlist();
        juce::uint32 parameters = 100, polled = 0;
        ASSERT_TRUE(block->ZwriteNetlistParam(parameters, polled, netlist.get()));
        EXPECT_EQ(decodedSegments(*netlist), juce::StringArray(c.segments)) << c.inputs;
        EXPECT_EQ(parameters, 100u + (juce::uint32) c.segments.size());
        EXPECT_EQ(polled, c.polled);
    }
}

TEST(ZCTLNetlistParamTest, countersStopTheBlockAtTheirLimits)
{
    BlockFixture fixture;
    auto block = fixture.control(lstoreDefinitionId, 1);
    block->ZsetCompID(3);

    const struct
    {
        juce::uint32 parameters, polled;
        bool result;
        int written;
        juce::uint32 parametersAfter, polledAfter;
    } cases[] = {
        { 16385, 0, false, 0, 16386, 0 }, // the 16386th segment is refused before anything is written
        { 16384, 0, false, 1, 16386, 1 }, // the 16385th is the last one written
        { 16383, 0, true, 2, 16385, 2 },
        { 0, 2048, false, 2, 2, 2050 }, // the 2049th polled parameter is written, the 2050th fails after it
        { 0, 2047, true, 2, 2, 2049 },
    };
    for (const auto& c : cases)
    {
        auto netlist = tolvenNetlist();
        auto parameters = c.parameters, polled = c.polled;
        EXPECT_EQ(block->ZwriteNetlistParam(parameters, polled, netlist.get()), c.result)
            << c.parameters << " " << c.polled;
        EXPECT_EQ(segmentCount(*netlist), c.written);
        EXPECT_EQ(parameters, c.parametersAfter);
        EXPECT_EQ(polled, c.polledAfter);
    }
}

TEST(ZCTLNetlistParamTest, onlyNetlistsWithAStringAreaTakeSegments)
{
    BlockFixture fixture;
    auto block = fixture.control(lstoreDefinitionId, 1);
    block->ZsetCompID(4);

    ZDSPKelbrandorNetlist::Ptr kelbrandor = new ZDSPKelbrandorNetlist();
    kelbrandor->ZinitializeNetlistHeader(1, cores);
    juce::uint32 parameters = 0, polled = 0;
    EXPECT_TRUE(block->ZwriteNetlistParam(parameters, polled, kelbrandor.get()));
    EXPECT_EQ(decodedSegments(*kelbrandor),
              juce::StringArray({ "/CTL/LSTORE_C/4/9/0/0/0 [0]", "/CTL/LSTORE_C/4/5/0/0/2 [0]" }));

    auto unknown = fixture.control(9369999);
    ZLogCapture log;
    ZDSPQuarvineNetlist::Ptr quarvine = new ZDSPQuarvineNetlist();
    quarvine->ZinitializeNetlistHeader(1, 1);
    EXPECT_FALSE(block->ZwriteNetlistParam(parameters, polled, quarvine.get()));
    EXPECT_FALSE(block->ZwriteNetlistParam(parameters, polled, nullptr));
    EXPECT_FALSE(unknown->ZwriteNetlistParam(parameters, polled, kelbrandor.get()));
    EXPECT_EQ(
        log.lines(),
        (std::vector<std::string> {
            "ZCTLCompilableComponent::ZwriteNetlistParam: Netlist has no parameter string area. Netlist build failed",
            "ZCTLCompilableComponent::ZwriteNetlistParam: Cannot obtain Module Definition. Netlist build failed",
            "ZCTLCompilableComponent::ZwriteNetlistParam: Cannot obtain Module Definition. Netlist build failed" }));
    EXPECT_EQ(parameters, 2u);
}
