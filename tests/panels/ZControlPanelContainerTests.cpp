#include "ZTestSupport.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"
#include "panels/ZPanelTestSupport.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "editors/ZControlPanelEditor.h"
#include "model/ZContainerListener.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectDeviceInterfaces.h"
#include "panels/ZControlPanelKinds.h"
#include "panels/ZDrawingLabelComponent.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace ZModelTest;

namespace
{
struct PanelKind
{
    int definitionId;
    const char* tag;
    int kindBit; // -1: none
    int libraryKind;
    int width, height;
    int sizeChoices;
};

const PanelKind panelKinds[] = {
    { 130003, "PC_PANEL", 4, 4, 800, 600, 3 },      { 130019, "PC_PANEL", 4, 4, 800, 600, 3 },
    { 130004, "MINI_PANEL", 5, 4, 800, 600, 3 },    { 210005, "MINI_PANEL", 5, 4, 800, 600, 3 },
    { 130009, "TOUCH_PANEL", 3, 4, 800, 430, 1 },   { 130015, "WEB_PANEL", 6, 4, 800, 600, 3 },
    { 130020, "TOLVEN_PANEL", 7, 4, 699, 395, 12 }, { 130021, "EXPANABLE_PANEL", -1, 4, 800, 600, 3 },
    { 130023, "ZWALL_PANEL", 9, 5, 800, 600, 3 },   { 130024, "CAN_PANEL", 5, 4, 800, 600, 3 },
    { 130027, "LUA_PANEL", 7, 6, 656, 369, 10 },    { 130030, "TOUCH_LED_PANEL", -1, 0, 800, 600, 3 },
};

std::unique_ptr<ZControlPanelContainer> loadedPanel(const std::string& xml)
{
    auto parsed = parse(xml);
    EXPECT_NE(parsed, nullptr) << xml;
    if (parsed == nullptr)
        return nullptr;

    auto made = make<ZControlPanelContainer>(ZBaseObject::ZreadDefinitionID(*parsed));
    EXPECT_NE(made, nullptr) << xml;
    if (made != nullptr)
    {
        EXPECT_TRUE(made->ZloadXML(*parsed)) << xml;
    }
    return made;
}

std::string panelElement(const char* tag, int definitionId, const std::string& attributes,
                         const std::string& children = {})
{
    return std::string("\n<") + tag + " DEF_ID=\"" + std::to_string(definitionId) + "\" NAME=\"Page\"" + attributes
        + ">" + children + "\n</" + tag + ">";
}

/** The panel's rows but the definition's description: "id=value", "*" after a disabled one, in id
    order. */
juce::String panelRows(ZControlPanelContainer& panel, bool editable = true)
{
    ZObjectPropertySet properties;
    EXPECT_TRUE(panel.ZfillPropertyList(properties, editable, true));
    juce::StringArray rows;
    for (int id = 0; id < ZPropertyIds::count; ++id)
        if (id != ZPropertyIds::definitionDescription)
            if (const auto* slot = properties.ZgetSlot(id); slot != nullptr && slot->ZhasValue())
                rows.add(juce::String(id) + "=" + slot->ZgetValue().toString() + (slot->ZisReadOnly() ? "*" : ""));
    return rows.joinIntoString(" ");
}

bool logHas(const ZLogCapture& log, const juce::String& text)
{
    for (const auto& line : log.lines())
        if (juce::String(line).contains(text))
            return true;
    return false;
}

struct BackgroundListener : ZContainerListener
{
    void ZchildAdded(ZBaseObject*) override {}
    void ZchildRemoved(ZBaseObject*) override {}
    void ZcontainerSizeChanged(int, int) override {}
    void ZcontainerBackgroundChanged(const juce::String& colour, const juce::String& image) override
    {
        calls->add(name + ":" + colour + "|" + image);
    }

    juce::String name;
    juce::StringArray* calls = nullptr;
};

class CountingControl : public ZPanelTest::TestControl
{
public:
    void ZremapControlParameters(ZProjectContainer*, const ZDeviceTables&) override { ++remaps; }
    int remaps = 0;
};
} // namespace

