#include "ZBuilderTestSupport.h"
#include "dialogs/protocolbuilder/ZGUIBuilderMessageField.h"
#include "dialogs/protocolbuilder/ZGUIBuilderMessageProcessing.h"
#include "thirdparty/protocol/ZGenericFieldDescription.h"
#include "thirdparty/protocol/ZGenericParamIDDefinition.h"
#include "thirdparty/protocol/ZGenericProcessProxy.h"

#include <gtest/gtest.h>

using namespace ZBuilderTest;
using Processing = ZGUIBuilderMessageProcessing;

namespace
{
const juce::Colour unsetPink(0xFFFFC0CB);

class ZGUIBuilderMessageProcessingTest : public BuilderWidgetTest
{
protected:
    void TearDown() override
    {
        widget.reset();
        fieldRows.clear();
        BuilderWidgetTest::TearDown();
    }

    void addKey(const char* name, int type)
    {
        auto definition = std::make_unique<ZGenericParamIDDefinition>();
        definition->ZsetName(name);
        definition->ZsetType(type);
        keys.push_back(std::move(definition));
    }

    /** A message whose fields have the ids given, titled "Field n" by position. */
    void setFields(std::vector<int> ids)
    {
        fieldRows.clear();
        fields.clear();
        fieldIDs = ids;
        for (size_t i = 0; i < ids.size(); ++i)
        {
            fields.push_back(std::make_unique<ZGenericFieldDescription>());
            fieldRows.push_back(std::make_unique<ZGUIBuilderMessageField>(fields.back().get(), 1, nullptr, nullptr,
                                                                          nullptr, nullptr, nullptr, true));
            fieldRows.back()->ZsetFieldTitle("Field " + juce::String((int) i));
        }
    }

    Processing& makeWidget(bool editable = true)
    {
        widget.reset();
        widget = std::make_unique<Processing>(&proxy, &keys, &fieldIDs, &fieldRows, editable);
        widget->ZaddListener(&listener);
        show(*widget);
        listener.heard.clear();
        return *widget;
    }

    std::vector<std::unique_ptr<ZGenericFieldDescription>> fields;
    Processing::FieldRows fieldRows;
    std::vector<int> fieldIDs;
    Processing::Definitions keys;
    ZGenericProcessProxy proxy;
    std::unique_ptr<Processing> widget;
    RecordingBuilderListener listener;
};

juce::String hexOf(const ZGenericProcessProxy& proxy, int key)
{
    const auto* entry = proxy.ZgetHardcodedKeys().ZfindKey(key);
    return entry == nullptr ? juce::String("none")
                            : juce::String::toHexString(entry->value.getData(), (int) entry->value.getSize());
}
} // namespace

TEST_F(ZGUIBuilderMessageProcessingTest, withoutKeysItIsTheHeaderOnly)
{
    setFields({ 0, 1 });
    auto& w = makeWidget();
    EXPECT_EQ(w.getBounds(), juce::Rectangle<int>(0, 0, 760, 65));
    EXPECT_EQ(w.ZgetValueSourceBox().getNumItems(), 0);
    EXPECT_EQ(w.ZgetNumKeyRows(), 0);
}

TEST_F(ZGUIBuilderMessageProcessingTest, bitMaskAndShiftTakeHexBytes)
{
    addKey("Zone", Z_UINT8);
    setFields({ 0 });
    auto& w = makeWidget();
    EXPECT_EQ(w.ZgetBitMaskBox().getText(), "0x00");
    for (const auto* text : { "0x1f", "0X1F", "1f", "1 F" })
    {
        SCOPED_TRACE(text);
        proxy.ZsetValueBitMask(0);
        retype(w.ZgetBitMaskBox(), text);
        EXPECT_EQ(proxy.ZgetValueBitMask(), 31);
        EXPECT_EQ(w.ZgetBitMaskBox().getText(), "0x1f");
    }
    EXPECT_TRUE(alerts.shown.empty());

    retype(w.ZgetBitShiftBox(), "3");
    EXPECT_EQ(proxy.ZgetValueBitShift(), 3);
    retype(w.ZgetBitShiftBox(), "100");
    EXPECT_EQ(warnings(), std::vector<std::string> { "Value must be between 0 - 255" });
    EXPECT_EQ(proxy.ZgetValueBitShift(), 3);
    EXPECT_EQ(w.ZgetBitShiftBox().getText(), "0x03");

    for (const auto* text : { "-1", "G1" })
    {
        SCOPED_TRACE(text);
        alerts.shown.clear();
        retype(w.ZgetBitMaskBox(), text);
        EXPECT_EQ(warnings(),
                  std::vector<std::string> {
                      "Value contains non hex data. Proper format shoudl be space separated Hex value \"FF\"" });
        EXPECT_EQ(proxy.ZgetValueBitMask(), 31);
        EXPECT_EQ(w.ZgetBitMaskBox().getText(), text) << "the typed text stays";
    }
}

