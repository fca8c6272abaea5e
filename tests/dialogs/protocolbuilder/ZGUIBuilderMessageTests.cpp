#include "../../gui/ZGUISystemViewTestSupport.h"
#include "../../net/ZGenericTestProtocols.h"
#include "../../thirdparty/protocol/ZGenericMessageChecker.h"
#include "../../thirdparty/protocol/ZProtocolTestSupport.h"
#include "ZBuilderTestSupport.h"
#include "ZTestSupport.h"
#include "dialogs/protocolbuilder/ZGUIBuilderMessage.h"
#include "dialogs/protocolbuilder/ZGUIBuilderMessageField.h"
#include "dialogs/protocolbuilder/ZGUIBuilderMessageProcessing.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "thirdparty/protocol/ZGenericMessage.h"
#include "thirdparty/protocol/ZGenericParamIDDefinition.h"
#include "thirdparty/protocol/ZGenericProcessProxy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numeric>

using namespace ZBuilderTest;

namespace ZMessageWidgetTest
{
using Message = ZGUIBuilderMessage;

const juce::Colour red(0xFFFF0000), blue(0xFF0000FF), green(0xFF008000), bandGrey(0xFF808080), frameGrey(0xFFD3D3D3),
    evenCell(0xFFADD8E6), oddCell(0xFFFFFFFF), highBytePink(0xFFFFC0CB);

std::unique_ptr<ZGenericMessageDescription> messageOf(const std::string& xml)
{
    return ZProtocolTest::loaded<ZGenericMessageDescription>(xml);
}

std::string hexOf(const juce::MemoryBlock& bytes)
{
    return ZMessageChecker::hexOfData(bytes.getData(), (int) bytes.getSize()).toStdString();
}

/** How many pixels of the area show the colour's hue: text drawn in it, its edges blended with
    the grey behind it (squeezed text has few pixels of the pure colour). */
int pixelsOf(const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto pixel = image.getPixelAt(x, y);
            const float hueDistance = std::abs(pixel.getHue() - colour.getHue());
            if (pixel.getSaturation() > 0.3f && std::min(hueDistance, 1.0f - hueDistance) < 0.03f)
                ++count;
        }
    return count;
}

juce::Image snapshotOf(juce::Component& c)
{
    return c.createComponentSnapshot(c.getLocalBounds(), true, 1.0f);
}

/** The message widget in a real window, its listener recording, its boxes answered. */
class ZGUIBuilderMessageTest : public BuilderWidgetTest
{
protected:
    void SetUp() override
    {
        BuilderWidgetTest::SetUp();
        if (window != nullptr)
            window = std::make_unique<ZWindowTest::Window>(juce::Rectangle<int> { 0, 0, 1270, 790 });
    }

    void TearDown() override
    {
        widget.reset();
        BuilderWidgetTest::TearDown();
    }

    void addKey(const char* name, int type, const char* defaultText = "")
    {
        auto definition = std::make_unique<ZGenericParamIDDefinition>();
        definition->ZsetName(name);
        definition->ZsetType(type);
        definition->ZsetDefaultValue(defaultText);
        keyNumbers.push_back((int) keys.size());
        keys.push_back(std::move(definition));
    }

    Message& make(ZGenericMessageDescription& message, bool editable = true)
    {
        widget.reset();
        widget = std::make_unique<Message>(&message, &identity, &keyNumbers, &keys, &deviceNumbers, &devices, &tableIDs,
                                           editable);
        widget->ZaddListener(&listener);
        window->place(*widget);
        listener.heard.clear();
        return *widget;
    }

    /** Types the text into the test field (a paste, for a long one) and presses the test button. */
    void test(const juce::String& text, bool paste = false)
    {
        auto& editor = widget->ZgetTestDataEditor();
        editor.selectAll();
        editor.insertTextAtCaret({});
        if (paste || text.length() > 60)
            editor.insertTextAtCaret(text);
        else
            ZWidgetTest::typeInto(editor, text);
        window->click(widget->ZgetTestButton());
    }

    void clickDeleteOfField(int row)
    {
        auto* button = widget->ZgetFieldDeleteButton(row);
        ASSERT_NE(button, nullptr);
        window->click(*button);
    }

    Message::Definitions keys, devices;
    Message::Numbers keyNumbers, deviceNumbers, tableIDs;
    ZDSPGenericParameterID identity;
    std::unique_ptr<Message> widget;
    RecordingBuilderListener listener;
};

constexpr const char* emptyOutgoing = "<MSG ID=\"4\" NAME=\"Ping\" DESC=\"d\" IN_OUT=\"0\"/>";
constexpr const char* emptyIncoming = "<MSG ID=\"5\" IN_OUT=\"1\"/>";
} // namespace ZMessageWidgetTest

using namespace ZMessageWidgetTest;

