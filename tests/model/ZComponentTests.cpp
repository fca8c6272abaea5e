#include "ZLogCapture.h"
#include "ZModelTestSupport.h"
#include "ZTestSupport.h"
#include "model/ZObjectPropertySet.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

using namespace ZModelTest;

namespace
{
/** A component that records what reaches it from its children. */
class RecordingParent : public ZComponent
{
public:
    int marks = 0;
    void ZmarkModified(bool flag) override
    {
        ++marks;
        ZComponent::ZmarkModified(flag);
    }
};

class CountingChangeListener : public juce::ChangeListener
{
public:
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++calls; }
    int calls = 0;
};

/** A destroyed-listener that takes itself (and optionally another) out of the list when told. */
class LeavingListener : public ZComponentDestroyedListener
{
public:
    void ZcomponentDestroyed(ZComponent& component) override
    {
        ++calls;
        component.ZremoveListener(this);
        if (alsoRemove != nullptr)
            component.ZremoveListener(alsoRemove);
    }

    int calls = 0;
    ZComponentDestroyedListener* alsoRemove = nullptr;
};

template <typename ComponentClass>
std::unique_ptr<ComponentClass> initialised(int definitionId = 5)
{
    auto component = std::make_unique<ComponentClass>();
    component->ZsetDefinitionID(definitionId);
    component->ZobjectInitialize();
    return component;
}

/** A block whose web entry is its fields alone: the lines every widget's entry starts with. */
class WebFieldsBlock : public TestBlock
{
public:
    bool ZgenerateWebFiles(juce::OutputStream* html, juce::OutputStream* script, ZWebPageMap* pageMap, int& pageNumber,
                           int&) override
    {
        return zwriteWebFields(html, script, pageMap, pageNumber);
    }
};

std::unique_ptr<TestBlock> loadedBlock(const std::string& text)
{
    auto element = parse(text);
    auto block = initialised<TestBlock>();
    EXPECT_NE(element, nullptr);
    if (element != nullptr)
    {
        EXPECT_TRUE(block->ZloadXML(*element));
    }
    return block;
}
} // namespace

//==============================================================================
TEST(ZComponentTest, attributesAreOmittedAtTheirDefaultsAndWrittenInOrder)
{
    auto component = initialised<ZComponent>(12);
    EXPECT_EQ(writtenAttributes(*component), " DEF_ID=\"12\"");

    component->ZsetCompID(7);
    component->ZsetDisplayOrder(0);
    component->ZsetNonEditable(true);
    component->ZsetPropertyValue(ZPropertyIds::model, "M<1>");
    component->ZsetPropertyValue(ZPropertyIds::manufacturer, "A&B \"Co\"");
    EXPECT_EQ(writtenAttributes(*component), " DEF_ID=\"12\" COMP_ID=\"7\" DISPLAY_ORDER=\"0\" NON_EDITABLE=\"TRUE\""
                                             " O_MODEL=\"M&lt;1&gt;\" O_MANUFACTURER=\"A&amp;B &quot;Co&quot;\"");
}

TEST(ZComponentTest, attributesReadBackWithTheirDefaultsAndOnlyExactTrueSetsAFlag)
{
    auto element = parse("<X COMP_ID=\"70001\" NON_EDITABLE=\"true\" O_MODEL=\"a&amp;b\"/>");
    auto component = initialised<ZComponent>();
    ASSERT_TRUE(component->ZloadXMLAttribute(*element));
    EXPECT_EQ(component->ZgetCompID(), 65535) << "clamped to the field's range";
    EXPECT_EQ(component->ZgetDisplayOrder(), -1);
    EXPECT_TRUE(component->ZisEditable());
    EXPECT_EQ(component->ZgetModelText(), "a&b");
    EXPECT_EQ(component->ZgetManufacturerText(), "");
}