TEST(ControlPanels, EachIdMakesItsKindWithItsSizesLibraryAndKindBit)
{
    for (const auto& kind : panelKinds)
    {
        SCOPED_TRACE(kind.definitionId);
        auto panel = make<ZControlPanelContainer>(kind.definitionId);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->ZgetElementTag(), kind.tag);
        EXPECT_EQ(panel->ZgetLibraryKind(), kind.libraryKind);
        EXPECT_EQ(panel->ZgetContainerWidth(), kind.width);
        EXPECT_EQ(panel->ZgetContainerHeight(), kind.height);
        EXPECT_EQ((int) panel->ZgetSizeChoices().names.size(), kind.sizeChoices);
        EXPECT_TRUE(panel->ZgetSizeChoices().allowsOwnSize);
        EXPECT_EQ(panel->ZusesPageList(), kind.definitionId != 130030);
        for (int bit = 0; bit < 12; ++bit)
            EXPECT_EQ(panel->ZmatchesContainerKind(1 << bit), bit == kind.kindBit) << bit;
        EXPECT_EQ(panel->ZgetBackgroundColour(), "transparentBlack");
        EXPECT_EQ(panel->ZgetTimeoutTime(), 120);
    }
}

TEST(ControlPanels, ElementsWithWidgetsReadAndWriteTheSameBytes)
{
    const auto png = pngOf(2, 2).toBase64Encoding().toStdString();
    const std::string children =
        "\n<COMPONENT DEF_ID=\"70010\" COMP_ID=\"1\" X=\"10\" Y=\"20\" WIDTH=\"60\" HEIGHT=\"40\""
        " LABEL_TEXT=\"Gain\">\n</COMPONENT>"
        "\n<COMPONENT DEF_ID=\"70011\" COMP_ID=\"2\" X=\"5\" Y=\"5\" WIDTH=\"30\" HEIGHT=\"30\""
        " LINE_THICKNESS=\"2\">\n</COMPONENT>";
    const std::string own[] = {
        "",
        " PASSWORD=\"a&amp;&quot;b&lt;\" AUTO_LOGOUT=\"TRUE\" TIMEOUT_LOGOUT=\"TRUE\" TIMEOUT_TIME=\"30\"",
        " TIMEOUT_HOME=\"TRUE\" BG_COLOR=\"My &quot;Blue&quot;\" BG_IMAGE=\"bg.png\" BG_IMAGE_DATA=\"" + png
            + "\" SYS=\"TRUE\"",
    };
    for (const auto& kind : panelKinds)
        for (const auto& attributes : own)
        {
            SCOPED_TRACE(std::to_string(kind.definitionId) + attributes);
            auto first = loadedPanel(panelElement(kind.tag, kind.definitionId, attributes, children));
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->ZgetNumChildren(), 2);
            const auto once = written(*first);
            EXPECT_NE(once.find(attributes), std::string::npos) << once;
            EXPECT_NE(once.find("LABEL_TEXT=\"Gain\""), std::string::npos) << once;
            EXPECT_EQ(xmllintComplaint(once), "") << once;

            auto second = loadedPanel(once);
            ASSERT_NE(second, nullptr);
            EXPECT_EQ(written(*second), once);
            EXPECT_EQ(second->ZgetPassword(), first->ZgetPassword());
        }
}

