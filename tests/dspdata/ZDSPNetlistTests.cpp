#include "ZTestSupport.h"
#include "app/ZUtility.h"
#include "dspdata/ZDSPKelbrandorNetlist.h"
#include "dspdata/ZDSPKelbrandorPreset.h"
#include "dspdata/ZDSPQuarvineNetlist.h"
#include "dspdata/ZDSPTolvenNetlist.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>
#include <csignal>
#include <type_traits>

namespace
{
using Strings = std::vector<std::string>;

std::string imageBytes(const ZDSPZanvorNetlist& netlist, juce::uint32 offset, juce::uint32 count)
{
    juce::uint32 size = 0;
    const auto* image = netlist.ZgetImageBuffer(size);
    if (image == nullptr || offset + count > size)
        return "<outside the image>";
    return std::string(reinterpret_cast<const char*>(image) + offset, count);
}

juce::uint16 word(const ZDSPZanvorNetlist& netlist, juce::uint32 offset)
{
    const auto bytes = imageBytes(netlist, offset, 2);
    return (juce::uint16) (((juce::uint8) bytes[0] << 8) | (juce::uint8) bytes[1]);
}

/** Offsets of bytes other than 0xFF, outside the given ranges. */
std::vector<juce::uint32> unfilledBytes(const ZDSPZanvorNetlist& netlist,
                                        std::initializer_list<std::pair<juce::uint32, juce::uint32>> written)
{
    juce::uint32 size = 0;
    const auto* image = netlist.ZgetImageBuffer(size);
    std::vector<juce::uint32> found;
    for (juce::uint32 i = 0; i < size && found.size() < 8; ++i)
    {
        bool inside = false;
        for (const auto& range : written)
            inside = inside || (i >= range.first && i < range.first + range.second);
        if (! inside && image[i] != 0xFF)
            found.push_back(i);
    }
    return found;
}

/** The application data folder of the test run, cleared of the files that netlists write there
    before and after the test. */
class NetlistFiles
{
public:
    NetlistFiles() { clear(); }
    ~NetlistFiles() { clear(); }
    const juce::File& ZgetFolder() const noexcept { return folder; }

private:
    void clear()
    {
        for (const auto& file : folder.findChildFiles(juce::File::findFiles, false))
            if (file.getFileName().endsWith("_Netlist.dat") || file.getFileName().startsWith("DSP_"))
                file.deleteFile();
    }

    juce::File folder { ZSystemSettings::Zget().ZgetApplicationDataFolder() };
};

/** Runs the operation while the process cannot open another file. */
bool withoutNewFiles(const std::function<bool()>& operation)
{
    // The undefined-behaviour sanitizer checks the type of a kind of object the first time with the
    // help of a pipe; the streams that the operation and the log use are made once before the
    // limit, so that this first check is not what fails when the test runs on its own.
    {
        const auto scratch = juce::File::createTempFile("limit");
        {
            juce::FileOutputStream out(scratch);
        }
        {
            juce::FileInputStream in(scratch);
        }
        scratch.deleteFile();
    }

    rlimit previous {};
    getrlimit(RLIMIT_NOFILE, &previous);
    const int lowestFree = dup(0);
    if (lowestFree < 0)
        return true; // reported by the caller's expectation
    close(lowestFree);
    rlimit limited = previous;
    limited.rlim_cur = (rlim_t) lowestFree;
    setrlimit(RLIMIT_NOFILE, &limited);
    const bool result = operation();
    setrlimit(RLIMIT_NOFILE, &previous);
    return result;
}

std::string segmentBytes(const std::vector<std::string>& pieces)
{
    std::string joined;
    for (const auto& piece : pieces)
        joined += piece;
    return joined;
}
} // namespace

static_assert(std::is_base_of_v<juce::ReferenceCountedObject, ZDSPZanvorNetlist>);
static_assert(! std::is_base_of_v<ZDSPTolvenNetlist, ZDSPKelbrandorNetlist>);