TEST_F(ZGUIBuilderMessageTest, showsTheMessageAndSizesFromItsParts)
{
    struct Case
    {
        const char* xml;
        int fieldFrameTop, height;
        const char* directionText;
        juce::Colour colour;
        const char* testText;
    };
    const Case cases[] = {
        { emptyOutgoing, 130, 130 + 30 + 15, "Outgoing Message", red, "Generate Test Message" },
        // The processing frame follows the fields: its button row and the frame's own 30.
        { emptyIncoming, 150, 150 + 30 + 55 + 15, "Incoming Message", blue, "Interpret Test Message" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.xml);
        auto message = messageOf(c.xml);
        auto& w = make(*message);
        EXPECT_EQ(w.getWidth(), 1000);
        EXPECT_EQ(w.getHeight(), c.height);
        EXPECT_EQ(w.ZgetFieldFrameTop(), c.fieldFrameTop);
        EXPECT_EQ(w.ZgetFieldFrameHeight(), 30);
        EXPECT_EQ(w.ZgetIDLabel().getText(), juce::String(message->ZgetID()));
        EXPECT_EQ(w.ZgetDirectionBox().findColour(juce::ComboBox::backgroundColourId), c.colour);
        EXPECT_EQ(w.ZgetDirectionLabel().getText(), c.directionText);
        EXPECT_EQ(w.ZgetTestButton().getButtonText(), c.testText);
        EXPECT_EQ(w.ZgetTestDataEditor().isVisible(), message->ZgetDirection() == 1);
        EXPECT_EQ(w.ZgetAddProcessingButton().isVisible(), message->ZgetDirection() == 1);
        EXPECT_EQ(w.ZgetNameEditor().findColour(juce::TextEditor::backgroundColourId), juce::Colour(0xFFEDEDED));
    }

    // Rows stack by their own heights, and the widest row widens the widget past 1000.
    auto message =
        messageOf("<MSG ID=\"1\" IN_OUT=\"0\"><FIELD ID=\"0\" FIELD_D_TYPE=\"30\" IS_VALUE=\"TRUE\" "
                  "STRING_LOOKUP_TABLE=\"-1\"/><FIELD ID=\"1\" FIELD_D_TYPE=\"10\" IS_VALUE=\"TRUE\"/></MSG>");
    auto& w = make(*message);
    auto& first = w.ZgetFieldRow(0);
    auto& second = w.ZgetFieldRow(1);
    EXPECT_EQ(first.getPosition(), juce::Point<int>(30, 160));
    EXPECT_EQ(second.getY(), 160 + first.getHeight());
    EXPECT_EQ(w.ZgetFieldFrameHeight(), 30 + first.getHeight() + second.getHeight());
    EXPECT_EQ(w.getWidth(), std::max(1000, std::max(first.getWidth(), second.getWidth()) + 110));
    EXPECT_EQ(w.ZgetFieldDeleteButton(0)->getBounds(),
              juce::Rectangle<int>(std::max(first.getWidth(), second.getWidth()) + 30, 160, 60, 20));
    EXPECT_EQ(first.ZgetFieldTitle(), "Field 0");
    EXPECT_EQ(second.ZgetFieldTitle(), "Field 1");
}

TEST_F(ZGUIBuilderMessageTest, typedBytesSplitAtEveryBlank)
{
    struct Case
    {
        const char* text;
        const char* bytes;
    };
    const Case cases[] = {
        { "01  02", "01 00 02" },          { "1FF", "ff" }, { "01 ", "01 00" }, { " a", "00 0a" },
        { "123456789abcdef0 7", "f0 07" },
    };
    auto message = messageOf(emptyIncoming);
    make(*message);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        test(c.text);
        EXPECT_EQ(hexOf(widget->ZgetTestBytes()), c.bytes);
    }
    EXPECT_TRUE(alerts.shown.empty());

    // Sixty bytes make sixty cells of 20 beside the eleven of the captions.
    juce::StringArray sixty;
    for (int i = 0; i < 60; ++i)
        sixty.add("41");
    test(sixty.joinIntoString(" "));
    EXPECT_EQ(widget->ZgetTestBytes().getSize(), 60u);
    EXPECT_EQ(widget->getWidth(), 1420);
    EXPECT_EQ(listener.heard.back(), "size");
}

TEST_F(ZGUIBuilderMessageTest, refusedTestTextsWarnAndInterpretNothing)
{
    auto message = messageOf(emptyIncoming);
    auto& w = make(*message);
    juce::StringArray tooMany;
    for (int i = 0; i < Message::maximumTestBytes + 1; ++i)
        tooMany.add("ff");
    juce::StringArray enough;
    for (int i = 0; i < Message::maximumTestBytes; ++i)
        enough.add("ff");

    struct Case
    {
        juce::String text;
        const char* warning;
    };
    const Case cases[] = {
        { "", Message::nonHexMessage },
        { "0x10", Message::nonHexMessage },
        { "-1", Message::nonHexMessage },
        { "zz", Message::nonHexMessage },
        { tooMany.joinIntoString(" "), Message::tooLongMessage },
        // A blank more is one empty piece more.
        { enough.joinIntoString(" ") + " ", Message::tooLongMessage },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text.substring(0, 20).toStdString());
        test("01 02");
        ASSERT_EQ(w.ZgetTestBytes().getSize(), 2u);
        alerts.shown.clear();
        test(c.text);
        EXPECT_EQ(warnings(), std::vector<std::string> { c.warning });
        EXPECT_EQ(w.ZgetTestBytes().getSize(), 0u);
    }
    alerts.shown.clear();
    test(enough.joinIntoString(" "));
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(w.ZgetTestBytes().getSize(), (size_t) Message::maximumTestBytes);
    EXPECT_EQ(w.getWidth(), (Message::maximumTestBytes + 11) * 20);
}

