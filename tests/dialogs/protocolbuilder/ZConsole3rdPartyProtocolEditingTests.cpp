#include "../../definitions/ZDefinitionTestSupport.h"
#include "../../definitions/ZGenericProtocolChecker.h"
#include "../../thirdparty/protocol/ZGenericMessageChecker.h"
#include "ZBuilderTestSupport.h"
#include "ZTestSupport.h"
#include "app/ZTextUtilities.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZGenericProtocolDefinition.h"
#include "definitions/ZGenericProtocolDefinitionLibrary.h"
#include "dialogs/protocolbuilder/ZConsole3rdPartyProtocolDetailScreen.h"
#include "dialogs/protocolbuilder/ZGUIBuilderMessage.h"
#include "dialogs/protocolbuilder/ZGUIBuilderMessageField.h"
#include "dialogs/protocolbuilder/ZGUIBuilderMessagePolling.h"
#include "dialogs/protocolbuilder/ZGUIBuilderMessageProcessing.h"
#include "dialogs/protocolbuilder/ZGUIBuilderParameterKey.h"
#include "dialogs/protocolbuilder/ZGUIBuilderStringLookupTable.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "text/ZTextLookup.h"
#include "thirdparty/protocol/ZGenericMessage.h"
#include "thirdparty/protocol/ZGenericProcessProxy.h"

#include <gtest/gtest.h>

#include <functional>

namespace ZProtocolEditingTest
{
using DetailScreen = ZConsole3rdPartyProtocolDetailScreen;
using Manager = ZDefinitionLibraryManager;

constexpr int customID = 2500600, otherID = 2000050;

juce::String protocolText(int id, const juce::String& name, bool custom, const juce::String& attributes,
                          const juce::String& body)
{
    return "<DEFINITION ID=\"" + juce::String(id) + "\" NAME=\"" + name
        + "\" DESC=\"\" CAT1=\"GENERIC_PROTOCOL\" MANUFACTURER=\"Maker\" OEM=\"OEM_ALL\" REGION=\"All\""
        + (custom ? " CUSTOM=\"TRUE\"" : "") + " " + attributes + ">" + body + "</DEFINITION>";
}

/** Ids with gaps everywhere, and a message that names a value table of the same id as a string
    table: what a protocol looks like after a few rows were added and deleted. */
const char* const gappedBody =
    R"(<TCP_START_MESSAGE><OUT_MESSAGE MESSAGE_ID="2" MSG_START_OFFSET="0" MSG_SEND_GAP="50"/></TCP_START_MESSAGE>
<TCP_PERIODIC_MESSAGE><OUT_MESSAGE MESSAGE_ID="5" PERIODIC_TIME="1000" MSG_SEND_GAP="50"/></TCP_PERIODIC_MESSAGE>
<KEY_PARAM_ID ID="3" PARAM_ID_D_TYPE="2" NAME="Zone" DEFAULT="1"/>
<KEY_PARAM_ID ID="7" PARAM_ID_D_TYPE="2" NAME="Channel" DEFAULT="2"/>
<DEVICE_PARAM_ID ID="4" PARAM_ID_D_TYPE="2" NAME="Unit" DEFAULT="9"/>
<VALUE_TABLE TABLE_ID="2" NUM_DECIMAL="0"><ENTRY DSP="0" UI="0" DS="Off"/></VALUE_TABLE>
<STRING_TO_INT_TABLE TABLE_ID="2"><ENTRY DSP_STR="OFF" DSP_INT="0"/></STRING_TO_INT_TABLE>
<STRING_TO_INT_TABLE TABLE_ID="4"><ENTRY DSP_STR="ON" DSP_INT="1"/></STRING_TO_INT_TABLE>
<MSG ID="2" NAME="Set" DESC="" IN_OUT="0"><FIELD ID="0" IS_KEY="TRUE" PARAM_NUM="7" WIDTH="1" FIELD_D_TYPE="10"/><FIELD ID="1" IS_DEVICE_KEY="TRUE" PARAM_NUM="4" WIDTH="1" FIELD_D_TYPE="10"/><FIELD ID="2" IS_VALUE="TRUE" FIELD_D_TYPE="30" STRING_LOOKUP_TABLE="4" WRITE_TERM="TRUE" TERM_BYTE="0D"/></MSG>
<MSG ID="5" NAME="Poll" DESC="" IN_OUT="0"><FIELD ID="0" WIDTH="1" FIELD_D_TYPE="10" DEFINED_V="7"/></MSG>
<MSG ID="9" NAME="Report" DESC="" LOOKUP_TABLE="2" IN_OUT="1"><FIELD ID="0" IS_KEY="TRUE" PARAM_NUM="3" WIDTH="1" FIELD_D_TYPE="10"/><FIELD ID="1" IS_VALUE="TRUE" WIDTH="1" FIELD_D_TYPE="10"/></MSG>)";

const char* const gappedAttributes =
    R"(REMOTE_PORT="5000" TRANSPORT="0" TCP_KEEP="TRUE" FRAME_TYPE="4" PROCESS_MESSAGE_ID_LIST="9")";

std::unique_ptr<ZGenericProtocolDefinition> gappedProtocol(bool custom = true)
{
    return ZDefinitionTest::read<ZGenericProtocolDefinition>(
        protocolText(customID, "Gapped", custom, gappedAttributes, gappedBody));
}

std::unique_ptr<ZGenericProtocolDefinition> emptyProtocol(const juce::String& attributes = "TRANSPORT=\"0\"")
{
    return ZDefinitionTest::read<ZGenericProtocolDefinition>(protocolText(customID, "Empty", true, attributes, {}));
}

std::string written(const ZGenericProtocolDefinition& definition)
{
    juce::MemoryOutputStream stream;
    return definition.ZwriteXMLAttribute(stream) ? stream.toString().toStdString() : "<refused/>";
}

std::string hexOf(const juce::MemoryBlock& bytes)
{
    return ZgetHexBytesText((int) bytes.getSize(), bytes.getData()).trim().toStdString();
}

