#include "ZTolvenServiceTestSupport.h"

#include "dspdata/ZDSPKelbrandorParameterID.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "net/ZTolvenPathTable.h"
#include "platform/ZPlatformTime.h"

#include <gtest/gtest.h>
#include <juce_cryptography/juce_cryptography.h>

#include <cstring>
#include <utility>

using namespace ZTolvenServiceTest;
namespace Req = ZTolvenDeviceRequests;

namespace
{
juce::uint64 pathKeyOf(const juce::String& path)
{
    return ZTolvenPathTable::ZgetPathKey(path.toRawUTF8(), int(path.getNumBytesAsUTF8()));
}

/** Every progress report as "started finished text progress" (progress to three places). */
class ProgressRecorder final : public QuietTolvenDeviceListener
{
public:
    void ZDeviceLocalProgressUpdate(juce::uint64, bool started, bool finished, const juce::String& text,
                                    double progress) override
    {
        const std::lock_guard<std::mutex> guard(lock);
        reports.push_back(std::string(started ? "1 " : "0 ") + (finished ? "1 " : "0 ") + text.toStdString() + " "
                          + juce::String(progress, 3).toStdString());
    }

    std::vector<std::string> take()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return std::exchange(reports, {});
    }

private:
    std::mutex lock;
    std::vector<std::string> reports;
};

/** Short timings, but no periodic KeepAlive among the requests a test reads back. */
ZNetworkTiming readTiming()
{
    auto timing = ZNetworkTest::ZshortTiming();
    timing.tolvenPeriodicMs = 600000;
    return timing;
}

/** A started service, one simulated device and a progress recorder. */
struct ReadFixture : ServiceFixture
{
    ReadFixture()
        : ServiceFixture(readTiming()), started(start()), sim(port),
          device(sim.ZisReady() ? sim.identityFor() : nullptr)
    {
        service.ZaddDeviceServiceListener(&progress);
    }
    ~ReadFixture() { service.ZremoveDeviceServiceListener(&progress); }

    bool ready() const { return started && sim.ZisReady(); }
    bool set(const std::string& json) { return sim.command(json) && sim.sync(); }
    /** The segments of the next request of the word after the first skip ones. */
    std::string segmentsOf(const std::string& word, size_t skip = 0)
    {
        return segmentsText(jsonAfterWords(sim.waitForLine("SEGMENTS 0 ctrl " + word + " ", 10000, skip), 4));
    }
    size_t countOf(const std::string& word)
    {
        sim.sync();
        return sim.linesStartingWith("SEGMENTS 0 ctrl " + word + " ").size();
    }

    bool started;
    TolvenSim sim;
    ZTolvenDeviceID::Ptr device;
    ProgressRecorder progress;
};

std::string hexOf(const void* data, size_t size)
{
    return juce::String::toHexString(data, int(size), 0).toStdString();
}

std::unique_ptr<ZDSPZanvorParameterID> dspParameter(int module)
{
    auto identity = std::make_unique<ZDSPZanvorParameterID>();
    identity->ZsetDSPType(1);
    identity->ZsetFromParameterPath("/DSP/GAIN/" + juce::String(module) + "/1/0/0/2");
    return identity;
}
} // namespace

