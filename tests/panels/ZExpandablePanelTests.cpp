#include "panels/ZPanelTestSupport.h"

#include "app/ZSystemSettings.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "panels/ZControlDialComponent.h"
#include "panels/ZDrawingLabelComponent.h"
#include "panels/ZExpandableControlPanelContainer.h"
#include "proxies/ZDSPProxyManager.h"
#include "schematic/ZDSPCompilableComponent.h"

#include <map>

using ZModelTest::make;
using ZModelTest::parse;

namespace ExpandablePanelTesting
{
constexpr int matrixId = 9; // MATRIX_0 of the seed catalogue
constexpr int routerId = 8; // Router_0
constexpr int dialId = 112000;
constexpr int labelId = 70010;

/** The seed catalogue, a matrix module (component 5) and the panel under test. */
class ExpandablePanelTest : public ::testing::Test
{
protected:
    ExpandablePanelTest()
    {
        EXPECT_TRUE(ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries());
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
    }
    ~ExpandablePanelTest() override
    {
        panel.reset();
        matrix.reset();
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    static std::unique_ptr<ZDSPCompilableComponent> module(int type, juce::uint16 compId)
    {
        auto made = make<ZDSPCompilableComponent>(type);
        EXPECT_NE(made, nullptr) << type;
        if (made != nullptr)
        {
            made->ZsetCompID(compId);
        }
        return made;
    }

    /** A fresh panel holding the widgets. */
    static std::unique_ptr<ZExpandableControlPanelContainer> panelWith(const std::string& widgets)
    {
        auto made = make<ZExpandableControlPanelContainer>(130021);
        EXPECT_NE(made, nullptr);
        const auto element = parse("<EXPANABLE_PANEL DEF_ID=\"130021\">" + widgets + "</EXPANABLE_PANEL>");
        if (made != nullptr && element != nullptr)
        {
            EXPECT_TRUE(made->ZloadXML(*element)) << widgets;
            made->ZclearUndoBuffer();
        }
        return made;
    }

    /** A dial at (10, 20), 40 by 30, bound to parameter `parameter` of `moduleName` channel `channel`. */
    static std::string dial(const std::string& attributes, const char* moduleName = "MATRIX_0", int parameter = 0,
                            int channel = 0, int aux = 0, juce::uint16 compId = 1)
    {
        return "<COMPONENT DEF_ID=\"" + std::to_string(dialId) + "\" COMP_ID=\"" + std::to_string(compId)
            + "\" X=\"10\" Y=\"20\" WIDTH=\"40\" HEIGHT=\"30\"" + attributes + "><DSP_CONTROL MN=\"" + moduleName
            + "\" MID=\"1\" MT=\"0\" C=\"" + std::to_string(channel) + "\" A=\"" + std::to_string(aux) + "\" P=\""
            + std::to_string(parameter) + "\" DSP_TYPE=\"0\"/></COMPONENT>";
    }

    static std::string label(const std::string& pattern, const std::string& attributes, juce::uint16 compId = 2)
    {
        return "<COMPONENT DEF_ID=\"" + std::to_string(labelId) + "\" COMP_ID=\"" + std::to_string(compId)
            + "\" X=\"10\" Y=\"0\" WIDTH=\"40\" HEIGHT=\"20\" DYNAMIC_LABEL_TEXT=\"" + pattern + "\"" + attributes
            + "></COMPONENT>";
    }

    bool expand(int inputs, int outputs, int bands, int base = 0, const juce::StringArray* inputLabels = nullptr,
                const juce::StringArray* outputLabels = nullptr, int inputLimit = 0, int outputLimit = 0)
    {
        return panel->ZexpandMultiChannelControlElements(inputs, outputs, bands, base, inputLabels, outputLabels,
                                                         inputLimit, outputLimit, { matrix.get() });
    }

    /** "x,y ch/aux" of every control in child order, with " off" when disabled on line. */
    std::vector<std::string> controls() const
    {
        std::vector<std::string> found;
        for (auto* control : panel->ZgetChildrenOfType<ZControlBaseComponent>())
        {
            auto* identity = control->ZgetParameter(0);
            found.push_back(std::to_string(control->ZgetX()) + "," + std::to_string(control->ZgetY()) + " "
                            + std::to_string(identity->ZgetChannelID()) + "/" + std::to_string(identity->ZgetAuxID())
                            + (control->ZisOnlineDisabled() ? " off" : ""));
        }
        return found;
    }

    std::vector<std::string> labelTexts() const
    {
        std::vector<std::string> found;
        for (auto* text : panel->ZgetChildrenOfType<ZDrawingLabelComponent>())
            found.push_back(text->ZgetLabelText().toStdString());
        return found;
    }

    int undoEntries(int type) const
    {
        int count = 0;
        for (int index = 0; index < panel->ZgetUndoBufferSize(); ++index)
            count += panel->ZgetUndoEntry(index).type == type ? 1 : 0;
        return count;
    }

    std::unique_ptr<ZDSPCompilableComponent> matrix = module(matrixId, 5);
    std::unique_ptr<ZExpandableControlPanelContainer> panel;
};
//==============================================================================
TEST_F(ExpandablePanelTest, eachModeLaysOutAndAddressesItsCopies)
{
    struct Case
    {
        const char* name;
        std::string attributes;
        int inputs, outputs, bands, base;
        std::vector<std::string> expected;
    };
    const std::string inOut =
        " PER_INPUT=\"TRUE\" PER_OUTPUT=\"TRUE\" USE_AUX=\"TRUE\" MULTI_X_OFFSET=\"5\" MULTI_Y_OFFSET=\"2\"";
    const Case cases[] {
        // Rows are inputs, columns outputs; split addressing puts the input in the channel and the
        // output in the aux number.
        { "crosspoints",
          inOut,
          2,
          3,
          0,
          0,
          { "10,20 0/0", "10,52 0/1", "10,84 0/2", "55,20 1/0", "55,52 1/1", "55,84 1/2" } },
        // The vertical direction swaps rows and columns.
        { "crosspoints vertical",
          inOut + " CHANNEL_DIRECTION=\"Vertical\"",
          2,
          2,
          0,
          0,
          { "10,20 0/0", "55,20 0/1", "10,52 1/0", "55,52 1/1" } },
        // Per output without outputs: one copy per input, in a row, channels from the base.
        { "per output of an input-only module",
          " PER_OUTPUT=\"TRUE\"",
          3,
          0,
          0,
          7,
          { "10,20 7/0", "50,20 8/0", "90,20 9/0" } },
        // Without split addressing the channel number wraps past 255.
        { "wrap",
          " PER_INPUT=\"TRUE\" CHANNEL_DIRECTION=\"Vertical\"",
          3,
          0,
          0,
          254,
          { "10,20 254/0", "10,50 255/0", "10,80 0/0" } },
        // Per band with split addressing: the band is the aux number, the channel stays.
        { "bands", " PER_FREQUENCY=\"TRUE\" USE_AUX=\"TRUE\"", 0, 0, 3, 0, { "10,20 0/0", "50,20 0/1", "90,20 0/2" } },
        // A widget without a mode keeps its place and its channel.
        { "no mode", "", 4, 4, 0, 3, { "10,20 0/0" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        panel = panelWith(dial(c.attributes));
        ASSERT_TRUE(expand(c.inputs, c.outputs, c.bands, c.base));
        auto found = controls();
        auto expected = c.expected;
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);

        // Every copy is bound to the module's component and flagged as generated; only the widget
        // itself is not.
        int generated = 0;
        for (auto* control : panel->ZgetChildrenOfType<ZControlBaseComponent>())
        {
            EXPECT_EQ(control->ZgetParameter(0)->ZgetModuleID(), 5);
            EXPECT_EQ(control->ZgetBoundModule(), matrix.get());
            EXPECT_TRUE(control->ZhasAddress(control->ZgetParameter(0)->ZgetAddress()));
            generated += control->ZisGenerated() ? 1 : 0;
        }
        EXPECT_EQ(generated, (int) c.expected.size() - 1);
        int right = 0, bottom = 0;
        panel->ZgetContentExtent(right, bottom);
        EXPECT_EQ(panel->ZgetContainerWidth(), right + 10);
        EXPECT_EQ(panel->ZgetContainerHeight(), bottom + 10);
    }
}

TEST_F(ExpandablePanelTest, labelsTakeTheChannelNamesOrNumbers)
{
    panel = panelWith(label("In #i", " PER_INPUT=\"TRUE\" CHANNEL_DIRECTION=\"Vertical\"", 1)
                      + label("#o", " PER_OUTPUT=\"TRUE\"", 2) + label("#GEQFrequency", " PER_FREQUENCY=\"TRUE\"", 3));
    const juce::StringArray inputs { "Mic", "" };
    const juce::StringArray outputs { "", "Left" };
    ASSERT_TRUE(expand(3, 2, 10, 0, &inputs, &outputs));

    std::map<std::string, std::vector<std::string>> byPattern;
    for (auto* text : panel->ZgetChildrenOfType<ZDrawingLabelComponent>())
        byPattern[text->ZgetDynamicLabelText().toStdString()].push_back(text->ZgetLabelText().toStdString());
    EXPECT_EQ(byPattern["In #i"], (std::vector<std::string> { "Mic", "In 2", "In 3" }));
    EXPECT_EQ(byPattern["#o"], (std::vector<std::string> { "1", "Left" }));
    EXPECT_EQ(byPattern["#GEQFrequency"],
              (std::vector<std::string> { "31.5", "63", "125", "250", "500", "1K", "2K", "4K", "8K", "16K" }));
}

TEST_F(ExpandablePanelTest, aRepeatedCallKeepsTheCopiesAndAChangedNameMakesThemAgain)
{
    panel = panelWith(dial(" PER_INPUT=\"TRUE\" PER_OUTPUT=\"TRUE\" USE_AUX=\"TRUE\"")
                      + label("In #i", " PER_INPUT=\"TRUE\"", 2));
    const juce::StringArray inputs { "A", "B" };
    ASSERT_TRUE(expand(2, 2, 0, 0, &inputs, nullptr));
    const int copies = panel->ZgetNumChildren() - 2;
    EXPECT_EQ(copies, 3 + 1);
    // Each copy: a group marker and an add entry.
    EXPECT_EQ(undoEntries(ZUndoEntry::add), copies);
    EXPECT_EQ(undoEntries(ZUndoEntry::marker), copies);

    // A user turned one copy; the same counts and names (an empty output list is an absent one,
    // equal texts are equal lists) leave that value and every copy where they are.
    auto* turned = panel->ZgetChildrenOfType<ZControlBaseComponent>()[3];
    turned->ZsetCurrentValue(-1200);
    const auto children = panel->ZgetChildren();
    const auto undoSize = panel->ZgetUndoBufferSize();
    const juce::StringArray sameInputs { "A", "B" };
    const juce::StringArray noOutputs;
    ASSERT_TRUE(expand(2, 2, 0, 0, &sameInputs, &noOutputs));
    EXPECT_EQ(panel->ZgetChildren(), children);
    EXPECT_EQ(turned->ZgetCurrentRawValue(), -1200);
    EXPECT_EQ(panel->ZgetUndoBufferSize(), undoSize);

    // One changed name: every copy goes (recorded as removals) and new ones are made.
    const juce::StringArray renamed { "A", "C" };
    ASSERT_TRUE(expand(2, 2, 0, 0, &renamed, nullptr));
    EXPECT_EQ(undoEntries(ZUndoEntry::remove), copies);
    EXPECT_EQ(undoEntries(ZUndoEntry::add), 2 * copies);
    EXPECT_EQ(panel->ZgetNumChildren(), 2 + copies);
    EXPECT_EQ(labelTexts(), (std::vector<std::string> { "A", "C" }));
    for (auto* control : panel->ZgetChildrenOfType<ZControlBaseComponent>())
        EXPECT_NE(control->ZgetCurrentRawValue(), -1200);

    // Display orders stay a permutation of 0 .. n-1.
    std::vector<int> orders;
    for (auto* child : panel->ZgetChildren())
        orders.push_back(child->ZgetDisplayOrder());
    std::sort(orders.begin(), orders.end());
    for (int index = 0; index < (int) orders.size(); ++index)
        EXPECT_EQ(orders[(size_t) index], index);

    // With undo suspended a re-expansion records nothing.
    panel->ZclearUndoBuffer();
    panel->ZsuspendUndo();
    ASSERT_TRUE(expand(3, 2, 0, 0, &renamed, nullptr));
    EXPECT_EQ(panel->ZgetUndoBufferSize(), 0);
}

TEST_F(ExpandablePanelTest, limitsDisableTheCopiesBeyondThem)
{
    struct Case
    {
        int inputs, outputs, inputLimit, outputLimit;
        int disabledFrom; // first input row that is disabled; inputs when none
        int disabledOutputFrom;
    };
    const Case cases[] {
        { 8, 1, 4, 0, 4, 1 }, { 8, 1, 8, 0, 8, 1 }, { 8, 1, 0, 0, 8, 1 }, { 2, 4, 0, 3, 2, 3 }, { 2, 4, 0, 4, 2, 4 }
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.inputs) + " limit " + std::to_string(c.inputLimit) + ", "
                     + std::to_string(c.outputs) + " limit " + std::to_string(c.outputLimit));
        panel = panelWith(dial(" PER_INPUT=\"TRUE\" PER_OUTPUT=\"TRUE\" USE_AUX=\"TRUE\""));
        ASSERT_TRUE(expand(c.inputs, c.outputs, 0, 0, nullptr, nullptr, c.inputLimit, c.outputLimit));
        ASSERT_EQ(panel->ZgetNumChildren(), c.inputs * c.outputs);
        for (auto* control : panel->ZgetChildrenOfType<ZControlBaseComponent>())
        {
            const int input = control->ZgetParameter(0)->ZgetChannelID();
            const int output = control->ZgetParameter(0)->ZgetAuxID();
            EXPECT_EQ(control->ZisOnlineDisabled(), input >= c.disabledFrom || output >= c.disabledOutputFrom)
                << input << "/" << output;
        }
    }