/** The detail screen in a scrolling view of a desktop window, driven by clicks and typed text. */
class ZConsole3rdPartyProtocolEditingTest : public ZBuilderTest::BuilderWidgetTest
{
protected:
    void SetUp() override
    {
        BuilderWidgetTest::SetUp();
        if (window == nullptr)
            return;
        window = std::make_unique<ZWindowTest::Window>(juce::Rectangle<int> { 10, 10, 1200, 760 });
        view.setBounds(window->getLocalBounds());
        window->addAndMakeVisible(view);
        clearLibraries();
        ZObjectDefinitionLibrary::ZgetConfigFolder().createDirectory();
    }

    void TearDown() override
    {
        view.setViewedComponent(nullptr, false);
        if (window != nullptr)
            window->removeAllChildren();
        screen.reset();
        BuilderWidgetTest::TearDown();
        clearLibraries();
    }

    static void clearLibraries()
    {
        Manager::Zget().ZclearDefinitionLibraries();
        ZObjectDefinitionLibrary::ZgetConfigFolder().deleteRecursively();
    }

    DetailScreen& load(std::unique_ptr<ZGenericProtocolDefinition> definition, bool editable = true)
    {
        view.setViewedComponent(nullptr, false);
        screen = std::make_unique<DetailScreen>();
        screen->ZsetProtocolDefinition(std::move(definition), editable, false);
        view.setViewedComponent(screen.get(), false);
        ZWidgetTest::settle();
        return *screen;
    }

    ZGenericProtocolDescription& description() const { return screen->ZgetWorkingDefinition()->ZgetDescription(); }

    /** Scrolls the component into the view, as a user would, and clicks its middle. */
    void click(juce::Component& target)
    {
        const auto top = screen->getLocalPoint(&target, juce::Point<int>()).y;
        view.setViewPosition(0, std::max(0, top - 100));
        ZWidgetTest::settle();
        window->click(target);
        ZWidgetTest::settle();
    }

    juce::TextButton& addButton(int index) { return *screen->ZgetAddButtons()[(size_t) index]; }

    /** The row buttons with the text, in section order. */
    std::vector<juce::TextButton*> rowButtons(const juce::String& text) const
    {
        std::vector<juce::TextButton*> found;
        for (auto* button : screen->ZgetRowButtons())
            if (button->getButtonText() == text)
                found.push_back(button);
        return found;
    }

    void addToLibrary(int id, const juce::String& name, bool custom = false)
    {
        ASSERT_TRUE(Manager::Zget().ZgetGenericProtocolLibrary().zaddDefinition(
            ZDefinitionTest::read<ZGenericProtocolDefinition>(protocolText(id, name, custom, "TRANSPORT=\"0\"", {}))));
    }

    juce::Viewport view;
    std::unique_ptr<DetailScreen> screen;
};

enum AddButton
{
    addKey,
    addDevice,
    addTable,
    addMessage,
    addTCPStart,
    addTCPPeriodic,
    addUDPPeriodic
};

//==============================================================================
// Every fixed field keeps to its rule: a refused entry warns (a port only when it differs from the
// stored one) and the field shows the stored value again; taken names are refused, the
// protocol's own name is not.
TEST_F(ZConsole3rdPartyProtocolEditingTest, theFixedFieldsStoreWhatTheirRulesAcceptAndShowItAgain)
{
    addToLibrary(otherID, "Taken");
    addToLibrary(customID, "Empty", true);
    auto& s = load(emptyProtocol("TRANSPORT=\"1\" FRAME_TYPE=\"1\""));
    const auto& d = description();
    auto* definition = s.ZgetWorkingDefinition();
    const auto port143 = ZgetMessageText(DetailScreen::invalidPortMessage).toStdString();
    // The non-hex message is the check's own; ask it rather than spell it twice.
    juce::String nonHex;
    ASSERT_FALSE(ZGenericProtocolDescription::ZisHexByteText("x1", nonHex));

    struct Case
    {
        ZTextEditor* field;
        const char* typed;
        std::function<std::string()> stored;
        std::string expected;
        std::string warning; ///< empty for none
        int key = juce::KeyPress::returnKey;
    };
    const auto number = [](std::function<int()> get) { return [get] { return std::to_string(get()); }; };
    const auto remote = number([&d] { return d.ZgetRemotePort(); });
    const auto local = number([&d] { return d.ZgetLocalUDPPort(); });
    const auto server = number([&d] { return d.ZgetUDPServerPort(); });
    const auto name = [definition] { return definition->ZgetName().toStdString(); };
    const auto start = [&d] { return hexOf(d.ZgetStartBytes()); };
    const auto stop = [&d] { return hexOf(d.ZgetStopBytes()); };
    const Case cases[] = {
        { &s.ZgetRemotePortEditor(), "0", remote, "0", "" }, // equal to the stored 0: taken silently
        { &s.ZgetRemotePortEditor(), "70000", remote, "0", port143 },
        { &s.ZgetRemotePortEditor(), "5000", remote, "5000", "" },
        { &s.ZgetRemotePortEditor(), "4294972296", remote, "5000", port143 }, // 2^32 + 5000 must not wrap
        { &s.ZgetRemotePortEditor(), "", remote, "5000", port143 },
        { &s.ZgetLocalPortEditor(), "65535", local, "65535", "" },
        { &s.ZgetLocalPortEditor(), "65536", local, "65535", port143 },
        { &s.ZgetUDPServerPortEditor(), "1", server, "1", "" },
        { &s.ZgetNameEditor(), "Taken", name, "Empty", DetailScreen::duplicateNameText },
        { &s.ZgetNameEditor(), "Fresh", name, "Fresh", "" },
        { &s.ZgetNameEditor(), "Empty", name, "Empty", "" }, // the library holds it as this protocol
        { &s.ZgetDescriptionEditor(), "About it",
          [definition] { return definition->ZObjectDefinition::ZgetDescription().toStdString(); }, "About it", "" },
        { &s.ZgetManufacturerEditor(), "Someone", [definition] { return definition->ZgetManufacturer().toStdString(); },
          "Someone", "" },
        { &s.ZgetStartBytesEditor(), "0xAA 55", start, "aa 55", "" },
        { &s.ZgetStartBytesEditor(), "x1", start, "aa 55", nonHex.toStdString() },
        { &s.ZgetStopBytesEditor(), "0x0D 0x0A", stop, "0d 0a", "" },
        { &s.ZgetStopBytesEditor(), "0d 0a 0", stop, "0d 0a 00", "" },
        { &s.ZgetStopBytesEditor(), "", stop, "", "" },
        { &s.ZgetStopBytesEditor(), "aa bb cc dd ee ff 11 22 33 44 55", stop, "", DetailScreen::byteListTooLongText },
        { &s.ZgetMessageLengthEditor(), "12", number([&d] { return d.ZgetFixedLength(); }), "12", "" },
        { &s.ZgetMessageLengthEditor(), "0", number([&d] { return d.ZgetFixedLength(); }), "12",
          DetailScreen::messageLengthText },
        { &s.ZgetRemotePortEditor(), "6000", remote, "5000", "", juce::KeyPress::escapeKey }, // Escape: nothing
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.typed) + " into " + c.field->getText().toStdString());
        const auto before = alerts.shown.size();
        ZBuilderTest::retype(*c.field, c.typed, c.key);
        EXPECT_EQ(c.stored(), c.expected);
        if (c.warning.empty())
        {
            EXPECT_EQ(alerts.shown.size(), before);
        }
        else
        {
            ASSERT_EQ(alerts.shown.size(), before + 1);
            EXPECT_EQ(alerts.shown.back().text.toStdString(), c.warning);
        }
        EXPECT_EQ(c.field->getText().trim().toStdString(), c.expected) << "the field shows what is stored";
    }
}