TEST_F(ZGUIBuilderMessageTest, bytesArePaintedFieldByField)
{
    // One field over all bytes: its band, no number box; two fields: a numbered box each.
    auto whole = messageOf("<MSG ID=\"1\" IN_OUT=\"1\"><FIELD ID=\"0\" FIELD_D_TYPE=\"0\" WIDTH=\"3\"/></MSG>");
    make(*whole);
    test("aa bb cc");
    ASSERT_EQ(widget->ZgetFieldLengths(), (std::vector<int> { 3 }));
    auto image = snapshotOf(*widget);
    const int b = widget->ZgetByteTableTop();
    EXPECT_EQ(b, 70);
    EXPECT_TRUE(ZGUITest::pixelIsColour(image, 194, b + 3, frameGrey)) << "no number box";
    EXPECT_TRUE(ZGUITest::pixelIsColour(image, 191, b + 21, evenCell));
    EXPECT_TRUE(ZGUITest::pixelIsColour(image, 195 + 6, b + 30, highBytePink)) << "0xaa is marked, not written";

    auto two = messageOf("<MSG ID=\"1\" IN_OUT=\"1\"><FIELD ID=\"0\" FIELD_D_TYPE=\"10\"/>"
                         "<FIELD ID=\"1\" FIELD_D_TYPE=\"0\" WIDTH=\"2\"/></MSG>");
    make(*two);
    test("41 80 7f");
    ASSERT_EQ(widget->ZgetFieldLengths(), (std::vector<int> { 1, 2 }));
    image = snapshotOf(*widget);
    ZGUITest::writeSnapshotForReview(image, "builder-message-incoming-two-fields.png");
    EXPECT_TRUE(ZGUITest::pixelIsColour(image, 194, b + 3, bandGrey));
    EXPECT_TRUE(ZGUITest::pixelIsColour(image, 214, b + 3, bandGrey));
    EXPECT_TRUE(ZGUITest::pixelIsColour(image, 191, b + 21, evenCell));
    EXPECT_TRUE(ZGUITest::pixelIsColour(image, 211, b + 21, oddCell));
    EXPECT_FALSE(ZGUITest::pixelIsColour(image, 195 + 6, b + 30, highBytePink)) << "0x41 is written as A";
    EXPECT_TRUE(ZGUITest::pixelIsColour(image, 215 + 6, b + 30, highBytePink));
    EXPECT_GT(pixelsOf(image, Message::ZgetVerdictArea(), green), 10);
    EXPECT_EQ(pixelsOf(image, Message::ZgetVerdictArea(), red), 0);

    // Bytes that do not fit: red verdict, no bands, the bytes still shown.
    auto validated = messageOf("<MSG ID=\"1\" IN_OUT=\"1\"><FIELD ID=\"0\" FIELD_D_TYPE=\"0\" WIDTH=\"1\" "
                               "DEFINED_V=\"02\" VALIDATE=\"TRUE\"/></MSG>");
    make(*validated);
    test("03");
    EXPECT_TRUE(widget->ZgetFieldLengths().empty());
    image = snapshotOf(*widget);
    EXPECT_GT(pixelsOf(image, Message::ZgetVerdictArea(), red), 10);
    EXPECT_EQ(pixelsOf(image, Message::ZgetVerdictArea(), green), 0);
    EXPECT_TRUE(ZGUITest::pixelIsColour(image, 191, b + 21, frameGrey)) << "no band";
}

TEST_F(ZGUIBuilderMessageTest, deletingTheChecksumFieldUncoversTheOthers)
{
    auto message =
        messageOf("<MSG ID=\"1\" IN_OUT=\"0\"><FIELD ID=\"0\" FIELD_D_TYPE=\"10\" IS_VALUE=\"TRUE\" "
                  "CS_REQ=\"TRUE\"/><FIELD ID=\"1\" FIELD_D_TYPE=\"100\" WIDTH=\"1\" CS_TYPE=\"3\"/>"
                  "<FIELD ID=\"2\" FIELD_D_TYPE=\"10\" IS_KEY=\"TRUE\" PARAM_NUM=\"0\" CS_REQ=\"TRUE\"/></MSG>");
    auto& w = make(*message);
    EXPECT_TRUE(w.ZhasCheckSum());
    EXPECT_TRUE(w.ZgetFieldRow(0).ZgetCheckSumToggle().isVisible());
    clickDeleteOfField(1);
    ASSERT_EQ(message->ZgetNumFields(), 2);
    EXPECT_FALSE(w.ZhasCheckSum());
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_FALSE(message->ZgetField(i)->ZisChecksumCovered()) << i;
        EXPECT_FALSE(w.ZgetFieldRow(i).ZgetCheckSumToggle().isVisible()) << i;
    }
    EXPECT_EQ(w.ZgetFieldIDs(), (std::vector<int> { 0, 2 }));
    EXPECT_EQ(w.ZgetFieldRow(1).ZgetFieldTitle(), "Field 1");
    EXPECT_EQ(listener.heard.back(), "size");
}