    // A widget without a mode is disabled by its own channel against the output limit.
    struct Single
    {
        int channel, outputs, outputLimit;
        bool disabled;
    };
    const Single singles[] { { 3, 4, 2, true }, { 1, 4, 2, false }, { 255, 4, 2, false }, { 3, 2, 2, false } };
    for (const auto& s : singles)
    {
        panel = panelWith(dial("", "MATRIX_0", 2, s.channel));
        ASSERT_TRUE(expand(1, s.outputs, 0, 0, nullptr, nullptr, 0, s.outputLimit));
        EXPECT_EQ(panel->ZgetChildrenOfType<ZControlBaseComponent>()[0]->ZisOnlineDisabled(), s.disabled)
            << s.channel << " " << s.outputs << " " << s.outputLimit;
    }
}

TEST_F(ExpandablePanelTest, theRangeAndValueNamesFollowTheCountsWithinTheDefinition)
{
    auto router = module(routerId, 6);
    const juce::StringArray names { "None", "In 1", "In 2" };
    struct Case
    {
        int inputs;
        int maximum;
    };
    // Router_0's source parameter goes up to 64.
    for (const auto& c : { Case { 3, 3 }, Case { 70, 64 } })
    {
        panel = panelWith(dial(" DYN_INPUT_MAX=\"TRUE\" DYN_INPUT_LABEL=\"TRUE\" DYN_MAX_OFFSET=\"1\"", "Router_0", 0));
        ASSERT_TRUE(panel->ZexpandMultiChannelControlElements(c.inputs, 4, 0, 0, &names, nullptr, 0, 0,
                                                              { matrix.get(), router.get() }));
        auto* control = panel->ZgetChildrenOfType<ZControlBaseComponent>()[0];
        EXPECT_EQ(control->ZgetControlMaximum(), c.maximum);
        EXPECT_EQ(control->ZgetDisplayNames()[1], "In 1");
        // Of several modules the one named by the parameter is taken.
        EXPECT_EQ(control->ZgetBoundModule(), router.get());
        EXPECT_EQ(control->ZgetParameter(0)->ZgetModuleID(), 6);
    }
}

TEST_F(ExpandablePanelTest, extremeOffsetsFromALayoutFileStayOnTheCanvas)
{
    // A layout from the store is outside input: offsets at the ends of the int range must neither
    // overflow (the sanitizers watch) nor carry a copy off the canvas.
    panel = panelWith(dial(" PER_INPUT=\"TRUE\" MULTI_X_OFFSET=\"2147483647\" DYN_INPUT_MAX=\"TRUE\""
                           " DYN_MAX_OFFSET=\"2147483647\"")
                      + label("#i", " PER_OUTPUT=\"TRUE\" MULTI_Y_OFFSET=\"-2147483648\"", 2));
    ASSERT_TRUE(expand(3, 3, 0, 2147483647));
    for (auto* widget : panel->ZgetChildrenOfType<ZSizableComponent>())
    {
        EXPECT_LE(std::abs(widget->ZgetX()), 10'000'000);
        EXPECT_LE(std::abs(widget->ZgetY()), 10'000'000);
    }
    // MATRIX_0's crosspoint gain goes up to 0.
    EXPECT_EQ(panel->ZgetChildrenOfType<ZControlBaseComponent>()[0]->ZgetControlMaximum(), 0);
}

TEST_F(ExpandablePanelTest, aControlOfSeveralParametersInAModeStaysSingle)
{
    // Two parameters cannot both take the copy's channel: nothing is copied, each position says so.
    const std::string twoParameters = "<COMPONENT DEF_ID=\"112000\" COMP_ID=\"1\" X=\"10\" Y=\"20\" WIDTH=\"40\" "
                                      "HEIGHT=\"30\" PER_INPUT=\"TRUE\">"
                                      "<DSP_CONTROL MN=\"MATRIX_0\" MID=\"1\" MT=\"0\" C=\"0\" A=\"0\" P=\"0\"/>"
                                      "<DSP_CONTROL MN=\"MATRIX_0\" MID=\"1\" MT=\"0\" C=\"0\" A=\"1\" P=\"0\"/>"
                                      "</COMPONENT>";
    panel = panelWith(twoParameters);
    ZLogCapture log;
    ASSERT_TRUE(expand(4, 0, 0));
    EXPECT_EQ(panel->ZgetNumChildren(), 1);
    const auto lines = log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "ZExpandableControlPanelContainer->ZexpandMultiChannelControlElements: Cannot expand object "
                         "with more than 1 DSP parameters"),
              4);
    auto* control = panel->ZgetChildrenOfType<ZControlBaseComponent>()[0];
    EXPECT_EQ(control->ZgetParameterCount(), 2);
    EXPECT_EQ(control->ZgetBoundModule(), matrix.get());
}