// The transport and framing boxes set their value and clear what the new choice does not use.
TEST_F(ZConsole3rdPartyProtocolEditingTest, theBoxesClearWhatTheChosenTransportAndFramingDoNotUse)
{
    auto& s = load(emptyProtocol(
        R"(TRANSPORT="1" LOCAL_UDP_PORT="4000" NEED_UDP_SERVER="TRUE" UDP_SERVER_PORT="4001" REMOTE_PORT="5000" FRAME_TYPE="1" START_BYTES="AA" STOP_BYTES="0D")"));
    auto& d = description();
    ZBuilderTest::choose(s.ZgetTransportBox(), 1);
    EXPECT_EQ(d.ZgetTransport(), 0);
    EXPECT_EQ(d.ZgetLocalUDPPort(), 0);
    EXPECT_EQ(d.ZgetUDPServerPort(), 0);
    EXPECT_FALSE(d.ZgetNeedUDPServer());
    EXPECT_EQ(d.ZgetRemotePort(), 5000);
    EXPECT_TRUE(s.ZgetKeepAliveToggle().isVisible());
    const bool keptBefore = d.ZgetKeepTCPConnection();
    click(s.ZgetKeepAliveToggle());
    EXPECT_NE(d.ZgetKeepTCPConnection(), keptBefore);
    if (! d.ZgetKeepTCPConnection())
        click(s.ZgetKeepAliveToggle());
    ASSERT_TRUE(d.ZgetKeepTCPConnection());
    ZBuilderTest::choose(s.ZgetTransportBox(), 2);
    EXPECT_EQ(d.ZgetTransport(), 1);
    EXPECT_FALSE(d.ZgetKeepTCPConnection());
    EXPECT_TRUE(s.ZgetUDPServerToggle().isVisible());
    click(s.ZgetUDPServerToggle());
    EXPECT_TRUE(d.ZgetNeedUDPServer());
    EXPECT_TRUE(s.ZgetUDPServerPortEditor().isVisible()) << "the server port shows with the server";

    struct Case
    {
        int item;
        int frameType;
        std::string start, stop;
        int fixedLength;
    };
    for (const auto& c : { Case { 4, 3, "", "", 16 }, Case { 2, 1, "aa", "0d", 0 }, Case { 3, 2, "", "0d", 0 },
                           Case { 1, 0, "", "", 0 }, Case { 5, 4, "", "", 0 } })
    {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(d.ZsetStartBytes(juce::MemoryBlock("\xaa", 1)));
        ASSERT_TRUE(d.ZsetStopBytes(juce::MemoryBlock("\x0d", 1)));
        d.ZsetFixedLength(16);
        d.ZsetLengthSize(2);
        d.ZsetLengthStart(3);
        d.ZsetFrameType(c.frameType == 0 ? 1 : 0); // the box must see a change
        s.zupdateFieldsFromDefinition();
        ZBuilderTest::choose(s.ZgetFramingBox(), c.item);
        EXPECT_EQ(d.ZgetFrameType(), c.frameType);
        EXPECT_EQ(hexOf(d.ZgetStartBytes()), c.start);
        EXPECT_EQ(hexOf(d.ZgetStopBytes()), c.stop);
        EXPECT_EQ(d.ZgetFixedLength(), c.fixedLength);
        EXPECT_EQ(d.ZgetLengthSize(), 0);
        EXPECT_EQ(d.ZgetLengthStart(), -1);
        EXPECT_EQ(s.ZgetMessageLengthEditor().isVisible(), c.frameType == 3);
        EXPECT_EQ(s.ZgetStopBytesEditor().isVisible(), c.frameType == 1 || c.frameType == 2);
    }
}