TEST(ZDSPNetlistTest, familiesSizeTheirImagesAndPlaceTheirSections)
{
    struct Case
    {
        const char* name;
        std::function<ZDSPZanvorNetlist*()> make;
        unsigned int cores;
        juce::uint32 imageSize, netlistSize, usedSize, moduleIdList, moduleNumberList;
    };
    const Case cases[] = {
        { "Tolven 1", [] { return new ZDSPTolvenNetlist(); }, 1, 0x108000, 0x2000, 0x8000, 0x2000, 0x3000 },
        { "Tolven 3", [] { return new ZDSPTolvenNetlist(); }, 3, 0x10C000, 0x6000, 0xC000, 0x6000, 0x7000 },
        { "Kelbrandor 2", [] { return new ZDSPKelbrandorNetlist(); }, 2, 0x10A000, 0x4000, 0xA000, 0x4000, 0x5000 },
        { "Quarvine", [] { return new ZDSPQuarvineNetlist(); }, 1, 0x10000, 0x1000, 0x10000, 0xF400, 0xF800 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZDSPZanvorNetlist::Ptr netlist = c.make();
        netlist->ZinitializeNetlistHeader(77, c.cores);
        EXPECT_EQ(netlist->ZgetImageSize(), c.imageSize);
        EXPECT_EQ(netlist->ZgetNetlistSize(), c.netlistSize);
        EXPECT_EQ(netlist->ZgetUsedSize(), c.usedSize);
        EXPECT_EQ(netlist->ZgetImageSize(), netlist->ZgetFamily().ZgetImageSize(c.cores));
        EXPECT_EQ(netlist->ZgetUsedSize(), netlist->ZgetFamily().ZgetInitialUsedSize(c.cores));

        // Everything is fill except the zeroed core headers; the lists start where the layout says.
        const auto region = netlist->ZgetFamily().regionSize;
        EXPECT_EQ(unfilledBytes(*netlist, { { 0, 24 }, { region, 24 }, { 2 * region, 24 } }), std::vector<juce::uint32> {});
        for (unsigned int core = 0; core < c.cores; ++core)
            EXPECT_EQ(imageBytes(*netlist, core * region, 24), std::string(24, '\0'));

        EXPECT_TRUE(netlist->ZaddModuleID(0x1234));
        EXPECT_TRUE(netlist->ZaddModuleNumber(0x5678));
        EXPECT_EQ(word(*netlist, c.moduleIdList), 0x1234);
        EXPECT_EQ(word(*netlist, c.moduleNumberList), 0x5678);
    }
}

TEST(ZDSPNetlistTest, aRefusedCoreCountChangesNothing)
{
    struct Case
    {
        std::function<ZDSPZanvorNetlist*()> make;
        unsigned int cores;
        const char* log;
    };
    const Case cases[] = {
        { [] { return new ZDSPTolvenNetlist(); }, 4, "ZDSPTolvenNetlist::ZinitializeNetlistHeader: exceed max number of core" },
        { [] { return new ZDSPKelbrandorNetlist(); }, 4, "ZDSPKelbrandorNetlist::ZinitializeNetlistHeader: exceed max number of core" },
        { [] { return new ZDSPQuarvineNetlist(); }, 2, "ZDSPQuarvineNetlist::ZinitializeNetlistHeader: number of core must be 1" },
        { [] { return new ZDSPQuarvineNetlist(); }, 0, "ZDSPQuarvineNetlist::ZinitializeNetlistHeader: number of core must be 1" },
    };
    NetlistFiles folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.log);
        ZLogCapture log;
        ZDSPZanvorNetlist::Ptr netlist = c.make();
        netlist->ZinitializeNetlistHeader(5, c.cores);
        juce::uint32 size = 99;
        EXPECT_EQ(netlist->ZgetImageBuffer(size), nullptr);
        EXPECT_EQ(size, 0u);
        EXPECT_EQ(netlist->ZgetNumberOfCores(), 1u);
        EXPECT_EQ(netlist->ZgetDeviceID(), 0u);
        EXPECT_EQ(log.lines(), Strings { c.log });

        // The same refusal on an initialised netlist keeps its image and figures.
        netlist->ZinitializeNetlistHeader(5, 1);
        const auto before = imageBytes(*netlist, 0, netlist->ZgetImageSize());
        netlist->ZinitializeNetlistHeader(6, c.cores);
        EXPECT_TRUE(imageBytes(*netlist, 0, netlist->ZgetImageSize()) == before);
        EXPECT_EQ(netlist->ZgetDeviceID(), 5u);
    }
}

TEST(ZDSPNetlistTest, wordsFillARegionUpToTheNetlistSizeAndThenMarkItFull)
{
    NetlistFiles folder;
    ZLogCapture log;
    ZDSPTolvenNetlist::Ptr netlist = new ZDSPTolvenNetlist();
    netlist->ZinitializeNetlistHeader(1, 1);

    juce::uint16 value = 0;
    while (netlist->ZgetNetlistPos(0) < 8190)
    {
        const auto position = netlist->ZgetNetlistPos(0);
        ASSERT_TRUE(netlist->ZwriteBinaryDataArray(0, ++value)) << position;
        ASSERT_EQ(word(*netlist, position), value);
    }
    EXPECT_EQ(value, (8190 - 24) / 2); // words at 24 .. 8188
    EXPECT_FALSE(netlist->ZwriteBinaryDataArray(0, 0xABCD));
    EXPECT_EQ(netlist->ZgetNetlistPos(0), 8192);
    EXPECT_EQ(word(*netlist, 8190), 0xFFFF);

    netlist->ZwriteCoreRegionLengths();
    EXPECT_EQ(imageBytes(*netlist, 8188, 4), std::string("\x20\x00\x00\x00", 4));

    EXPECT_FALSE(netlist->ZwriteBinaryDataArray(1, 1));
    EXPECT_EQ(netlist->ZgetNetlistPos(3), 0);
    EXPECT_EQ(log.lines(), (Strings { "ZDSPZanvorNetlist::ZwriteBinaryDataArray: Invalid core number :1",
                                      "ZDSPZanvorNetlist::ZgetNetlistPos: Invalid core number :3" }));
}