TEST(ControlPanels, AttributesFollowThePasswordTimeOutAndImageRules)
{
    const auto png = pngOf(2, 2).toBase64Encoding().toStdString();
    struct Case
    {
        int definitionId;
        const char* tag;
        std::string input;
        std::string present; // must be written
        std::string absent; // must not be written
    };
    const Case cases[] = {
        // Logout flags without a password are not obeyed and not kept.
        { 130003, "PC_PANEL", " AUTO_LOGOUT=\"TRUE\" TIMEOUT_LOGOUT=\"TRUE\"", "", "LOGOUT" },
        { 130003, "PC_PANEL", " TIMEOUT_HOME=\"TRUE\"", " TIMEOUT_HOME=\"TRUE\"", "PASSWORD" },
        { 130003, "PC_PANEL", " TIMEOUT_TIME=\"0\"", " TIMEOUT_TIME=\"0\"", "" },
        { 130003, "PC_PANEL", " TIMEOUT_TIME=\"120\"", "", "TIMEOUT_TIME" },
        // A picture the program carries is taken from it again, never saved.
        { 130020, "TOLVEN_PANEL", " BG_IMAGE=\"Pot_png\" BG_IMAGE_DATA=\"" + png + "\"", " BG_IMAGE=\"Pot_png\"",
          "BG_IMAGE_DATA" },
        { 130024, "CAN_PANEL", "", " BUS_ID=\"0\" RESOURCE=\"\"", "" },
        { 130024, "CAN_PANEL", " BUS_ID=\"7\" RESOURCE=\"CAN_&quot;x\"", " BUS_ID=\"7\" RESOURCE=\"CAN_&quot;x\"", "" },
        { 130015, "WEB_PANEL", " PANEL_TYPE=\"1\"", " PANEL_TYPE=\"1\"", "" },
        { 130015, "WEB_PANEL", " PANEL_TYPE=\"0\"", "", "PANEL_TYPE" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.input);
        auto panel = loadedPanel(panelElement(c.tag, c.definitionId, c.input));
        ASSERT_NE(panel, nullptr);
        const auto out = written(*panel);
        if (! c.present.empty())
        {
            EXPECT_NE(out.find(c.present), std::string::npos) << out;
        }
        if (! c.absent.empty())
        {
            EXPECT_EQ(out.find(c.absent), std::string::npos) << out;
        }
    }

    auto noPassword = loadedPanel(panelElement("PC_PANEL", 130003, " AUTO_LOGOUT=\"TRUE\" TIMEOUT_TIME=\"0\""));
    ASSERT_NE(noPassword, nullptr);
    EXPECT_FALSE(noPassword->ZgetAutoLogout());
    EXPECT_EQ(noPassword->ZgetTimeoutTime(), 0);

    // Panel type 1 chooses the web library; an unknown type keeps the library the page had.
    auto web = loadedPanel(panelElement("WEB_PANEL", 130015, " PANEL_TYPE=\"1\""));
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->ZgetLibraryKind(), 8);
    auto other = loadedPanel(panelElement("WEB_PANEL", 130015, " PANEL_TYPE=\"2\""));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->ZgetLibraryKind(), 4);
}

TEST(ControlPanels, RowsFollowThePasswordAndTheKind)
{
    struct Case
    {
        int definitionId;
        const char* attributes;
        const char* rows;
    };
    const Case cases[] = {
        { 130003, "", "70= 201=0" },
        { 130003, " PASSWORD=\"pw\"", "70=pw 152=0 153=0 201=0" },
        { 130003, " PASSWORD=\"pw\" TIMEOUT_LOGOUT=\"TRUE\"", "70=pw 152=0 153=1 201=0 209=120" },
        { 130003, " TIMEOUT_HOME=\"TRUE\" TIMEOUT_TIME=\"9\"", "70= 201=1 209=9" },
        { 130020, "", "70= 154=transparentBlack 155= 201=0" },
        { 130027, " TIMEOUT_HOME=\"TRUE\"", "154=transparentBlack 155= 209=120" },
        { 130024, " PASSWORD=\"pw\"", "152=0 153=0 201=0" },
        { 130004, "", "201=0" },
        { 130023, " PASSWORD=\"pw\"", "201=0" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.definitionId);
        auto made = make<ZControlPanelContainer>(c.definitionId);
        ASSERT_NE(made, nullptr);
        auto panel = loadedPanel(panelElement(made->ZgetElementTag().toRawUTF8(), c.definitionId, c.attributes));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panelRows(*panel), c.rows);
    }

    auto panel = make<ZControlPanelContainer>(130003);
    EXPECT_TRUE(panelRows(*panel, false).contains("70=*"));
}

