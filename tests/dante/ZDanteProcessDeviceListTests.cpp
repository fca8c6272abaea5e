#include "dante/ZDanteProcessDeviceList.h"
#include "model/ZLogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
constexpr juce::int64 firstID = juce::int64(1) << 48;
}

TEST(ZDanteProcessDeviceList, createsRecordsUnderNameAndAllocatedIDsFrom2To48)
{
    ZLogCapture log;
    ZDanteProcessDeviceList list;
    const auto first = list.ZcreateProcessDevice("Stage-Box");
    const auto second = list.ZcreateProcessDevice("FOH");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->ZgetName(), "Stage-Box");
    EXPECT_EQ(first->ZgetDeviceID(), firstID);
    EXPECT_EQ(second->ZgetDeviceID(), firstID + 1);
    EXPECT_EQ(list.ZgetProcessDevice("FOH"), second);
    EXPECT_EQ(list.ZgetProcessDeviceByID(firstID), first);
    EXPECT_EQ(list.ZgetProcessDevice("foh"), nullptr) << "names are compared exactly";
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> { "**** Creating Process Device name:Stage-Box ID:281474976710656",
                                          "**** Creating Process Device name:FOH ID:281474976710657" }));
}

TEST(ZDanteProcessDeviceList, anExistingNameIsRefusedAndLeavesListAndIDsAsTheyWere)
{
    ZDanteProcessDeviceList list;
    const auto original = list.ZcreateProcessDevice("Amp-1");
    ZLogCapture log;
    EXPECT_EQ(list.ZcreateProcessDevice("Amp-1"), nullptr);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> {
                  "ZDanteProcessDeviceList->ZcreateProcessDevice: Device name Amp-1 or Device ID:281474976710657 "
                  "already exists!" }));
    EXPECT_EQ(list.ZgetProcessDevice("Amp-1"), original);
    EXPECT_EQ(list.ZgetNumProcessDevices(), 1);
    const auto next = list.ZcreateProcessDevice("Amp-2");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->ZgetDeviceID(), firstID + 1) << "the refused create keeps no id";
}

TEST(ZDanteProcessDeviceList, namesThatOneTextHashWouldJoinStayTwoDevices)
{
    // hash = hash * 101 + code point: 'B'*101 + 'a' == 'A'*101 + U+00C6.
    const juce::String first("Ba");
    const auto second = juce::String("A") + juce::String::charToString((juce::juce_wchar) 0xC6);
    ASSERT_EQ(first.hashCode64(), second.hashCode64()) << "the fixture must collide";

    ZDanteProcessDeviceList list;
    const auto a = list.ZcreateProcessDevice(first);
    const auto b = list.ZcreateProcessDevice(second);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(list.ZgetProcessDevice(first), a);
    EXPECT_EQ(list.ZgetProcessDevice(second), b);
    list.ZdestroyProcessDevice(first);
    EXPECT_EQ(list.ZgetProcessDevice(second), b);
}

TEST(ZDanteProcessDeviceList, theEmptyNameIsAKeyLikeAnyOther)
{
    ZDanteProcessDeviceList list;
    EXPECT_EQ(list.ZgetProcessDevice({}), nullptr);
    const auto unnamed = list.ZcreateProcessDevice({});
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(list.ZgetProcessDevice(""), unnamed);
    EXPECT_EQ(list.ZgetProcessDevice(" "), nullptr);
}

TEST(ZDanteProcessDeviceList, onlyAllocatedIDsGoBackToTheAllocator)
{
    // Table: the id the device moves to, and the id the next new device then gets.
    struct Case
    {
        juce::int64 ownID;
        juce::int64 nextID;
    };
    for (const auto& c : { Case { 0x001DC1000001, firstID }, Case { firstID - 1, firstID }, Case { 0x12, firstID } })
    {
        SCOPED_TRACE(c.ownID);
        ZDanteProcessDeviceList list;
        list.ZcreateProcessDevice("Mixer");
        ASSERT_TRUE(list.ZchangeProcessDeviceID("Mixer", c.ownID));
        EXPECT_EQ(list.ZgetProcessDeviceByID(firstID), nullptr);
        EXPECT_EQ(list.ZgetProcessDeviceByID(c.ownID), list.ZgetProcessDevice("Mixer"));
        list.ZdestroyProcessDevice("Mixer");
        const auto next = list.ZcreateProcessDevice("Other");
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->ZgetDeviceID(), c.nextID) << "the device's own id is never handed out";
        const auto third = list.ZcreateProcessDevice("Third");
        ASSERT_NE(third, nullptr);
        EXPECT_EQ(third->ZgetDeviceID(), firstID + 1);
    }

    ZDanteProcessDeviceList list;
    list.ZcreateProcessDevice("A");
    list.ZcreateProcessDevice("B");
    list.ZdestroyProcessDevice("A");
    EXPECT_EQ(list.ZcreateProcessDevice("C")->ZgetDeviceID(), firstID) << "a released allocated id is reused";
}

