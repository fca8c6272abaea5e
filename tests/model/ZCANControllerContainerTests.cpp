#include "ZTestSupport.h"
#include "model/ZModelTestSupport.h"

#include "app/ZPickLists.h"
#include "model/ZCANControllerContainer.h"

#include <gtest/gtest.h>

using namespace ZModelTest;

TEST(ZCANControllerContainer, offersTheLowestBusIdNoPageUsesAndNinetyNineWhenAllAreUsed)
{
    auto controller = make<ZCANControllerContainer>(ZCANControllerContainer::definitionId);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->ZgetFreeCANBusID(), 0);
    EXPECT_TRUE(controller->ZisCANBusIDFree(0));

    for (const int busId : { 0, 1, 3 })
        ASSERT_NE(controller->ZcreateSpecificChild(ZgetCANPanelLayoutResource(0), "Keypad", busId), nullptr);
    EXPECT_EQ(controller->ZgetFreeCANBusID(), 2);
    EXPECT_FALSE(controller->ZisCANBusIDFree(3));
    EXPECT_TRUE(controller->ZisCANBusIDFree(2));
    EXPECT_TRUE(controller->ZisCANBusIDFree(200)) << "an id no page can have is free";

    for (int busId = 2; busId <= ZCANControllerContainer::highestPanelType; ++busId)
    {
        const bool made = busId == 3
            || controller->ZcreateSpecificChild(ZgetCANPanelLayoutResource(1), "Keypad", busId) != nullptr;
        ASSERT_TRUE(made) << busId;
    }
    EXPECT_EQ(controller->ZgetNumChildren(), 16);
    EXPECT_EQ(controller->ZgetFreeCANBusID(), ZCANControllerContainer::noFreeCANBusID);
    EXPECT_EQ(ZCANControllerContainer::noFreeCANBusID, 99);
}

TEST(ZCANControllerContainer, proposesAFreePageNameWhereTheRenamedPageDoesNotCount)
{
    auto controller = make<ZCANControllerContainer>(ZCANControllerContainer::definitionId);
    ASSERT_NE(controller, nullptr);
    auto* lobby = controller->ZcreateSpecificChild(ZgetCANPanelLayoutResource(0), "Lobby", 0);
    ASSERT_NE(controller->ZcreateSpecificChild(ZgetCANPanelLayoutResource(0), "Hall", 1), nullptr);
    ASSERT_NE(lobby, nullptr);

    struct Case
    {
        const char* name;
        const ZBaseObject* renamed;
        const char* proposal;
    };
    const Case cases[] = {
        { "Foyer", nullptr, "Foyer" },
        { "Hall (ID:1)", nullptr, "Hall (ID:1)-1" },
        { "hall (id:1)", nullptr, "hall (id:1)-1" },
        { "Lobby (ID:0)", nullptr, "Lobby (ID:0)-1" },
        { "Lobby (ID:0)", lobby, "Lobby (ID:0)" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(controller->ZproposePageName(c.name, c.renamed), c.proposal) << c.name;
}