TEST(ZComponentTest, aDisplayOrderFromAFileIsBounded)
{
    auto component = initialised<ZComponent>();
    component->ZloadXMLAttribute(*parse("<X DISPLAY_ORDER=\"2147483647\"/>"));
    EXPECT_EQ(component->ZgetDisplayOrder(), 0xFFFF);
    component->ZloadXMLAttribute(*parse("<X DISPLAY_ORDER=\"-40\"/>"));
    EXPECT_EQ(component->ZgetDisplayOrder(), -1);
}

TEST(ZComponentTest, settingTheCurrentModelTextChangesNothing)
{
    RecordingParent parent;
    parent.ZobjectInitialize();
    auto component = make<TestBlock>(ZensureTestClasses().block, &parent);
    ASSERT_NE(component, nullptr);

    EXPECT_TRUE(component->ZsetPropertyValue(ZPropertyIds::model, "X100"));
    EXPECT_TRUE(component->ZisModified());
    component->ZsetModifiedFlag(false);

    EXPECT_FALSE(component->ZsetPropertyValue(ZPropertyIds::model, "X100"));
    EXPECT_FALSE(component->ZisModified());
    EXPECT_FALSE(component->ZsetPropertyValue(ZPropertyIds::name + 500, "x"));
}

TEST(ZComponentTest, theModifiedFlagClimbsOnlyWhileItChanges)
{
    RecordingParent parent;
    parent.ZobjectInitialize();
    auto component = make<TestBlock>(ZensureTestClasses().block, &parent);
    CountingChangeListener listener;
    component->addChangeListener(&listener);

    component->ZmarkModified(true);
    EXPECT_TRUE(parent.ZisModified());
    EXPECT_EQ(parent.marks, 1);

    component->ZmarkModified(true);
    EXPECT_EQ(parent.marks, 1);

    // The change message goes out although the flag was already set.
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return listener.calls > 0; }));
    component->removeChangeListener(&listener);
    EXPECT_FALSE(component->ZsendChangeMessage());
}

TEST(ZComponentTest, forwardedQuestionsWithoutAParentComponentGetTheBaseAnswers)
{
    ZBaseObject notAComponent;
    auto component = make<TestBlock>(ZensureTestClasses().block, &notAComponent);
    juce::String message;
    EXPECT_FALSE(component->ZisThirdPartyControlNameFree(1, "a"));
    EXPECT_EQ(component->ZgetThirdPartyControlCount(1), 0);
    EXPECT_FALSE(component->ZsetThirdPartyControl(1, 1, 1, "a"));
    EXPECT_FALSE(component->ZremoveThirdPartyControl(1, 1, 1));
    EXPECT_FALSE(component->ZqueryDevices("10.0.0.1", message));
    EXPECT_FALSE(component->ZpropagateLinkTag(true, nullptr, nullptr, "a", message));
    EXPECT_FALSE(component->ZpropagatePointLabel(true, nullptr, nullptr, "a", message));
    EXPECT_TRUE(component->ZcheckLinkTag(true, nullptr, nullptr, "a"));
    EXPECT_EQ(component->ZgetDeviceCompID(), 0);
}

TEST(ZComponentTest, aListenerThatLeavesDuringTheDestructionWalkDoesNotMakeItSkipAnother)
{
    LeavingListener first, second, third;
    third.alsoRemove = &second;  // the walk is last to first: third, then what is left below it
    {
        auto component = initialised<ZComponent>();
        component->ZaddListener(&first);
        component->ZaddListener(&second);
        component->ZaddListener(&second);
        component->ZaddListener(nullptr);
        component->ZaddListener(&third);
    }

    EXPECT_EQ(third.calls, 1);
    EXPECT_EQ(second.calls, 0);
    EXPECT_EQ(first.calls, 1);
}