TEST(ZDSPNetlistTest, headerSettersStoreTheirFieldsAndTheResourceCountsAlwaysZero)
{
    NetlistFiles folder;
    ZDSPTolvenNetlist::Ptr netlist = new ZDSPTolvenNetlist();
    netlist->ZinitializeNetlistHeader(1, 2);
    const unsigned int core = 1;
    netlist->ZsetHeaderNumOfModule(core, 0x0102);
    netlist->ZsetHeaderNumOfAudioIOBuffer(core, 0x0304);
    netlist->ZsetHeaderNumOfIOPin(core, 0x0506);
    netlist->ZsetHeaderNumOfIIR(core, 9);
    netlist->ZsetHeaderNumOfEQ(core, 9);
    netlist->ZsetHeaderNumOfBand(core, 9);
    netlist->ZsetHeaderNumOfInterCoreAudioBuffer(core, 0x0708);
    netlist->ZsetHeaderNumOfFIR(core, 0x7FFFFFFF);
    netlist->ZsetHeaderNumOfLogicIOBuffer(core, 0x090A);
    netlist->ZsetHeaderSamplingRate(core, 2);
    EXPECT_EQ(imageBytes(*netlist, 8192, 24),
              std::string("\x01\x02\x03\x04\x05\x06\0\0\0\0\0\0\0\0\x07\x08\0\0\0\0\x09\x0A\0\x02", 24));
    EXPECT_EQ(imageBytes(*netlist, 0, 24), std::string(24, '\0'));

    using Setter = std::function<void(unsigned int)>;
    const std::pair<const char*, Setter> setters[] = {
        { "ZsetHeaderNumOfModule", [&](unsigned int c) { netlist->ZsetHeaderNumOfModule(c, 1); } },
        { "ZsetHeaderNumOfAudioIOBuffer", [&](unsigned int c) { netlist->ZsetHeaderNumOfAudioIOBuffer(c, 1); } },
        { "ZsetHeaderNumOfIOPin", [&](unsigned int c) { netlist->ZsetHeaderNumOfIOPin(c, 1); } },
        { "ZsetHeaderNumOfIIR", [&](unsigned int c) { netlist->ZsetHeaderNumOfIIR(c, 1); } },
        { "ZsetHeaderNumOfEQ", [&](unsigned int c) { netlist->ZsetHeaderNumOfEQ(c, 1); } },
        { "ZsetHeaderNumOfBand", [&](unsigned int c) { netlist->ZsetHeaderNumOfBand(c, 1); } },
        { "ZsetHeaderNumOfInterCoreAudioBuffer", [&](unsigned int c) { netlist->ZsetHeaderNumOfInterCoreAudioBuffer(c, 1); } },
        { "ZsetHeaderNumOfFIR", [&](unsigned int c) { netlist->ZsetHeaderNumOfFIR(c, 1); } },
        { "ZsetHeaderNumOfLogicIOBuffer", [&](unsigned int c) { netlist->ZsetHeaderNumOfLogicIOBuffer(c, 1); } },
        { "ZsetHeaderSamplingRate", [&](unsigned int c) { netlist->ZsetHeaderSamplingRate(c, 1); } },
    };
    const auto before = imageBytes(*netlist, 0, netlist->ZgetImageSize());
    for (const auto& [name, set] : setters)
    {
        ZLogCapture log;
        set(2);
        EXPECT_EQ(log.lines(), Strings { std::string("ZDSPZanvorNetlist::") + name + ": Invalid core number :2" });
    }
    EXPECT_TRUE(imageBytes(*netlist, 0, netlist->ZgetImageSize()) == before);
}

