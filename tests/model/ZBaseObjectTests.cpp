#include "definitions/ZObjectFactory.h"
#include "model/ZBaseObject.h"
#include "model/ZComponentEditingAttributes.h"
#include "model/ZContainerEditingAttributes.h"
#include "model/ZLink.h"
#include "model/ZObjectPropertySet.h"

#include <gtest/gtest.h>

namespace
{
std::string writtenWithOutcome(ZBaseObject& object, bool* result = nullptr)
{
    juce::MemoryOutputStream stream;
    const bool ok = object.ZwriteXML(stream, 1, 0, 0);
    if (result != nullptr)
        *result = ok;
    return stream.toString().toStdString();
}

/** A stream that refuses every write, as a full disk would. */
class RefusingStream : public juce::OutputStream
{
public:
    void flush() override {}
    bool setPosition(juce::int64) override { return false; }
    juce::int64 getPosition() override { return 0; }
    bool write(const void*, size_t) override { return false; }
};

/** Records which virtual slots the base reaches, to see that the base routes through them. */
class Probe : public ZBaseObject
{
public:
    bool ZloadXMLAttribute(const juce::XmlElement& element) override
    {
        sawElement = element.getTagName();
        return answer;
    }

    bool ZwriteDXFEntity(juce::OutputStream&, juce::Point<int>, juce::Point<int>, int& counter,
                         juce::uint32 colour) override
    {
        drawnColour = colour;
        ++counter;
        return answer;
    }

    juce::String sawElement;
    juce::uint32 drawnColour = 0;
    bool answer = true;
};
} // namespace

TEST(ZBaseObjectTest, freshObjectHasNoDefinitionNoParentAndComponentIdZero)
{
    ZBaseObject object;
    EXPECT_EQ(object.ZgetDefinitionID(), 9999999);
    EXPECT_EQ(object.ZgetParent(), nullptr);
    EXPECT_EQ(object.ZgetCompID(), 0);
}

TEST(ZBaseObjectTest, initialiseResetsDisplayOrderViewTypeAndUndoFlag)
{
    ZBaseObject object;
    object.ZsetDisplayOrder(7);
    object.ZsetUndoHeld();
    object.ZobjectInitialize();

    EXPECT_EQ(object.ZgetDisplayOrder(), -1);
    EXPECT_EQ(object.ZgetGUITypeID(), 9999999);
    EXPECT_FALSE(object.ZisUndoHeld());
}

TEST(ZBaseObjectTest, bareObjectWithDefinitionFiveWritesExactlyItsDefinitionId)
{
    ZBaseObject object;
    object.ZsetDefinitionID(5);

    bool ok = false;
    EXPECT_EQ(writtenWithOutcome(object, &ok), " DEF_ID=\"5\">");
    EXPECT_TRUE(ok);
}

TEST(ZBaseObjectTest, negativeDefinitionIdIsWrittenWithItsSign)
{
    ZBaseObject object;
    object.ZsetDefinitionID(-42);
    EXPECT_EQ(writtenWithOutcome(object), " DEF_ID=\"-42\">");
}

TEST(ZBaseObjectTest, refusedWriteIsReportedAsFailure)
{
    ZBaseObject object;
    RefusingStream stream;
    EXPECT_FALSE(object.ZwriteXML(stream, 1, 0, 0));
    EXPECT_FALSE(object.ZwriteXMLAttribute(stream, 0, 0));
}

TEST(ZBaseObjectTest, cloneCopiesViewTypeComponentIdAndDisplayOrderButNotDefinitionOrParent)
{
    ZBaseObject parentA, parentB;
    std::unique_ptr<ZBaseObject> source(ZBaseObject::ZcreateObject(231000, &parentA));
    std::unique_ptr<ZBaseObject> target(ZBaseObject::ZcreateObject(231001, &parentB));
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    source->ZsetCompID(12);
    source->ZsetDisplayOrder(3);

    source->ZobjectClone(*target, true);

    EXPECT_EQ(target->ZgetCompID(), 12);
    EXPECT_EQ(target->ZgetDisplayOrder(), 3);
    EXPECT_EQ(target->ZgetGUITypeID(), source->ZgetGUITypeID());
    EXPECT_EQ(target->ZgetDefinitionID(), 231001);
    EXPECT_EQ(target->ZgetParent(), &parentB);
}