TEST(ZComponentTest, definitionRowShowsTheDescriptionOrUnknown)
{
    ZObjectPropertySet properties;
    auto component = initialised<ZComponent>(4242);
    component->ZfillPropertyList(properties, true, true);
    EXPECT_EQ(properties.ZgetSlot(ZPropertyIds::definitionDescription)->ZgetValue().toString(), "Unknown");
    EXPECT_TRUE(properties.ZgetSlot(ZPropertyIds::definitionDescription)->ZisReadOnly());

    ScopedDefinitions definitions;
    definitions.define(4242).description = "Gain block";
    auto described = initialised<ZComponent>(4242);
    ZObjectPropertySet second;
    described->ZfillPropertyList(second, true, true);
    EXPECT_EQ(second.ZgetSlot(ZPropertyIds::definitionDescription)->ZgetValue().toString(), "Gain block");
    EXPECT_TRUE(described->ZgetControlDefinitionFlag());
}

TEST(ZComponentTest, aComponentListensToBroadcastersThroughItsForwarder)
{
    ZLogCapture log;
    auto component = initialised<ZComponent>();
    juce::ActionBroadcaster actions;
    actions.addActionListener(&component->ZasActionListener());
    actions.sendActionMessage("refresh");
    ZpumpMessagesUntil([&log] { return ! log.lines().empty(); });
    EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZComponent::actionListenerCallback: Unhandled Action:refresh" }));

    juce::ChangeBroadcaster changes;
    CountingChangeListener ownListener;
    component->addChangeListener(&ownListener);
    changes.addChangeListener(&component->ZasChangeListener());
    component->ZsetModifiedFlag(false);
    changes.sendSynchronousChangeMessage();
    EXPECT_TRUE(component->ZisModified());
    component->dispatchPendingMessages();
    EXPECT_GE(ownListener.calls, 1);
    changes.removeChangeListener(&component->ZasChangeListener());
    actions.removeActionListener(&component->ZasActionListener());
}

//==============================================================================
TEST(ZSizableComponentTest, writesOnlyWhatDiffersFromTheDefaultsAndReadsTheDefaultsBack)
{
    auto block = initialised<TestBlock>(7);
    block->ZsetName({});
    EXPECT_EQ(writtenAttributes(*block),
              " DEF_ID=\"7\" WIDTH=\"10\" HEIGHT=\"10\" COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\"");

    block->ZsetBounds(0, 40, 0, 30);
    block->ZsetColours("", "Red", "");
    block->ZsetFontSize(12);
    EXPECT_EQ(writtenAttributes(*block), " DEF_ID=\"7\" Y=\"40\" HEIGHT=\"30\" BORDER_COLOR=\"Red\" F_SIZE=\"12\"");

    auto reread = loadedBlock("<COMPONENT Y=\"40\" HEIGHT=\"30\" BORDER_COLOR=\"Red\" F_SIZE=\"12\"/>");
    EXPECT_EQ(reread->ZgetBounds(), juce::Rectangle<int>(0, 40, 0, 30));
    EXPECT_EQ(reread->ZgetComponentColour(), "black");
    EXPECT_EQ(reread->ZgetTextColour(), "white");
    EXPECT_EQ(reread->ZgetFontSize(), 12);

    auto plain = loadedBlock("<COMPONENT/>");
    EXPECT_EQ(plain->ZgetFontSize(), 15);
    EXPECT_EQ(plain->ZgetBorderColour(), "darkslategrey");
}

TEST(ZSizableComponentTest, optionFlagsAreClearedByInitialisationAndNeverSaved)
{
    auto block = initialised<TestBlock>(7);
    block->ZsetName({});
    const auto plain = writtenAttributes(*block);

    block->ZaddOptionFlags(0xD8);
    block->ZaddOptionFlags(0x01);
    EXPECT_EQ(block->ZgetOptionFlags(), 0xD9);
    EXPECT_EQ(writtenAttributes(*block), plain);

    block->ZobjectInitialize();
    EXPECT_EQ(block->ZgetOptionFlags(), 0);
}