//==============================================================================
TEST_F(ExpandablePanelTest, layoutsComeFromTheResourcesOrAPlainNameInTheStore)
{
    const auto store = juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder()).getChildFile("AWSchematicStore");
    ASSERT_TRUE(store.createDirectory());
    const auto cleanUp = [&] { store.deleteRecursively(); };
    const std::string frame = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZANVOR>";
    ASSERT_TRUE(store.getChildFile("SuperPanel.xml")
                    .replaceWithText(frame + "<EXPANABLE_PANEL DEF_ID=\"130021\">" + label("#i", "")
                                     + "</EXPANABLE_PANEL></ZANVOR>"));
    ASSERT_TRUE(store.getChildFile("Broken.xml").replaceWithText(frame + "<EXPANABLE_PANEL"));
    ASSERT_TRUE(store.getChildFile("Other.xml").replaceWithText(frame + "<TOLVEN_PANEL/></ZANVOR>"));
    ASSERT_TRUE(store.getChildFile("BadWidget.xml")
                    .replaceWithText(frame + "<EXPANABLE_PANEL DEF_ID=\"130021\">" + label("#i", "")
                                     + "<COMPONENT DEF_ID=\"9999998\"/></EXPANABLE_PANEL></ZANVOR>"));
    ASSERT_TRUE(
        store.getParentDirectory().getChildFile("Outside.xml").replaceWithText(frame + "<EXPANABLE_PANEL/></ZANVOR>"));

    const std::string notFound =
        "ZExpandableControlPanelContainer::zcheckAWSuperModulePanelResource: Panel file not found : ";
    const std::string prefix = "ZExpandableControlPanelContainer->ZloadContainerXMLFromResource: ";
    struct Case
    {
        const char* name;
        bool loaded;
        int children;
        std::string logged;
    };
    const Case cases[] {
        { "Zanvor_GAIN___0_xml", true, -1, "" },
        // A card's preamp panel is embedded under its file name's form of the card's name.
        { "Zanvor_AES/EBU Card S1_xml", true, -1, "" },
        { "Zanvor_Network Logic-1_xml", true, -1, "" },
        { "SuperPanel.xml", true, 1, "" },
        { "../Outside.xml", false, 0, notFound + "../Outside.xml" },
        { "a/b", false, 0, notFound + "a/b" },
        { "", false, 0, notFound },
        { "Missing.xml", false, 0, notFound + "Missing.xml" },
        { "Broken.xml", false, 0, prefix + "Cannot Parse XML from resource:Broken.xml *** Error : " },
        { "Other.xml", false, 0, prefix + "Node NOT found:" },
        { "BadWidget.xml", false, 0, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        panel = make<ZExpandableControlPanelContainer>(130021);
        ZLogCapture log;
        ZsetLogThreshold(ZLOG_WARNING);
        EXPECT_EQ(panel->ZloadContainerXMLFromResource(c.name), c.loaded);
        if (c.children >= 0)
        {
            EXPECT_EQ(panel->ZgetNumChildren(), c.children);
        }
        else
        {
            EXPECT_GT(panel->ZgetNumChildren(), 0);
        }
        if (! c.logged.empty())
        {
            const auto lines = log.lines();
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                    [&](const std::string& line) { return line.rfind(c.logged, 0) == 0; }))
                << c.logged;
        }
    }
    cleanUp();
    store.getParentDirectory().getChildFile("Outside.xml").deleteFile();
}
} // namespace ExpandablePanelTesting