TEST(ZDSPNetlistTest, moduleListsTakeCoresTimesTheLimitUpToTheirRoom)
{
    struct Case
    {
        const char* name;
        std::function<ZDSPZanvorNetlist*()> make;
        unsigned int cores;
        int accepted;
    };
    const Case cases[] = {
        { "Tolven 1", [] { return new ZDSPTolvenNetlist(); }, 1, 1024 },
        { "Tolven 3", [] { return new ZDSPTolvenNetlist(); }, 3, 2048 },
        { "Kelbrandor 2", [] { return new ZDSPKelbrandorNetlist(); }, 2, 2048 },
        { "Quarvine", [] { return new ZDSPQuarvineNetlist(); }, 1, 512 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZDSPZanvorNetlist::Ptr netlist = c.make();
        netlist->ZinitializeNetlistHeader(1, c.cores);
        int ids = 0, numbers = 0;
        while (netlist->ZaddModuleID((juce::uint16) ids) && ids < 5000)
            ++ids;
        while (netlist->ZaddModuleNumber((juce::uint16) numbers) && numbers < 5000)
            ++numbers;
        EXPECT_EQ(ids, c.accepted);
        EXPECT_EQ(numbers, c.accepted);
        EXPECT_EQ(netlist->ZgetModuleIDCount(), c.accepted);
    }
}

TEST(ZDSPNetlistTest, theSentBytesHoldTheFillWhereNothingWroteThoughTheStringAreaIsFilledOnlyAsItGrows)
{
    NetlistFiles folder;
    ZLogCapture log;
    // Memory a new image may be given again: anything but the fill would show in the sent bytes.
    {
        juce::HeapBlock<juce::uint8> earlier(0x10C000);
        std::memset(earlier.get(), 0x5A, 0x10C000);
    }
    const auto build = [](ZDSPTolvenNetlist& netlist)
    {
        netlist.ZinitializeNetlistHeader(7, 3);
        netlist.ZsetActionTriggerBlock(2, 9);
        EXPECT_TRUE(netlist.ZaddNextStringSegment("/CTL/a", "abc"));
        EXPECT_TRUE(netlist.ZaddNextNumericSegment("/DSP/1/2", 5));
        netlist.ZwriteCoreRegionLengths();
        netlist.ZgenerateHash();
    };
    ZDSPTolvenNetlist::Ptr sent = new ZDSPTolvenNetlist();
    ZDSPTolvenNetlist::Ptr whole = new ZDSPTolvenNetlist();
    build(*sent);
    build(*whole);

    juce::uint32 used = 0, size = 0;
    const auto* data = sent->ZgetNetlistData(used);
    // Read whole, the image is filled throughout first, as a new image always was.
    const auto* image = whole->ZgetImageBuffer(size);
    ASSERT_GT(used, 0x6000u + 3 * 0x2000u);
    ASSERT_EQ(size, 0x10C000u);
    EXPECT_TRUE(std::memcmp(data, image, used) == 0);
    EXPECT_EQ(sent->ZgetHash(), whole->ZgetHash());
    EXPECT_EQ(imageBytes(*whole, used, 4), std::string(4, '\xff'));
}

TEST(ZDSPNetlistTest, segmentsAreJoinedBySemicolonsWithOneCarriageReturnAtTheEnd)
{
    NetlistFiles folder;
    ZLogCapture log;
    ZDSPTolvenNetlist::Ptr netlist = new ZDSPTolvenNetlist();
    netlist->ZinitializeNetlistHeader(1, 1);
    const juce::uint32 area = 0x8000;

    EXPECT_TRUE(netlist->ZaddNextStringSegment("/CTL/a", juce::String::fromUTF8("x\xc3\xa4")));
    EXPECT_TRUE(netlist->ZaddNextStringSegment("/D_B/b", "yz"));
    const auto two = segmentBytes({ "/CTL/a:x\xc3\xa4", std::string(1, '\0'), ";/D_B/b:yz", std::string(1, '\0'), "\r" });
    EXPECT_EQ(imageBytes(*netlist, area, (juce::uint32) two.size() + 1), two + "\xff");
    EXPECT_EQ(netlist->ZgetUsedSize(), area + two.size());

    EXPECT_TRUE(netlist->ZaddNextNumericSegment("/DSP/1/2", -42));
    EXPECT_EQ(imageBytes(*netlist, area + (juce::uint32) two.size() - 1, 14), ";/DSP/1/2:-42\r");
    EXPECT_TRUE(log.lines().empty());

    // The wrong kind of value for a path is written all the same, after a warning.
    EXPECT_TRUE(netlist->ZaddNextStringSegment("/DSP/3", "s"));
    EXPECT_TRUE(netlist->ZaddNextNumericSegment("/CTL/4", 7));
    EXPECT_EQ(log.lines(),
              (Strings { "ZUtility::ZaddNextStringSegmentToBuffer: Detected writing non CTL and D_B target as string. "
                         "Warning this can cause error !!!!",
                         // Without the writer's name, unlike the string warning.
                         "Detected writing numeric data to CTL and D_B target. Warning this can cause error !!!!" }));

    // A segment that does not fit the 1 MiB area is refused with nothing changed.
    const auto used = netlist->ZgetUsedSize();
    const auto image = imageBytes(*netlist, 0, netlist->ZgetImageSize());
    const juce::String huge = juce::String::repeatedString("v", 0x100000);
    EXPECT_FALSE(netlist->ZaddNextStringSegment("/CTL/5", huge));
    EXPECT_EQ(netlist->ZgetUsedSize(), used);
    EXPECT_TRUE(imageBytes(*netlist, 0, netlist->ZgetImageSize()) == image);

    // One that exactly fills it is accepted.
    const auto room = (int) (0x100000 - netlist->ZgetStringAreaPosition()) - 3 - 6;
    EXPECT_TRUE(netlist->ZaddNextStringSegment("/CTL/6", huge.substring(0, room)));
    EXPECT_EQ(netlist->ZgetUsedSize(), netlist->ZgetImageSize());
}

TEST(ZDSPNetlistTest, networkConfigEntriesAreBoundedOnBothSidesWithPerClassTexts)
{
    NetlistFiles folder;
    struct Case
    {
        ZDSPCardFamilyNetlist::Ptr netlist;
        const char* className;
    };
    const Case cases[] = { { new ZDSPTolvenNetlist(), "ZDSPTolvenNetlist" }, { new ZDSPKelbrandorNetlist(), "ZDSPKelbrandorNetlist" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.className);
        ZLogCapture log;
        c.netlist->ZsetNetworkLogicConfig(63, 0x0102030405060708ull, 0x090A0B0C);
        c.netlist->ZsetNetworkVoltageConfig(0, 0xFFull, 1);
        for (const int index : { 64, -1 })
        {
            c.netlist->ZsetNetworkLogicConfig(index, 1, 1);
            c.netlist->ZsetNetworkVoltageConfig(index, 1, 1);
        }
        juce::uint32 size = 0;
        const auto* logic = c.netlist->ZgetNetworkLogicConfig(size);
        ASSERT_EQ(size, 768u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(logic) + 756, 12), "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C");
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(logic), 756), std::string(756, '\0'));
        const auto* voltage = c.netlist->ZgetNetworkVoltageConfig(size);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(voltage), 12), std::string("\0\0\0\0\0\0\0\xff\0\0\0\x01", 12));

        const std::string prefix = c.className;
        EXPECT_EQ(log.lines(), (Strings { prefix + "->ZsetNetworkLogicConfig: Invalid Index : 64",
                                          prefix + "->ZsetNetworkVoltageConfig: Invalid Index : 64",
                                          prefix + "->ZsetNetworkLogicConfig: Invalid Index : -1",
                                          prefix + "->ZsetNetworkVoltageConfig: Invalid Index : -1" }));
    }
}

TEST(ZDSPNetlistTest, sideDataSurvivesInitialisationExceptTheCardConfigurationAndTheControlList)
{
    ZDSPKelbrandorNetlist::Ptr netlist = new ZDSPKelbrandorNetlist();
    netlist->ZinitializeNetlistHeader(1, 1);

    const juce::uint32 words[] = { 1, 2, 3 };
    EXPECT_EQ(netlist->ZsetCardConfig(4, words, 3), 0);
    EXPECT_EQ(netlist->ZsetCardConfig(25, words, 30), 0);
    EXPECT_EQ(netlist->ZsetCardConfig(2, words, 3), 2);
    for (int i = 0; i < 30; ++i)
        netlist->ZaddCardConfig(9);
    juce::uint32 size = 0;
    const auto* card = netlist->ZgetCardConfig(size);
    EXPECT_EQ(size, 24u * 4);
    EXPECT_EQ(card[1], 2u);
    EXPECT_EQ(card[2], 9u);

    // A new buffer holds zeros, whatever memory it was made from.
    for (const juce::uint32 length : { 4096u, 100u, 4096u })
    {
        auto* data = netlist->ZallocateGenericProtocolData(length);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(data), length), std::string(length, '\0'));
        std::memset(data, 0xA5, length);
    }
    netlist->ZsetProtocolIDText("3 17");
    netlist->ZsetNetworkLogicConfig(1, 1, 1);
    netlist->ZwriteControlJSON("r", "a", "d", 0, "1", "0", "2");
    netlist->ZsetAWDesignPath("design.awd");

    netlist->ZinitializeNetlistHeader(2, 1);
    netlist->ZgetCardConfig(size);
    EXPECT_EQ(size, 0u);
    EXPECT_TRUE(netlist->ZgetControlListText().isEmpty());
    EXPECT_TRUE(netlist->ZgetAWDesignPath().isEmpty());
    EXPECT_EQ(netlist->ZgetProtocolIDText(), "3 17");
    netlist->ZgetGenericProtocolData(size);
    EXPECT_EQ(size, 4096u);
    EXPECT_EQ(netlist->ZgetNetworkLogicConfig(size)[23], 1);

    netlist->ZclearGenericProtocolData();
    EXPECT_EQ(netlist->ZgetGenericProtocolData(size), nullptr);
    EXPECT_EQ(size, 0u);
}