TEST(ZSizableComponentTest, geometryEditsSnapToTheGridAndStayInsideTheCanvas)
{
    struct Case
    {
        int canvasWidth, x, width, row, value;
        bool accepted;
        int expected;
    };

    const Case cases[] = {
        { 500, 0, 10, ZPropertyIds::x, 57, true, 50 },
        { 500, 0, 40, ZPropertyIds::x, 480, true, 460 },
        { 800, 0, 100, ZPropertyIds::x, 47, true, 40 },
        { 800, 0, 100, ZPropertyIds::x, 795, true, 700 },
        { 500, 0, 10, ZPropertyIds::x, -10, false, 0 },
        { 500, 0, 10, ZPropertyIds::x, -15, false, 0 },
        { 500, 0, 10, ZPropertyIds::x, -5, true, 0 },
        { 500, 0, 10, ZPropertyIds::x, 510, false, 0 },
        { 500, 0, 10, ZPropertyIds::width, 5, true, 10 },
        { 5000, 0, 10, ZPropertyIds::width, 4000, true, 3000 },
        { 500, 300, 10, ZPropertyIds::width, 400, true, 200 },
    };

    for (const auto& c : cases)
    {
        TestPanel canvas;
        canvas.ZobjectInitialize();
        canvas.ZsetContainerSize(c.canvasWidth, 2000);
        auto* block = make<TestBlock>(ZensureTestClasses().block, &canvas).release();
        ASSERT_NE(block, nullptr);
        block->ZsetBounds(c.x, 0, c.width, 10);
        canvas.ZaddChild(block);
        canvas.ZsetModifiedFlag(false);

        EXPECT_EQ(block->ZsetPropertyValue(c.row, c.value), c.accepted) << c.value;
        if (c.accepted)
        {
            EXPECT_EQ(c.row == ZPropertyIds::x ? block->ZgetX() : block->ZgetWidth(), c.expected) << c.value;
            EXPECT_TRUE(canvas.ZisModified());
        }
        else
        {
            EXPECT_EQ(block->ZgetX(), c.x);
            EXPECT_FALSE(block->ZisModified());
        }
    }
}

TEST(ZSizableComponentTest, withoutAHoldingContainerGeometryIsRefusedButColoursAreTaken)
{
    auto block = initialised<TestBlock>();
    EXPECT_FALSE(block->ZsetPropertyValue(ZPropertyIds::x, 20));
    EXPECT_TRUE(block->ZsetPropertyValue(ZPropertyIds::borderColour, "DEFAULT"));
    EXPECT_EQ(block->ZgetBorderColour(), "darkslategrey");
    EXPECT_TRUE(block->ZsetPropertyValue(ZPropertyIds::componentColour, "DEFAULT"));
    EXPECT_EQ(block->ZgetComponentColour(), "black");
    EXPECT_TRUE(block->ZsetPropertyValue(ZPropertyIds::textColour, "Chartreuse"));
    EXPECT_EQ(block->ZgetTextColour(), "Chartreuse");
    EXPECT_TRUE(block->ZsetPropertyValue(ZPropertyIds::fontSize, 9));
    EXPECT_EQ(block->ZgetFontSize(), 9);
}

TEST(ZSizableComponentTest, rowsAreReadOnlyWhenTheSheetOrTheComponentSaysSo)
{
    auto block = initialised<TestBlock>();
    for (const auto& [editable, second, nonEditable, readOnly] :
         { std::tuple { true, true, false, false }, std::tuple { false, true, false, true },
           std::tuple { true, false, false, true }, std::tuple { true, true, true, true } })
    {
        block->ZsetNonEditable(nonEditable);
        ZObjectPropertySet properties;
        block->ZfillPropertyList(properties, editable, second);
        for (const int row : { 3, 4, 5, 6, 7, 8, 9, 22, 1 })
            EXPECT_EQ(properties.ZgetSlot(row)->ZisReadOnly(), readOnly) << row;
        EXPECT_TRUE(properties.ZgetSlot(0)->ZisReadOnly());
    }
}

