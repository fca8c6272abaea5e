#include "../../definitions/ZDefinitionTestSupport.h"
#include "../../definitions/ZGenericProtocolChecker.h"
#include "ZBuilderTestSupport.h"
#include "definitions/ZGenericProtocolDefinition.h"
#include "definitions/ZGenericProtocolDefinitionLibrary.h"
#include "dialogs/protocolbuilder/ZGUIBuilderMessageField.h"
#include "dialogs/protocolbuilder/ZGUIBuilderMessagePolling.h"
#include "dialogs/protocolbuilder/ZGUIBuilderMessageProcessing.h"
#include "dialogs/protocolbuilder/ZGUIBuilderParameterKey.h"
#include "dialogs/protocolbuilder/ZGUIBuilderStringLookupTable.h"
#include "gui/ZTextEditorTableComponent.h"
#include "thirdparty/protocol/ZGenericProcessProxy.h"

#include <gtest/gtest.h>

#include <map>

using namespace ZBuilderTest;

namespace
{
constexpr int protocolID = 2500100;

const char* const protocolXML =
    R"(<DEFINITION ID="2500100" NAME="Builder round trip" DESC="" CAT1="GENERIC_PROTOCOL" MANUFACTURER="Someone" OEM="OEM_ALL" REGION="All" CUSTOM="TRUE" REMOTE_PORT="5000" TRANSPORT="0" TCP_KEEP="TRUE" FRAME_TYPE="4" PROCESS_MESSAGE_ID_LIST="2">
<TCP_START_MESSAGE><OUT_MESSAGE MESSAGE_ID="1" MSG_SEND_GAP="50"/></TCP_START_MESSAGE>
<TCP_PERIODIC_MESSAGE><OUT_MESSAGE MESSAGE_ID="3" PERIODIC_TIME="1000" MSG_START_OFFSET="200"/></TCP_PERIODIC_MESSAGE>
<KEY_PARAM_ID ID="0" PARAM_ID_D_TYPE="2" NAME="Channel" DEFAULT="1"/>
<KEY_PARAM_ID ID="1" PARAM_ID_D_TYPE="12" NAME="Name" DEFAULT="abc"/>
<DEVICE_PARAM_ID ID="0" PARAM_ID_D_TYPE="1" NAME="Address" DEFAULT="0a 0b"/>
<STRING_TO_INT_TABLE TABLE_ID="3"><ENTRY DSP_STR="ON" DSP_INT="1"/><ENTRY DSP_STR="OFF" DSP_INT="0"/></STRING_TO_INT_TABLE>
<MSG ID="1" NAME="Set" DESC="" IN_OUT="0"><FIELD ID="0" IS_KEY="TRUE" PARAM_NUM="0" WIDTH="1" FIELD_D_TYPE="10"/><FIELD ID="1" IS_VALUE="TRUE" FIELD_D_TYPE="30" STRING_LOOKUP_TABLE="3" WRITE_TERM="TRUE" TERM_BYTE="0D"/></MSG>
<MSG ID="2" NAME="Report" DESC="" IN_OUT="1"><FIELD ID="0" IS_KEY="TRUE" PARAM_NUM="0" WIDTH="1" FIELD_D_TYPE="10"/><FIELD ID="1" IS_VALUE="TRUE" WIDTH="1" FIELD_D_TYPE="10"/></MSG>
<MSG ID="3" NAME="Poll" DESC="" IN_OUT="0"><FIELD ID="0" WIDTH="1" FIELD_D_TYPE="10" DEFINED_V="7"/></MSG>
</DEFINITION>)";

/** The description's messages in id order, as the detail screen lists them. */
class TestOnlyDescriptionMessages final : public ZGUIBuilderMessageList
{
public:
    explicit TestOnlyDescriptionMessages(const ZGenericProtocolDescription& description)
    {
        for (const auto& [id, message] : description.ZgetMessages())
            messages.emplace_back(id, message.get());
    }

    int ZgetNumBuilderMessages() const override { return (int) messages.size(); }
    int ZgetBuilderMessageID(int position) const override { return messages[(size_t) position].first; }
    const ZGenericMessageDescription* ZgetBuilderMessageDescription(int position) const override
    {
        return messages[(size_t) position].second;
    }

private:
    std::vector<std::pair<int, const ZGenericMessageDescription*>> messages;
};

std::string written(const ZGenericProtocolDefinition& definition)
{
    juce::MemoryOutputStream stream;
    return definition.ZwriteXMLAttribute(stream) ? stream.toString().toStdString() : "<refused/>";
}