TEST(ZDSPNetlistTest, theKelbrandorControlListNamesItsTargetsAndHashesItsText)
{
    ZDSPKelbrandorNetlist::Ptr netlist = new ZDSPKelbrandorNetlist();
    netlist->ZinitializeNetlistHeader(1, 1);
    for (int target = -1; target <= 3; ++target)
        netlist->ZwriteControlJSON("res", "al", "ds", target, "0", "-1", "1");

    const auto entry = [](const char* targetLine) {
        return std::string("  {\n    \"resource\":\"res\",\n    \"alias\":\"al\",\n    \"dsp string\":\"ds\",\n") + targetLine
             + "    \"default\":\"0\",\n    \"min\":\"-1\",\n    \"max\":\"1\"\n  }";
    };
    const auto expected = entry("") + ",\n" + entry("    \"target\":\"zdsp1\",\n") + ",\n" + entry("    \"target\":\"rovoz\",\n")
                        + ",\n" + entry("    \"target\":\"zdsp2\",\n") + ",\n" + entry("");
    EXPECT_EQ(netlist->ZgetControlListText().toStdString(), expected);
    EXPECT_EQ(netlist->ZgenerateHash(), ZUtility::ZgetMD5HexText(expected.data(), expected.size()));
    EXPECT_EQ(netlist->ZgetHash(), netlist->ZgenerateHash());

    EXPECT_EQ(ZDSPKelbrandorNetlist::ZescapeJSON(juce::String::fromUTF8("plain \xc3\xa4 text")), juce::String::fromUTF8("plain \xc3\xa4 text"));
    EXPECT_EQ(ZDSPKelbrandorNetlist::ZescapeJSON("a\"b\\c\nd\x01"), "a\\\"b\\\\c\\nd\\u0001");
}

// A design at the control limit writes 16,384 entries on the message thread: each entry must cost
// the same whatever the length of the text before it, and the bytes stay those of one entry after
// another.
TEST(ZDSPNetlistTest, kelbrandorTextsOfSixteenThousandEntriesAreWrittenQuicklyAndExactly)
{
    constexpr int count = 16384;
    ZDSPKelbrandorNetlist::Ptr netlist = new ZDSPKelbrandorNetlist();
    netlist->ZinitializeNetlistHeader(1, 1);
    ZDSPKelbrandorPreset::Ptr presets = new ZDSPKelbrandorPreset();
    presets->ZinitializePresets(1);

    std::string list, preset;
    const double start = ZthreadCPUMilliseconds();
    for (int i = 0; i < count; ++i)
    {
        const auto number = std::to_string(i);
        netlist->ZwriteControlJSON("/D_B/" + number, "G\"" + number, "ds", i % 2, "0", "-1", "1");
        presets->ZwriteNextPresetText(3, "/D_B/" + number, juce::String(i - 8000));
    }
    const double used = ZthreadCPUMilliseconds() - start;

    for (int i = 0; i < count; ++i)
    {
        const auto number = std::to_string(i);
        list += std::string(i == 0 ? "" : ",\n") + "  {\n    \"resource\":\"/D_B/" + number
            + "\",\n    \"alias\":\"G\\\"" + number + "\",\n    \"dsp string\":\"ds\",\n"
            + (i % 2 == 0 ? "    \"target\":\"zdsp1\",\n" : "    \"target\":\"rovoz\",\n")
            + "    \"default\":\"0\",\n    \"min\":\"-1\",\n    \"max\":\"1\"\n  }";
        preset +=
            std::string(i == 0 ? "" : ",\n") + "      {\"/D_B/" + number + "\":\"" + std::to_string(i - 8000) + "\"}";
    }
    EXPECT_EQ(netlist->ZgetControlListText().toStdString(), list);
    EXPECT_EQ(netlist->ZgenerateHash(), ZUtility::ZgetMD5HexText(list.data(), list.size()));
    EXPECT_EQ(presets->ZgetPresetText(3).toStdString(), preset);
    EXPECT_TRUE(presets->ZhasPreset(3));
    EXPECT_FALSE(presets->ZhasPreset(4));
    // Minutes when each entry copied the text before it; well under a second in a release build.
    EXPECT_LT(used, 10000.0);

    presets->ZinitializePresets(1);
    EXPECT_FALSE(presets->ZhasPreset(3));
    EXPECT_TRUE(presets->ZgetPresetText(3).isEmpty());
}

TEST(ZDSPNetlistTest, routingChangesTheLocalHashButNotTheDeviceHash)
{
    ZDSPKelbrandorNetlist::Ptr netlists[2] = { new ZDSPKelbrandorNetlist(), new ZDSPKelbrandorNetlist() };
    for (int i = 0; i < 2; ++i)
    {
        auto& netlist = *netlists[i];
        netlist.ZinitializeNetlistHeader(9, 1);
        netlist.ZwriteBinaryDataArray(0, 0x0100);
        netlist.ZwriteBinaryDataArray(0, (juce::uint16) (i == 0 ? 0x0001 : 0x0002)); // a different connection
        netlist.ZwriteCoreRegionLengths();
        netlist.ZwriteControlJSON("gain", "Main", "/D_B/1", 0, "0", "-80", "12");
        netlist.ZgenerateHash();
        netlist.ZgenerateLocalImageHash();
    }
    EXPECT_EQ(netlists[0]->ZgetHash(), netlists[1]->ZgetHash());
    EXPECT_NE(netlists[0]->ZgetLocalImageHash(), netlists[1]->ZgetLocalImageHash());

    // The local hash covers the used bytes, so it can be recomputed after a cache load.
    juce::uint32 used = 0;
    const auto* data = netlists[0]->ZgetNetlistData(used);
    EXPECT_EQ(netlists[0]->ZgetLocalImageHash(), ZUtility::ZgetMD5HexText(data, used));
    ZDSPKelbrandorNetlist::Ptr loaded = new ZDSPKelbrandorNetlist();
    loaded->ZinitializeNetlistHeader(9, 1);
    ASSERT_TRUE(loaded->ZloadFromMemoryBuffer(data, used));
    EXPECT_EQ(loaded->ZgenerateLocalImageHash(), netlists[0]->ZgetLocalImageHash());
}