TEST_F(ZGUIBuilderMessageTest, anAddedFieldTakesAnIDNeverUsed)
{
    auto message = messageOf("<MSG ID=\"1\" IN_OUT=\"0\"><FIELD ID=\"0\" FIELD_D_TYPE=\"10\" IS_VALUE=\"TRUE\"/>"
                             "<FIELD ID=\"1\" FIELD_D_TYPE=\"100\" WIDTH=\"1\"/><FIELD ID=\"2\" FIELD_D_TYPE=\"10\" "
                             "IS_VALUE=\"TRUE\"/></MSG>");
    auto& w = make(*message);
    clickDeleteOfField(2);
    const int heightBefore = w.getHeight();
    window->click(w.ZgetAddFieldButton());
    ASSERT_EQ(message->ZgetNumFields(), 3);
    EXPECT_EQ(message->ZgetField(2)->ZgetID(), 3) << "never the freed 2";
    EXPECT_EQ(w.ZgetHighestFieldID(), 3);
    EXPECT_EQ(w.ZgetFieldIDs(), (std::vector<int> { 0, 1, 3 }));
    EXPECT_EQ(w.ZgetFieldRow(2).ZgetFieldTitle(), "Field 2");
    EXPECT_GT(w.getHeight(), heightBefore);
    EXPECT_TRUE(w.ZgetFieldRow(2).ZgetCheckSumToggle().isVisible()) << "the new row knows the message's checksum";
    ASSERT_NE(w.ZgetFieldDeleteButton(2), nullptr);
    EXPECT_TRUE(w.ZgetFieldDeleteButton(2)->isVisible());
    EXPECT_EQ(listener.heard.back(), "size");

    // Ids are a byte: the one past 255 is refused, not wrapped onto field 0.
    auto full = messageOf("<MSG ID=\"1\" IN_OUT=\"0\"><FIELD ID=\"255\" FIELD_D_TYPE=\"10\" IS_VALUE=\"TRUE\"/></MSG>");
    auto& fullWidget = make(*full);
    window->click(fullWidget.ZgetAddFieldButton());
    EXPECT_EQ(full->ZgetNumFields(), 1);
    EXPECT_EQ(warnings().back(), Message::tooManyFieldsMessage);
}

TEST_F(ZGUIBuilderMessageTest, aReadOnlyMessageShowsItsDirectionAndOffersNoEdits)
{
    addKey("Zone", Z_UINT8, "1");
    for (const auto* xml :
         { "<MSG ID=\"1\" IN_OUT=\"1\"><FIELD ID=\"0\" FIELD_D_TYPE=\"10\"/><PROCESS_PROXY ID=\"0\" "
           "VALUE_FIELD=\"0\"/></MSG>",
           "<MSG ID=\"2\" IN_OUT=\"0\"><FIELD ID=\"0\" FIELD_D_TYPE=\"10\" IS_VALUE=\"TRUE\"/></MSG>" })
    {
        SCOPED_TRACE(xml);
        auto message = messageOf(xml);
        auto& w = make(*message, false);
        const bool incoming = message->ZgetDirection() == 1;
        EXPECT_TRUE(w.ZgetDirectionLabel().isVisible());
        EXPECT_FALSE(w.ZgetDirectionBox().isVisible());
        EXPECT_EQ(w.ZgetDirectionLabel().findColour(juce::Label::backgroundColourId), incoming ? blue : red);
        const auto image = snapshotOf(w);
        EXPECT_TRUE(ZGUITest::pixelIsColour(image, 7, 9, incoming ? blue : red));
        EXPECT_FALSE(w.ZgetAddFieldButton().isVisible());
        EXPECT_FALSE(w.ZgetAddProcessingButton().isVisible());
        EXPECT_EQ(w.ZgetFieldDeleteButton(0), nullptr);
        EXPECT_EQ(w.ZgetProcessingDeleteButton(0), nullptr);
        EXPECT_EQ(w.ZgetNumProcessingWidgets(), incoming ? 1 : 0);
        EXPECT_FALSE(w.ZgetTestDataEditor().isEnabled());
        EXPECT_FALSE(w.ZgetNameEditor().isEnabled());
        EXPECT_EQ(w.ZgetNameEditor().findColour(juce::TextEditor::backgroundColourId), juce::Colour(0xFFAAAAAA));
        EXPECT_TRUE(w.ZgetTestButton().isEnabled());
    }
}

TEST_F(ZGUIBuilderMessageTest, theDirectionBoxTurnsTheMessageAround)
{
    auto message =
        messageOf("<MSG ID=\"1\" IN_OUT=\"0\"><FIELD ID=\"0\" FIELD_D_TYPE=\"10\" IS_VALUE=\"TRUE\"/></MSG>");
    auto& w = make(*message);
    choose(w.ZgetDirectionBox(), 2);
    EXPECT_EQ(message->ZgetDirection(), 1);
    EXPECT_EQ(w.ZgetDirectionBox().findColour(juce::ComboBox::backgroundColourId), blue);
    EXPECT_EQ(w.ZgetTestButton().getButtonText(), "Interpret Test Message");
    EXPECT_TRUE(w.ZgetTestDataEditor().isVisible());
    EXPECT_TRUE(w.ZgetAddProcessingButton().isVisible());
    EXPECT_EQ(w.ZgetFieldFrameTop(), 150);
    EXPECT_TRUE(w.ZgetFieldRow(0).ZgetValidateBox().isVisible()) << "the rows show a received field";

    window->click(w.ZgetAddProcessingButton());
    ASSERT_EQ(message->ZgetNumProcessProxies(), 1);
    EXPECT_EQ(message->ZgetProcessProxy(0)->ZgetIndex(), 1);
    ASSERT_EQ(w.ZgetNumProcessingWidgets(), 1);
    EXPECT_EQ(w.ZgetProcessingWidget(0).getPosition(), juce::Point<int>(30, w.ZgetProcessingFrameTop() + 30));
    window->click(*w.ZgetProcessingDeleteButton(0));
    EXPECT_EQ(message->ZgetNumProcessProxies(), 0);
    EXPECT_EQ(w.ZgetNumProcessingWidgets(), 0);

    choose(w.ZgetDirectionBox(), 1);
    EXPECT_EQ(message->ZgetDirection(), 0);
    EXPECT_FALSE(w.ZgetAddProcessingButton().isVisible());
    EXPECT_EQ(w.getHeight(), 130 + 30 + w.ZgetFieldRow(0).getHeight() + 15);
}

