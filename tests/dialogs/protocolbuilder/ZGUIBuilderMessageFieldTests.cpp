#include "../../model/ZLogCapture.h"
#include "ZBuilderTestSupport.h"
#include "dialogs/protocolbuilder/ZGUIBuilderMessageField.h"
#include "thirdparty/protocol/ZGenericFieldDescription.h"
#include "thirdparty/protocol/ZGenericParamIDDefinition.h"

#include <gtest/gtest.h>

using namespace ZBuilderTest;
using Row = ZGUIBuilderMessageField;

namespace
{
const juce::Colour pink(0xFFFFC0CB), enabledBackground(0xFFEDEDED), disabledBackground(0xFFAAAAAA),
    startBackground(0xFFEEEEEE);

juce::Colour backgroundOf(const juce::ComboBox& box)
{
    return box.findColour(juce::ComboBox::backgroundColourId);
}

class ZGUIBuilderMessageFieldTest : public BuilderWidgetTest
{
protected:
    void SetUp() override
    {
        BuilderWidgetTest::SetUp();
        for (const auto* name : { "Zone", "Channel" })
        {
            auto definition = std::make_unique<ZGenericParamIDDefinition>();
            definition->ZsetName(name);
            keyDefinitions.push_back(std::move(definition));
        }
        keyNumbers = { 0, 1 };
        auto device = std::make_unique<ZGenericParamIDDefinition>();
        device->ZsetName("Unit");
        deviceDefinitions.push_back(std::move(device));
        auto wide = std::make_unique<ZGenericParamIDDefinition>();
        wide->ZsetName("Far");
        deviceDefinitions.push_back(std::move(wide));
        deviceNumbers = { 3, 200 };
        tables = { 0, 4 };
    }

    void TearDown() override
    {
        row.reset();
        BuilderWidgetTest::TearDown();
    }

    Row& makeRow(std::function<void(ZGenericFieldDescription&)> setUp, int direction = 0, bool editable = true,
                 bool hasCheckSum = false)
    {
        row.reset();
        field = std::make_unique<ZGenericFieldDescription>();
        if (setUp)
            setUp(*field);
        row = std::make_unique<Row>(field.get(), direction, &keyNumbers, &keyDefinitions, &deviceNumbers,
                                    &deviceDefinitions, &tables, editable);
        row->ZaddListener(&listener);
        row->ZsetFieldTitle("Field 0");
        row->ZsetMessageHasCheckSum(hasCheckSum);
        row->ZupdateComponentLayout();
        listener.heard.clear();
        show(*row);
        return *row;
    }

    Row::Numbers keyNumbers, deviceNumbers, tables;
    Row::Definitions keyDefinitions, deviceDefinitions;
    std::unique_ptr<ZGenericFieldDescription> field;
    std::unique_ptr<Row> row;
    RecordingBuilderListener listener;
};

void asKey(ZGenericFieldDescription& f)
{
    f.ZsetAsKey();
    f.ZsetFieldDataType(Z_FIELD_UINT8);
    f.ZsetParamNum(1);
}

void asFixed(ZGenericFieldDescription& f)
{
    f.ZsetFieldDataType(Z_FIELD_BINARY);
    f.ZsetDefinedValue("aa 55");
    f.ZfitWidthToDefinedValue();
}

void asTextValue(ZGenericFieldDescription& f)
{
    f.ZsetAsValue();
    f.ZsetFieldDataType(Z_FIELD_ASCII);
    f.ZsetFixedWidth(false, -1);
}
} // namespace