TEST(ControlPanels, EditsApplyTheTimeOutDefaultAndTellBackgroundListenersLastToFirst)
{
    auto panel = make<ZControlPanelContainer>(130020);
    ASSERT_NE(panel, nullptr);
    juce::StringArray calls;
    BackgroundListener first, second;
    first.name = "first";
    second.name = "second";
    first.calls = second.calls = &calls;
    panel->ZaddContainerListener(&first);
    panel->ZaddContainerListener(&second);

    EXPECT_TRUE(panel->ZsetPropertyValue(ZControlPanelContainer::timeoutTimeRow, 0));
    EXPECT_EQ(panel->ZgetTimeoutTime(), 120);
    EXPECT_TRUE(panel->ZsetPropertyValue(ZControlPanelContainer::timeoutTimeRow, 45));
    EXPECT_EQ(panel->ZgetTimeoutTime(), 45);

    EXPECT_TRUE(panel->ZsetPropertyValue(ZControlPanelContainer::passwordRow, "pw"));
    EXPECT_TRUE(panel->ZsetPropertyValue(ZControlPanelContainer::autoLogoutRow, true));
    EXPECT_TRUE(panel->ZsetPropertyValue(ZControlPanelContainer::passwordRow, ""));
    EXPECT_FALSE(panel->ZgetAutoLogout());

    panel->ZsetModifiedFlag(false);
    EXPECT_TRUE(panel->ZsetPropertyValue(ZControlPanelContainer::backgroundColourRow, "DEFAULT"));
    EXPECT_TRUE(panel->ZisModified());
    EXPECT_EQ(written(*panel).find("BG_COLOR"), std::string::npos);
    EXPECT_TRUE(panel->ZsetPropertyValue(ZControlPanelContainer::backgroundImageRow, "bg.png"));
    EXPECT_TRUE(panel->ZgetBackground().ZisPending());
    EXPECT_EQ(calls.joinIntoString(","), "second:|,first:|,second:|bg.png,first:|bg.png");

    // Only the Tolven and Lua pages have background rows.
    auto pc = make<ZControlPanelContainer>(130003);
    EXPECT_FALSE(pc->ZsetPropertyValue(ZControlPanelContainer::backgroundColourRow, "Red"));
    panel->ZremoveContainerListener(&first);
    panel->ZremoveContainerListener(&second);
}

TEST(ControlPanels, ClonesCopyThePanelFieldsButNotTheKindFields)
{
    auto source = loadedPanel(panelElement("CAN_PANEL", 130024,
                                           " PASSWORD=\"pw\" AUTO_LOGOUT=\"TRUE\" TIMEOUT_TIME=\"33\" BG_COLOR=\"Red\""
                                           " BUS_ID=\"4\" RESOURCE=\"CAN_K1_xml\""));
    ASSERT_NE(source, nullptr);
    auto target = make<ZControlPanelCANContainer>(130024);
    source->ZobjectClone(*target, true);
    EXPECT_EQ(target->ZgetPassword(), "pw");
    EXPECT_TRUE(target->ZgetAutoLogout());
    EXPECT_EQ(target->ZgetTimeoutTime(), 33);
    EXPECT_EQ(target->ZgetBackgroundColour(), "Red");
    EXPECT_EQ(target->ZgetCANBusNumber(), 0);
    EXPECT_EQ(target->ZgetResource(), "");

    ZLogCapture log;
    auto label = make<ZDrawingLabelComponent>(70010);
    source->ZobjectClone(*label, true);
    EXPECT_TRUE(logHas(log, "ZControlPanelContainer::ZobjectClone: Invalid object type!"));
}

TEST(ControlPanels, LayoutsThatDoNotParseOrLackThePageLeaveThePageAsItWas)
{
    struct Case
    {
        int definitionId;
        const char* className;
    };
    for (const auto& c : { Case { 130024, "ZControlPanelCANContainer" }, Case { 130004, "ZControlPanelMiniContainer" },
                           Case { 130030, "ZTouchLEDPanelContainer" }, Case { 130023, "ZWallPanelContainer" } })
    {
        auto panel = make<ZControlPanelContainer>(c.definitionId);
        ASSERT_NE(panel, nullptr);
        const auto before = written(*panel);
        {
            ZLogCapture log;
            EXPECT_FALSE(panel->ZloadContainerXMLFromResource("Pot_png"));
            EXPECT_TRUE(
                logHas(log,
                       juce::String(c.className)
                           + "->ZloadContainerXMLFromResource: Cannot Parse XML from resource:Pot_png *** Error : "));
        }
        {
            ZLogCapture log;
            EXPECT_FALSE(panel->ZloadContainerXMLFromResource("SystemDevice_xml"));
            EXPECT_TRUE(logHas(log, juce::String(c.className) + "->ZloadContainerXMLFromResource: Node NOT found:"));
        }
        EXPECT_EQ(written(*panel), before);
    }
}

