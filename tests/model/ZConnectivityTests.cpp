#include "ZLogCapture.h"
#include "ZModelTestSupport.h"
#include "ZTestSupport.h"
#include "model/ZObjectPropertySet.h"

#include <gtest/gtest.h>

using namespace ZModelTest;

namespace
{
std::string idOf(int id)
{
    return std::to_string(id);
}

/** A document with two linked modules, written out. */
std::string writtenLinkedDocument(ScopedDefinitions& definitions)
{
    defineTestModule(definitions);
    auto document = make<TestDocument>(ZensureTestClasses().document);
    document->ZsetName("Design");
    auto* a = addModule(*document, "Source & Co");
    auto* b = addModule(*document, "Sink");
    a->ZsetBounds(40, 60, 120, 80);
    b->ZsetBounds(300, 60, 120, 80);
    auto* link = connect(*a, 0, *b, 1);
    link->ZsetStartPoint({ 160, 97 });
    link->ZsetEndPoint({ 300, 107 });
    link->ZsetRouteType(2);
    link->ZsetBendPoint(0, { 230, 97 });
    link->ZsetBendPoint(1, { 230, 107 });
    connect(*a, 1, *b, 0)->ZsetLinkTag(true, "Right");
    a->ZgetInputPoint(0)->ZsetPointLabel("Mic");
    document->ZupdateDocumentSize(); // as the editor does after moving blocks
    return written(*document);
}

std::unique_ptr<TestDocument> loadedDocument(const std::string& text)
{
    auto document = make<TestDocument>(ZensureTestClasses().document);
    auto element = parse(text);
    EXPECT_NE(element, nullptr);
    if (element != nullptr)
    {
        EXPECT_TRUE(document->ZloadXML(*element));
    }
    return document;
}

std::unique_ptr<TestModule> loadedModule(const std::string& text, bool expectSuccess = true)
{
    auto module = make<TestModule>(ZensureTestClasses().module);
    auto element = parse(text);
    EXPECT_NE(element, nullptr);
    if (element != nullptr)
    {
        EXPECT_EQ(module->ZloadXML(*element), expectSuccess);
    }
    return module;
}
} // namespace

//==============================================================================
TEST(ZConnectivityPersistenceTest, aLinkedDocumentReadsBackToIdenticalBytes)
{
    ScopedDefinitions definitions;
    const auto first = writtenLinkedDocument(definitions);
    EXPECT_EQ(xmllintComplaint(first), "");

    // The points follow the module's attributes, the links their source point.
    const auto module = "NUM_IN_IO=\"3\" NUM_OUT_IO=\"2\" CH_OFFSET_DONE=\"TRUE\" IN_OFFSET=\"2\" OUT_OFFSET=\"2\" NUM_IN=\"1\" NUM_OUT=\"1\">";
    EXPECT_NE(first.find(module), std::string::npos);
    EXPECT_NE(first.find("\n<LA_OUT DEF_ID=\"280000\" BLBL=\"Out L\" IO=\"1\">\n<LA_LNK DEF_ID=\"290000\" SRCID=\"1\" DSTID=\"2\""
                         " DSTIDX=\"1\" SX=\"160\" SY=\"97\" EX=\"300\" EY=\"107\" T=\"2\" P0X=\"230\" P0Y=\"97\" P1X=\"230\""
                         " P1Y=\"107\"></LA_LNK></LA_OUT>"),
              std::string::npos);

    auto document = loadedDocument(first);
    EXPECT_EQ(written(*document), first);

    // The links are attached again at both ends after the load.
    auto* a = dynamic_cast<TestModule*>(document->ZgetChild(1));
    auto* b = dynamic_cast<TestModule*>(document->ZgetChild(2));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->ZgetInputPoint(1)->ZgetInputLink(), a->ZgetOutputPoint(0)->ZgetOutputLinks().getFirst());
    EXPECT_EQ(a->ZgetInputPoint(0)->ZgetLabel(), "Mic");
    EXPECT_TRUE(failsAtEveryCut(*document, first.size()));
}