// The add buttons give a new protocol's first rows their ids, names and defaults; a start entry
// names the first outgoing message (0 before there is one); a copied message gets the next id
// and " (copy)"; deleting a message takes its row and both its buttons, and the rows below move up.
TEST_F(ZConsole3rdPartyProtocolEditingTest, addCopyAndDeleteGiveRowsTheirIdsAndTakeThemAway)
{
    auto& s = load(emptyProtocol());
    auto& d = description();

    click(addButton(addTCPStart));
    ASSERT_EQ(d.ZgetTCPStartMessages().size(), 1u);
    EXPECT_EQ(d.ZgetTCPStartMessages()[0]->ZgetMessageID(), 0) << "no outgoing message yet";

    click(addButton(addKey));
    click(addButton(addKey));
    click(addButton(addDevice));
    click(addButton(addTable));
    click(addButton(addMessage));
    ASSERT_EQ(d.ZgetKeyParamDefinitions().size(), 2u);
    struct Parameter
    {
        int id;
        std::string name;
        int type;
        std::string defaultValue;
        bool operator==(const Parameter&) const = default;
    };
    const auto parameter = [](const ZGenericParamIDDefinition& p) {
        return Parameter { p.ZgetID(), p.ZgetName().toStdString(), p.ZgetType(), p.ZgetDefaultValue().toStdString() };
    };
    EXPECT_EQ(parameter(*d.ZgetKeyParamDefinitions()[0]), (Parameter { 0, "Parameter 1", Z_STRING, "0" }));
    EXPECT_EQ(parameter(*d.ZgetKeyParamDefinitions()[1]), (Parameter { 1, "Parameter 2", Z_STRING, "0" }));
    ASSERT_EQ(d.ZgetDeviceParamDefinitions().size(), 1u);
    EXPECT_EQ(parameter(*d.ZgetDeviceParamDefinitions()[0]), (Parameter { 0, "Parameter 1", Z_STRING, "0" }));
    EXPECT_EQ(s.ZgetKeyIDs(), (std::vector<int> { 0, 1 }));
    EXPECT_EQ(s.ZgetKeyRow(1).ZgetNameEditor().getText(), "Parameter 2");
    EXPECT_EQ(s.ZgetTestParameterID().ZgetKeyValues().ZgetCount(), 2) << "the test keys follow";
    ASSERT_NE(d.ZfindStringTable(1), nullptr);
    EXPECT_EQ(s.ZgetTableIDs(), (std::vector<int> { 1 }));
    ASSERT_NE(d.ZfindMessageDescription(1), nullptr);
    EXPECT_EQ(d.ZfindMessageDescription(1)->ZgetName(), "New Message 1");
    EXPECT_EQ(d.ZfindMessageDescription(1)->ZgetDescription(), "New Description 1");
    EXPECT_EQ(d.ZfindMessageDescription(1)->ZgetDirection(), 0);

    click(addButton(addTCPStart));
    click(addButton(addTCPPeriodic));
    ZBuilderTest::choose(s.ZgetTransportBox(), 2);
    click(addButton(addUDPPeriodic));
    ZBuilderTest::choose(s.ZgetTransportBox(), 1);
    struct Out
    {
        int message, period, offset, gap;
        bool operator==(const Out&) const = default;
    };
    const auto out = [](const ZGenericOutMessage& o) {
        return Out { o.ZgetMessageID(), o.ZgetPeriod(), o.ZgetStartOffset(), o.ZgetSendGap() };
    };
    ASSERT_EQ(d.ZgetTCPStartMessages().size(), 2u);
    EXPECT_EQ(out(*d.ZgetTCPStartMessages()[1]), (Out { 1, -1, 0, 50 }));
    ASSERT_EQ(d.ZgetTCPPeriodicMessages().size(), 1u);
    EXPECT_EQ(out(*d.ZgetTCPPeriodicMessages()[0]), (Out { 1, 1000, -1, 50 }));
    ASSERT_EQ(d.ZgetUDPPeriodicMessages().size(), 1u);
    EXPECT_EQ(out(*d.ZgetUDPPeriodicMessages()[0]), (Out { 1, 1000, -1, 50 }));
    EXPECT_EQ(s.ZgetNumPollingRows(DetailScreen::tcpStartList), 2);

    // A copy of the message, then a message of its own: ids 2 and 3.
    ZBuilderTest::retype(s.ZgetMessageRow(0).ZgetNameEditor(), "Set");
    click(*rowButtons("Copy Message")[0]);
    click(addButton(addMessage));
    EXPECT_EQ(s.ZgetMessageIDs(), (std::vector<int> { 1, 2, 3 }));
    ASSERT_NE(d.ZfindMessageDescription(2), nullptr);
    EXPECT_EQ(d.ZfindMessageDescription(2)->ZgetName(), "Set (copy)");
    EXPECT_EQ(d.ZfindMessageDescription(2)->ZgetDescription(), "New Description 1 (copy)");
    EXPECT_EQ(s.ZgetMessageRow(1).ZgetNameEditor().getText(), "Set (copy)");
    EXPECT_EQ(s.ZgetPollingRow(DetailScreen::tcpStartList, 1).ZgetMessageBox().getNumItems(), 3);

    const int thirdTop = s.ZgetMessageRow(2).getY();
    const int secondTop = s.ZgetMessageRow(1).getY();
    auto* deleteSecond = rowButtons("Delete Message")[1];
    auto* copySecond = rowButtons("Copy Message")[1];
    click(*deleteSecond);
    EXPECT_EQ(s.ZgetMessageIDs(), (std::vector<int> { 1, 3 }));
    EXPECT_EQ(d.ZfindMessageDescription(2), nullptr);
    EXPECT_EQ(s.ZgetNumMessageRows(), 2);
    EXPECT_EQ(rowButtons("Delete Message").size(), 2u);
    EXPECT_EQ(rowButtons("Copy Message").size(), 2u);
    for (auto* button : s.ZgetRowButtons())
        EXPECT_TRUE(button != deleteSecond && button != copySecond);
    EXPECT_EQ(s.ZgetMessageRow(1).getY(), secondTop) << "the third row moved up";
    EXPECT_LT(s.ZgetMessageRow(1).getY(), thirdTop);
    EXPECT_EQ(s.ZgetPollingRow(DetailScreen::tcpStartList, 1).ZgetMessageBox().getNumItems(), 2);

    // The other deletes take their rows and records.
    click(*rowButtons("Delete")[0]); // the first key
    EXPECT_EQ(d.ZgetKeyParamDefinitions().size(), 1u);
    EXPECT_EQ(d.ZgetKeyParamDefinitions()[0]->ZgetName(), "Parameter 2");
    EXPECT_EQ(s.ZgetKeyIDs(), (std::vector<int> { 1 }));
    click(*rowButtons("Delete Table")[0]);
    EXPECT_TRUE(d.ZgetStringTables().empty());
    EXPECT_TRUE(s.ZgetTableIDs().empty());
    click(*rowButtons("Delete")[2]); // after the key's and the device's: the first TCP start entry
    ASSERT_EQ(d.ZgetTCPStartMessages().size(), 1u);
    EXPECT_EQ(d.ZgetTCPStartMessages()[0]->ZgetMessageID(), 1);
    EXPECT_EQ(s.ZgetNumPollingRows(DetailScreen::tcpStartList), 1);
    EXPECT_TRUE(alerts.shown.empty());
    ZGUITest::writeSnapshotForReview(screen->createComponentSnapshot(screen->getLocalBounds()),
                                     "protocol-detail-rows-added.png");
}