TEST(ZBaseObjectTest, loadGoesThroughTheAttributeReaderAndNeverReadsTheDefinitionId)
{
    Probe probe;
    probe.ZsetDefinitionID(77);
    juce::XmlElement element("COMPONENT");
    element.setAttribute("DEF_ID", 5);

    EXPECT_TRUE(probe.ZloadXML(element));
    EXPECT_EQ(probe.sawElement, "COMPONENT");
    EXPECT_EQ(probe.ZgetDefinitionID(), 77);

    probe.answer = false;
    EXPECT_FALSE(probe.ZloadXML(element));
}

TEST(ZBaseObjectTest, definitionIdOfAnElementIsNoneWhenAbsent)
{
    juce::XmlElement element("COMPONENT");
    EXPECT_EQ(ZBaseObject::ZreadDefinitionID(element), 9999999);
    element.setAttribute("DEF_ID", 130001);
    EXPECT_EQ(ZBaseObject::ZreadDefinitionID(element), 130001);
}

TEST(ZBaseObjectTest, propertyListShowsTheComponentIdReadOnly)
{
    ZBaseObject object;
    object.ZsetCompID(9);
    ZObjectPropertySet properties;

    EXPECT_TRUE(object.ZfillPropertyList(properties, true, true));

    const auto* slot = properties.ZgetSlot(ZPropertyIds::componentId);
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->ZhasValue());
    EXPECT_TRUE(slot->ZisReadOnly());
    EXPECT_EQ((int) slot->ZgetValue(), 9);
}

TEST(ZBaseObjectTest, baseTakesNoPropertyEdit)
{
    ZBaseObject object;
    for (const int id : { -1, 0, 1, 42, 212, 213 })
        EXPECT_FALSE(object.ZsetPropertyValue(id, juce::var(1))) << id;
}

TEST(ZBaseObjectTest, drawingExportDrawsTheEntityInOpaqueBlack)
{
    Probe probe;
    juce::MemoryOutputStream stream;
    int counter = 1000;

    EXPECT_TRUE(probe.ZwriteDXF(stream, { 10, 20 }, { 100, 50 }, counter));
    EXPECT_EQ(probe.drawnColour, 0xFF000000u);
    EXPECT_EQ(counter, 1001);

    probe.answer = false;
    EXPECT_FALSE(probe.ZwriteDXF(stream, { 0, 0 }, { 0, 0 }, counter));
}

TEST(ZBaseObjectTest, objectWithoutViewTypeGetsNoView)
{
    ZBaseObject object;
    object.ZobjectInitialize();
    EXPECT_EQ(object.ZcreateGUIComponent(nullptr), nullptr);
}

TEST(ZBaseObjectTest, anObjectOfAnotherClassStaysWithItsOwnerWhenTakenAsAClass)
{
    constexpr int id = ZContainerEditingAttributes::definitionId;
    EXPECT_EQ(ZBaseObject::ZcreateObjectAs<ZLink>(id, nullptr), nullptr); // made, refused and gone again

    auto made = ZBaseObject::ZcreateObject(id, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(ZBaseObject::ZtakeObjectAs<ZLink>(made), nullptr);
    ASSERT_NE(made, nullptr);

    const auto* object = made.get();
    const auto attributes = ZBaseObject::ZtakeObjectAs<ZComponentEditingAttributes>(made);
    EXPECT_EQ(attributes.get(), object);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(attributes->ZgetDefinitionID(), id);
}

// Containers refuse a child element by the tag its class names, so the name must be the element the
// class really writes: every registered class that names one is made and writtenWithOutcome.
TEST(ZBaseObjectTest, everyClassThatNamesItsElementWritesThatElement)
{
    auto& factory = ZObjectFactory::Zget();
    int checked = 0;
    for (const auto& row : ZObjectFactory::ZgetIdTable())
    {
        if (row.kind != ZFactoryRowKind::objectClass || ! factory.ZisClassRegistered(row.className))
            continue;

        auto object = ZBaseObject::ZcreateObject(row.first, nullptr);
        ASSERT_NE(object, nullptr) << row.first;
        const auto tag = object->ZgetElementTag();
        if (tag.isEmpty())
            continue;

        juce::MemoryOutputStream stream;
        ASSERT_TRUE(object->ZwriteXML(stream, 0, 0, 0)) << row.className;
        const auto text = stream.toString();
        EXPECT_TRUE(text.startsWith("\n<" + tag + " ") || text.startsWith("\n<" + tag + ">"))
            << row.className << " names " << tag << " and writes " << text.substring(0, 40);
        ++checked;
    }
    EXPECT_GE(checked, 10);
}