TEST(ZConnectivityPersistenceTest, theOlderFormWithInAndOutChildrenReadsAndIsWrittenInTheCurrentForm)
{
    ScopedDefinitions definitions;
    defineTestModule(definitions);
    const auto module = idOf(ZensureTestClasses().module);
    const auto older = "<DOCUMENT DEF_ID=\"" + idOf(ZensureTestClasses().document) + "\" CONTAINER_WIDTH=\"3000\" CONTAINER_HEIGHT=\"2000\">"
                       "<COMPONENT DEF_ID=\"" + module + "\" COMP_ID=\"1\" NAME=\"A\" NUM_IN_IO=\"3\" NUM_OUT_IO=\"2\" NUM_IN=\"1\" NUM_OUT=\"1\">"
                       "<IN/><IN LBL=\"Right in\"/><IN/>"
                       "<OUT IO=\"1\"><LNK DEF_ID=\"90000\" SRCID=\"1\" DSTID=\"2\" DSTIDX=\"0\"/></OUT><OUT IO=\"1\"/>"
                       "</COMPONENT>"
                       "<COMPONENT DEF_ID=\"" + module + "\" COMP_ID=\"2\" NAME=\"B\" NUM_IN_IO=\"3\" NUM_OUT_IO=\"2\" NUM_IN=\"1\" NUM_OUT=\"1\">"
                       "<IN/><IN/><IN/><OUT IO=\"1\"/><OUT IO=\"1\"/>"
                       "</COMPONENT></DOCUMENT>";

    auto document = loadedDocument(older);
    auto* a = dynamic_cast<TestModule*>(document->ZgetChild(1));
    auto* b = dynamic_cast<TestModule*>(document->ZgetChild(2));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->ZgetInputPoint(1)->ZgetLabel(), "Right in");
    EXPECT_EQ(b->ZgetInputPoint(0)->ZgetInputLink(), a->ZgetOutputPoint(0)->ZgetOutputLinks().getFirst());

    const auto current = written(*document);
    EXPECT_EQ(current.find("<IN"), std::string::npos);
    EXPECT_NE(current.find("<LA_IN"), std::string::npos);
    EXPECT_EQ(written(*loadedDocument(current)), current);
    EXPECT_EQ(xmllintComplaint(current), "");
}

TEST(ZConnectivityPersistenceTest, olderFormsWithTheWrongNumberOfPointsFail)
{
    ScopedDefinitions definitions;
    defineTestModule(definitions);

    {
        ZLogCapture log;
        loadedModule("<COMPONENT NUM_IN=\"1\" NUM_IN_IO=\"3\" NUM_OUT_IO=\"2\"><IN/><IN/></COMPONENT>", false);
        EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZConnectivityComponent::ZloadXML: Number of IO IN points not match with definition 3 vs 2" }));
    }
    {
        ZLogCapture log;
        loadedModule("<COMPONENT NUM_IN=\"1\"><IN/><IN/><IN/><IN/></COMPONENT>", false);
        EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZConnectivityComponent::ZloadXML: Error loading OLD Input point #3" }));
    }
}

TEST(ZConnectivityPersistenceTest, unknownTagsAndPointsWithoutIdAreSkipped)
{
    ScopedDefinitions definitions;
    defineTestModule(definitions);
    ZLogCapture log;
    auto module = loadedModule("<COMPONENT CH_OFFSET_DONE=\"TRUE\"><XX_IN DEF_ID=\"280000\"/><LA_IN/>"
                               "<LA_IN DEF_ID=\"280000\" NU=\"0\"/><LA_OUT DEF_ID=\"280000\" IO=\"1\"/></COMPONENT>");
    EXPECT_EQ(module->ZgetNumInputPoints(), 1);
    EXPECT_EQ(module->ZgetNumOutputPoints(), 1);
    // A point element without a class is lost on the next save: said in the log.
    EXPECT_EQ(log.lines(),
              std::vector<std::string>(
                  { "ZConnectivityComponent::ZloadXML: Point element without DEF_ID is left out: LA_IN" }));
}

TEST(ZConnectivityPersistenceTest, aPointElementThatHoldsNoPointFailsTheLoad)
{
    ScopedDefinitions definitions;
    defineTestModule(definitions);
    ZLogCapture log;
    loadedModule("<COMPONENT CH_OFFSET_DONE=\"TRUE\"><LA_IN DEF_ID=\"231000\"/></COMPONENT>", false);
    EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZConnectivityComponent::ZloadXML: Point element holds no point: LA_IN" }));
}