struct OutValues
{
    int message, period, offset, gap;
    bool operator==(const OutValues&) const = default;
};

OutValues valuesOf(const ZGenericOutMessage& out)
{
    return { out.ZgetMessageID(), out.ZgetPeriod(), out.ZgetStartOffset(), out.ZgetSendGap() };
}

class ZProtocolBuilderRoundTripTest : public BuilderWidgetTest
{
};
} // namespace

// What the user does in the three kinds of rows reaches the file: the key and device parameters,
// a string table and the start and periodic entries are edited through their widgets, the
// protocol is written as the custom protocol file holds it, read back, and holds the same values;
// times set to "Not Specified" are left out of the file. Two outside readers accept the file.
TEST_F(ZProtocolBuilderRoundTripTest, editsMadeInTheRowsSurviveWritingAndReading)
{
    auto definition = ZDefinitionTest::read<ZGenericProtocolDefinition>(protocolXML);
    auto& description = definition->ZgetDescription();
    ASSERT_EQ(description.ZgetKeyParamDefinitions().size(), 2u);
    ASSERT_NE(description.ZfindStringTable(3), nullptr);

    {
        ZGUIBuilderParameterKey key0(description.ZgetKeyParamDefinitions()[0].get(), true);
        ZGUIBuilderParameterKey key1(description.ZgetKeyParamDefinitions()[1].get(), true);
        ZGUIBuilderParameterKey device0(description.ZgetDeviceParamDefinitions()[0].get(), true);
        ZGUIBuilderStringLookupTable table(description.ZfindStringTable(3));
        const TestOnlyDescriptionMessages messages(description);
        ZGUIBuilderMessagePolling start(description.ZgetTCPStartMessages()[0].get(),
                                        ZGUIBuilderMessagePolling::startKind, &messages, true);
        ZGUIBuilderMessagePolling periodic(description.ZgetTCPPeriodicMessages()[0].get(),
                                           ZGUIBuilderMessagePolling::periodicKind, &messages, true);
        int y = 0;
        for (juce::Component* row :
             std::initializer_list<juce::Component*> { &key0, &key1, &device0, &start, &periodic, &table })
        {
            row->setTopLeftPosition(0, y);
            show(*row);
            y += row->getHeight();
        }

        retype(key0.ZgetNameEditor(), "Zone");
        choose(key0.ZgetTypeBox(), Z_UINT16 + 1);
        retype(key0.ZgetDefaultEditor(), "500");
        choose(key1.ZgetTypeBox(), Z_UINT8 + 1); // "abc" is no number: replaced by "0" after a warning
        retype(device0.ZgetDefaultEditor(), "ff 00");

        window->click(table.ZgetNewEntryButton()); // (2, "2")
        const auto cell = [&table](int row, int column) -> juce::TextEditor&
        {
            auto* c = dynamic_cast<ZTextEditorTableComponent*>(table.ZgetTableListBox().getCellComponent(column, row));
            jassert(c != nullptr);
            return c->ZgetEditor();
        };
        retype(cell(0, ZGUIBuilderStringLookupTable::textColumn), "Standby & <off>"); // number 0
        retype(cell(1, ZGUIBuilderStringLookupTable::numberColumn), "5"); // "ON" from 1 to 5
        retype(cell(2, ZGUIBuilderStringLookupTable::textColumn), "AUTO"); // number 2

        EXPECT_EQ(itemsOf(start.ZgetMessageBox()).size(), 2u) << "messages 1 and 3; 2 is received";
        choose(start.ZgetMessageBox(), 4);
        choose(start.ZgetSendGapBox(), ZGUIBuilderMessagePolling::notSpecifiedItem);
        choose(periodic.ZgetPeriodBox(), ZGUIBuilderMessagePolling::notSpecifiedItem);
        choose(periodic.ZgetSendGapBox(), 100);

        ZGUITest::writeSnapshotForReview(window->snapshot(), "builder-rows-round-trip.png");
        for (auto* row : std::initializer_list<juce::Component*> { &key0, &key1, &device0, &start, &periodic, &table })
            window->removeChildComponent(row);
    }
    EXPECT_EQ(warnings(),
              std::vector<std::string> { "Value contain non-decimal characters.\n\nClearing old default value." });

    ZTempFolder folder;
    const auto file = folder.ZgetChildFile(ZGenericProtocolDefinitionLibrary::customFileName);
    const auto text = written(*definition);
    ASSERT_TRUE(file.replaceWithText(ZDefinitionTest::libraryText(text)));
    EXPECT_NE(text.find("<OUT_MESSAGE MESSAGE_ID=\"3\"></OUT_MESSAGE>"), std::string::npos)
        << "the start entry's unspecified times are left out:\n"
        << text;

    juce::String output;
    EXPECT_EQ(ZrunProcess({ "xmllint", "--noout", file.getFullPathName() }, output), 0) << output;
    juce::uint32 exitCode = 0;
    output = ZGenericProtocolChecker::checkProtocolFile(
        file,
        "print(len(kinds[\"ids\"]), kinds[\"string tables\"], kinds[\"tcp start\"] + kinds[\"tcp periodic\"])"
        "\nfor line in problems: print(line)",
        exitCode);
    ASSERT_EQ(exitCode, 0u) << output;
    EXPECT_EQ(output.trim(), "1 1 2") << "one protocol, one string table, two out messages, no problems";

    ZGenericProtocolDefinitionLibrary reread;
    ASSERT_TRUE(reread.ZloadLibraryConfigFile(file.getFullPathName()));
    const auto* copy = dynamic_cast<ZGenericProtocolDefinition*>(reread.ZfindDefinition(protocolID));
    ASSERT_NE(copy, nullptr);
    const auto& loaded = copy->ZgetDescription();

    struct Parameter
    {
        std::string name;
        int type;
        std::string defaultValue;
        bool operator==(const Parameter&) const = default;
    };
    const auto parameters = [](const ZGenericProtocolDescription::Definitions& list)
    {
        std::vector<Parameter> values;
        for (const auto& d : list)
            values.push_back({ d->ZgetName().toStdString(), d->ZgetType(), d->ZgetDefaultValue().toStdString() });
        return values;
    };
    EXPECT_EQ(parameters(loaded.ZgetKeyParamDefinitions()),
              (std::vector<Parameter> { { "Zone", Z_UINT16, "500" }, { "Name", Z_UINT8, "0" } }));
    EXPECT_EQ(parameters(loaded.ZgetDeviceParamDefinitions()),
              (std::vector<Parameter> { { "Address", Z_BINARY, "ff 00" } }));

    ASSERT_NE(loaded.ZfindStringTable(3), nullptr);
    EXPECT_EQ(loaded.ZfindStringTable(3)->ZgetEntries(),
              (std::map<int, juce::String> { { 0, "Standby & <off>" }, { 2, "AUTO" }, { 5, "ON" } }));
    int number = -1;
    EXPECT_TRUE(loaded.ZfindStringTable(3)->ZgetValueForString("ON", number));
    EXPECT_EQ(number, 5);

    ASSERT_EQ(loaded.ZgetTCPStartMessages().size(), 1u);
    ASSERT_EQ(loaded.ZgetTCPPeriodicMessages().size(), 1u);
    EXPECT_EQ(valuesOf(*loaded.ZgetTCPStartMessages()[0]), (OutValues { 3, -1, -1, -1 }));
    EXPECT_EQ(valuesOf(*loaded.ZgetTCPPeriodicMessages()[0]), (OutValues { 3, -1, 200, 100 }));
    EXPECT_EQ(written(*copy), text) << "read back, the protocol writes the same bytes";
}