TEST(ZSizableComponentTest, webPageLinesCarryGeometryAndEscapedStyle)
{
    ScopedDefinitions definitions;
    definitions.define(5);
    // An element without a web form of its own has no entry at all.
    auto plain = initialised<TestBlock>(5);
    juce::MemoryOutputStream html, script;
    int page = 0, index = 0;
    ASSERT_TRUE(plain->ZgenerateWebFiles(&html, &script, nullptr, page, index));
    EXPECT_EQ(script.getDataSize() + html.getDataSize(), 0u);

    auto block = initialised<WebFieldsBlock>(5);
    block->ZsetBounds(10, 20, 100, 50);
    block->ZsetColours("navy", "red\"", "white");
    block->ZsetName("Line 1\nLine 2");
    ASSERT_TRUE(block->ZgenerateWebFiles(&html, &script, nullptr, page, index));
    EXPECT_EQ(script.toString(), "x:10, y:50, width:100, height:50,\n"
                                 "fontSize:15, objColor:\"navy\", borderColor:\"red\\\"\", textColor:\"white\",\n"
                                 "objLabel:\"Line 1 Line 2\",\n");

    ZLogCapture log;
    auto undefined = initialised<WebFieldsBlock>(6);
    EXPECT_FALSE(undefined->ZgenerateWebFiles(&html, &script, nullptr, page, index));
    EXPECT_FALSE(block->ZgenerateWebFiles(nullptr, &script, nullptr, page, index));
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines().front(), "ZSizableComponent::ZgenerateWebFiles: null file stream! Abort!");
}

TEST(ZSizableComponentTest, drawingIsAFilledRoundedBoxWithABorderAndANamedCaption)
{
    auto block = initialised<TestBlock>();
    block->ZsetBounds(10, 20, 100, 50);
    block->ZsetColours("Navy", "Red", "White");
    block->ZsetName("AB");

    juce::MemoryOutputStream out;
    int handle = 1000;
    ASSERT_TRUE(block->ZwriteDXF(out, { 50, 500 }, {}, handle));
    EXPECT_EQ(handle, 1004);

    juce::StringArray lines;
    lines.addTokens(out.toString().substring(1), "\n", "");
    // The fill: a hatch in grey 808080 whose upper-left arc centre is (65, 475).
    EXPECT_EQ(lines.indexOf("HATCH"), 1);
    EXPECT_EQ(lines[lines.indexOf("420") + 1], juce::String(0x808080));
    const int firstArc = lines.indexOf("72");
    EXPECT_EQ(lines[firstArc + 3], "65");
    EXPECT_EQ(lines[firstArc + 5], "475");
    // The outline in red, radius 5 (eight vertices).
    const int outline = lines.indexOf("LWPOLYLINE");
    EXPECT_EQ(lines[lines.indexOf("420", false, outline) + 1], juce::String(0xFF0000));
    EXPECT_EQ(lines[lines.indexOf("90", false, outline) + 1], "8");
    // The caption: a navy band and the name, escaped, in white, centred.
    const int text = lines.indexOf("MTEXT");
    EXPECT_GT(text, outline);
    EXPECT_EQ(lines[lines.indexOf("420", false, text) + 1], juce::String(0xFFFFFF));
    const int name = lines.indexOf("\\U+0041\\U+0042");
    EXPECT_GT(name, text);
    EXPECT_EQ(lines[name - 1], "1");
    EXPECT_EQ(lines[lines.indexOf("71", false, text) + 1], "5");
}

TEST(ZSizableComponentTest, aPageDrawsItsChildrenByDisplayOrderUntilTheFirstGap)
{
    TestPanel page;
    page.ZobjectInitialize();
    struct ShowsChildren : TestPanel { ShowsChildren() { zsetShowsChildrenFlag(true); } };
    ShowsChildren shown;
    shown.ZobjectInitialize();

    for (const int order : { 3, 1, 0 })
    {
        auto block = make<TestBlock>(ZensureTestClasses().block, &shown);
        block->ZsetName("B" + juce::String(order));
        block->ZsetDisplayOrder(order);
        shown.ZaddChild(block.release());
    }

    juce::MemoryOutputStream out;
    int handle = 1;
    ASSERT_TRUE(shown.ZwriteDXF(out, {}, {}, handle));
    const auto text = out.toString();
    // Each drawn block writes four entities and nothing of the page itself is drawn.
    EXPECT_EQ(handle, 1 + 2 * 4);
    EXPECT_TRUE(text.contains("\\U+0042\\U+0030"));
    EXPECT_TRUE(text.contains("\\U+0042\\U+0031"));
    EXPECT_FALSE(text.contains("\\U+0042\\U+0033"));
}