TEST(ZConnectivityPersistenceTest, aPointOfAnotherKindThanItsElementFailsTheLoad)
{
    // Saved again, such a point would come back under its own kind's element: another point.
    ScopedDefinitions definitions;
    defineTestModule(definitions);
    struct Case { const char* element; const char* logLine; };
    const Case cases[] = {
        { "<LA_IN DEF_ID=\"280004\"/>", "ZConnectivityComponent::ZloadXML: Point element holds another kind of point: LA_IN DEF_ID=\"280004\"" },
        { "<LL_OUT DEF_ID=\"280000\" IO=\"1\"/>", "ZConnectivityComponent::ZloadXML: Point element holds another kind of point: LL_OUT DEF_ID=\"280000\"" },
        { "<LA_IN DEF_ID=\"280000\"/>", nullptr },
        { "<LL_IN DEF_ID=\"280001\"/>", nullptr },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.element);
        ZLogCapture log;
        auto module = loadedModule(std::string("<COMPONENT CH_OFFSET_DONE=\"TRUE\">") + c.element + "</COMPONENT>",
                                   c.logLine == nullptr);
        if (c.logLine != nullptr)
        {
            EXPECT_EQ(log.lines(), std::vector<std::string>({ c.logLine }));
        }
        else
        {
            EXPECT_EQ(module->ZgetNumInputPoints(), 1);
            const auto text = written(*module);
            EXPECT_NE(text.find(std::string(c.element).substr(1, 6)), std::string::npos) << text;
        }
    }
}

TEST(ZConnectivityPersistenceTest, aPointsKindDecidesItsTypeAndWhichLinksItKeeps)
{
    // Each point is decided on the first load, so the module saved once reads back to the same
    // bytes: a PT of another kind (0 is not written) and a link written under another element would
    // each come back changed or lost.
    ScopedDefinitions definitions;
    defineTestModule(definitions);
    struct Case
    {
        const char* point;
        int pointType;
        int links;
        const char* logLine;
    };
    const Case cases[] = {
        { "<LL_IN DEF_ID=\"280001\" PT=\"0\"/>", 1, 0,
          "ZIO::ZloadXML: Point LL_IN holds PT=\"0\", its kind decides the point type" },
        { "<LA_OUT DEF_ID=\"280000\" IO=\"1\" PT=\"6\"/>", 0, 0,
          "ZIO::ZloadXML: Point LA_OUT holds PT=\"6\", its kind decides the point type" },
        { "<LL_IN DEF_ID=\"280001\"/>", 1, 0, nullptr },
        { "<LL_IN DEF_ID=\"280001\" PT=\"1\"/>", 1, 0, nullptr },
        { "<LA_OUT DEF_ID=\"280000\" IO=\"1\"><LA_LNK DEF_ID=\"290001\" SRCID=\"1\"/></LA_OUT>", 0, 0,
          "ZIO::ZloadXML: DEF_ID 290001 of a LA_LNK element makes a LL_LNK link; the element is left out" },
        { "<LA_OUT DEF_ID=\"280000\" IO=\"1\"><LA_LNK DEF_ID=\"90000\"/></LA_OUT>", 0, 0,
          "ZIO::ZloadXML: DEF_ID 90000 of a LA_LNK element makes a LNK link; the element is left out" },
        { "<LA_OUT DEF_ID=\"280000\" IO=\"1\"><LA_LNK DEF_ID=\"290000\" SRCID=\"1\"/></LA_OUT>", 0, 1, nullptr },
        { "<LA_OUT DEF_ID=\"280000\" IO=\"1\"><LNK DEF_ID=\"90000\" SRCID=\"1\"/></LA_OUT>", 0, 1, nullptr },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.point);
        ZLogCapture log;
        auto module = loadedModule(std::string("<COMPONENT CH_OFFSET_DONE=\"TRUE\">") + c.point + "</COMPONENT>");
        EXPECT_EQ(log.lines(),
                  c.logLine != nullptr ? std::vector<std::string>({ c.logLine }) : std::vector<std::string>());
        auto* point = module->ZgetNumInputPoints() == 1 ? module->ZgetInputPoint(0) : module->ZgetOutputPoint(0);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->ZgetPointType(), c.pointType);
        EXPECT_EQ(point->ZgetOutputLinks().size(), c.links);

        const auto first = written(*module);
        EXPECT_EQ(written(*loadedModule(first.substr(first.find('<')))), first);
    }
}

