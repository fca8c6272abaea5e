#include "ZLogCapture.h"
#include "ZModelTestSupport.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZIOBoardDefinition.h"
#include "model/ZDeviceIOCard.h"

#include <gtest/gtest.h>

using namespace ZModelTest;

namespace
{
constexpr int customMasterBoard = 600000;
constexpr int fixedMasterBoard = 600002;

struct LoadedLibraries
{
    LoadedLibraries() { ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries(); }
    ~LoadedLibraries() { ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries(); }
};

std::unique_ptr<ZDeviceIOCard> makeCard(int boardId)
{
    const auto* board = dynamic_cast<const ZIOBoardDefinition*>(ZDefinitionAccess::ZfindDefinition(boardId));
    std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject(boardId, nullptr, board));
    auto* card = dynamic_cast<ZDeviceIOCard*>(made.get());
    if (card != nullptr)
        made.release();
    return std::unique_ptr<ZDeviceIOCard>(card);
}
} // namespace

TEST(ZDeviceIOCard, countsComeFromTheBoardPoints)
{
    LoadedLibraries libraries;
    auto card = makeCard(fixedMasterBoard); // 2 Ethernet, 1 RS232 in-outs, 8 logic in and out
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->ZgetInOutCount(6), 2);
    EXPECT_EQ(card->ZgetInOutCount(7), 1);
    EXPECT_EQ(card->ZgetInputCount(2), 8);
    EXPECT_EQ(card->ZgetOutputCount(2), 8);
    EXPECT_EQ(card->ZgetInputTotal(), 11);
    EXPECT_EQ(card->ZgetOutputTotal(), 8);
    EXPECT_FALSE(card->ZisConfigurable());
    EXPECT_EQ(card->ZgetBoardID(), fixedMasterBoard);
    EXPECT_EQ(card->ZgetDisplayName(), "Tolven DSP Main Board");
}

TEST(ZDeviceIOCard, customCountsStayWithin256InputsCountingInOuts)
{
    LoadedLibraries libraries;
    auto card = makeCard(customMasterBoard); // brings one Ethernet in-out
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->ZisConfigurable());
    ASSERT_TRUE(card->ZsetCustomInputPointsForType(0, 249));
    ASSERT_TRUE(card->ZsetCustomInputOutputPointsForType(0, 4));

    ZLogCapture log;
    EXPECT_FALSE(card->ZsetCustomInputOutputPointsForType(1, 8));
    EXPECT_EQ(card->ZgetInOutCount(1), 0);
    EXPECT_TRUE(card->ZsetCustomInputOutputPointsForType(1, 2));
    EXPECT_EQ(card->ZgetInputTotal(), 256);
    EXPECT_FALSE(card->ZsetCustomOutputPointsForType(4, 257));
    EXPECT_TRUE(card->ZsetCustomOutputPointsForType(4, 256));
    EXPECT_EQ(log.lines(), std::vector<std::string>({
                               "ZDeviceIOCard::ZsetCustomInputOutputPointsForType: Exceed max number of Input points",
                               "ZDeviceIOCard::ZsetCustomOutputPointsForType: Exceed max number of Output points" }));
}

TEST(ZDeviceIOCard, aFixedCardRefusesEveryCustomCount)
{
    LoadedLibraries libraries;
    auto card = makeCard(fixedMasterBoard);
    ASSERT_NE(card, nullptr);

    ZLogCapture log;
    EXPECT_FALSE(card->ZsetCustomInputPointsForType(0, 1));
    EXPECT_FALSE(card->ZsetCustomOutputPointsForType(0, 1));
    EXPECT_FALSE(card->ZsetCustomInputOutputPointsForType(0, 1));
    EXPECT_FALSE(card->ZsetCustomCardConfig({ 1 }, {}, {}));
    EXPECT_EQ(card->ZgetInputCount(0), 0);
    EXPECT_EQ(log.lines(), std::vector<std::string>({
                               "ZDeviceIOCard::ZsetCustomInputPointsForType: Card NON-Configurable",
                               "ZDeviceIOCard::ZsetCustomOutputPointsForType: Card NON-Configurable",
                               "ZDeviceIOCard::ZsetCustomInputOutputPointsForType: Card NON-Configurable",
                               "ZDeviceIOCard->ZsetCustomCardConfig: Trying to set custom config to fixed architecture card." }));
}

TEST(ZDeviceIOCard, writesTheInOutKeyBetweenTwoInOutPiecesAndReadsBothForms)
{
    LoadedLibraries libraries;
    auto card = makeCard(customMasterBoard);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->ZsetCustomInputOutputPointsForType(0, 2));
    ASSERT_TRUE(card->ZsetCustomInputPointsForType(2, 3));
    ASSERT_TRUE(card->ZsetCustomOutputPointsForType(11, 1));

    const auto text = written(*card);
    EXPECT_EQ(text, "\n<DEVICE_IO_CARD DEF_ID=\"600000\" _INOUT0_INOUT=\"2\" TYPE_2_IN=\"3\" _INOUT6_INOUT=\"1\" "
                    "TYPE_11_OUT=\"1\">\n</DEVICE_IO_CARD>");

    auto reread = makeCard(customMasterBoard);
    ASSERT_TRUE(reread->ZloadXML(*parse(text)));
    EXPECT_EQ(reread->ZgetInOutCount(0), 2);
    EXPECT_EQ(reread->ZgetInputTotal(), 6);
    EXPECT_EQ(reread->ZgetOutputTotal(), 1);
    EXPECT_EQ(written(*reread), text);

    // The form with TYPE_ in front of the in-out key reads the same.
    auto other = makeCard(customMasterBoard);
    ASSERT_TRUE(other->ZloadXML(*parse("<DEVICE_IO_CARD DEF_ID=\"600000\" TYPE_0_INOUT=\"5\" TYPE_3_IN=\"-4\"/>")));
    EXPECT_EQ(other->ZgetInOutCount(0), 5);
    EXPECT_EQ(other->ZgetInputCount(3), 0);
    EXPECT_EQ(other->ZgetInputTotal(), 5);
}

TEST(ZDeviceIOCard, clonesIntoAnotherCardOnly)
{
    LoadedLibraries libraries;
    auto card = makeCard(customMasterBoard);
    ASSERT_TRUE(card->ZsetCustomOutputPointsForType(0, 7));
    ZDeviceIOCard copy(nullptr);
    card->ZobjectClone(copy, false);
    EXPECT_EQ(copy.ZgetBoard(), card->ZgetBoard());
    EXPECT_EQ(copy.ZgetOutputCount(0), 7);
    EXPECT_EQ(copy.ZgetOutputTotal(), 7);

    ZIO notACard;
    ZLogCapture log;
    card->ZobjectClone(notACard, false);
    EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZDeviceIOCard::ZobjectClone: Invalid object type!" }));
}