//==============================================================================
TEST(ZNamedComponentTest, renameRefusalsShowTheirMessagesAndKeepTheName)
{
    ZScriptedAlerts prompts;
    prompts.ZqueueAnswer(1);
    prompts.ZqueueAnswer(1);
    TestPanel container;
    container.ZobjectInitialize();
    container.ZenableUniqueRegistries(true, false);

    auto* first = make<TestBlock>(ZensureTestClasses().block, &container).release();
    first->ZsetName("Gain");
    container.ZaddChild(first);
    auto* second = make<TestBlock>(ZensureTestClasses().block, &container).release();
    second->ZsetName("Gain");
    container.ZaddChild(second);
    EXPECT_EQ(second->ZgetName(), "Gain-1");

    {
        ZLogCapture log;
        EXPECT_FALSE(second->ZsetPropertyValue(ZPropertyIds::name, "Gain-1"));
        EXPECT_TRUE(log.lines().empty());
        EXPECT_TRUE(prompts.shown.empty());
    }

    EXPECT_FALSE(second->ZsetPropertyValue(ZPropertyIds::name, ""));
    EXPECT_FALSE(second->ZsetPropertyValue(ZPropertyIds::name, "Gain"));
    ASSERT_EQ(prompts.shown.size(), 2u);
    EXPECT_EQ(prompts.shown[0].text, ZgetMessageText(90));
    EXPECT_EQ(prompts.shown[1].text, ZgetMessageText(155));
    EXPECT_EQ(second->ZgetName(), "Gain-1");

    container.ZsetModifiedFlag(false);
    EXPECT_TRUE(second->ZsetPropertyValue(ZPropertyIds::name, "Trim"));
    EXPECT_EQ(second->ZgetName(), "Trim");
    EXPECT_TRUE(container.ZisModified());
    EXPECT_TRUE(container.ZreserveChildName("Gain-1"));
    EXPECT_FALSE(container.ZreserveChildName("Trim"));
}

TEST(ZNamedComponentTest, aRenameThatCannotReleaseTheOldNameGivesTheNewOneBack)
{
    TestPanel container;
    container.ZobjectInitialize();
    container.ZenableUniqueRegistries(true, false);
    auto* block = make<TestBlock>(ZensureTestClasses().block, &container).release();
    container.ZaddChild(block);
    block->ZsetName("Unregistered"); // named by an editor after it was added

    ZLogCapture log;
    EXPECT_FALSE(block->ZreplaceName("Fresh"));
    EXPECT_EQ(block->ZgetName(), "Unregistered");
    EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZNamedComponent::ZreplaceName: Cannot release name :Unregistered in container" }));
    EXPECT_TRUE(container.ZreserveChildName("Fresh"));
}

TEST(ZNamedComponentTest, aChangeOfCaseOnlyKeepsTheRegistryEntry)
{
    TestPanel container;
    container.ZobjectInitialize();
    container.ZenableUniqueRegistries(true, false);
    auto* block = make<TestBlock>(ZensureTestClasses().block, &container).release();
    block->ZsetName("gain");
    container.ZaddChild(block);
    EXPECT_TRUE(block->ZreplaceName("GAIN"));
    EXPECT_EQ(block->ZgetName(), "GAIN");
    EXPECT_FALSE(container.ZreserveChildName("Gain"));
}

TEST(ZNamedComponentTest, withoutAContainerARenameIsRefused)
{
    ZLogCapture log;
    auto block = initialised<TestBlock>();
    EXPECT_TRUE(block->ZreplaceName("Name"));
    EXPECT_FALSE(block->ZreplaceName("Other"));
    EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZNamedComponent::ZreplaceName: Error container is null" }));
}