TEST(ZConnectivityPersistenceTest, aTwoHundredFiftySeventhPointIsRefusedAndNothingLeaks)
{
    ScopedDefinitions definitions;
    defineTestModule(definitions);
    std::string text = "<COMPONENT CH_OFFSET_DONE=\"TRUE\">";
    for (int i = 0; i < 257; ++i)
        text += "<LA_OUT DEF_ID=\"280000\" IO=\"1\" NU=\"" + std::to_string(i) + "\"><LNK DEF_ID=\"90000\"/></LA_OUT>";
    text += "</COMPONENT>";

    ZLogCapture log;
    auto module = loadedModule(text);
    EXPECT_EQ(module->ZgetNumOutputPoints(), 256);
    EXPECT_EQ(module->ZgetOutputPoints().size(), 256);
    EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZConnectivityComponent::ZloadXML: More than 256 points, point refused: LA_OUT" }));
}

TEST(ZConnectivityPersistenceTest, duplicateLinksOfAPointAreReducedToOneOnLoad)
{
    ScopedDefinitions definitions;
    defineTestModule(definitions);
    ZLogCapture log;
    auto module = loadedModule("<COMPONENT CH_OFFSET_DONE=\"TRUE\" NUM_OUT_IO=\"1\"><LA_OUT DEF_ID=\"280000\" IO=\"1\">"
                               "<LNK DEF_ID=\"90000\" SRCID=\"1\" DSTID=\"2\" DSTIDX=\"1\"/>"
                               "<LNK DEF_ID=\"90000\" SRCID=\"1\" DSTID=\"2\" DSTIDX=\"1\"/>"
                               "<LNK DEF_ID=\"90000\" SRCID=\"1\" DSTID=\"2\" DSTIDX=\"0\"/></LA_OUT></COMPONENT>");
    EXPECT_EQ(module->ZgetOutputPoint(0)->ZgetOutputLinks().size(), 2);
    EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZIO::ZremoveDuplicateOutputLinks: Detected duplicate links! Removing duplicates" }));
}

TEST(ZConnectivityComponentTest, pointAccessByIndexRefusesMissingPoints)
{
    ScopedDefinitions definitions;
    defineTestModule(definitions);
    auto document = make<TestDocument>(ZensureTestClasses().document);
    auto* module = addModule(*document);

    ZLogCapture log;
    EXPECT_FALSE(module->ZconnectInputPoint(5, nullptr));
    EXPECT_FALSE(module->ZconnectInOutDestPoint(0, nullptr));
    EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZConnectivityComponent::ZconnectInputPoint: Error conencting Input Point index:5 Available Points:3",
                                                      "ZConnectivityComponent::ZconnectInOutDestPoint: Error conencting Output Point index:0" }));

    juce::StringArray labels;
    module->ZgetInputPointLabels(labels, 1);
    EXPECT_EQ(labels, juce::StringArray({ "In R", "Ctl" }));
}

//==============================================================================
TEST(ZModuleTest, pointsComeFromTheDefinitionCategoriesTimesTheChannelCounts)
{
    ScopedDefinitions definitions;
    auto& definition = defineTestModule(definitions);
    definition.points(2, audioKind, ZIO::output, 1, { "Send" }).points(3, logicKind, ZIO::inOut, 1, { "Bus" });

    auto document = make<TestDocument>(ZensureTestClasses().document);
    auto* module = addModule(*document);
    EXPECT_EQ(module->ZgetInputChannelCount(), 1);
    ASSERT_TRUE(module->ZsetPropertyValue(ZPropertyIds::inputPointCount, 3));
    ASSERT_TRUE(module->ZsetPropertyValue(ZPropertyIds::outputPointCount, 2));

    juce::StringArray inputs, outputs;
    for (auto* point : module->ZgetInputPoints())
        inputs.add(point->ZgetLabel() + "/" + juce::String(point->ZgetGroupType()) + "." + juce::String(point->ZgetGroupIndex())
                   + "/" + juce::String(point->ZgetPointNumber()));
    for (auto* point : module->ZgetOutputPoints())
        outputs.add(point->ZgetLabel() + "/" + juce::String(point->ZgetGroupType()) + "." + juce::String(point->ZgetGroupIndex()));

    EXPECT_EQ(inputs, juce::StringArray({ "In L/0.0/0", "In R/0.0/1", "Ctl 1/1.0/2", "Ctl 2/1.1/3", "Ctl 3/1.2/4", "Bus/3.0/5" }));
    EXPECT_EQ(outputs, juce::StringArray({ "Out L/0.0", "Out R/0.0", "Send 1/2.0", "Send 2/2.1" }));
    EXPECT_EQ(module->ZgetInputPoint(5)->ZgetDirection(), ZIO::inOut);
    EXPECT_EQ(module->ZgetInputOffset(), 2);
    EXPECT_TRUE(module->ZisChannelOffsetDone());
}