TEST(ZTolvenServiceDeviceReads, aDSPMultipleReadAsksTwentyListPlacesARequestAndDeliversEachBatchAsItComes)
{
    struct Case
    {
        const char* name;
        int zanvor, others; // parameters of the two classes, the others first
        std::vector<size_t> segments;
    };
    const Case cases[] = {
        { "45 parameters", 45, 0, { 20, 20, 5 } },
        { "another class takes places", 18, 4, { 16, 2 } },
        { "a batch of other classes only", 1, 21, { 0, 1 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ReadFixture f;
        ASSERT_TRUE(f.ready());
        ZNetworkTiming timing = ZNetworkTest::ZshortTiming();
        timing.tolvenMultiReadPauseMs = 40;
        ZScopedNetworkTiming pause(timing);
        std::vector<std::unique_ptr<ZDSPParameterID>> owned;
        juce::Array<ZDSPParameterID*> list;
        for (int i = 0; i < c.others; ++i)
            list.add(owned.emplace_back(std::make_unique<ZDSPKelbrandorParameterID>()).get());
        for (int i = 0; i < c.zanvor; ++i)
            list.add(owned.emplace_back(dspParameter(i)).get());
        ASSERT_TRUE(f.set(R"({"cmd": "set", "values": {"/DSP/GAIN/3/1/0/0/2": "-7dB"}})"));

        const auto before = ZmonotonicMilliseconds();
        EXPECT_TRUE(f.service.ZsendDeviceDSPMultipleRead(f.device.get(), list));
        const auto elapsed = ZmonotonicMilliseconds() - before;
        EXPECT_GE(elapsed, std::int64_t(40 * c.segments.size())); // a pause after every batch

        std::vector<size_t> sent;
        for (size_t i = 0; i < c.segments.size(); ++i)
            sent.push_back(size_t(jsonAfterWords(f.sim.waitForLine("SEGMENTS 0 ctrl Get ", 10000, i), 4).size()));
        EXPECT_EQ(sent, c.segments);
        EXPECT_EQ(f.countOf("Get"), c.segments.size());
        const auto values = f.listener.eventsStartingWith("value ");
        ASSERT_EQ(values.size(), size_t(c.zanvor));
        if (c.zanvor > 3)
        {
            EXPECT_EQ(values[3],
                      "value " + idText(f.sim.device().deviceId) + " "
                          + std::to_string(pathKeyOf("/DSP/GAIN/3/1/0/0/2")) + " -7dB");
        }
        EXPECT_EQ(f.log.lines(),
                  (std::vector<std::string> { "ZTolvenService::ZsendDeviceDSPMultipleRead: ************ Using DSP "
                                              "Periodic Sync ************ Trying to sync number of parameters : "
                                              + std::to_string(list.size()) }));
    }
}

TEST(ZTolvenServiceDeviceReads, aFailedBatchEndsTheMultipleReadAfterTheEarlierValuesWereDelivered)
{
    ReadFixture f;
    ASSERT_TRUE(f.ready());
    std::vector<std::unique_ptr<ZDSPParameterID>> owned;
    juce::Array<ZDSPParameterID*> list;
    for (int i = 0; i < 45; ++i)
        list.add(owned.emplace_back(dspParameter(i)).get());

    // The first Get is answered, the second with Error.
    ASSERT_TRUE(f.set(R"({"cmd": "set", "errors": {"Get": [1, 1]}})"));
    EXPECT_FALSE(f.service.ZsendDeviceDSPMultipleRead(f.device.get(), list));
    EXPECT_EQ(f.listener.eventsStartingWith("value ").size(), 20u);
    EXPECT_EQ(f.countOf("Get"), 2u);
    EXPECT_EQ(f.log.lines().back(), "ZTolvenService->ZsendDeviceDSPMultipleRead: Error sending message");

    // The control-logic read asks for everything at once and logs no start line.
    f.log.clear();
    f.listener.clear();
    ASSERT_TRUE(f.set(R"({"cmd": "set", "values": {"/DSP/GAIN/44/1/0/0/2": "on;off"}})"));
    EXPECT_TRUE(f.service.ZsendDeviceCTLMultipleRead(f.device.get(), list));
    EXPECT_EQ(jsonAfterWords(f.sim.waitForLine("SEGMENTS 0 ctrl GetStr "), 4).size(), 45);
    const auto values = f.listener.eventsStartingWith("value ");
    ASSERT_EQ(values.size(), 45u);
    EXPECT_EQ(values.back(),
              "value " + idText(f.sim.device().deviceId) + " " + std::to_string(pathKeyOf("/DSP/GAIN/44/1/0/0/2"))
                  + " on;off");
    EXPECT_TRUE(f.log.lines().empty());
    EXPECT_TRUE(f.service.ZsendDeviceDSPMultipleRead(f.device.get(), {}));
    EXPECT_TRUE(f.log.lines().empty());
}

TEST(ZTolvenServiceDeviceReads, theControllerInformationAsksForTheFileHashOnlyWhenTheControllerRuns)
{
    struct Case
    {
        const char* name;
        const char* setup;
        bool ok, enabled;
        const char* hash;
        size_t fileInfoRequests;
        const char* logLine;
    };
    const Case cases[] = {
        { "switched off", R"({"cmd": "set", "values": {"/Dev/Controller/Enable": "0"}})", true, false, "", 0, nullptr },
        { "any other text is off", R"({"cmd": "set", "values": {"/Dev/Controller/Enable": "1 "}})", true, false, "", 0,
          nullptr },
        { "on", R"({"cmd": "set", "values": {"/Dev/Controller/Enable": "1"}, "files": {"/ctl/c.xml": "414243"}})", true,
          true, "902fbdd2b1df0c4f70b4a5d23525e932", 1, nullptr },
        { "on without a hash path",
          R"({"cmd": "set", "values": {"/Dev/Controller/Enable": "1"}, "file_info": {"/ctl/c.xml": [["/CPU/File/Info/size", "3"]]}})",
          false, true, "", 1, "ZTolvenService->ZreadDeviceControllerInfo: Error reading file hash" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ReadFixture f;
        ASSERT_TRUE(f.ready());
        ASSERT_TRUE(f.set(c.setup));
        bool enabled = ! c.enabled;
        juce::String hash = "stale";
        EXPECT_EQ(f.service.ZreadDeviceControllerInfo(f.device.get(), "/ctl/c.xml", enabled, hash), c.ok);
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(hash.toStdString(), c.hash);
        EXPECT_EQ(f.segmentsOf("Get"), R"([["/Dev/Controller/Enable", "0"]])");
        EXPECT_EQ(f.countOf("GetFileInfo"), c.fileInfoRequests);
        EXPECT_EQ(f.log.lines(),
                  c.logLine != nullptr ? std::vector<std::string> { c.logLine } : std::vector<std::string> {});
    }
}

TEST(ZTolvenServiceDeviceReads, fileInformationReadsTheLeadingDigitsOfTheSizeAndNeedsBothValues)
{
    struct Case
    {
        const char* name;
        const char* segments;
        bool ok;
        int size;
        const char* hash;
    };
    const Case cases[] = {
        { "digits and letters", R"([["/CPU/File/Info/size", "123abc"], ["/CPU/File/Info/hash", "h1"]])", true, 123,
          "h1" },
        { "negative, passed on", R"([["/CPU/File/Info/hash", "h2"], ["/CPU/File/Info/size", "-5"]])", true, -5, "h2" },
        { "past 32 bits, clamped",
          R"([["/CPU/File/Info/size", "99999999999999999999999"], ["/CPU/File/Info/hash", "h"]])", true, 2147483647,
          "h" },
        { "no hash", R"([["/CPU/File/Info/size", "7"]])", false, 7, "" },
        { "an empty size is absent", R"([["/CPU/File/Info/size", ""], ["/CPU/File/Info/hash", "h3"]])", false, 0,
          "h3" },
    };
    ReadFixture f;
    ASSERT_TRUE(f.ready());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(f.set(std::string(R"({"cmd": "set", "file_info": {"/f": )") + c.segments + "}}"));
        int size = 99;
        juce::String hash = "stale";
        EXPECT_EQ(f.service.ZreadDeviceFileInfo(f.device.get(), "/f", size, hash), c.ok);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(hash.toStdString(), c.hash);
    }
    EXPECT_EQ(f.segmentsOf("GetFileInfo"), R"([["/f", "0"]])");
}

TEST(ZTolvenServiceDeviceReads, aDownloadNamesEachMegabytePieceByItsRangeAndReportsProgressPerPiece)
{
    ReadFixture f;
    ASSERT_TRUE(f.ready());
    constexpr int size = 2500000;
    ASSERT_TRUE(f.set(R"({"cmd": "set", "file_sizes": {"/root/fw.bin": 2500000}})"));
    std::vector<std::uint8_t> expected(size), got(size, 0xEE);
    for (int i = 0; i < size; ++i)
        expected[size_t(i)] = std::uint8_t((i * 7 + 3) % 256);

    EXPECT_TRUE(f.service.ZreadDeviceFile(f.device.get(), "/root/fw.bin", got.data(), size));
    EXPECT_TRUE(got == expected);
    for (size_t i = 0; i < 3; ++i)
    {
        const auto segments = jsonAfterWords(f.sim.waitForLine("SEGMENTS 0 ctrl DownloadFile ", 10000, i), 4);
        const char* ranges[] = { "[0 1048576 2500000]", "[1048576 2097152 2500000]", "[2097152 2500000 2500000]" };
        EXPECT_EQ(segmentsText(segments), std::string(R"([["/root/fw.bin)") + ranges[i] + R"(", ""]])");
    }
    EXPECT_EQ(f.progress.take(),
              (std::vector<std::string> { "1 0 Reading File 0.000", "0 0 Reading File 0.333", "0 0 Reading File 0.667",
                                          "0 0 Reading File 1.000", "0 1 Reading File 1.000" }));

    // A piece of the wrong length fails after the pieces before it were copied.
    ASSERT_TRUE(f.set(R"({"cmd": "set", "pieces": {"/root/fw.bin[1048576 2097152 2500000]": "00ff"}})"));
    std::fill(got.begin(), got.end(), 0);
    EXPECT_FALSE(f.service.ZreadDeviceFile(f.device.get(), "/root/fw.bin", got.data(), size));
    EXPECT_TRUE(std::equal(got.begin(), got.begin() + 1048576, expected.begin()));
    EXPECT_EQ(f.log.lines(),
              (std::vector<std::string> { "ZTolvenService->ZreadDeviceFile: Error reading back firmware data" }));
    EXPECT_EQ(f.progress.take(), (std::vector<std::string> { "1 0 Reading File 0.000", "0 0 Reading File 0.333" }));
}

TEST(ZTolvenServiceDeviceReads, transfersOfNothingSendNothingAndStillReportStartAndFinish)
{
    ReadFixture f;
    ASSERT_TRUE(f.ready());
    EXPECT_TRUE(f.service.ZreadDeviceFile(f.device.get(), "/empty", nullptr, 0));
    EXPECT_TRUE(f.service.ZloadDeviceFile(f.device.get(), "/empty", nullptr, 0));
    EXPECT_EQ(f.progress.take(),
              (std::vector<std::string> { "1 0 Reading File 0.000", "0 1 Reading File 1.000", "1 0 Loading File 0.000",
                                          "0 1 Loading File 1.000" }));
    std::uint8_t byte = 0;
    EXPECT_FALSE(f.service.ZreadDeviceFile(f.device.get(), "/negative", &byte, -1));
    EXPECT_FALSE(f.service.ZloadDeviceFile(f.device.get(), "/negative", &byte, -1));
    ASSERT_TRUE(f.sim.sync());
    EXPECT_TRUE(f.sim.linesStartingWith("FRAME 0 ctrl").empty());
    EXPECT_TRUE(f.progress.take().empty());
}

TEST(ZTolvenServiceDeviceReads, aTwentyMegabyteFileComesBackByteIdentical)
{
    ReadFixture f;
    ASSERT_TRUE(f.ready());
    constexpr int size = 20 * 1000 * 1000;
    juce::MemoryBlock data(size);
    juce::Random random(76);
    random.fillBitsRandomly(data.getData(), data.getSize());
    // Runs of zero bytes and of 254 non-zero bytes are where the stuffing changes its blocks.
    std::memset(static_cast<char*>(data.getData()) + 1000, 0, 3000);

    EXPECT_TRUE(f.service.ZloadDeviceFile(f.device.get(), "/root/tmp/Firmware.zip", data.getData(), size));
    const auto stored = f.sim.waitForLine("FILE 0 /root/tmp/Firmware.zip ", 60000);
    EXPECT_EQ(stored,
              "FILE 0 /root/tmp/Firmware.zip " + std::to_string(size) + " "
                  + juce::MD5(data).toHexString().toStdString());
    EXPECT_EQ(f.progress.take().size(), 2u + 20u);

    int reported = 0;
    juce::String hash;
    ASSERT_TRUE(f.service.ZreadDeviceFileInfo(f.device.get(), "/root/tmp/Firmware.zip", reported, hash));
    EXPECT_EQ(reported, size);
    EXPECT_EQ(hash, juce::MD5(data).toHexString());
    juce::MemoryBlock back(size);
    EXPECT_TRUE(f.service.ZreadDeviceFile(f.device.get(), "/root/tmp/Firmware.zip", back.getData(), size));
    EXPECT_TRUE(back == data);

    EXPECT_TRUE(f.service.ZdeleteDeviceFile(f.device.get(), "/root/tmp/Firmware.zip"));
    EXPECT_EQ(f.segmentsOf("DeleteFile"), R"([["/root/tmp/Firmware.zip", "0"]])");
    EXPECT_FALSE(f.service.ZreadDeviceFileInfo(f.device.get(), "/root/tmp/Firmware.zip", reported, hash));
}

TEST(ZTolvenServiceDeviceReads, theImageReadsCopyAValueOnlyWhenItFitsTheCallersCapacity)
{
    struct Case
    {
        const char* name;
        std::function<bool(ZTolvenService&, ZDeviceID*, void*, int&)> read;
        const char* path;
        int valueBytes, capacity;
        bool ok;
        int sizeAfter; // the current-value read's size argument
        const char* progressText;
        const char* logLine;
    };
    auto image = [](bool (ZTolvenService::*read)(ZDeviceID*, void*, int))
    { return [read](ZTolvenService& s, ZDeviceID* d, void* b, int& c) { return (s.*read)(d, b, c); }; };
    const Case cases[] = {
        { "netlist that fits", image(&ZTolvenService::ZreadDeviceNetlist), "/Dev/Netlist", 100, 100, true, 100,
          "Reading Netlist", nullptr },
        { "netlist one byte over", image(&ZTolvenService::ZreadDeviceNetlist), "/Dev/Netlist", 101, 100, false, 100,
          "Reading Netlist", "ZTolvenService->ZreadDeviceNetlist: Error reading back Netlist data" },
        { "large schematic", image(&ZTolvenService::ZreadDeviceSchematic), "/Dev/Schematic", 300000, 300000, true,
          300000, "Reading Schematic", nullptr },
        { "3rd-party configuration", image(&ZTolvenService::ZreadDevice3rdPartyConfig), "/Dev/3rdPartyConfig", 5, 10,
          true, 10, "Reading 3rd Party Config", nullptr },
        { "preset 0",
          [](ZTolvenService& s, ZDeviceID* d, void* b, int& c) { return s.ZreadDevicePresetData(d, 0, b, c); },
          "/Dev/Preset/1", 8, 8, true, 8, "Reading Preset", nullptr },
        { "preset 199",
          [](ZTolvenService& s, ZDeviceID* d, void* b, int& c) { return s.ZreadDevicePresetData(d, 199, b, c); },
          "/Dev/Preset/200", 0, 8, false, 8, "Reading Preset",
          "ZTolvenService->ZreadDevicePresetData: Error reading back preset data" },
        { "current values",
          [](ZTolvenService& s, ZDeviceID* d, void* b, int& c) { return s.ZreadDeviceCurrentDSPValue(d, b, c); },
          "/Dev/CurrentValue", 40, 64, true, 40, "Reading Current Value", nullptr },
        { "empty current values",
          [](ZTolvenService& s, ZDeviceID* d, void* b, int& c) { return s.ZreadDeviceCurrentDSPValue(d, b, c); },
          "/Dev/CurrentValue", 0, 64, false, 0, "Reading Current Value",
          "ZTolvenService->ZreadDeviceCurrentDSPValue: Error reading back current DSP value data" },
    };
    ReadFixture f;
    ASSERT_TRUE(f.ready());
    size_t downloads = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        f.log.clear();
        std::vector<std::uint8_t> value(size_t(c.valueBytes));
        for (size_t i = 0; i < value.size(); ++i)
            value[i] = std::uint8_t(i % 3 == 0 ? 0 : i * 13);
        ASSERT_TRUE(f.set(std::string(R"({"cmd": "set", "images": {")") + c.path + R"(": ")"
                          + hexOf(value.data(), value.size()) + R"("}})"));
        std::vector<std::uint8_t> buffer(size_t(c.capacity) + 16, 0xEE);
        int size = c.capacity;
        EXPECT_EQ(c.read(f.service, f.device.get(), buffer.data(), size), c.ok);
        EXPECT_EQ(size, c.sizeAfter);
        EXPECT_EQ(f.segmentsOf("Download", downloads++), std::string(R"([[")") + c.path + R"(", ""]])");
        if (c.ok)
        {
            EXPECT_TRUE(std::equal(value.begin(), value.end(), buffer.begin()));
        }
        EXPECT_EQ(buffer[size_t(c.capacity)], 0xEE); // nothing past the capacity
        const std::string text = c.progressText;
        std::vector<std::string> reports { "1 0 " + text + " 0.000" };
        if (c.ok)
            reports.push_back("0 1 " + text + " 1.000");
        EXPECT_EQ(f.progress.take(), reports);
        EXPECT_EQ(f.log.lines(),
                  c.logLine != nullptr ? std::vector<std::string> { c.logLine } : std::vector<std::string> {});
    }
}

TEST(ZTolvenServiceDeviceReads, presetInformationFillsTheSlotsOfWholeRecordsOnly)
{
    auto record = [](int slot, juce::uint32 size, const std::string& name, const std::string& hash)
    {
        std::vector<std::uint8_t> r(80, 0);
        r[0] = std::uint8_t(slot >> 8);
        r[1] = std::uint8_t(slot);
        for (int i = 0; i < 4; ++i)
            r[size_t(2 + i)] = std::uint8_t(size >> (24 - 8 * i));
        r[6] = 0x7F;
        std::memcpy(r.data() + 7, name.data(), std::min<size_t>(32, name.size()));
        std::memcpy(r.data() + 39, hash.data(), std::min<size_t>(32, hash.size()));
        return r;
    };
    std::vector<std::uint8_t> value;
    for (const auto& r :
         { record(5, 70000, "Evening", "0123456789abcdef0123456789abcdef"), record(199, 1, std::string(40, 'N'), "h") })
        value.insert(value.end(), r.begin(), r.end());
    auto tail = record(7, 9, "cut", "x"); // 40 bytes of a third record: not whole
    value.insert(value.end(), tail.begin(), tail.begin() + 40);

    ReadFixture f;
    ASSERT_TRUE(f.ready());
    ASSERT_TRUE(
        f.set(R"({"cmd": "set", "images": {"/Dev/PresetInfo": ")" + hexOf(value.data(), value.size()) + "\"}}"));
    Req::PresetInfo info;
    info.presence.fill(0);
    EXPECT_TRUE(f.service.ZreadDevicePresetInfo(f.device.get(), info));
    EXPECT_EQ(f.segmentsOf("Download"), R"([["/Dev/PresetInfo", ""]])");
    for (int slot = 0; slot < Req::numPresetSlots; ++slot)
    {
        const bool present = slot == 5 || slot == 199;
        EXPECT_EQ(info.presence[size_t(slot)], present ? 0 : 255) << slot;
        if (! present)
        {
            EXPECT_EQ(info.size[size_t(slot)], 0u);
        }
    }
    EXPECT_EQ(info.size[5], 70000u);
    EXPECT_EQ(info.name[5], "Evening");
    EXPECT_EQ(info.hash[5], "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(info.name[199], juce::String::repeatedString("N", 32));

    // Slot 200 and size 0 are skipped; a value shorter than a record leaves every slot absent.
    Req::PresetInfo direct;
    direct.clear();
    const auto outOfRange = record(200, 5, "a", "b");
    const auto empty = record(3, 0, "a", "b");
    EXPECT_EQ(Req::ZreadPresetInfoRecords(outOfRange.data(), outOfRange.size(), direct), 0);
    EXPECT_EQ(Req::ZreadPresetInfoRecords(empty.data(), empty.size(), direct), 0);
    ASSERT_TRUE(f.set(R"({"cmd": "set", "images": {"/Dev/PresetInfo": "0005"}})"));
    EXPECT_TRUE(f.service.ZreadDevicePresetInfo(f.device.get(), info));
    EXPECT_EQ(info.presence[5], 255);
    EXPECT_TRUE(f.log.lines().empty());
}

TEST(ZTolvenServiceDeviceReads, theClockReadTakesTheFirstClockWithAValue)
{
    ReadFixture f;
    ASSERT_TRUE(f.ready());
    juce::String clock = "before";
    ASSERT_TRUE(f.set(R"({"cmd": "set", "values": {"/Sys/Clock": ""}})"));
    EXPECT_FALSE(f.service.ZreadDeviceRTClock(f.device.get(), clock));
    EXPECT_EQ(clock, "before");
    ASSERT_TRUE(f.set(R"({"cmd": "set", "values": {"/Sys/Clock": "2026-12-15 23:59:58"}})"));
    EXPECT_TRUE(f.service.ZreadDeviceRTClock(f.device.get(), clock));
    EXPECT_EQ(clock, "2026-12-15 23:59:58");
    EXPECT_EQ(f.segmentsOf("GetStr"), R"([["/Sys/Clock", "0"]])");
    EXPECT_TRUE(f.log.lines().empty());

    ASSERT_TRUE(f.set(R"({"cmd": "set", "errors": {"GetStr": 1}})"));
    EXPECT_FALSE(f.service.ZreadDeviceRTClock(f.device.get(), clock));
    EXPECT_EQ(f.log.lines(),
              (std::vector<std::string> { "ZTolvenService->ZreadDeviceRTClock: Error writing TCP "
                                          "message to remote. Checking whether need to retry..." }));
}

TEST(ZTolvenServiceDeviceReads, readsOfSomethingOtherThanATolvenDeviceFailWithTheirLinesAndSendNothing)
{
    ReadFixture f;
    ASSERT_TRUE(f.ready());
    ZQuarvineDeviceID::Ptr other(new ZQuarvineDeviceID());
    std::uint8_t buffer[8] {};
    int size = 8;
    bool enabled = true;
    juce::String text;
    Req::PresetInfo info;
    ZTolvenUSBSettings usb;
    EXPECT_FALSE(f.service.ZreadDeviceCurrentDSPValue(other.get(), buffer, size));
    EXPECT_EQ(size, 0);
    EXPECT_FALSE(f.service.ZreadDeviceSchedulerInfo(other.get(), "/s", enabled, text));
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(f.service.ZreadDevicePresetInfo(other.get(), info));
    EXPECT_FALSE(f.service.ZreadDeviceUSBInfo(other.get(), usb));
    EXPECT_FALSE(f.service.ZloadDeviceNetlist(other.get(), buffer, 8));
    EXPECT_FALSE(f.service.ZloadDeviceFile(other.get(), "/f", buffer, 8));
    EXPECT_FALSE(f.service.ZdeleteDeviceFile(nullptr, "/f"));
    EXPECT_FALSE(f.service.ZperformUdpTest(nullptr));
    EXPECT_EQ(f.log.lines(),
              (std::vector<std::string> {
                  "ZTolvenService::ZreadDeviceCurrentDSPValue: Null device to send to! Operation aborted!",
                  "ZTolvenService::ZreadDeviceSchedulerInfo: Null device to send to! Operation aborted!",
                  "ZTolvenService::ZreadDevicePresetInfo: Null device to send to! Operation aborted!",
                  "ZTolvenService::ZreadDeviceUSBInfo: Null device to send to! Operation aborted!",
                  "ZTolvenService::ZperformUdpTest: Null device to send to! Operation aborted!" }));
    EXPECT_TRUE(f.progress.take().empty());
    ASSERT_TRUE(f.sim.sync());
    EXPECT_TRUE(f.sim.linesStartingWith("CONNECT").empty());
}

TEST(ZTolvenServiceDeviceReads, eachBinaryUploadSendsItsCommandAndPathWithItsProgressText)
{
    struct Case
    {
        std::function<bool(ZTolvenService&, ZDeviceID*, const void*, int)> load;
        const char* word;
        const char* path;
        const char* text;
    };
    using Svc = ZTolvenService;
    const Case cases[] = {
        { [](Svc& s, ZDeviceID* d, const void* v, int n) { return s.ZloadDevicePresetData(d, 5, v, n); }, "Upload",
          "/Dev/Preset/6", "Loading Preset" },
        { [](Svc& s, ZDeviceID* d, const void* v, int n) { return s.ZloadDeviceSlotInfo(d, v, n); }, "Upload",
          "/Dev/SlotInfo", "Loading 3rd Party Config" },
        { [](Svc& s, ZDeviceID* d, const void* v, int n) { return s.ZloadDevice3rdPartyConfig(d, v, n); }, "Upload",
          "/Dev/3rdPartyConfig", "Loading 3rd Party Config" },
        { [](Svc& s, ZDeviceID* d, const void* v, int n) { return s.ZloadDeviceGroupList(d, v, n); }, "ProjectGroup",
          "/Dev/GroupID", "Loading Project Group List" },
        { [](Svc& s, ZDeviceID* d, const void* v, int n) { return s.ZloadDeviceSchematic(d, v, n); }, "Upload",
          "/Dev/Schematic", "Loading Schematic" },
        { [](Svc& s, ZDeviceID* d, const void* v, int n) { return s.ZloadDeviceNetlist(d, v, n); }, "Upload",
          "/Dev/Netlist", "Loading Netlist" },
    };
    ReadFixture f;
    ASSERT_TRUE(f.ready());
    juce::MemoryBlock image(3000);
    juce::Random(12).fillBitsRandomly(image.getData(), image.getSize());
    const auto md5 = juce::MD5(image).toHexString().toStdString();
    size_t stored = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_TRUE(c.load(f.service, f.device.get(), image.getData(), int(image.getSize())));
        EXPECT_EQ(f.sim.waitForLine("STORED 0 ", 10000, stored++),
                  "STORED 0 " + std::string(c.word) + " " + c.path + " 3000 " + md5);
        const std::string text = c.text;
        EXPECT_EQ(f.progress.take(), (std::vector<std::string> { "1 0 " + text + " 0.000", "0 1 " + text + " 1.000" }));

        // Refused: no closing report.
        ASSERT_TRUE(f.set(std::string(R"({"cmd": "set", "errors": {")") + c.word + R"(": 1}})"));
        EXPECT_FALSE(c.load(f.service, f.device.get(), image.getData(), int(image.getSize())));
        EXPECT_EQ(f.progress.take(), (std::vector<std::string> { "1 0 " + text + " 0.000" }));
    }
}

TEST(ZTolvenServiceDeviceReads, theNetworkTestsAndTheIdentityRequestReachTheDevice)
{
    ReadFixture f;
    ASSERT_TRUE(f.ready());
    EXPECT_TRUE(f.service.ZperformUdpTest(f.device.get()));
    const auto line = f.sim.waitForLine("UDP ");
    EXPECT_NE(line.find(" Run "), std::string::npos) << line;
    EXPECT_EQ(segmentsText(jsonAfterWords(line, 4)),
              std::string(R"([["/Int/SrcMac", ")") + ownMac + R"("], ["/Int/DestMac", ")" + f.sim.device().mac
                  + R"("], ["/Int/UdpTest", "1"]])");
    EXPECT_TRUE(f.service.ZperformTcpTest(f.device.get()));
    EXPECT_EQ(f.segmentsOf("Run"), R"([["/Int/TcpTest", "1"]])");

    EXPECT_TRUE(f.service.ZsendDeviceInfoRequest(f.device.get()));
    EXPECT_TRUE(f.listener.waitFor("info " + idText(f.sim.device().deviceId)));
    ZQuarvineDeviceID::Ptr other(new ZQuarvineDeviceID());
    EXPECT_FALSE(f.service.ZsendDeviceInfoRequest(other.get()));
    EXPECT_TRUE(f.log.lines().empty()) << testing::PrintToString(f.log.lines());
}