TEST(ZDSPNetlistTest, quarvineSectionsHold4094ParametersAndEightByteNames)
{
    NetlistFiles folder;
    ZDSPQuarvineNetlist::Ptr netlist = new ZDSPQuarvineNetlist();
    netlist->ZinitializeNetlistHeader(0x1122334455667788ull, 1);

    for (int i = 0; i < 4093; ++i)
        ASSERT_TRUE(netlist->ZaddParamModuleID(0x0AAA) && netlist->ZaddParamChannel(0x0101) && netlist->ZaddParamAux(0x0202)
                    && netlist->ZaddParamNumber(0x0303) && netlist->ZaddParamModType(4) && netlist->ZaddParamDefault(0xFFFFFFFE));
    ASSERT_TRUE(netlist->ZaddParamModuleID(0x0BBB) && netlist->ZaddParamChannel(0x0A05) && netlist->ZaddParamAux(6)
                && netlist->ZaddParamNumber(0x0107) && netlist->ZaddParamModType(8) && netlist->ZaddParamDefault(9));
    EXPECT_FALSE(netlist->ZaddParamModuleID(1));
    EXPECT_FALSE(netlist->ZaddParamChannel(1));
    EXPECT_FALSE(netlist->ZaddParamAux(1));
    EXPECT_FALSE(netlist->ZaddParamNumber(1));
    EXPECT_FALSE(netlist->ZaddParamModType(1));
    EXPECT_FALSE(netlist->ZaddParamDefault(1));
    EXPECT_EQ(imageBytes(*netlist, 0x1000 + 2 * 4093, 4), "\x0b\xbb\xff\xff");
    EXPECT_EQ(imageBytes(*netlist, 0xA000 + 4 * 4092, 8), std::string("\xff\xff\xff\xfe\0\0\0\x09", 8));

    EXPECT_TRUE(netlist->ZaddModuleName("Equaliser"));
    EXPECT_TRUE(netlist->ZaddModuleName("Mix"));
    EXPECT_EQ(imageBytes(*netlist, 0xE000, 16), std::string("EqualiseMix\0\0\0\0\0", 16));
    for (int k = 2; k < 512; ++k)
        EXPECT_TRUE(netlist->ZaddModuleName("n"));
    EXPECT_FALSE(netlist->ZaddModuleName("n"));
    EXPECT_EQ(imageBytes(*netlist, 0xF000, 1), "\xff");

    netlist->ZaddModuleID(0x0BBB);
    netlist->ZaddModuleNumber(1);
    netlist->ZsetHeaderNumOfModule(0, 1);
    juce::uint32 size = 0;
    const auto* image = netlist->ZgetImageBuffer(size);
    ASSERT_TRUE(netlist->ZloadFromMemoryBuffer(std::vector<juce::uint8>(image, image + size).data(), size));

    ZLogCapture log;
    ZDSPZanvorParameterID identity;
    ASSERT_TRUE(netlist->ZobtainParamIDFromIndex(4093, identity));
    EXPECT_EQ(identity.ZgetDeviceID(), 0x1122334455667788ll);
    EXPECT_EQ(identity.ZgetModuleID(), 0x0BBB);
    EXPECT_EQ(identity.ZgetModuleType(), 8);
    EXPECT_EQ(identity.ZgetChannelID(), 5);
    EXPECT_EQ(identity.ZgetAuxID(), 6);
    EXPECT_EQ(identity.ZgetParamID(), 7);
    EXPECT_EQ(identity.ZgetModuleName(), "Equalise");

    EXPECT_FALSE(netlist->ZobtainParamIDFromIndex(4094, identity));
    EXPECT_FALSE(netlist->ZobtainParamIDFromIndex(-1, identity));
    EXPECT_EQ(log.lines(), (Strings { "ZDSPQuarvineNetlist->ZobtainParamIDFromIndex: Index out of range. Max number of module:1 index:4094",
                                      "ZDSPQuarvineNetlist->ZobtainParamIDFromIndex: Index out of range. Max number of module:1 index:-1" }));

    ZDSPQuarvineNetlist::Ptr fresh = new ZDSPQuarvineNetlist();
    fresh->ZinitializeNetlistHeader(1, 1);
    log.clear();
    EXPECT_FALSE(fresh->ZobtainParamIDFromIndex(0, identity)); // 0xFFFF: no parameter, silently
    EXPECT_TRUE(log.lines().empty());
}