TEST(ZModuleTest, changingTheChannelCountKeepsTheLinksOfUnchangedPositions)
{
    ScopedDefinitions definitions;
    defineTestModule(definitions);
    auto document = make<TestDocument>(ZensureTestClasses().document);
    auto* source = addModule(*document, "Source");
    auto* module = addModule(*document, "Mixer");
    module->ZsetPropertyValue(ZPropertyIds::inputPointCount, 4);

    auto* toLeft = connect(*source, 0, *module, 0);
    auto* toControl2 = connect(*source, 1, *module, 3);
    auto* toControl4 = connect(*source, 0, *module, 5);
    ASSERT_NE(toLeft, nullptr);
    ASSERT_NE(toControl2, nullptr);
    ASSERT_NE(toControl4, nullptr);
    auto* keptPoint = module->ZgetInputPoint(3);

    // Down to two channels: positions 0 to 3 stay, the points of channels 3 and 4 go with their links.
    ASSERT_TRUE(module->ZsetPropertyValue(ZPropertyIds::inputPointCount, 2));
    EXPECT_EQ(module->ZgetNumInputPoints(), 4);
    EXPECT_EQ(module->ZgetInputPoint(3), keptPoint);
    EXPECT_EQ(keptPoint->ZgetInputLink(), toControl2);
    EXPECT_EQ(module->ZgetInputPoint(0)->ZgetInputLink(), toLeft);
    EXPECT_EQ(source->ZgetOutputPoint(0)->ZgetOutputLinks().size(), 1);

    // Up to three: the new channel's point has no link; the others are untouched.
    ASSERT_TRUE(module->ZsetPropertyValue(ZPropertyIds::inputPointCount, 3));
    EXPECT_EQ(module->ZgetInputPoint(3), keptPoint);
    EXPECT_FALSE(module->ZgetInputPoint(4)->ZhasLinks());
    EXPECT_EQ(module->ZgetInputPoint(4)->ZgetLabel(), "Ctl 3");

    // The removed link cannot come back where its point is gone; undoing past it stays sound.
    document->ZperformUndoAction();
    document->ZperformUndoAction();
    EXPECT_EQ(source->ZgetOutputPoint(0)->ZgetOutputLinks().size(), 1);
}

TEST(ZModuleTest, rowsTenAndElevenOfferTheDefinitionChoices)
{
    ScopedDefinitions definitions;
    defineTestModule(definitions);
    auto document = make<TestDocument>(ZensureTestClasses().document);
    auto* module = addModule(*document);

    ZObjectPropertySet properties;
    module->ZfillPropertyList(properties, true, true);
    EXPECT_EQ(properties.ZgetSlot(10)->ZgetChoiceNames(), juce::StringArray({ "1", "2", "4" }));
    EXPECT_EQ(properties.ZgetSlot(11)->ZgetChoiceValues(), juce::Array<int>({ 1, 2 }));
    EXPECT_EQ((int) properties.ZgetSlot(10)->ZgetValue(), 1);
    EXPECT_TRUE(properties.ZhasValue(1));
}

TEST(ZModuleTest, countsFromAFileAreBoundedByTheDefinitionAndTheListSize)
{
    ScopedDefinitions definitions;
    defineTestModule(definitions);

    auto module = loadedModule("<COMPONENT NUM_IN=\"2000000000\" NUM_OUT=\"-7\"/>");
    EXPECT_EQ(module->ZgetInputChannelCount(), 4);
    EXPECT_EQ(module->ZgetOutputChannelCount(), 0);
    EXPECT_EQ(module->ZgetNumInputPoints(), 2 + 4);

    // Without choices the list size bounds the count; the rebuild stops at 256 points.
    definitions.define(ZensureTestClasses().module).choices({}, {});
    ZLogCapture log;
    auto unbounded = loadedModule("<COMPONENT NUM_IN=\"100000\"/>");
    EXPECT_EQ(unbounded->ZgetInputChannelCount(), 256);
    EXPECT_EQ(unbounded->ZgetNumInputPoints(), 256);
    EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZModuleConnectivityComponent::ZreConstructIOPointsFromDefinition: More than 256 points, points refused" }));
}