TEST_F(ZGUIBuilderMessageTest, renumberingPointsTheProxiesAtTheNewIDs)
{
    addKey("Zone", Z_UINT8, "1");
    addKey("Channel", Z_UINT8, "2");
    auto message = messageOf("<MSG ID=\"1\" IN_OUT=\"1\"><FIELD ID=\"3\" FIELD_D_TYPE=\"10\"/>"
                             "<FIELD ID=\"7\" FIELD_D_TYPE=\"10\"/><FIELD ID=\"9\" FIELD_D_TYPE=\"10\"/>"
                             "<PROCESS_PROXY ID=\"0\" KEY_FIELDS=\"9 3\" VALUE_FIELD=\"7\"/>"
                             "<PROCESS_PROXY ID=\"1\" KEY_FIELDS=\"-1 7\" VALUE_FIELD=\"9\"/></MSG>");
    auto& w = make(*message);
    ASSERT_EQ(message->ZgetProcessProxy(0)->ZgetValueField(), 7) << "the widgets keep what the message says";
    w.ZrenumberFields();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(message->ZgetField(i)->ZgetID(), i);
    EXPECT_EQ(message->ZgetProcessProxy(0)->ZgetValueField(), 1);
    EXPECT_EQ(message->ZgetProcessProxy(0)->ZgetKeyFields(), juce::Array<int>({ 2, 0 }));
    EXPECT_EQ(message->ZgetProcessProxy(1)->ZgetValueField(), 2);
    EXPECT_EQ(message->ZgetProcessProxy(1)->ZgetKeyFields(), juce::Array<int>({ -1, 1 }));
    EXPECT_EQ(w.ZgetFieldIDs(), (std::vector<int> { 3, 7, 9 })) << "the widget's list waits for the save";
}

TEST_F(ZGUIBuilderMessageTest, parameterNumbersAndTablesAreRemapped)
{
    addKey("Zone", Z_UINT8, "1");
    auto message =
        messageOf("<MSG ID=\"1\" IN_OUT=\"0\" LOOKUP_TABLE=\"4\"><FIELD ID=\"0\" FIELD_D_TYPE=\"10\" "
                  "IS_KEY=\"TRUE\" PARAM_NUM=\"2\"/><FIELD ID=\"1\" FIELD_D_TYPE=\"10\" IS_DEVICE_KEY=\"TRUE\" "
                  "PARAM_NUM=\"2\"/></MSG>");
    auto& w = make(*message);
    w.ZremapKeyParameterNumbers({ { 2, 0 } });
    EXPECT_EQ(message->ZgetField(0)->ZgetParamNum(), 0);
    EXPECT_EQ(message->ZgetField(1)->ZgetParamNum(), 2) << "a device key follows the device map only";
    w.ZremapDeviceParameterNumbers({ { 2, 1 } });
    EXPECT_EQ(message->ZgetField(1)->ZgetParamNum(), 1);
    w.ZremapLookupTable({ { 3, 0 } });
    EXPECT_EQ(message->ZgetLookupTable(), 4);
    w.ZremapLookupTable({ { 4, 1 } });
    EXPECT_EQ(message->ZgetLookupTable(), 1);
}

// The holder's lists changed: every row refills its choices, and the block, grown by the longer
// processing widgets, reports its new size once, not once per row.
TEST_F(ZGUIBuilderMessageTest, refreshedChoicesReachEveryRowAndReportOnce)
{
    addKey("Zone", Z_UINT8, "1");
    auto message =
        messageOf("<MSG ID=\"1\" IN_OUT=\"1\"><FIELD ID=\"0\" FIELD_D_TYPE=\"10\" IS_KEY=\"TRUE\" PARAM_NUM=\"1\"/>"
                  "<FIELD ID=\"1\" FIELD_D_TYPE=\"30\" IS_VALUE=\"TRUE\"/>"
                  "<PROCESS_PROXY VALUE_FIELD=\"1\"/><PROCESS_PROXY VALUE_FIELD=\"1\"/></MSG>");
    auto& w = make(*message);
    const int heightBefore = w.getHeight();
    addKey("Channel", Z_UINT8, "2");
    tableIDs.push_back(3);
    w.ZrefreshKeyParameterChoices();
    EXPECT_EQ(listener.heard, std::vector<std::string> { "size" });
    EXPECT_EQ(w.getHeight(), heightBefore + 2 * ZGUIBuilderMessageProcessing::keyRowHeight);
    EXPECT_EQ(w.ZgetFieldRow(0).ZgetKeyBox().getItemText(1), "Channel");
    EXPECT_EQ(w.ZgetFieldRow(0).ZgetKeyBox().getSelectedId(), 2);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(w.ZgetProcessingWidget(i).ZgetNumKeyRows(), 2) << i;
        EXPECT_EQ(message->ZgetProcessProxy(i)->ZgetKeyFields().size(), 2) << i;
    }
    w.ZrefreshLookupTableChoices();
    EXPECT_GE(w.ZgetFieldRow(1).ZgetLookupTableBox().indexOfItemId(4), 0);
    ZWidgetTest::settle();
    EXPECT_EQ(message->ZgetField(0)->ZgetParamNum(), 1) << "the refill keeps the chosen key";
}