// Fields and processing rules edited through their rows reach the file and come back the same.
TEST_F(ZProtocolBuilderRoundTripTest, fieldAndProcessingEditsSurviveWritingAndReading)
{
    auto definition = ZDefinitionTest::read<ZGenericProtocolDefinition>(protocolXML);
    auto& description = definition->ZgetDescription();
    auto& set = *description.ZgetMessages().at(1);
    auto& report = *description.ZgetMessages().at(2);
    std::vector<int> keyNumbers, deviceNumbers, tables { 3 };
    for (const auto& d : description.ZgetKeyParamDefinitions())
        keyNumbers.push_back(d->ZgetID());
    for (const auto& d : description.ZgetDeviceParamDefinitions())
        deviceNumbers.push_back(d->ZgetID());

    {
        ZGUIBuilderMessageField key(set.ZgetField(0), 0, &keyNumbers, &description.ZgetKeyParamDefinitions(),
                                    &deviceNumbers, &description.ZgetDeviceParamDefinitions(), &tables, true);
        ZGUIBuilderMessageField value(set.ZgetField(1), 0, &keyNumbers, &description.ZgetKeyParamDefinitions(),
                                      &deviceNumbers, &description.ZgetDeviceParamDefinitions(), &tables, true);
        key.setTopLeftPosition(0, 0);
        value.setTopLeftPosition(0, 30);
        show(key);
        show(value);
        choose(key.ZgetKindBox(), ZGUIBuilderMessageField::deviceKind);
        choose(key.ZgetDataTypeBox(), Z_FIELD_UINT16 + 1);
        choose(key.ZgetDeviceBox(), deviceNumbers[0] + 1);
        choose(value.ZgetLookupTableBox(), ZGUIBuilderMessageField::noTableItem);
        choose(value.ZgetTerminationBox(), 0x0A + 1);
        value.ZupdateComponentLayout();
        retype(value.ZgetFormatEditor(), "%d");

        ZGUIBuilderMessageProcessing::FieldRows rows;
        std::vector<int> fieldIDs;
        for (int i = 0; i < (int) report.ZgetFields().size(); ++i)
        {
            rows.push_back(std::make_unique<ZGUIBuilderMessageField>(report.ZgetField(i), 1, nullptr, nullptr, nullptr,
                                                                     nullptr, nullptr, false));
            rows.back()->ZsetFieldTitle("Field " + juce::String(i));
            fieldIDs.push_back(report.ZgetField(i)->ZgetID());
        }
        auto* proxy = report.ZaddProcessProxy();
        proxy->ZsetIndex(2); // its place among the message's children, as reading numbers it
        ZGUIBuilderMessageProcessing processing(proxy, &description.ZgetKeyParamDefinitions(), &fieldIDs, &rows, true);
        processing.setTopLeftPosition(0, 60);
        show(processing);
        choose(processing.ZgetValueSourceBox(), 2);
        choose(processing.ZgetKeyRow(0).source, ZGUIBuilderMessageProcessing::messageFieldItem);
        choose(processing.ZgetKeyRow(1).source, ZGUIBuilderMessageProcessing::hardcodedItem);
        retype(processing.ZgetKeyValueEditor(1), "hi");
        retype(processing.ZgetBitMaskBox(), "0f");
        window->removeChildComponent(&key);
        window->removeChildComponent(&value);
        window->removeChildComponent(&processing);
    }
    EXPECT_TRUE(alerts.shown.empty());

    ZTempFolder folder;
    const auto file = folder.ZgetChildFile(ZGenericProtocolDefinitionLibrary::customFileName);
    const auto text = written(*definition);
    ASSERT_TRUE(file.replaceWithText(ZDefinitionTest::libraryText(text)));
    juce::String output;
    EXPECT_EQ(ZrunProcess({ "xmllint", "--noout", file.getFullPathName() }, output), 0) << output;
    juce::uint32 exitCode = 0;
    output = ZGenericProtocolChecker::checkProtocolFile(file, "for line in problems: print(line)", exitCode);
    ASSERT_EQ(exitCode, 0u) << output;
    EXPECT_EQ(output.trim(), "") << "no problems";

    ZGenericProtocolDefinitionLibrary reread;
    ASSERT_TRUE(reread.ZloadLibraryConfigFile(file.getFullPathName()));
    const auto* copy = dynamic_cast<ZGenericProtocolDefinition*>(reread.ZfindDefinition(protocolID));
    ASSERT_NE(copy, nullptr);
    const auto& loaded = copy->ZgetDescription();
    const auto* keyField = loaded.ZgetMessages().at(1)->ZgetField(0);
    EXPECT_TRUE(keyField->ZisDeviceKey());
    EXPECT_EQ(keyField->ZgetType(), Z_FIELD_UINT16);
    EXPECT_EQ(keyField->ZgetParamNum(), 0);
    const auto* valueField = loaded.ZgetMessages().at(1)->ZgetField(1);
    EXPECT_EQ(valueField->ZgetStringTableID(), -1);
    EXPECT_EQ(valueField->ZgetTerminatorByte(), 0x0A);
    EXPECT_EQ(valueField->ZgetFormat(), "%d");
    ASSERT_EQ(loaded.ZgetMessages().at(2)->ZgetProcessProxies().size(), 1u);
    const auto& proxy = *loaded.ZgetMessages().at(2)->ZgetProcessProxies()[0];
    EXPECT_EQ(proxy.ZgetValueField(), 1);
    EXPECT_EQ(proxy.ZgetValueBitMask(), 0x0f);
    EXPECT_EQ(proxy.ZgetKeyFields(), (juce::Array<int> { 0, -1 }));
    juce::String hardcoded;
    int width = 0, fieldType = 0;
    ASSERT_TRUE(proxy.ZgetHardcodedParamKey(1, hardcoded, width, fieldType));
    EXPECT_EQ(hardcoded, "hi");
    EXPECT_EQ(written(*copy), text) << "read back, the protocol writes the same bytes";
}