// A protocol holds at most 128 parameter definitions of each kind: PARAM_NUM is a signed byte.
TEST_F(ZConsole3rdPartyProtocolEditingTest, theAddButtonsRefuseA129thParameterDefinition)
{
    juce::String body;
    for (int i = 0; i < DetailScreen::maximumParameterDefinitions; ++i)
        body << "<KEY_PARAM_ID ID=\"" << i << "\" PARAM_ID_D_TYPE=\"2\" NAME=\"K" << i << "\" DEFAULT=\"0\"/>";
    body << "<DEVICE_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"2\" NAME=\"D\" DEFAULT=\"0\"/>";
    auto& s = load(ZDefinitionTest::read<ZGenericProtocolDefinition>(
        protocolText(customID, "Full", true, "TRANSPORT=\"0\"", body)));
    click(addButton(addKey));
    EXPECT_EQ(description().ZgetKeyParamDefinitions().size(), 128u);
    EXPECT_EQ(s.ZgetNumKeyRows(), 128);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, DetailScreen::tooManyParametersText);
    click(addButton(addDevice));
    EXPECT_EQ(description().ZgetDeviceParamDefinitions().size(), 2u) << "the device section has room";
    EXPECT_EQ(alerts.shown.size(), 1u);
}

//==============================================================================
/** The file the library writes the user's custom protocols to. */
juce::File customFile()
{
    return ZGenericProtocolDefinitionLibrary::ZgetCustomProtocolFile();
}

// Saving renumbers keys, device parameters and tables from 0 and messages from 1 in row order, and
// every reference follows: field keys, device keys, the fields' string tables, start and periodic
// entries and the incoming list; a message's value table, which is not renumbered, stays. The
// library then holds an equal copy, and the user's file reads back to it, well-formed, coherent to
// an outside reader, and byte-identical when written again.
TEST_F(ZConsole3rdPartyProtocolEditingTest, savingRenumbersEveryIdAndEveryReferenceFollows)
{
    addToLibrary(customID, "Gapped", true);
    const auto highestBefore = ZGenericProtocolDefinition::ZgetHighestCustomProtocolID();
    auto& s = load(gappedProtocol());
    ASSERT_EQ(s.ZgetMessageIDs(), (std::vector<int> { 2, 5, 9 }));

    ASSERT_TRUE(s.ZsaveProtocolDefinition());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, DetailScreen::savedText);

    const auto& d = description();
    const auto keyIDs = [](const ZGenericProtocolDescription::Definitions& list)
    {
        std::vector<int> ids;
        for (const auto& p : list)
            ids.push_back(p->ZgetID());
        return ids;
    };
    EXPECT_EQ(keyIDs(d.ZgetKeyParamDefinitions()), (std::vector<int> { 0, 1 }));
    EXPECT_EQ(keyIDs(d.ZgetDeviceParamDefinitions()), (std::vector<int> { 0 }));
    ASSERT_NE(d.ZfindStringTable(0), nullptr);
    ASSERT_NE(d.ZfindStringTable(1), nullptr);
    EXPECT_EQ(d.ZfindStringTable(1)->ZgetEntries().at(1), "ON");
    const auto* set = d.ZfindMessageDescription(1);
    const auto* poll = d.ZfindMessageDescription(2);
    const auto* report = d.ZfindMessageDescription(3);
    ASSERT_TRUE(set != nullptr && poll != nullptr && report != nullptr);
    EXPECT_EQ(set->ZgetName(), "Set");
    EXPECT_EQ(poll->ZgetName(), "Poll");
    EXPECT_EQ(d.ZgetMessages().size(), 3u);
    EXPECT_EQ(set->ZgetField(0)->ZgetParamNum(), 1) << "key 7 is now 1";
    EXPECT_EQ(set->ZgetField(1)->ZgetParamNum(), 0) << "device 4 is now 0";
    EXPECT_EQ(set->ZgetField(2)->ZgetStringTableID(), 1) << "table 4 is now 1";
    EXPECT_EQ(set->ZgetField(2)->ZgetStringTable(), d.ZfindStringTable(1));
    EXPECT_EQ(set->ZgetLookupTable(), -1);
    EXPECT_EQ(report->ZgetLookupTable(), 2) << "it names value table 2, which keeps its id";
    EXPECT_EQ(report->ZgetField(0)->ZgetParamNum(), 0) << "key 3 is now 0";
    EXPECT_EQ(d.ZgetTCPStartMessages()[0]->ZgetMessageID(), 1);
    EXPECT_EQ(d.ZgetTCPPeriodicMessages()[0]->ZgetMessageID(), 2) << "the periodic entry that named 5";
    EXPECT_EQ(d.ZgetTCPPeriodicMessages()[0]->ZgetMessage(), poll);
    EXPECT_EQ(d.ZgetIncomingMessages(), (std::vector<ZGenericMessageDescription*> { d.ZfindMessageDescription(3) }));

    // The rows show the new numbers.
    EXPECT_EQ(s.ZgetMessageIDs(), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(s.ZgetMessageRow(2).ZgetIDLabel().getText(), "3");
    EXPECT_EQ(s.ZgetTableRow(1).ZgetTitleLabel().getText(), "Table ID : 1");
    EXPECT_EQ(s.ZgetKeyIDs(), (std::vector<int> { 0, 1 }));
    EXPECT_EQ(s.ZgetPollingRow(DetailScreen::tcpPeriodicList, 0).ZgetMessageBox().getText(), "Message 2");
    ZWidgetTest::settle();
    EXPECT_EQ(set->ZgetField(2)->ZgetStringTableID(), 1) << "the refilled choices store what they show";

    EXPECT_GE(ZGenericProtocolDefinition::ZgetHighestCustomProtocolID(),
              std::max(highestBefore, (juce::uint32) customID));
    const auto* held = dynamic_cast<const ZGenericProtocolDefinition*>(Manager::Zget().ZgetDefinition(customID));
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held, s.ZgetWorkingDefinition());
    const auto text = written(*s.ZgetWorkingDefinition());
    EXPECT_EQ(written(*held), text);

    const auto file = customFile();
    juce::String output;
    EXPECT_EQ(ZrunProcess({ "xmllint", "--noout", file.getFullPathName() }, output), 0) << output;
    juce::uint32 exitCode = 0;
    output = ZGenericProtocolChecker::checkProtocolFile(
        file, "print(len(kinds[\"ids\"]))\nfor line in problems: print(line)", exitCode);
    ASSERT_EQ(exitCode, 0u) << output;
    EXPECT_EQ(output.trim(), "1") << "one protocol, no problems";

    ZGenericProtocolDefinitionLibrary reread;
    ASSERT_TRUE(reread.ZloadLibraryConfigFile(file.getFullPathName()));
    const auto* loaded = dynamic_cast<ZGenericProtocolDefinition*>(reread.ZfindDefinition(customID));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(written(*loaded), text);

    const auto firstBytes = file.loadFileAsString();
    ASSERT_TRUE(s.ZsaveProtocolDefinition());
    EXPECT_EQ(file.loadFileAsString(), firstBytes) << "saved again, the same bytes";
}