TEST_F(ZGUIBuilderMessageProcessingTest, rowsFollowTheKeySource)
{
    addKey("Zone", Z_DOUBLE);
    addKey("Channel", Z_UINT8);
    setFields({ 0, 1 });
    auto& w = makeWidget();
    auto& row = w.ZgetKeyRow(0);
    EXPECT_EQ(row.name.getText(), "Zone");
    EXPECT_EQ(row.source.getSelectedId(), Processing::unknownItem);
    EXPECT_EQ(row.source.findColour(juce::ComboBox::backgroundColourId), unsetPink);
    EXPECT_FALSE(row.fieldBox.isVisible());

    choose(row.source, Processing::hardcodedItem);
    EXPECT_EQ(hexOf(proxy, 0), "00 00 00 00 00 00 00 00");
    EXPECT_EQ(row.type.getText(), "Double");
    EXPECT_EQ(w.ZgetKeyValueEditor(0).getText(), "0.0");
    EXPECT_EQ(w.ZgetKeyWidthEditor(0).getText(), "8");
    for (auto* c :
         std::initializer_list<juce::Component*> { &row.type, &w.ZgetKeyValueEditor(0), &w.ZgetKeyWidthEditor(0) })
        EXPECT_TRUE(c->isVisible());

    choose(row.source, Processing::unknownItem);
    EXPECT_EQ(hexOf(proxy, 0), "none");
    EXPECT_FALSE(w.ZgetKeyValueEditor(0).isVisible());

    choose(row.source, Processing::messageFieldItem);
    EXPECT_EQ(proxy.ZgetKeyFields()[0], 0);
    EXPECT_TRUE(row.fieldBox.isVisible());
    choose(row.fieldBox, 2);
    EXPECT_EQ(proxy.ZgetKeyFields()[0], 1);
    choose(row.fieldBox, Processing::unknownItem);
    EXPECT_EQ(proxy.ZgetKeyFields()[0], 1) << "the field box's Unknown changes nothing";
}

TEST_F(ZGUIBuilderMessageProcessingTest, numericHardcodedKeysKeepTheirTypedNumber)
{
    addKey("Small", Z_UINT8);
    addKey("Wide", Z_UINT32);
    setFields({ 0 });
    auto& w = makeWidget();
    choose(w.ZgetKeyRow(0).source, Processing::hardcodedItem);
    choose(w.ZgetKeyRow(1).source, Processing::hardcodedItem);

    retype(w.ZgetKeyValueEditor(0), "200");
    EXPECT_EQ(hexOf(proxy, 0), "c8");
    EXPECT_EQ(w.ZgetKeyValueEditor(0).getText(), "200");
    retype(w.ZgetKeyValueEditor(0), w.ZgetKeyValueEditor(0).getText());
    EXPECT_TRUE(alerts.shown.empty()) << "the shown text is valid again";

    retype(w.ZgetKeyValueEditor(1), "70000");
    EXPECT_EQ(hexOf(proxy, 1), "70 11 01 00");
    EXPECT_EQ(w.ZgetKeyWidthEditor(1).getText(), "4");
    EXPECT_EQ(w.ZgetKeyValueEditor(1).getText(), "70000");

    retype(w.ZgetKeyValueEditor(0), "300");
    EXPECT_EQ(warnings().size(), 1u);
    EXPECT_EQ(hexOf(proxy, 0), "c8");
}

TEST_F(ZGUIBuilderMessageProcessingTest, aDeletedFieldIsForgotten)
{
    addKey("Zone", Z_UINT8);
    setFields({ 0, 1 });
    proxy.ZsetValueField(1);
    auto& w = makeWidget();
    choose(w.ZgetKeyRow(0).source, Processing::messageFieldItem);
    choose(w.ZgetKeyRow(0).fieldBox, 2);
    EXPECT_EQ(proxy.ZgetKeyFields()[0], 1);
    EXPECT_EQ(w.ZgetValueSourceBox().getText(), "Field 1");

    setFields({ 5 });
    w.ZupdateMessageFields();
    EXPECT_EQ(proxy.ZgetKeyFields()[0], -1);
    EXPECT_EQ(w.ZgetKeyRow(0).source.getSelectedId(), Processing::unknownItem);
    EXPECT_EQ(w.ZgetKeyRow(0).source.findColour(juce::ComboBox::backgroundColourId), unsetPink);
    EXPECT_EQ(proxy.ZgetValueField(), 0);
    ZWidgetTest::settle();
    EXPECT_EQ(proxy.ZgetValueField(), -1) << "no field has id 0";
}

TEST_F(ZGUIBuilderMessageProcessingTest, moreKeysGrowTheWidgetOnce)
{
    addKey("Zone", Z_UINT8);
    addKey("Channel", Z_UINT8);
    setFields({ 0 });
    auto& w = makeWidget();
    EXPECT_EQ(w.getHeight(), 125);
    addKey("Bank", Z_UINT16);
    w.ZupdateParamKeys();
    EXPECT_EQ(w.getHeight(), 155);
    EXPECT_EQ(w.getWidth(), 760);
    EXPECT_EQ(listener.heard, std::vector<std::string> { "size" });
    EXPECT_EQ(proxy.ZgetKeyFields().size(), 3);
    w.ZupdateParamKeys();
    EXPECT_EQ(listener.heard.size(), 1u);

    // One row in each state for the review picture, once the rebuilt rows' notice has run.
    ZWidgetTest::settle();
    choose(w.ZgetKeyRow(0).source, Processing::messageFieldItem);
    choose(w.ZgetKeyRow(1).source, Processing::hardcodedItem);
    EXPECT_EQ(proxy.ZgetKeyFields()[0], 0);
    EXPECT_EQ(w.ZgetKeyRow(0).source.getText(), "Message Field");
    ZGUITest::writeSnapshotForReview(w.createComponentSnapshot(w.getLocalBounds(), true, 1.0f),
                                     "builder-message-processing-three-keys.png");
}

TEST_F(ZGUIBuilderMessageProcessingTest, aWidgetGoneBeforeItsNotificationIsNotCalled)
{
    addKey("Zone", Z_UINT8);
    setFields({ 3 });
    proxy.ZsetValueField(7);
    widget = std::make_unique<Processing>(&proxy, &keys, &fieldIDs, &fieldRows, true);
    widget.reset();
    ZWidgetTest::settle();
    EXPECT_EQ(proxy.ZgetValueField(), 7);
}