TEST(ZDanteProcessDeviceList, unknownNamesAndTakenIDsAreLoggedAndChangeNothing)
{
    ZDanteProcessDeviceList list;
    const auto a = list.ZcreateProcessDevice("A");
    const auto b = list.ZcreateProcessDevice("B");
    ASSERT_TRUE(list.ZchangeProcessDeviceID("A", 0x1234));
    ZLogCapture log;
    list.ZdestroyProcessDevice("Nobody");
    EXPECT_FALSE(list.ZchangeProcessDeviceID("Nobody", 5));
    EXPECT_FALSE(list.ZchangeProcessDeviceID("B", 0x1234)) << "two devices claiming one id";
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> {
                  "ZDanteProcessDeviceList->ZdestroyProcessDevice: Device Name not found :Nobody",
                  "ZDanteProcessDeviceList->ZchangeProcessDeviceID: Device Name not found :Nobody",
                  "ZDanteProcessDeviceList->ZchangeProcessDeviceID: Device ID:4660 already used by device A" }));
    EXPECT_EQ(list.ZgetProcessDeviceByID(0x1234), a);
    EXPECT_EQ(b->ZgetDeviceID(), firstID + 1);
    EXPECT_EQ(list.ZgetProcessDeviceByID(firstID + 1), b);
    EXPECT_EQ(list.ZgetNumProcessDevices(), 2);
}

TEST(ZDanteProcessDeviceList, clearingStartsIDsAfreshAndTheProcessListStays)
{
    auto& list = ZDanteProcessDeviceList::ZgetInstance();
    list.ZcreateProcessDevice("One");
    list.ZcreateProcessDevice("Two");
    ZDanteProcessDeviceList::ZdeleteInstance();
    EXPECT_EQ(&ZDanteProcessDeviceList::ZgetInstance(), &list);
    EXPECT_EQ(list.ZgetNumProcessDevices(), 0);
    EXPECT_EQ(list.ZcreateProcessDevice("Three")->ZgetDeviceID(), firstID);
    list.ZclearAll();
}

TEST(ZDanteProcessDeviceList, aRecordRemovedWhileAnotherThreadReadsItStaysValid)
{
    // Readers hold records across the removal; without reference counting the record's texts would
    // be freed under them (the sanitizers report it).
    ZDanteProcessDeviceList list;
    std::atomic<bool> stop { false };
    std::atomic<int> reads { 0 };
    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r)
        readers.emplace_back(
            [&]
            {
                while (! stop.load())
                {
                    if (const auto record = list.ZgetProcessDevice("Wall-Panel"))
                    {
                        for (int i = 0; i < 8; ++i)
                            if (record->ZgetTransmitChannelName(i).isNotEmpty())
                                ++reads;
                    }
                    const auto all = list.ZgetAllProcessDevices();
                    for (const auto* record : all)
                        (void) record->ZgetName().length();
                }
            });
    for (int round = 0; round < 300; ++round)
    {
        const auto record = list.ZcreateProcessDevice("Wall-Panel");
        ASSERT_NE(record, nullptr);
        for (int i = 0; i < 8; ++i)
            record->ZupdateTransmitChannelName(i, "Output " + juce::String(round * 8 + i), {});
        list.ZchangeProcessDeviceID("Wall-Panel", 0x4000 + round % 7);
        list.ZdestroyProcessDevice("Wall-Panel");
    }
    stop = true;
    for (auto& reader : readers)
        reader.join();
    EXPECT_EQ(list.ZgetNumProcessDevices(), 0);
}