// A reference to a deleted row names nothing after the save, never the row renumbered into the
// deleted row's id: a key field that named key 1 of 0, 1, 2 and a periodic entry that named
// message 2 of 1, 2, 3.
TEST_F(ZConsole3rdPartyProtocolEditingTest, aReferenceToADeletedRowNamesNothingAfterTheSave)
{
    addToLibrary(customID, "Deleted", true);
    auto& s = load(ZDefinitionTest::read<ZGenericProtocolDefinition>(protocolText(
        customID, "Deleted", true, "TRANSPORT=\"0\"",
        R"(<TCP_PERIODIC_MESSAGE><OUT_MESSAGE MESSAGE_ID="2" PERIODIC_TIME="1000"/><OUT_MESSAGE MESSAGE_ID="3" PERIODIC_TIME="1000"/></TCP_PERIODIC_MESSAGE>
<KEY_PARAM_ID ID="0" PARAM_ID_D_TYPE="2" NAME="A" DEFAULT="1"/><KEY_PARAM_ID ID="1" PARAM_ID_D_TYPE="2" NAME="B" DEFAULT="1"/>
<KEY_PARAM_ID ID="2" PARAM_ID_D_TYPE="2" NAME="C" DEFAULT="1"/>
<MSG ID="1" NAME="One" IN_OUT="0"><FIELD ID="0" IS_KEY="TRUE" PARAM_NUM="1" WIDTH="1" FIELD_D_TYPE="10"/><FIELD ID="1" IS_KEY="TRUE" PARAM_NUM="2" WIDTH="1" FIELD_D_TYPE="10"/></MSG>
<MSG ID="2" NAME="Two" IN_OUT="0"/><MSG ID="3" NAME="Three" IN_OUT="0"/>)")));
    click(*rowButtons("Delete")[1]); // key B
    click(*rowButtons("Delete Message")[1]); // message Two
    ASSERT_EQ(s.ZgetKeyIDs(), (std::vector<int> { 0, 2 }));
    ASSERT_EQ(s.ZgetMessageIDs(), (std::vector<int> { 1, 3 }));

    ASSERT_TRUE(s.ZsaveProtocolDefinition());
    const auto& d = description();
    const auto* one = d.ZfindMessageDescription(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->ZgetField(0)->ZgetParamNum(), -1) << "key B is gone";
    EXPECT_EQ(one->ZgetField(1)->ZgetParamNum(), 1) << "key C is now 1";
    EXPECT_EQ(d.ZgetTCPPeriodicMessages()[0]->ZgetMessageID(), 0) << "message Two is gone";
    EXPECT_EQ(d.ZgetTCPPeriodicMessages()[1]->ZgetMessageID(), 2) << "message Three is now 2";
}

// A protocol that is not custom is renumbered and then refused; a name another protocol holds is
// refused by the library with the id in the message, and the library and file stay as they were.
TEST_F(ZConsole3rdPartyProtocolEditingTest, savingRefusesSystemProtocolsAndTakenNames)
{
    auto& system = load(gappedProtocol(false));
    EXPECT_FALSE(system.ZsaveProtocolDefinition());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, DetailScreen::nonCustomText);
    EXPECT_EQ(system.ZgetMessageIDs(), (std::vector<int> { 1, 2, 3 })) << "renumbered before the refusal";
    EXPECT_EQ(Manager::Zget().ZgetDefinition(customID), nullptr);
    EXPECT_FALSE(customFile().exists());

    addToLibrary(otherID, "Other");
    auto& custom = load(gappedProtocol());
    custom.ZgetWorkingDefinition()->ZsetName("Other");
    const int before = Manager::Zget().ZgetGenericProtocolLibrary().ZgetNumDefinitions();
    EXPECT_FALSE(custom.ZsaveProtocolDefinition());
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[1].text, juce::String(DetailScreen::replaceRefusedText) + juce::String(customID));
    EXPECT_EQ(Manager::Zget().ZgetDefinition(customID), nullptr);
    EXPECT_EQ(Manager::Zget().ZgetGenericProtocolLibrary().ZgetNumDefinitions(), before);
    EXPECT_FALSE(customFile().exists());
}