// The detail screen may delete a block from its size handler (a message deleted, the page
// rebuilt): the block touches nothing of itself after telling it.
TEST_F(ZGUIBuilderMessageTest, aHolderMayDeleteTheBlockWhenToldOfItsSize)
{
    const std::vector<std::function<juce::Button*(Message&)>> clicks = {
        [](Message& w) { return &w.ZgetAddFieldButton(); },
        [](Message& w) { return w.ZgetFieldDeleteButton(0); },
        [](Message& w) { return &w.ZgetAddProcessingButton(); },
        [](Message& w) { return w.ZgetProcessingDeleteButton(0); },
    };
    for (size_t i = 0; i < clicks.size(); ++i)
    {
        SCOPED_TRACE(i);
        auto message = messageOf("<MSG ID=\"1\" IN_OUT=\"1\"><FIELD ID=\"0\" FIELD_D_TYPE=\"10\"/>"
                                 "<PROCESS_PROXY VALUE_FIELD=\"0\"/></MSG>");
        auto& w = make(*message);
        auto* button = clicks[i](w);
        ASSERT_NE(button, nullptr);
        listener.duringCall = [this] { widget.reset(); };
        window->click(*button);
        listener.duringCall = nullptr;
        EXPECT_EQ(widget, nullptr);
        EXPECT_EQ(listener.heard, std::vector<std::string> { "size" });
    }
}

// Records removed from the message behind the widget's back: their rows are skipped, never read.
TEST_F(ZGUIBuilderMessageTest, rowsWhoseRecordIsGoneAreSkipped)
{
    addKey("Zone", Z_UINT8, "1");
    auto message =
        messageOf("<MSG ID=\"1\" IN_OUT=\"1\"><FIELD ID=\"0\" FIELD_D_TYPE=\"100\" WIDTH=\"1\"/>"
                  "<FIELD ID=\"1\" FIELD_D_TYPE=\"10\"/><FIELD ID=\"2\" FIELD_D_TYPE=\"10\"/>"
                  "<PROCESS_PROXY ID=\"0\" VALUE_FIELD=\"1\"/><PROCESS_PROXY ID=\"1\" VALUE_FIELD=\"2\"/></MSG>");
    auto& w = make(*message);
    ASSERT_TRUE(message->ZremoveField(0));
    ASSERT_TRUE(message->ZremoveProcessProxy(0));
    w.ZupdateCheckSumState();
    EXPECT_FALSE(w.ZhasCheckSum());
    w.ZrenumberFields();
    EXPECT_EQ(message->ZgetField(0)->ZgetID(), 0);
    EXPECT_EQ(message->ZgetField(1)->ZgetID(), 1);
    w.ZremapKeyParameterNumbers({ { 0, 0 } });
    w.ZrefreshKeyParameterChoices();
    w.ZrefreshFieldReferences();
    w.ZupdateComponentLayout();
    EXPECT_FALSE(w.ZgetFieldRow(0).isVisible());
    EXPECT_FALSE(w.ZgetProcessingWidget(0).isVisible());
    EXPECT_TRUE(w.ZgetFieldRow(1).isVisible());

    EXPECT_FALSE(w.ZgetFieldDeleteButton(0)->isVisible());

    clickDeleteOfField(1);
    EXPECT_EQ(message->ZgetNumFields(), 1);
    EXPECT_EQ(w.ZgetNumFieldRows(), 2);
    window->click(*w.ZgetProcessingDeleteButton(1));
    EXPECT_EQ(message->ZgetNumProcessProxies(), 0);
    w.ZdetachMessage();
    EXPECT_EQ(w.ZgetNumFieldRows(), 0);
    ZWidgetTest::settle();
}

// A protocol whose default text key would not fit the codec's area: nothing is generated, and the
// widget stays as narrow as it was.
TEST_F(ZGUIBuilderMessageTest, aMessageTheCodecRefusesGeneratesNothing)
{
    ZGenericProtocolDescription protocol;
    auto key = std::make_unique<ZGenericParamIDDefinition>();
    key->ZsetType(Z_STRING);
    key->ZsetName("Text");
    key->ZsetDefaultValue(juce::String::repeatedString("x", 1100));
    protocol.ZaddKeyParamDefinition(std::move(key));
    protocol.ZbuildDefaultKeyParamID(&identity);
    auto message = messageOf("<MSG ID=\"1\" IN_OUT=\"0\"><FIELD ID=\"0\" FIELD_D_TYPE=\"30\" IS_KEY=\"TRUE\" "
                             "PARAM_NUM=\"0\"/></MSG>");
    auto& w = make(*message);
    const auto bounds = w.getBounds();
    window->click(w.ZgetTestButton());
    EXPECT_EQ(w.ZgetTestBytes().getSize(), 0u);
    EXPECT_TRUE(w.ZgetFieldLengths().empty());
    EXPECT_EQ(w.getBounds(), bounds);

    protocol.ZclearContents();
    auto shortKey = std::make_unique<ZGenericParamIDDefinition>();
    shortKey->ZsetType(Z_STRING);
    shortKey->ZsetDefaultValue("abc");
    protocol.ZaddKeyParamDefinition(std::move(shortKey));
    protocol.ZbuildDefaultKeyParamID(&identity);
    window->click(w.ZgetTestButton());
    EXPECT_EQ(hexOf(w.ZgetTestBytes()), "61 62 63");
    EXPECT_EQ(w.ZgetFieldLengths(), (std::vector<int> { 3 }));
}