TEST(ZModuleTest, customCountsAreWrittenWhenAboveZeroAndReadBounded)
{
    ScopedDefinitions definitions;
    auto module = make<TestCustomModule>(ZensureTestClasses().customModule);
    module->ZsetCustomCounts(0, 2, 1);
    module->ZsetCustomCounts(18, 0, 3);
    module->ZsetCustomCounts(4, 9, 9); // not a custom kind
    ASSERT_TRUE(module->ZreConstructIOPointsFromDefinition());
    EXPECT_EQ(module->ZgetNumInputPoints(), 2);
    EXPECT_EQ(module->ZgetNumOutputPoints(), 4);
    EXPECT_EQ(module->ZgetOutputPoint(3)->ZgetPointType(), 18);

    const auto attributes = writtenAttributes(*module);
    EXPECT_NE(attributes.find(" NUM_IN_IO=\"2\" NUM_OUT_IO=\"4\" U_IN_0=\"2\" U_OUT_0=\"1\" U_OUT_18=\"3\""), std::string::npos);
    EXPECT_EQ(attributes.find("NUM_IN=\""), std::string::npos);

    const auto first = written(*module);
    auto reread = make<TestCustomModule>(ZensureTestClasses().customModule);
    ASSERT_TRUE(reread->ZloadXML(*parse(first)));
    EXPECT_EQ(written(*reread), first);

    ZLogCapture log;
    auto hostile = make<TestCustomModule>(ZensureTestClasses().customModule);
    ASSERT_TRUE(hostile->ZloadXML(*parse("<COMPONENT U_IN_0=\"999999999\" U_IN_1=\"5\"/>")));
    EXPECT_EQ(hostile->ZgetCustomInputCount(0), 256);
    EXPECT_EQ(hostile->ZgetNumInputPoints(), 256);
}

TEST(ZModuleTest, aClonedModuleHasItsOwnPointsAndDeepCopiedLinks)
{
    ScopedDefinitions definitions;
    defineTestModule(definitions);
    auto document = make<TestDocument>(ZensureTestClasses().document);
    auto* a = addModule(*document, "A");
    auto* b = addModule(*document, "B");
    a->ZsetPropertyValue(ZPropertyIds::inputPointCount, 2);
    connect(*a, 1, *b, 1);

    auto copy = make<TestModule>(ZensureTestClasses().module);
    a->ZobjectClone(*copy, true);
    EXPECT_EQ(copy->ZgetNumInputPoints(), 4);
    EXPECT_EQ(copy->ZgetName(), "A");
    ASSERT_EQ(copy->ZgetOutputPoint(1)->ZgetOutputLinks().size(), 1);
    EXPECT_EQ(copy->ZgetOutputPoint(1)->ZgetOutputLinks().getFirst()->ZgetParent(), copy->ZgetOutputPoint(1));
    EXPECT_NE(copy->ZgetOutputPoint(1), a->ZgetOutputPoint(1));
}

TEST(ZModuleTest, withoutADefinitionTheRebuildIsRefused)
{
    ZLogCapture log;
    auto module = make<TestModule>(ZensureTestClasses().module);
    EXPECT_FALSE(module->ZreConstructIOPointsFromDefinition());
    EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZModuleConnectivityComponent::ZreConstructIOPointsFromDefinition: no defintion found!" }));
}

TEST(ZConnectivityDrawingTest, pointsAreDrawnInTwoColumnsWithTheirLinks)
{
    ScopedDefinitions definitions;
    defineTestModule(definitions);
    auto document = make<TestDocument>(ZensureTestClasses().document);
    auto* a = addModule(*document, "A");
    auto* b = addModule(*document, "B");
    a->ZsetBounds(0, 0, 100, 80);
    connect(*a, 0, *b, 0);

    juce::MemoryOutputStream out;
    int handle = 1;
    ASSERT_TRUE(a->ZwriteDXF(out, { 0, 1000 }, {}, handle));
    juce::StringArray lines;
    lines.addTokens(out.toString().substring(1), "\n", "");
    int texts = 0, polylines = 0;
    for (const auto& line : lines)
    {
        texts += line == "MTEXT" ? 1 : 0;
        polylines += line == "LWPOLYLINE" ? 1 : 0;
    }
    EXPECT_EQ(texts, 1 + 3 + 2);  // the caption and one label per point
    EXPECT_EQ(polylines, 1 + 1);  // the outline and the link
}