// A protocol made from nothing through the screen alone (TCP, stop-byte framing, two key
// parameters, a string table, an outgoing message built from both keys and an incoming one read
// by a processing proxy, a start and a periodic entry) is saved and loads again the same. Its
// outgoing message generates from the default keys, and the bytes an independent encoder builds
// for its incoming message match and give the proxy its keys and value.
TEST_F(ZConsole3rdPartyProtocolEditingTest, aProtocolBuiltFromNothingIsSavedAndWorks)
{
    using Field = ZGUIBuilderMessageField;
    using ZBuilderTest::choose;
    using ZBuilderTest::retype;
    auto& s = load(emptyProtocol("TRANSPORT=\"1\""));
    retype(s.ZgetNameEditor(), "Built");
    ZBuilderTest::choose(s.ZgetTransportBox(), 1);
    retype(s.ZgetRemotePortEditor(), "4001");
    choose(s.ZgetFramingBox(), 3);
    retype(s.ZgetStopBytesEditor(), "0d");

    click(addButton(addKey));
    click(addButton(addKey));
    for (int k = 0; k < 2; ++k)
    {
        choose(s.ZgetKeyRow(k).ZgetTypeBox(), Z_UINT8 + 1);
        retype(s.ZgetKeyRow(k).ZgetDefaultEditor(), k == 0 ? "5" : "9");
    }
    click(addButton(addTable));
    click(s.ZgetTableRow(0).ZgetNewEntryButton());

    // Outgoing: a fixed header byte and the two keys.
    click(addButton(addMessage));
    auto& sent = s.ZgetMessageRow(0);
    for (int i = 0; i < 3; ++i)
        click(sent.ZgetAddFieldButton());
    ASSERT_EQ(sent.ZgetNumFieldRows(), 3);
    choose(sent.ZgetFieldRow(0).ZgetKindBox(), Field::hardcodedKind);
    ASSERT_TRUE(sent.ZgetFieldRow(0).ZgetRawTypeBox().isVisible()) << "a fixed value is bytes or text";
    choose(sent.ZgetFieldRow(0).ZgetRawTypeBox(), Z_FIELD_BINARY + 1);
    retype(sent.ZgetFieldRow(0).ZgetValueEditor(), "a5");
    for (int k = 0; k < 2; ++k)
    {
        auto& row = sent.ZgetFieldRow(k + 1);
        choose(row.ZgetKindBox(), Field::keyKind);
        choose(row.ZgetDataTypeBox(), Z_FIELD_UINT8 + 1);
        choose(row.ZgetKeyBox(), k + 1);
    }

    // Incoming: the same header, validated, then both keys and a value for the proxy.
    click(addButton(addMessage));
    auto& received = s.ZgetMessageRow(1);
    choose(received.ZgetDirectionBox(), 2);
    for (int i = 0; i < 4; ++i)
        click(received.ZgetAddFieldButton());
    ASSERT_EQ(received.ZgetNumFieldRows(), 4);
    choose(received.ZgetFieldRow(0).ZgetValidateBox(), Field::hardcodedKind);
    ASSERT_TRUE(received.ZgetFieldRow(0).ZgetRawTypeBox().isVisible());
    choose(received.ZgetFieldRow(0).ZgetRawTypeBox(), Z_FIELD_BINARY + 1);
    retype(received.ZgetFieldRow(0).ZgetValueEditor(), "a5");
    for (int i = 1; i < 4; ++i)
    {
        choose(received.ZgetFieldRow(i).ZgetValidateBox(), Field::generalDataKind);
        choose(received.ZgetFieldRow(i).ZgetDataTypeBox(), Z_FIELD_UINT8 + 1);
    }
    click(received.ZgetAddProcessingButton());
    ASSERT_EQ(received.ZgetNumProcessingWidgets(), 1);
    auto& processing = received.ZgetProcessingWidget(0);
    const auto fieldItem = [&received](int row) { return received.ZgetFieldIDs()[(size_t) row] + 1; };
    choose(processing.ZgetValueSourceBox(), fieldItem(3));
    ASSERT_EQ(processing.ZgetNumKeyRows(), 2);
    for (int k = 0; k < 2; ++k)
    {
        choose(processing.ZgetKeyRow(k).source, ZGUIBuilderMessageProcessing::messageFieldItem);
        choose(processing.ZgetKeyRow(k).fieldBox, fieldItem(k + 1));
    }

    click(addButton(addTCPStart));
    click(addButton(addTCPPeriodic));
    ZGUITest::writeSnapshotForReview(screen->createComponentSnapshot(screen->getLocalBounds()),
                                     "protocol-built-before-save.png");
    ASSERT_TRUE(s.ZsaveProtocolDefinition());
    ZWidgetTest::settle();
    ZGUITest::writeSnapshotForReview(screen->createComponentSnapshot(screen->getLocalBounds()),
                                     "protocol-built-after-save.png");
    // The renumbered fields keep their places in the processing choices.
    EXPECT_EQ(processing.ZgetValueSourceBox().getText(), "Field 3");
    EXPECT_EQ(processing.ZgetKeyRow(0).fieldBox.getText(), "Field 1");
    EXPECT_EQ(processing.ZgetKeyRow(1).fieldBox.getText(), "Field 2");
    EXPECT_EQ(received.ZgetFieldIDs(), (std::vector<int> { 0, 1, 2, 3 }));
    std::vector<std::string> boxes;
    for (const auto& box : alerts.shown)
        boxes.push_back(box.text.toStdString());
    EXPECT_EQ(boxes, std::vector<std::string> { DetailScreen::savedText });

    ZGenericProtocolDefinitionLibrary reread;
    ASSERT_TRUE(reread.ZloadLibraryConfigFile(customFile().getFullPathName()));
    const auto* protocol = dynamic_cast<ZGenericProtocolDefinition*>(reread.ZfindDefinition(customID));
    ASSERT_NE(protocol, nullptr);
    EXPECT_EQ(written(*protocol), written(*s.ZgetWorkingDefinition()));
    const auto& d = protocol->ZgetDescription();
    EXPECT_EQ(protocol->ZgetName(), "Built");
    EXPECT_EQ(d.ZgetTransport(), 0);
    EXPECT_EQ(d.ZgetRemotePort(), 4001);
    EXPECT_EQ(d.ZgetFrameType(), 2);
    EXPECT_EQ(hexOf(d.ZgetStopBytes()), "0d");
    EXPECT_EQ(d.ZgetKeyParamDefinitions().size(), 2u);
    EXPECT_NE(d.ZfindStringTable(0), nullptr);
    ASSERT_EQ(d.ZgetTCPStartMessages().size(), 1u);
    EXPECT_EQ(d.ZgetTCPStartMessages()[0]->ZgetMessage(), d.ZfindMessageDescription(1));
    ASSERT_EQ(d.ZgetTCPPeriodicMessages().size(), 1u);
    const auto* out = d.ZfindMessageDescription(1);
    const auto* in = d.ZfindMessageDescription(2);
    ASSERT_TRUE(out != nullptr && in != nullptr);
    ASSERT_EQ(d.ZgetIncomingMessages(), std::vector<ZGenericMessageDescription*> { d.ZfindMessageDescription(2) });

    ZDSPGenericParameterID defaults;
    d.ZbuildDefaultKeyParamID(&defaults);
    ZGenericMessage outgoing(out);
    juce::int32 counter = 0;
    ASSERT_TRUE(outgoing.ZloadMessageParamID(&defaults, nullptr, {}, {}, counter));
    int length = 0;
    const auto* bytes = outgoing.ZgenerateMessageBuffer(length);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(ZgetHexBytesText(length, bytes).trim(), "a5 05 09");

    // The incoming message as a device would send it, built by the independent encoder.
    juce::Array<juce::var> fields;
    for (const auto& field : in->ZgetFields())
        fields.add(ZMessageChecker::fieldRecord(*field));
    ZTempFolder folder;
    const auto data = folder.ZgetChildFile("incoming.json");
    ASSERT_TRUE(data.replaceWithText(juce::JSON::toString(fields)));
    juce::uint32 exitCode = 0;
    const auto wire =
        ZrunPython("data_path = " + juce::JSON::toString(data.getFullPathName()) + ZMessageChecker::functions
                       + "\nfields = json.load(open(data_path))"
                         "\nwire, lengths = generate(fields, [None, b'\\x03', b'\\x07', b'\\x2a'])"
                         "\nprint(wire.hex())",
                   exitCode)
            .trim();
    ASSERT_EQ(exitCode, 0u) << wire;
    EXPECT_EQ(wire, "a503072a");
    juce::MemoryBlock device;
    device.loadFromHexString(wire);
    ZGenericMessage matcher(in);
    ASSERT_TRUE(matcher.ZinterpretMessageBuffer(device.getData(), (int) device.getSize()));
    ZDSPGenericParameterID target;
    d.ZbuildDefaultKeyParamID(&target);
    juce::var value;
    ASSERT_TRUE(matcher.ZreadMessageProxyParam(in->ZgetProcessProxy(0), &target, value));
    EXPECT_EQ((int) value, 42);
    ASSERT_EQ(target.ZgetKeyValues().ZgetCount(), 2);
    EXPECT_EQ(
        ZMessageChecker::hexOfData(target.ZgetKeyValues().ZgetValueData(0), target.ZgetKeyValues().ZgetValueSize(0)),
        "03");
    EXPECT_EQ(
        ZMessageChecker::hexOfData(target.ZgetKeyValues().ZgetValueData(1), target.ZgetKeyValues().ZgetValueSize(1)),
        "07");

    // Another header byte is another message.
    device[0] = (char) 0xa6;
    ZGenericMessage other(in);
    EXPECT_FALSE(other.ZinterpretMessageBuffer(device.getData(), (int) device.getSize()));
}