TEST(ZDSPNetlistTest, rebuildingMapsModulesByTheirFirstEntryAndStaysInsideTheLists)
{
    ZDSPTolvenNetlist::Ptr netlist = new ZDSPTolvenNetlist();
    netlist->ZinitializeNetlistHeader(3, 1);
    const juce::uint16 ids[] = { 10, 11, 10, 12, 13 };
    for (juce::uint16 k = 0; k < 5; ++k)
    {
        netlist->ZaddModuleID(ids[k]);
        netlist->ZaddModuleNumber((juce::uint16) (100 + k));
    }
    netlist->ZsetHeaderNumOfModule(0, 1); // one module plus three system entries: 10, 11, 10, 12
    juce::uint32 size = 0;
    const auto* image = netlist->ZgetNetlistData(size);
    const std::vector<juce::uint8> bytes(image, image + size);
    ASSERT_TRUE(netlist->ZloadFromMemoryBuffer(bytes.data(), bytes.size()));

    juce::uint16 number = 0;
    EXPECT_TRUE(netlist->ZlookUpModuleNumber(10, number));
    EXPECT_EQ(number, 100);
    EXPECT_TRUE(netlist->ZlookUpModuleNumber(12, number));
    EXPECT_EQ(number, 103);
    EXPECT_FALSE(netlist->ZlookUpModuleNumber(13, number));

    // A corrupt header claiming the maximum of modules must not make the module-number list, which
    // lies right behind the module-id list, read as module ids.
    ZDSPTolvenNetlist::Ptr full = new ZDSPTolvenNetlist();
    full->ZinitializeNetlistHeader(3, 3);
    for (int k = 0; k < 2048; ++k)
    {
        full->ZaddModuleID(7);
        full->ZaddModuleNumber(0x4242);
    }
    for (unsigned int core = 0; core < 3; ++core)
        full->ZsetHeaderNumOfModule(core, 0xFFFF);
    const auto* fullImage = full->ZgetNetlistData(size);
    const std::vector<juce::uint8> fullBytes(fullImage, fullImage + size);
    ASSERT_TRUE(full->ZloadFromMemoryBuffer(fullBytes.data(), fullBytes.size()));
    EXPECT_EQ(full->ZgetTotalModuleCount(), 3072);
    EXPECT_FALSE(full->ZlookUpModuleNumber(0x4242, number));
    EXPECT_TRUE(full->ZlookUpModuleNumber(7, number));
}

TEST(ZDSPNetlistTest, loadsRefuseWrongSizesAndKeepTheImage)
{
    NetlistFiles folder;
    ZDSPTolvenNetlist::Ptr netlist = new ZDSPTolvenNetlist();
    netlist->ZinitializeNetlistHeader(42, 1);
    netlist->ZwriteBinaryDataArray(0, 0x1234);

    struct Case
    {
        size_t size;
        bool accepted;
    };
    const Case cases[] = { { 0x1FFF, false }, { 0x2000, true }, { 0x108000, true }, { 0x108001, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.size);
        ZLogCapture log;
        const auto before = imageBytes(*netlist, 0, netlist->ZgetImageSize());
        const std::vector<juce::uint8> bytes(c.size, (juce::uint8) (c.size & 0x7F));
        EXPECT_EQ(netlist->ZloadFromMemoryBuffer(bytes.data(), bytes.size()), c.accepted);
        if (! c.accepted)
        {
            EXPECT_TRUE(imageBytes(*netlist, 0, netlist->ZgetImageSize()) == before);
            EXPECT_EQ(log.lines(), Strings { "ZDSPZanvorNetlist->ZloadFromMemoryBuffer: data less than netlist size or larger than buffer." });
        }
        else
        {
            EXPECT_EQ(netlist->ZgetUsedSize(), c.size);
            EXPECT_TRUE(imageBytes(*netlist, 0, (juce::uint32) c.size) == std::string(c.size, (char) (c.size & 0x7F)));
        }
    }
}

TEST(ZDSPNetlistTest, cacheFilesAreNamedByDeviceAndHoldTheUsedBytes)
{
    NetlistFiles folder;
    ZLogCapture log;
    ZDSPTolvenNetlist::Ptr netlist = new ZDSPTolvenNetlist();
    netlist->ZinitializeNetlistHeader(18446744073709551615ull, 1);
    netlist->ZwriteBinaryDataArray(0, 0x1234);
    netlist->ZaddNextNumericSegment("/DSP/1", 5);
    ASSERT_TRUE(netlist->ZwriteToCacheFile());

    const auto file = folder.ZgetFolder().getChildFile("18446744073709551615_Netlist.dat");
    juce::uint32 used = 0;
    const auto* data = netlist->ZgetNetlistData(used);
    EXPECT_TRUE(ZreadFileBytes(file) == std::string(reinterpret_cast<const char*>(data), used));

    ZDSPTolvenNetlist::Ptr loaded = new ZDSPTolvenNetlist();
    loaded->ZinitializeNetlistHeader(18446744073709551615ull, 1);
    ASSERT_TRUE(loaded->ZloadFromCacheFile());
    EXPECT_TRUE(imageBytes(*loaded, 0, used) == std::string(reinterpret_cast<const char*>(data), used));
    EXPECT_EQ(loaded->ZgetUsedSize(), used);

    // A file that exists but cannot be opened is refused and leaves the image as it was.
    const auto image = imageBytes(*loaded, 0, loaded->ZgetImageSize());
    {
        ZDSPTolvenNetlist::Ptr other = new ZDSPTolvenNetlist();
        other->ZinitializeNetlistHeader(18446744073709551615ull, 1);
        const auto fresh = imageBytes(*other, 0, other->ZgetImageSize());
        EXPECT_FALSE(withoutNewFiles([&] { return other->ZloadFromCacheFile(); }));
        EXPECT_TRUE(imageBytes(*other, 0, other->ZgetImageSize()) == fresh);
    }

    // A short file is refused and leaves the image as it was.
    file.replaceWithData(data, 0x1000);
    log.clear();
    EXPECT_FALSE(loaded->ZloadFromCacheFile());
    EXPECT_TRUE(imageBytes(*loaded, 0, loaded->ZgetImageSize()) == image);
    file.deleteFile();
    EXPECT_FALSE(loaded->ZloadFromCacheFile());
    EXPECT_EQ(log.lines(), (Strings { "ZDSPZanvorNetlist->ZloadFromCacheFile: File data less than netlist size or larger than buffer. "
                                      "Invalid netlist file18446744073709551615_Netlist.dat",
                                      "ZDSPZanvorNetlist->ZloadFromCacheFile: File Not Found18446744073709551615_Netlist.dat" }));
}