TEST_F(ZGUIBuilderMessageFieldTest, offersTheFixedChoicesWithTheirLiterals)
{
    auto& r = makeRow(asKey);
    using Items = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(itemsOf(r.ZgetKindBox()),
              (Items { { "Hardcode Value", 4 },
                       { "Control Objet Value", 3 },
                       { "Control Object Parameter", 1 },
                       { "Device Parameter", 2 },
                       { "Message Sequence Number", 7 },
                       { "Message Check Sum", 8 },
                       { "Unknown", 100 } }));
    EXPECT_EQ(r.ZgetKindBox().getNumItems(), 7);
    EXPECT_EQ(itemsOf(r.ZgetValidateBox()), (Items { { "Validate Incoming Value", 4 }, { "General Data", 9 } }));
    EXPECT_EQ(r.ZgetDataTypeBox().getNumItems(), 20);
    EXPECT_EQ(r.ZgetDataTypeBox().getItemText(19), "ASCII (int32)");
    EXPECT_EQ(r.ZgetDataTypeBox().getItemId(19), 36);
    EXPECT_EQ(itemsOf(r.ZgetRawTypeBox()), (Items { { "Binary Data", 1 }, { "ASCII", 31 } }));
    EXPECT_EQ(itemsOf(r.ZgetCheckSumTypeBox()), (Items { { "CheckSum", 101 } }));
    EXPECT_EQ(r.ZgetWidthBox().getNumItems(), 61);
    EXPECT_EQ(r.ZgetWidthBox().getItemText(0), "Variable");
    EXPECT_EQ(r.ZgetTerminationBox().getNumItems(), 256);
    EXPECT_EQ(r.ZgetTerminationBox().getItemText(255), "0xff");
    EXPECT_EQ(itemsOf(r.ZgetKeyBox()), (Items { { "Zone", 1 }, { "Channel", 2 }, { "Unknown", 1001 } }));
    EXPECT_EQ(itemsOf(r.ZgetLookupTableBox()), (Items { { "None", 1001 }, { "0", 1 }, { "4", 5 } }));
    EXPECT_EQ(r.ZgetCheckSumLabel().getText(), "Include in ChcekSum :");
    EXPECT_EQ(r.ZgetKeyBox().getText(), "Channel");
    EXPECT_EQ(r.ZgetTitleLabel().getText(), "Field 0");
}