namespace
{
// Entry 0 lists "LA_OUT" as its output tag, entry 1 as its input tag: the first entry decides.
constexpr std::array overlappingInputs { "X0_IN", "LA_OUT" };
constexpr std::array overlappingOutputs { "LA_OUT", "X1_OUT" };
constexpr std::array overlappingInOuts { "X0_INOUT", "LA_INOUT" };
constexpr ZNameTables::ZIOTagSet overlappingTags { overlappingInputs, overlappingOutputs, overlappingInOuts, 2 };

class OverlappingTagsModule : public TestModule
{
public:
    void ZobjectInitialize() override
    {
        TestModule::ZobjectInitialize();
        zsetTagSet(&overlappingTags);
    }
};
} // namespace

TEST(ZConnectivityPersistenceTest, theFirstTagTableEntryThatMatchesDecidesTheList)
{
    ScopedDefinitions definitions;
    defineTestModule(definitions);
    OverlappingTagsModule module;
    module.ZsetDefinitionID(ZensureTestClasses().module);
    module.ZobjectInitialize();
    ASSERT_TRUE(module.ZloadXML(*parse("<COMPONENT CH_OFFSET_DONE=\"TRUE\"><LA_OUT DEF_ID=\"280000\" IO=\"1\"/>"
                                       "<LA_INOUT DEF_ID=\"280000\" IO=\"2\"/></COMPONENT>")));
    EXPECT_EQ(module.ZgetNumOutputPoints(), 1);
    EXPECT_EQ(module.ZgetNumInputPoints(), 1);
    EXPECT_EQ(module.ZgetInputPoint(0)->ZgetDirection(), ZIO::inOut);
}

TEST(ZConnectivityPersistenceTest, aPointsElementDecidesItsDirectionAndTheFileStaysStable)
{
    ScopedDefinitions definitions;
    defineTestModule(definitions);
    const struct
    {
        const char* point;
        int direction;
        int logLines;
    } cases[] = {
        { "<LA_OUT DEF_ID=\"280000\" IO=\"0\"><LNK DEF_ID=\"90000\" SRCID=\"1\" DSTID=\"2\" DSTIDX=\"0\"/></LA_OUT>", ZIO::output, 1 },
        { "<LA_IN DEF_ID=\"280000\" IO=\"1\"/>", ZIO::input, 1 },
        { "<LA_INOUT DEF_ID=\"280000\" IO=\"0\"/>", ZIO::inOut, 1 },
        { "<LA_OUT DEF_ID=\"280000\"/>", ZIO::output, 0 },
        { "<LA_OUT DEF_ID=\"280000\" IO=\"1\"/>", ZIO::output, 0 },
    };

    for (const auto& c : cases)
    {
        ZLogCapture log;
        auto module = loadedModule(std::string("<COMPONENT CH_OFFSET_DONE=\"TRUE\">") + c.point + "</COMPONENT>");
        const bool output = c.direction == ZIO::output;
        ASSERT_EQ(output ? module->ZgetNumOutputPoints() : module->ZgetNumInputPoints(), 1) << c.point;
        const auto* point = output ? module->ZgetOutputPoint(0) : module->ZgetInputPoint(0);
        EXPECT_EQ(point->ZgetDirection(), c.direction) << c.point;
        EXPECT_EQ((int) log.lines().size(), c.logLines) << c.point;
        if (output)
        {
            EXPECT_EQ(point->ZgetOutputLinks().size(), juce::String(c.point).contains("LNK") ? 1 : 0) << c.point;
        }

        const auto first = written(*module);
        EXPECT_NE(first.find(juce::String(c.point).upToFirstOccurrenceOf(" ", false, false).toStdString()),
                  std::string::npos) << first;
        EXPECT_EQ(written(*loadedModule(first)), first) << c.point;
    }
}