namespace ZMessageWidgetTest
{
/** The incoming message that reads what the outgoing one sends: a copy, turned around, that reads
    each terminator the original writes. */
std::unique_ptr<ZGenericMessageDescription> replyTo(const ZGenericMessageDescription& sent,
                                                    const ZGenericProtocolDescription& protocol)
{
    auto reply = std::make_unique<ZGenericMessageDescription>();
    sent.ZcopyMessage(reply.get());
    reply->ZlinkStringTables(protocol.ZgetStringTables());
    reply->ZsetDirection(1);
    for (const auto& field : reply->ZgetFields())
        if (field->ZgetWriteTerminator())
            field->ZsetTermination(field->ZgetTerminatorByte(), true, false);
    return reply;
}

juce::var tableRecord(const ZGenericMessageDescription& message)
{
    juce::DynamicObject::Ptr table = new juce::DynamicObject();
    for (const auto& field : message.ZgetFields())
        if (const auto* linked = field->ZgetStringTable())
        {
            for (const auto& [number, text] : linked->ZgetEntries())
                table->setProperty(juce::String(number), text);
            break;
        }
    return table.get();
}

constexpr auto generatedCheck = R"PY(
with open(data_path) as f:
    data = json.load(f)
mismatches = []
for c in data["cases"]:
    table = {int(k): v for k, v in c["table"].items()}
    staged, _ = load(c, table)
    wire = generate(c["fields"], staged)[0] if staged is not None else None
    ours = wire.hex(" ") if wire is not None else None
    if ours != c["wire"]:
        mismatches.append("%s: widget %r, checker %r" % (c["name"], c["wire"], ours))
print("cases %d" % len(data["cases"]))
for line in mismatches:
    print(line)
)PY";
} // namespace ZMessageWidgetTest

// Every message the embedded protocols send: the widget's bytes are the codec's and the python
// checker's, its reply reads them all back, and a changed byte under a checksum is caught.
TEST_F(ZGUIBuilderMessageTest, theEmbeddedProtocolsGenerateAndReadBackTheirMessages)
{
    const auto protocols = ZloadEmbeddedGenericProtocols();
    ASSERT_GE(protocols.size(), 8u);
    juce::Array<juce::var> cases;
    int checksummed = 0, snapshots = 0;
    for (const auto& [protocolID, protocol] : protocols)
    {
        protocol->ZbuildDefaultKeyParamID(&identity);
        for (const auto& [messageID, sent] : protocol->ZgetMessages())
        {
            if (sent->ZgetDirection() != 0)
                continue;
            const auto name = juce::String(protocolID) + "/" + juce::String(messageID);
            SCOPED_TRACE(name.toStdString());

            auto& w = make(*sent, false);
            window->click(w.ZgetTestButton());
            const auto bytes = w.ZgetTestBytes();
            ASSERT_GT(bytes.getSize(), 0u);
            const auto& lengths = w.ZgetFieldLengths();
            EXPECT_EQ(std::accumulate(lengths.begin(), lengths.end(), 0), (int) bytes.getSize());

            ZGenericMessage codec(sent.get());
            juce::int32 counter = 0;
            ASSERT_TRUE(codec.ZloadMessageParamID(&identity, nullptr, {}, {}, counter));
            int length = 0;
            const auto* own = codec.ZgenerateMessageBuffer(length);
            ASSERT_NE(own, nullptr);
            EXPECT_EQ(hexOf(bytes), ZMessageChecker::hexOfData(own, length).toStdString());
            if (snapshots++ == 0)
                ZGUITest::writeSnapshotForReview(snapshotOf(w), "builder-message-outgoing-generated.png");

            juce::DynamicObject::Ptr record = new juce::DynamicObject();
            juce::Array<juce::var> fields;
            for (const auto& field : sent->ZgetFields())
                fields.add(ZMessageChecker::fieldRecord(*field));
            record->setProperty("name", name);
            record->setProperty("fields", fields);
            record->setProperty("keys", ZMessageChecker::listRecord(identity.ZgetKeyValues()));
            record->setProperty("device", ZMessageChecker::listRecord(identity.ZgetDeviceAttributes()));
            record->setProperty("decimals", identity.ZgetDecimal());
            record->setProperty("counter", 0);
            record->setProperty("proxies", juce::var());
            record->setProperty("value", new juce::DynamicObject());
            record->setProperty("port", new juce::DynamicObject());
            record->setProperty("table", tableRecord(*sent));
            record->setProperty("wire", juce::String(hexOf(bytes)));
            cases.add(record.get());

            const auto reply = replyTo(*sent, *protocol);
            auto& r = make(*reply, true);
            const auto typed = ZgetHexBytesText((int) bytes.getSize(), bytes.getData()).trimEnd();
            test(typed, true);
            EXPECT_TRUE(alerts.shown.empty());
            EXPECT_EQ(hexOf(r.ZgetTestBytes()), hexOf(bytes));
            const auto replyLengths = r.ZgetFieldLengths();
            ASSERT_FALSE(replyLengths.empty()) << "no match of " << typed;
            EXPECT_EQ(std::accumulate(replyLengths.begin(), replyLengths.end(), 0), (int) bytes.getSize());
            auto image = snapshotOf(r);
            EXPECT_GT(pixelsOf(image, Message::ZgetVerdictArea(), green), 10);
            EXPECT_EQ(pixelsOf(image, Message::ZgetVerdictArea(), red), 0);
            if (snapshots == 1)
                ZGUITest::writeSnapshotForReview(image, "builder-message-incoming-matched.png");

            // A changed byte of a field the checksum covers, one that holds no fixed bytes.
            const auto& replyFields = reply->ZgetFields();
            const bool hasCheckSum = std::any_of(replyFields.begin(), replyFields.end(),
                                                 [](const auto& f) { return f->ZgetType() == Z_FIELD_CHECKSUM; });
            int position = 0, changeAt = -1;
            for (size_t i = 0; i < replyFields.size() && i < replyLengths.size(); ++i)
            {
                if (changeAt < 0 && hasCheckSum && replyFields[i]->ZisChecksumCovered()
                    && ! replyFields[i]->ZhasDefinedValue() && replyLengths[i] > 0)
                    changeAt = position;
                position += replyLengths[i];
            }
            if (changeAt < 0)
                continue;
            ++checksummed;
            auto changed = bytes;
            changed[(size_t) changeAt] = (char) (changed[(size_t) changeAt] + 1);
            test(ZgetHexBytesText((int) changed.getSize(), changed.getData()).trimEnd(), true);
            EXPECT_TRUE(r.ZgetFieldLengths().empty()) << "byte " << changeAt << " changed";
            image = snapshotOf(r);
            EXPECT_GT(pixelsOf(image, Message::ZgetVerdictArea(), red), 10);
            EXPECT_EQ(pixelsOf(image, Message::ZgetVerdictArea(), green), 0);
        }
    }
    EXPECT_GE(cases.size(), 15);
    EXPECT_GE(checksummed, 3);

    ZTempFolder folder;
    const auto data = folder.ZgetChildFile("generated.json");
    juce::DynamicObject::Ptr root = new juce::DynamicObject();
    root->setProperty("cases", cases);
    ASSERT_TRUE(data.replaceWithText(juce::JSON::toString(juce::var(root.get()), true)));
    juce::uint32 exitCode = 0;
    const auto output = ZrunPython("data_path = " + juce::JSON::toString(data.getFullPathName())
                                       + ZMessageChecker::functions + generatedCheck,
                                   exitCode);
    ASSERT_EQ(exitCode, 0u) << output;
    const auto lines = juce::StringArray::fromLines(output.trim());
    EXPECT_EQ(lines[0], "cases " + juce::String(cases.size())) << output;
    EXPECT_EQ(lines.size(), 1) << output;
}