TEST(ZDSPNetlistTest, deviceIdZeroRefusesEveryCacheOperationWithoutTouchingFiles)
{
    NetlistFiles folder;
    ZLogCapture log;
    ZDSPQuarvineNetlist::Ptr netlist = new ZDSPQuarvineNetlist();
    netlist->ZinitializeNetlistHeader(0, 1);
    juce::uint32 size = 0;
    const auto* image = netlist->ZgetImageBuffer(size);
    EXPECT_FALSE(netlist->ZwriteToCacheFile());
    EXPECT_FALSE(netlist->ZloadFromCacheFile());
    EXPECT_FALSE(netlist->ZloadFromMemoryBuffer(image, size));
    EXPECT_EQ(log.lines(), (Strings { "ZDSPZanvorNetlist->ZwriteToCacheFile: Cannot read, device ID 0",
                                      "ZDSPZanvorNetlist->ZloadFromCacheFile: Cannot load, device ID 0",
                                      "ZDSPZanvorNetlist->ZloadFromMemoryBuffer: Cannot load, device ID 0" }));
    for (const auto& file : folder.ZgetFolder().findChildFiles(juce::File::findFiles, true))
        EXPECT_FALSE(file.getFileName().contains("_Netlist.dat")) << file.getFullPathName();
}

TEST(ZDSPNetlistTest, aFailedCacheWriteLeavesTheEarlierFileByteIdentical)
{
    NetlistFiles folder;
    ZDSPTolvenNetlist::Ptr netlist = new ZDSPTolvenNetlist();
    netlist->ZinitializeNetlistHeader(7, 1);
    netlist->ZwriteBinaryDataArray(0, 1);
    ASSERT_TRUE(netlist->ZwriteToCacheFile());
    const auto file = netlist->ZgetCacheFile();
    const auto earlier = ZreadFileBytes(file);
    netlist->ZwriteBinaryDataArray(0, 2);
    netlist->ZaddNextStringSegment("/CTL/x", "a longer netlist");

    // Every cut of the stream fails the write.
    juce::uint32 used = 0;
    netlist->ZgetNetlistData(used);
    for (size_t cut : { (size_t) 0, (size_t) 1, (size_t) used / 2, (size_t) used - 1 })
    {
        ZModelTest::FillingStream stream(cut);
        EXPECT_FALSE(netlist->ZwriteCacheData(stream)) << cut;
    }

    // A disk that fills half-way through the file.
    {
        ZLogCapture log;
        rlimit previous {};
        getrlimit(RLIMIT_FSIZE, &previous);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = previous;
        limited.rlim_cur = used / 2;
        setrlimit(RLIMIT_FSIZE, &limited);
        const bool written = netlist->ZwriteToCacheFile();
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
        EXPECT_FALSE(written);
        EXPECT_TRUE(ZreadFileBytes(file) == earlier);
        EXPECT_EQ(log.lines(), Strings { "ZDSPZanvorNetlist->ZwriteToCacheFile: Cannot write file 7_Netlist.dat" });
    }

    // A folder that refuses new files (where the permission bits are honoured: not for root).
    folder.ZgetFolder().setReadOnly(true);
    if (! folder.ZgetFolder().hasWriteAccess() || access(folder.ZgetFolder().getFullPathName().toRawUTF8(), W_OK) != 0)
    {
        EXPECT_FALSE(netlist->ZwriteToCacheFile());
        EXPECT_TRUE(ZreadFileBytes(file) == earlier);
    }
    folder.ZgetFolder().setReadOnly(false);

    // No new file can be opened at all (the same refusal for root, whom permission bits do not stop).
    {
        EXPECT_FALSE(withoutNewFiles([&] { return netlist->ZwriteToCacheFile(); }));
        EXPECT_TRUE(ZreadFileBytes(file) == earlier);
    }

    EXPECT_EQ(folder.ZgetFolder().findChildFiles(juce::File::findFiles, false, "temp_*").size(), 0);
}

TEST(ZDSPNetlistTest, debugFilesAreWrittenOnlyWithTheSetting)
{
    NetlistFiles folder;
    ZDSPTolvenNetlist::Ptr netlist = new ZDSPTolvenNetlist();
    netlist->ZinitializeNetlistHeader(7, 2);
    auto& settings = ZSystemSettings::Zget();
    const bool previous = settings.ZgetLogDSPDebug();

    settings.ZsetLogDSPDebug(false);
    EXPECT_TRUE(netlist->ZwriteDebugFiles());
    EXPECT_FALSE(folder.ZgetFolder().getChildFile("DSP_debug_0.txt").exists());

    settings.ZsetLogDSPDebug(true);
    EXPECT_TRUE(netlist->ZwriteDebugFiles());
    settings.ZsetLogDSPDebug(previous);
    for (const char* name : { "DSP_debug_0.txt", "DSP_debug_1.txt", "DSP_paramDebug.txt" })
        EXPECT_TRUE(folder.ZgetFolder().getChildFile(name).existsAsFile()) << name;
    EXPECT_FALSE(folder.ZgetFolder().getChildFile("DSP_debug_2.txt").exists());

    const auto dump = ZreadFileBytes(folder.ZgetFolder().getChildFile("DSP_debug_1.txt"));
    EXPECT_EQ(dump.size(), 2048u * 13);
    EXPECT_EQ(dump.substr(0, 26), "0x00000000,\r\n0x00000000,\r\n");

    for (size_t cut : { (size_t) 0, dump.size() - 1 })
    {
        ZModelTest::FillingStream stream(cut);
        EXPECT_FALSE(netlist->ZwriteCoreDumpText(1, stream));
        ZModelTest::FillingStream other(cut);
        EXPECT_FALSE(netlist->ZwriteDebugDumpText(other));
    }
}