//==============================================================================
/** Commits on leaving a field: they need the real keyboard focus, on a display of their own. */
class ZConsole3rdPartyProtocolEditingFocusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (std::string reason; ! ZWidgetTest::canTakeTheKeyboardFocus(reason))
            GTEST_SKIP() << reason;
        window = std::make_unique<ZWidgetTest::FocusWindow>();
        window->setSize(1100, 320);
        window->elsewhere.setBounds(10, 290, 200, 24);
    }

    void TearDown() override
    {
        if (window != nullptr)
            window->removeAllChildren();
        screen.reset();
        window.reset();
    }

    std::unique_ptr<ZWidgetTest::FocusWindow> window;
    std::unique_ptr<DetailScreen> screen;
    ZScriptedAlerts alerts;
};

// Leaving a fixed field commits it as Return does: an accepted port is stored, a refused one
// warns once and the field shows the stored port again.
TEST_F(ZConsole3rdPartyProtocolEditingFocusTest, leavingAPortFieldCommitsIt)
{
    screen = std::make_unique<DetailScreen>();
    screen->ZsetProtocolDefinition(emptyProtocol(), true, false);
    window->addAndMakeVisible(*screen);
    window->addAndMakeVisible(window->elsewhere);
    auto& port = screen->ZgetRemotePortEditor();
    const auto& d = screen->ZgetWorkingDefinition()->ZgetDescription();

    ASSERT_TRUE(ZWidgetTest::FocusWindow::focusAndWaitForSelection(port));
    ZWidgetTest::typeInto(port, "6000");
    ASSERT_TRUE(window->focusElsewhere());
    EXPECT_EQ(d.ZgetRemotePort(), 6000);
    EXPECT_TRUE(alerts.shown.empty());

    ASSERT_TRUE(ZWidgetTest::FocusWindow::focusAndWaitForSelection(port));
    ZWidgetTest::typeInto(port, "70000");
    ASSERT_TRUE(window->focusElsewhere());
    EXPECT_EQ(d.ZgetRemotePort(), 6000);
    EXPECT_EQ(port.getText(), "6000");
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(DetailScreen::invalidPortMessage));
}
} // namespace ZProtocolEditingTest
