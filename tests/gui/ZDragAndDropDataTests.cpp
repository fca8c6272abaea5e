#include "gui/ZDragAndDropData.h"

#include <gtest/gtest.h>

TEST(ZDragAndDropData, travelsInADragDescriptionAndGoesWithItsLastReference)
{
    int draggedThing = 0;
    juce::var description;
    {
        ZDragAndDropData::Ptr payload(new ZDragAndDropData(ZDragAndDropData::acceptedTreeLeaf));
        EXPECT_EQ(payload->ZgetData(), nullptr);
        payload->ZsetData(&draggedThing);
        description = juce::var(payload.get());
    }

    auto* received = ZDragAndDropData::ZfromDescription(description);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->ZgetKind(), 10);
    EXPECT_EQ(received->ZgetData(), &draggedThing);
    EXPECT_EQ(received->getReferenceCount(), 1) << "only the description holds it";

    // Descriptions of the framework's own drags hold other things.
    EXPECT_EQ(ZDragAndDropData::ZfromDescription(juce::var("a text")), nullptr);
    EXPECT_EQ(ZDragAndDropData::ZfromDescription(juce::var(new juce::DynamicObject())), nullptr);
    EXPECT_EQ(ZDragAndDropData::ZfromDescription({}), nullptr);

    // The leak detector of the payload class reports at exit if this does not free it.
    description = juce::var();
}