TEST_F(ZGUIBuilderMessageFieldTest, showsWhatALoadedFieldHolds)
{
    struct Case
    {
        const char* name;
        std::function<void(ZGenericFieldDescription&)> setUp;
        int kindItem, dataTypeItem, widthItem;
        bool dataTypeShown, kindPink;
    };
    const Case cases[] = {
        { "a proxy field has no kind entry",
          [](auto& f)
          {
              f.ZsetAsProxy();
              f.ZsetFieldDataType(Z_FIELD_UINT16);
          },
          0, 12, 2, true, false },
        { "a port field has no kind entry",
          [](auto& f)
          {
              f.ZsetAsDynamicUDPPort();
              f.ZsetFieldDataType(Z_FIELD_UINT16);
          },
          0, 12, 2, true, false },
        { "a key field left by the checksum has no type",
          [](auto& f)
          {
              f.ZsetAsCheckSum();
              f.ZsetAsKey();
          },
          1, 0, 1, true, false },
        { "a width above 60 selects no width",
          [](auto& f)
          {
              asFixed(f);
              f.ZsetFixedWidth(true, 70);
          },
          4, 0, 0, false, false },
        { "a field without kind", {}, 100, 0, 1, false, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto& r = makeRow(c.setUp);
        EXPECT_EQ(r.ZgetKindBox().getSelectedId(), c.kindItem);
        EXPECT_EQ(r.ZgetDataTypeBox().isVisible() && ! r.ZgetDataTypeBox().getBounds().isEmpty(), c.dataTypeShown);
        if (c.dataTypeShown)
        {
            EXPECT_EQ(r.ZgetDataTypeBox().getSelectedId(), c.dataTypeItem);
        }
        EXPECT_EQ(r.ZgetWidthBox().getSelectedId(), c.widthItem);
        EXPECT_EQ(backgroundOf(r.ZgetKindBox()) == pink, c.kindPink);
    }

    // Choosing a kind replaces the flag the box could not show.
    auto& r = makeRow([](auto& f) { f.ZsetAsProxy(); });
    choose(r.ZgetKindBox(), Row::valueKind);
    EXPECT_FALSE(field->ZisProxy());
    EXPECT_TRUE(field->ZisValue());
}

TEST_F(ZGUIBuilderMessageFieldTest, kindChoicesChangeTheFieldAndTellAboutTheChecksum)
{
    struct Case
    {
        const char* name;
        std::function<void(ZGenericFieldDescription&)> setUp;
        int choice;
        int type;
        juce::String value;
        int kindAfter;
        std::vector<std::string> heard;
    };
    const auto checksum = [](ZGenericFieldDescription& f) { f.ZsetAsCheckSum(); };
    const Case cases[] = {
        { "unknown on the checksum field", checksum, 100, Z_FIELD_CHECKSUM, "", 8, { "checksum" } },
        { "unknown on a key field", asKey, 100, Z_FIELD_UINT8, "", 1, {} },
        { "checksum to hard-coded", checksum, 4, Z_FIELD_BINARY, "0", 4, { "checksum" } },
        { "checksum to key", checksum, 1, 1000, "", 1, { "checksum" } },
        { "key to checksum", asKey, 8, Z_FIELD_CHECKSUM, "", 8, { "checksum" } },
        { "key to hard-coded keeps a value", asKey, 4, Z_FIELD_UINT8, "0", 4, {} },
        { "fixed to sequence", asFixed, 7, Z_FIELD_BINARY, "", 7, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto& r = makeRow(c.setUp);
        listener.heard.clear();
        choose(r.ZgetKindBox(), c.choice);
        EXPECT_EQ(field->ZgetType(), c.type);
        EXPECT_EQ(field->ZgetDefinedValueText(), c.value);
        EXPECT_EQ(Row::ZgetFieldKind(*field), c.kindAfter);
        EXPECT_EQ(r.ZgetKindBox().getSelectedId(), c.kindAfter);
        auto heard = listener.heard;
        heard.erase(std::remove(heard.begin(), heard.end(), "size"), heard.end());
        EXPECT_EQ(heard, c.heard);
    }
}

TEST_F(ZGUIBuilderMessageFieldTest, placesTheGroupsThatApplyToTheField)
{
    auto& r = makeRow(asTextValue, 0, true, true);
    // title, type box, kind box, width, termination + write term, byte order, table, format, checksum
    EXPECT_EQ(r.ZgetDataTypeBox().getBounds(), juce::Rectangle<int>(100, 0, 120, 20));
    EXPECT_EQ(r.ZgetKindBox().getBounds(), juce::Rectangle<int>(240, 0, 150, 20));
    EXPECT_EQ(r.ZgetWidthBox().getBounds(), juce::Rectangle<int>(410, 0, 70, 20));
    EXPECT_EQ(r.ZgetTerminationBox().getBounds(), juce::Rectangle<int>(620, 0, 70, 20));
    EXPECT_TRUE(r.ZgetWriteTerminationToggle().isVisible());
    EXPECT_FALSE(r.ZgetReadTerminationToggle().isVisible());
    EXPECT_EQ(r.ZgetByteOrderToggle().getBounds(), juce::Rectangle<int>(1010, 0, 20, 20));
    EXPECT_EQ(r.ZgetLookupTableBox().getBounds(), juce::Rectangle<int>(1150, 0, 100, 20));
    EXPECT_EQ(r.ZgetFormatEditor().getBounds(), juce::Rectangle<int>(1350, 0, 100, 20));
    EXPECT_EQ(r.ZgetCheckSumToggle().getBounds(), juce::Rectangle<int>(1590, 0, 20, 20));
    EXPECT_EQ(r.getBounds().getWidth(), 1630);
    EXPECT_EQ(r.getBounds().getHeight(), 25);

    // A chosen width ends the terminator; the row shrinks and says so once.
    listener.heard.clear();
    choose(r.ZgetWidthBox(), 8);
    EXPECT_TRUE(field->ZisFixedWidth());
    EXPECT_EQ(field->ZgetWidth(), 8);
    EXPECT_FALSE(r.ZgetTerminationBox().isVisible());
    EXPECT_EQ(r.getWidth(), 1630 - 370);
    EXPECT_EQ(listener.heard, std::vector<std::string> { "size" });

    // A lookup table hides the format at the next layout.
    choose(r.ZgetLookupTableBox(), 5);
    EXPECT_EQ(field->ZgetStringTableID(), 4);
    r.ZupdateComponentLayout();
    EXPECT_FALSE(r.ZgetFormatEditor().isVisible());

    // Incoming: the validate box takes the kind box's place; parameter boxes go.
    auto& k = makeRow(asKey);
    EXPECT_TRUE(k.ZgetKeyBox().isVisible());
    EXPECT_EQ(k.ZgetKeyBox().getBounds(), juce::Rectangle<int>(600, 0, 120, 20));
    k.ZsetMessageDirection(1);
    EXPECT_FALSE(k.ZgetKindBox().isVisible());
    EXPECT_FALSE(k.ZgetKeyBox().isVisible());
    EXPECT_FALSE(k.ZgetParameterLabel().isVisible());
    EXPECT_TRUE(k.ZgetValidateBox().isVisible());
    EXPECT_EQ(k.ZgetValidateBox().getBounds(), juce::Rectangle<int>(240, 0, 150, 20));

    // Any other direction: only the title, the width at 100 and the direction-free groups.
    auto& o = makeRow(asTextValue, 2, true, true);
    EXPECT_EQ(o.ZgetWidthBox().getBounds(), juce::Rectangle<int>(100, 0, 70, 20));
    EXPECT_EQ(o.ZgetTerminationBox().getBounds(), juce::Rectangle<int>(310, 0, 70, 20));
    EXPECT_TRUE(o.ZgetWriteTerminationToggle().getBounds().isEmpty()) << "never placed";
    EXPECT_TRUE(o.ZgetReadTerminationToggle().getBounds().isEmpty());
    EXPECT_EQ(o.ZgetByteOrderToggle().getBounds(), juce::Rectangle<int>(540, 0, 20, 20));
    EXPECT_TRUE(o.ZgetLookupTableBox().isVisible());
    EXPECT_FALSE(o.ZgetFormatEditor().isVisible());
    EXPECT_FALSE(o.ZgetCheckSumToggle().isVisible());
    EXPECT_EQ(o.getWidth(), 800);
}

TEST_F(ZGUIBuilderMessageFieldTest, anAcceptedValueFixesTheWidthAndARefusedOneWarns)
{
    auto& r = makeRow([](auto& f) { asFixed(f); });
    EXPECT_EQ(r.ZgetValueEditor().getText(), "aa 55");
    retype(r.ZgetValueEditor(), "01 02 03");
    EXPECT_EQ(field->ZgetDefinedValueText(), "01 02 03");
    EXPECT_EQ(field->ZgetWidth(), 3);
    EXPECT_EQ(r.ZgetWidthBox().getSelectedId(), 3);

    choose(r.ZgetRawTypeBox(), Z_FIELD_ASCII + 1);
    retype(r.ZgetValueEditor(), "PWR");
    EXPECT_EQ(field->ZgetWidth(), 3);

    auto& u = makeRow(
        [](auto& f)
        {
            f.ZsetFieldDataType(Z_FIELD_UINT8);
            f.ZsetDefinedValue("7");
        });
    retype(u.ZgetValueEditor(), "300");
    EXPECT_EQ(warnings(), std::vector<std::string> { "Value cannot be greater than 255." });
    EXPECT_EQ(field->ZgetDefinedValueText(), "7");
    EXPECT_EQ(u.ZgetValueEditor().getText(), "300") << "kept until the next refresh";
    retype(u.ZgetValueEditor(), "9", juce::KeyPress::escapeKey);
    EXPECT_EQ(u.ZgetValueEditor().getText(), "7");
}

TEST_F(ZGUIBuilderMessageFieldTest, aNotEditableRowDisablesEverything)
{
    auto& r = makeRow([](auto&) {}, 0, false, true);
    for (auto* box : { &r.ZgetKindBox(), &r.ZgetValidateBox(), &r.ZgetWidthBox(), &r.ZgetKeyBox(), &r.ZgetDeviceBox(),
                       &r.ZgetLookupTableBox(), &r.ZgetTerminationBox() })
    {
        EXPECT_FALSE(box->isEnabled());
        EXPECT_EQ(backgroundOf(*box), disabledBackground);
    }
    for (auto* box : { &r.ZgetDataTypeBox(), &r.ZgetCheckSumTypeBox(), &r.ZgetRawTypeBox() })
    {
        EXPECT_FALSE(box->isEnabled());
        EXPECT_EQ(backgroundOf(*box), startBackground);
    }
    EXPECT_FALSE(r.ZgetCheckSumToggle().isEnabled());
    EXPECT_FALSE(r.ZgetValueEditor().isEnabled());
    // The kind box is drawn grey, not pink, although the field has no kind.
    const auto kind = r.ZgetKindBox().getBounds();
    EXPECT_NE(ZWidgetTest::pixelOf(r, kind.getX() + 4, kind.getCentreY()), pink);

    auto& e = makeRow([](auto&) {});
    const auto kindBounds = e.ZgetKindBox().getBounds();
    EXPECT_EQ(ZWidgetTest::pixelOf(e, kindBounds.getX() + 4, kindBounds.getCentreY()), pink);
}

TEST_F(ZGUIBuilderMessageFieldTest, parameterChoicesKeepPARAM_NUMWithinASignedByte)
{
    ZLogCapture log;
    auto& r = makeRow(
        [](auto& f)
        {
            f.ZsetAsDeviceKey();
            f.ZsetFieldDataType(Z_FIELD_UINT8);
            f.ZsetParamNum(3);
        });
    EXPECT_EQ(r.ZgetDeviceBox().getText(), "Unit");
    choose(r.ZgetDeviceBox(), 201);
    EXPECT_EQ(field->ZgetParamNum(), 3) << "200 is never stored wrapped";
    EXPECT_EQ(r.ZgetDeviceBox().getSelectedId(), 1001);
    EXPECT_EQ(backgroundOf(r.ZgetDeviceBox()), pink);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("200 does not fit PARAM_NUM"), std::string::npos);

    choose(r.ZgetDeviceBox(), 4);
    EXPECT_EQ(field->ZgetParamNum(), 3);
    EXPECT_EQ(backgroundOf(r.ZgetDeviceBox()), startBackground);

    r.ZremapDeviceParameterNumber({ { 3, 9 } });
    r.ZremapKeyParameterNumber({ { 9, 1 } });
    EXPECT_EQ(field->ZgetParamNum(), 9);
    r.ZremapDeviceParameterNumber({ { 9, 300 } });
    EXPECT_EQ(field->ZgetParamNum(), 9) << "never wrapped";
}

TEST_F(ZGUIBuilderMessageFieldTest, aRefillStoresTheShownChoiceLater)
{
    auto& r = makeRow(
        [](auto& f)
        {
            asTextValue(f);
            f.ZsetStringTableID(4);
        });
    EXPECT_EQ(r.ZgetLookupTableBox().getText(), "4");
    tables = { 0 };
    r.ZfillLookupTableChoices();
    EXPECT_EQ(field->ZgetStringTableID(), 4) << "not before the posted change runs";
    ZWidgetTest::settle();
    EXPECT_EQ(field->ZgetStringTableID(), -1);

    // A definition renamed away leaves a key field on pink "Unknown", its number kept.
    auto& k = makeRow(asKey);
    keyDefinitions[1]->ZsetName({});
    k.ZfillKeyParameterChoices();
    ZWidgetTest::settle();
    EXPECT_EQ(k.ZgetKeyBox().getSelectedId(), 1001);
    EXPECT_EQ(backgroundOf(k.ZgetKeyBox()), pink);
    EXPECT_EQ(field->ZgetParamNum(), 1);

    // A row deleted while its change is pending hears nothing.
    makeRow(asKey).ZfillKeyParameterChoices();
    row.reset();
    ZWidgetTest::settle();
}

TEST_F(ZGUIBuilderMessageFieldTest, reviewSnapshotsOfEachKind)
{
    const std::pair<const char*, std::function<void(ZGenericFieldDescription&)>> kinds[] = {
        { "key", asKey },
        { "fixed", asFixed },
        { "text-value", asTextValue },
        { "sequence",
          [](auto& f)
          {
              f.ZsetAsSequenceNumber();
              f.ZsetFieldDataType(Z_FIELD_UINT16);
          } },
        { "checksum", [](auto& f) { f.ZsetAsCheckSum(); } },
        { "unknown", {} },
    };
    for (const auto& [name, setUp] : kinds)
    {
        auto& r = makeRow(setUp, 0, true, true);
        ZGUITest::writeSnapshotForReview(r.createComponentSnapshot(r.getLocalBounds(), true, 1.0f),
                                         (std::string("builder-message-field-") + name + ".png").c_str());
    }
}