TEST(ControlPanels, RemappingReachesEveryControlAndEditorsNeedAChild)
{
    auto panel = make<ZControlPanelContainer>(130003);
    ASSERT_NE(panel, nullptr);
    auto* one = panel->ZadoptChild(std::make_unique<CountingControl>());
    panel->ZadoptChild(make<ZDrawingLabelComponent>(70010));
    auto* two = panel->ZadoptChild(std::make_unique<CountingControl>());
    ZDeviceTables tables;
    EXPECT_TRUE(panel->ZremapControlParameters(nullptr, tables));
    EXPECT_EQ(one->remaps, 1);
    EXPECT_EQ(two->remaps, 1);

    ZLogCapture log;
    auto stranger = make<ZDrawingLabelComponent>(70010);
    EXPECT_EQ(panel->ZcreateObjectEditorForChild(nullptr, stranger.get()), nullptr);
    EXPECT_TRUE(logHas(log, "ZControlPanelContainer->ZcreateObjectEditorForChild: Child not found!"));

    // The page's editor shows the page itself.
    int panelType = -1;
    juce::OwnedArray<ZBaseObject> editors;
    EXPECT_TRUE(panel->ZcreateObjectEditor(nullptr, panelType, editors));
    EXPECT_EQ(panelType, 0);
    ASSERT_EQ(editors.size(), 1);
    auto* editor = dynamic_cast<ZControlPanelEditor*>(editors[0]);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->ZgetDisplayedContainer(), panel.get());
}

TEST(ControlPanels, PagesWithAPasswordSayTheyHoldOne)
{
    auto panel = make<ZControlPanelContainer>(130003);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ZholdsPassword());
    panel->ZsetPropertyValue(ZControlPanelContainer::passwordRow, "secret");
    EXPECT_TRUE(panel->ZholdsPassword());
}

TEST(ControlPanels, AProjectHoldingAPagePasswordIsSavedReadableByItsOwnerOnly)
{
    ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
    ZScriptedAlerts alerts;
    ZTempFolder folder;
    const auto previousMask = ::umask(022);

    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    ASSERT_NE(project, nullptr);
    auto* panel = project->ZadoptChild(make<ZControlPanelContainer>(130003));
    ASSERT_NE(panel, nullptr);

    const auto modeOf = [](const juce::File& file)
    {
        struct stat info
        {
        };
        return ::stat(file.getFullPathName().toRawUTF8(), &info) == 0 ? (info.st_mode & 0777) : 0u;
    };

    const auto open = folder.ZgetChildFile("open.pjxml");
    ASSERT_TRUE(project->ZsaveProjectXML(open));
    EXPECT_EQ(modeOf(open), 0644u);

    ASSERT_TRUE(panel->ZsetPropertyValue(ZControlPanelContainer::passwordRow, "secret"));
    const auto fresh = folder.ZgetChildFile("fresh.pjxml");
    ASSERT_TRUE(project->ZsaveProjectXML(fresh));
    EXPECT_EQ(modeOf(fresh), 0600u);
    EXPECT_NE(ZreadFileBytes(fresh).find("PASSWORD=\"secret\""), std::string::npos);

    // A file that was shared before the page got its password stops being shared; its backup
    // keeps what the file was, since it holds no password.
    ASSERT_TRUE(project->ZsaveProjectXML(open));
    EXPECT_EQ(modeOf(open), 0600u);
    EXPECT_EQ(modeOf(folder.ZgetChildFile("open.pjxml_Backup_1")), 0644u);

    ::umask(previousMask);
    project.reset();
    ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
}