//==============================================================================
namespace ZMessageWidgetTest
{
/** Name commits: they need the real keyboard focus, on a display of their own. */
class ZGUIBuilderMessageFocusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (std::string reason; ! ZWidgetTest::canTakeTheKeyboardFocus(reason))
            GTEST_SKIP() << reason;
        window = std::make_unique<ZWidgetTest::FocusWindow>();
        window->setSize(1100, 300);
    }

    void TearDown() override { window.reset(); }

    std::unique_ptr<ZWidgetTest::FocusWindow> window;
    ZScriptedAlerts alerts;
};
} // namespace ZMessageWidgetTest

TEST_F(ZGUIBuilderMessageFocusTest, escapeRestoresTheNameAndLeavingStoresIt)
{
    auto message = messageOf(emptyOutgoing);
    Message w(message.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, true);
    window->addAndMakeVisible(w);
    window->elsewhere.setBounds(10, 260, 200, 24);

    ASSERT_TRUE(ZWidgetTest::FocusWindow::focusAndWaitForSelection(w.ZgetNameEditor()));
    ZWidgetTest::typeInto(w.ZgetNameEditor(), "Pong");
    ZWidgetTest::press(w.ZgetNameEditor(), juce::KeyPress::escapeKey);
    EXPECT_EQ(w.ZgetNameEditor().getText(), "Ping");
    ASSERT_TRUE(window->focusElsewhere());
    EXPECT_EQ(message->ZgetName(), "Ping") << "leaving after Escape stores the restored name";

    ASSERT_TRUE(ZWidgetTest::FocusWindow::focusAndWaitForSelection(w.ZgetNameEditor()));
    ZWidgetTest::typeInto(w.ZgetNameEditor(), "Pong");
    ASSERT_TRUE(window->focusElsewhere());
    EXPECT_EQ(message->ZgetName(), "Pong");

    ASSERT_TRUE(ZWidgetTest::FocusWindow::focusAndWaitForSelection(w.ZgetDescriptionEditor()));
    ZWidgetTest::typeInto(w.ZgetDescriptionEditor(), "Asks");
    ZWidgetTest::press(w.ZgetDescriptionEditor(), juce::KeyPress::returnKey);
    EXPECT_EQ(message->ZgetDescription(), "Asks");
    EXPECT_TRUE(alerts.shown.empty());
    window->removeChildComponent(&w);
}