TEST(ZNamedComponentTest, roundTripGivesIdenticalBytes)
{
    auto block = initialised<TestBlock>(9);
    block->ZsetCompID(3);
    block->ZsetDisplayOrder(2);
    block->ZsetBounds(-20, 30, 140, 60);
    block->ZsetName("Mix & \"Match\" <1>");
    const auto first = written(*block);
    EXPECT_EQ(first, "\n<COMPONENT DEF_ID=\"9\" COMP_ID=\"3\" DISPLAY_ORDER=\"2\" X=\"-20\" Y=\"30\" WIDTH=\"140\" HEIGHT=\"60\""
                     " COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\""
                     " NAME=\"Mix &amp; &quot;Match&quot; &lt;1&gt;\">\n</COMPONENT>");

    auto reread = loadedBlock(first);
    reread->ZsetDefinitionID(9);
    EXPECT_EQ(written(*reread), first);
    EXPECT_EQ(xmllintComplaint(first), "");
}

//==============================================================================
TEST(ZExpandableComponentTest, displayNamesAreWrittenWhenNotEmptyAndAlways257ComeBack)
{
    auto widget = initialised<TestExpandable>(11);
    widget->ZsetRepetition(false, false, false, true);
    widget->ZsetMaximumSettings(2, true, false, true);
    widget->ZsetLayout(true, 0, 40);
    juce::StringArray names { "In 1", "", "In <3>" };
    widget->ZsetDynamicDisplayNames(&names);

    const auto first = writtenAttributes(*widget);
    EXPECT_EQ(first, " DEF_ID=\"11\" WIDTH=\"10\" HEIGHT=\"10\" COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\""
                     " TEXT_COLOR=\"white\" DYN_MAX_OFFSET=\"2\" DYN_INPUT_MAX=\"TRUE\" DYN_FREQ_MAX=\"TRUE\""
                     " HAS_DYN_NAME=\"TRUE\" PER_CARD=\"TRUE\" MULTI_Y_OFFSET=\"40\" DYN_NAME_0=\"In 1\""
                     " DYN_NAME_2=\"In &lt;3&gt;\"");

    auto reread = initialised<TestExpandable>(11);
    ASSERT_TRUE(reread->ZloadXMLAttribute(*parse("<COMPONENT" + first + "/>")));
    EXPECT_EQ(reread->ZgetDisplayNames().size(), 257);
    EXPECT_EQ(reread->ZgetDisplayNames()[2], "In <3>");
    EXPECT_FALSE(reread->ZisVertical()); // no CHANNEL_DIRECTION for a widget repeated per card only
    EXPECT_EQ(writtenAttributes(*reread), first);
    EXPECT_EQ(xmllintComplaint(written(*reread)), "");
}

TEST(ZExpandableComponentTest, channelDirectionIsWrittenForChannelRepetitionAndCloneSkipsTheGeneratedFlag)
{
    auto widget = initialised<TestExpandable>(11);
    widget->ZsetRepetition(true, false, false, false);
    widget->ZsetGenerated();
    EXPECT_NE(writtenAttributes(*widget).find(" CHANNEL_DIRECTION=\"Horizontal\""), std::string::npos);

    auto copy = initialised<TestExpandable>(11);
    widget->ZobjectClone(*copy, false);
    EXPECT_TRUE(copy->ZisPerInput());
    EXPECT_FALSE(copy->ZisGenerated());

    ZLogCapture log;
    auto block = initialised<TestBlock>();
    widget->ZcloneDynamicDisplayNames(*block);
    EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZExpandableComponent::ZcloneDynamicDisplayNames: Invalid object type!" }));
}

TEST(ZComponentWritersTest, everyFailedWriteFailsTheWholeElement)
{
    auto widget = initialised<TestExpandable>(11);
    widget->ZsetCompID(4);
    widget->ZsetRepetition(true, true, false, false);
    juce::StringArray names { "a", "b" };
    widget->ZsetDynamicDisplayNames(&names);
    const auto full = written(*widget);
    EXPECT_TRUE(failsAtEveryCut(*widget, full.size()));
}
