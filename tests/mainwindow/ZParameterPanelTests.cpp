#include "../gui/ZGUIBlockTestSupport.h"
#include "../gui/ZWindowTestSupport.h"
#include "../model/ZLogCapture.h"
#include "../model/ZModelTestSupport.h"
#include "../panels/ZModuleTemplateBuilder.h"
#include "../schematic/ZCompileDesigns.h"
#include "ZMainWindowTestSupport.h"
#include "ZTestSupport.h"
#include "controlblocks/ZCTLModuleComponent.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "devices/ZTolvenControlDevice.h"
#include "editors/ZPageSelectionDisplay.h"
#include "editors/ZSchematicEditor.h"
#include "gui/ZGUISizableComponent.h"
#include "gui/controls/ZControlDisplay.h"
#include "gui/controls/ZControlSliderThumb.h"
#include "gui/controls/ZGUIControlComponent.h"
#include "gui/controls/ZGUIControlDialComponent.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "mainwindow/ZControlPanel.h"
#include "mainwindow/ZEditorPanel.h"
#include "mainwindow/ZMultiPageControlPanel.h"
#include "mainwindow/ZMultiPageEditorPanel.h"
#include "model/ZComponentEditingAttributes.h"
#include "panels/ZControlBaseComponent.h"
#include "panels/ZControlPanelContainer.h"
#include "panels/ZControlPanelKinds.h"
#include "panels/ZExpandableControlPanelContainer.h"
#include "proxies/ZDSPProxyManager.h"
#include "proxies/ZDSPZanvorTestSupport.h"
#include "proxies/ZRemoteCommandTestSupport.h"
#include "schematic/ZAWDSPModuleComponent.h"
#include "schematic/ZDSPCompilableComponent.h"
#include "schematic/ZSchematicContainer.h"
#include "services/ZQuarvineServiceTestSupport.h"
#include "services/ZTolvenServiceTestSupport.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// The folder builds as one unity batch: this file keeps its names in a namespace of its own.
namespace ZParameterPanelTests
{
namespace
{
constexpr int peqType = 10;

/** A DSP schematic of type 0 with a two-channel parametric equaliser, shown by a schematic editor
    in a top-level editor panel of 1000 x 700. */
class ZParameterPanelTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries(); }
    static void TearDownTestSuite() { ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries(); }

    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        schematic = ZSchematicTest::makeEmptySchematic(0, 1);
        ASSERT_NE(schematic, nullptr);
        peq = ZSchematicTest::addCatalogueModule(*schematic, peqType, 2, "PEQ 1");
        ASSERT_NE(peq, nullptr);
        peq->ZsetPosition(100, 80);
        schematic->ZupdateDocumentSize();
        host.setSize(1000, 700);
        panel = std::make_unique<ZEditorPanel>(nullptr);
        host.addAndMakeVisible(*panel);
        panel->ZsetBoundsInsideParent(0, 0, 1000, 700);
        panel->ZsetEditor(std::make_unique<ZSchematicEditor>(schematic.get()));
    }

    void TearDown() override
    {
        panel.reset();
        schematic.reset();
        // Controls bound to modules reach the process's proxy manager and driver manager.
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
        ZLuaDeviceDriverManager::ZdeleteInstance();
    }

    /** The expandable document a parameter panel shows, or null. */
    static ZExpandableControlPanelContainer* documentOf(ZControlPanel* parameters)
    {
        if (parameters == nullptr || parameters->ZgetControlDisplay() == nullptr)
            return nullptr;
        return dynamic_cast<ZExpandableControlPanelContainer*>(
            parameters->ZgetControlDisplay()->ZgetDisplayedContainer());
    }

    /** A loose catalogue block of the definition name, placed at (40, 40). */
    std::unique_ptr<ZCompilableComponent> catalogueBlock(const char* name, juce::uint16 id)
    {
        const auto* definition = ZDefinitionLibraryManager::Zget().ZgetDefinitionByName(name);
        EXPECT_NE(definition, nullptr) << name;
        if (definition == nullptr)
            return nullptr;
        auto block = ZModelTest::make<ZCompilableComponent>(definition->ZgetID());
        if (block != nullptr)
        {
            block->ZsetCompID(id);
            block->ZsetName(juce::String(name) + " block");
            block->ZreConstructIOPointsFromDefinition();
        }
        return block;
    }

    ZGUITest::ScopedGlyphs glyphs;
    ZScriptedAlerts alerts;
    std::unique_ptr<ZSchematicContainer> schematic;
    ZDSPCompilableComponent* peq = nullptr;
    juce::Component host;
    std::unique_ptr<ZEditorPanel> panel;
};
} // namespace

TEST_F(ZParameterPanelTest, eachRequestOpensItsPanelOrSaysTheModuleCannotBeFound)
{
    auto adder = catalogueBlock("NADD___C", 60);
    ASSERT_NE(adder, nullptr);
    const auto cannotLocate = ZgetMessageText(ZEditorPanel::cannotLocateModuleMessageId);
    struct Case
    {
        const char* name;
        juce::uint16 id;
        std::function<void()> request;
        const char* title; // the panel's title, or null when no panel may open
        const char* logged; // a log text the request writes, or null
    };
    const Case cases[] {
        { "DSP module", peq->ZgetCompID(), [&] { panel->ZeditDSPParameterRequest(peq->ZgetCompID(), peq); }, "PEQ 1",
          nullptr },
        { "control-logic block", 60, [&] { panel->ZeditCTLParameterRequest(60, adder.get()); }, "NADD___C block",
          nullptr },
        { "no DSP module", 61, [&] { panel->ZeditDSPParameterRequest(61, nullptr); }, nullptr,
          "ZEditorPanel::ZeditDSPParameterRequest: Cannot edit DSP component." },
        { "no AW module", 62, [&] { panel->ZeditROVOZParameterRequest(62, nullptr); }, nullptr,
          "ZEditorPanel::ZeditROVOZParameterRequest: Cannot edit DSP component." },
        { "no control-logic block", 63, [&] { panel->ZeditCTLParameterRequest(63, nullptr); }, nullptr,
          "ZEditorPanel::ZeditCTLParameterRequest: Cannot edit CTL component." },
        { "no simple-device module", 64,
          [&] { panel->ZeditSimpleDSPDeviceParameterRequest(64, nullptr, "Plate", nullptr); }, nullptr,
          "ZEditorPanel::ZeditSimpleDSPDeviceParameterRequest: Cannot edit DSP component." },
        { "a preamp module missing", 65,
          [&] { panel->ZeditDSPMicPreParameterRequest(65, "PEQ____0", peq, peq, nullptr); }, nullptr,
          "ZEditorPanel::ZeditDSPMicPreParameterRequest: Cannot edit DSP component." },
        { "a preamp page without its template", 66,
          [&] { panel->ZeditDSPMicPreParameterRequest(66, "NoSuchCard", peq, peq, peq); }, nullptr, nullptr },
        { "a system module missing", 67, [&] { panel->ZeditDeviceResourceRequest(67, peq, nullptr); }, nullptr,
          "ZEditorPanel::ZeditDeviceResourceRequest: Cannot edit DSP component." },
        { "device resources", 68, [&] { panel->ZeditDeviceResourceRequest(68, peq, peq); }, "Device Resource",
          nullptr },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        alerts.shown.clear();
        ZLogCapture log;
        c.request();
        auto* opened = panel->ZgetParameterPanel(c.id);
        if (c.title != nullptr)
        {
            ASSERT_NE(opened, nullptr);
            EXPECT_TRUE(alerts.shown.empty());
            EXPECT_EQ(opened->ZgetTitleBar()->ZgetTitle(), c.title);
            EXPECT_TRUE(opened->ZisShown());
            EXPECT_GT(opened->ZgetControlDisplay()->getNumChildComponents(), 0);
        }
        else
        {
            EXPECT_EQ(opened, nullptr);
            ASSERT_EQ(alerts.shown.size(), 1u);
            EXPECT_EQ(alerts.shown[0].text, cannotLocate);
        }
        if (c.logged != nullptr)
        {
            EXPECT_TRUE(ZMainWindowTest::logged(log, c.logged));
        }
    }
    EXPECT_EQ(panel->ZgetOpenChildCount(), 3);
    // Each DSP type has its resource panel: the system modules' descriptions.
    for (const char* name : { "DeviceResource", "TolvenDeviceResource", "KelbrandorDeviceResource" })
    {
        auto resources = ZModelTest::make<ZExpandableControlPanelContainer>(130021);
        ASSERT_NE(resources, nullptr);
        EXPECT_TRUE(resources->ZloadContainerXMLFromResource("Zanvor_" + juce::String(name) + "_xml")) << name;
        EXPECT_EQ(resources->ZgetNumChildren(), 2) << name;
    }
    panel->ZeditComponentRemoveRequest(60);
    EXPECT_EQ(panel->ZgetParameterPanel(60), nullptr) << "goes before its block";
}

TEST_F(ZParameterPanelTest, theSameModuleOpensOnePanelThatComesBackAfterItsCloseButton)
{
    const auto id = peq->ZgetCompID();
    panel->ZeditDSPParameterRequest(id, peq);
    auto* first = panel->ZgetParameterPanel(id);
    ASSERT_NE(first, nullptr);
    auto* document = documentOf(first);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->ZgetInputCount(), 2) << "one copy per channel";
    EXPECT_EQ(document->ZgetBandCount(), peq->ZgetFrequencyCount());

    // Its first size is the page plus the title bar and border, kept in the module's attributes.
    const auto* attributes = peq->ZgetStoredEditingAttributes();
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(attributes->ZgetWidth(), document->ZgetContainerWidth() + 4);
    EXPECT_EQ(attributes->ZgetHeight(), document->ZgetContainerHeight() + 27);
    EXPECT_EQ(first->getBounds().getTopLeft(), juce::Point<int>(attributes->ZgetX(), attributes->ZgetY()));

    panel->ZpanelCloseHandler(first);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(panel->ZgetOpenChildCount(), 0);
    panel->ZeditDSPParameterRequest(id, peq);
    EXPECT_EQ(panel->ZgetParameterPanel(id), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(documentOf(first), document) << "re-bound, not rebuilt";
    bool open = false;
    panel->ZisParameterEditorOpenRequest(id, open);
    EXPECT_TRUE(open);
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(ZParameterPanelTest, aSingleModuleReopensWhereItWasLeftAndSeveralModulesOpenAtTheComputedPlace)
{
    auto* attributes = peq->ZgetEditingAttributes();
    ASSERT_NE(attributes, nullptr);
    attributes->ZsetPosition(300, 200);
    attributes->ZsetSize(260, 180);
    attributes->ZsetScale(0.5);
    panel->ZeditDSPParameterRequest(peq->ZgetCompID(), peq);
    auto* single = panel->ZgetParameterPanel(peq->ZgetCompID());
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->getBounds(), juce::Rectangle<int>(300, 200, 260, 180));
    EXPECT_NEAR(single->ZgetZoom(), 0.5, 1e-9);

    // A preamp panel over three modules: at the first module's place plus 30, zoom 1, page + 17 high.
    panel->ZeditDSPMicPreParameterRequest(70, "PEQ____0", peq, peq, peq);
    auto* several = panel->ZgetParameterPanel(70);
    ASSERT_NE(several, nullptr);
    const auto* document = documentOf(several);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(several->getPosition(), juce::Point<int>(130, 110));
    EXPECT_EQ(several->getHeight(), document->ZgetContainerHeight() + 17);
    EXPECT_NEAR(several->ZgetZoom(), 1.0, 1e-9);
    EXPECT_EQ(several->ZgetTitleBar()->ZgetTitle(), "Mic/Line Pre Control Panel");
}

TEST_F(ZParameterPanelTest, aPreampPanelOfTypeZeroIsReboundAndOfAnyOtherTypeRebuilt)
{
    for (const int dspType : { 0, 1 })
    {
        SCOPED_TRACE(dspType);
        const juce::uint16 id = (juce::uint16)(80 + dspType);
        peq->ZsetDSPType(dspType);
        panel->ZeditDSPMicPreParameterRequest(id, "PEQ____0", peq, peq, peq);
        auto* first = panel->ZgetParameterPanel(id);
        ASSERT_NE(first, nullptr);
        first->getProperties().set("first", true);
        panel->ZeditDSPMicPreParameterRequest(id, "PEQ____0", peq, peq, peq);
        auto* second = panel->ZgetParameterPanel(id);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->getProperties().contains("first"), dspType == 0);
    }
    peq->ZsetDSPType(0);
}

// An AW module's panel opened again is bound with the module's channel count alone: one copy of each
// control per channel as the module has them now, no output count and no channel names; opened a
// third time unchanged, its copies stay as they are.
TEST_F(ZParameterPanelTest, anOpenAWPanelIsBoundAgainWithItsChannelCountAlone)
{
    constexpr int toneControlId = 2057;
    constexpr juce::uint16 id = 90;
    auto tone = ZModelTest::make<ZAWDSPModuleComponent>(toneControlId);
    ASSERT_NE(tone, nullptr);
    tone->ZreConstructIOPointsFromDefinition();
    tone->ZsetCompID(id);
    tone->ZsetName("Tone 1");
    tone->ZsetChannelCount(2);
    const auto dialsOf = [](ZExpandableControlPanelContainer& document)
    { return (int) document.ZgetChildrenOfType<ZControlBaseComponent>().size(); };

    panel->ZeditROVOZParameterRequest(id, tone.get());
    auto* first = panel->ZgetParameterPanel(id);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ZgetTitleBar()->ZgetTitle(), "Tone 1");
    auto* document = documentOf(first);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->ZgetInputCount(), 2);
    EXPECT_EQ(document->ZgetOutputCount(), 1) << "built with the module's outputs";
    EXPECT_EQ(document->ZgetOutputLabels(), juce::StringArray { "Out" });
    EXPECT_EQ(dialsOf(*document), 4 * 2) << "four controls, one per channel";

    struct Case
    {
        int channels;
        bool rebuilt;
    };
    for (const auto& c : { Case { 3, true }, Case { 3, false } })
    {
        SCOPED_TRACE(c.channels);
        tone->ZsetChannelCount(c.channels);
        const auto before = document->ZgetChildrenOfType<ZControlBaseComponent>();
        panel->ZpanelCloseHandler(first);
        panel->ZeditROVOZParameterRequest(id, tone.get());
        EXPECT_EQ(panel->ZgetParameterPanel(id), first) << "re-bound, not rebuilt";
        EXPECT_TRUE(first->isVisible());
        EXPECT_EQ(documentOf(first), document);
        EXPECT_EQ(document->ZgetInputCount(), c.channels);
        EXPECT_EQ(document->ZgetOutputCount(), 0);
        EXPECT_TRUE(document->ZgetInputLabels().isEmpty());
        EXPECT_TRUE(document->ZgetOutputLabels().isEmpty());
        EXPECT_EQ(dialsOf(*document), 4 * c.channels);
        EXPECT_EQ(document->ZgetChildrenOfType<ZControlBaseComponent>() != before, c.rebuilt);
    }
    EXPECT_TRUE(alerts.shown.empty());
    panel->ZeditComponentRemoveRequest(id);
}

TEST_F(ZParameterPanelTest, aDeviceWhoseControlContainerGivesNoPageOpensNothing)
{
    struct PagelessDevice : ZModelTest::TestBlock, ZBaseDevice
    {
    } device;
    ZLogCapture log;
    panel->ZeditDeviceControlContainerRequest(90, &device);
    EXPECT_EQ(panel->ZgetDeviceControlPanel(90), nullptr);
    EXPECT_EQ(panel->ZgetOpenChildCount(), 0);
    panel->ZeditDeviceControlContainerRequest(91, nullptr);
    EXPECT_TRUE(ZMainWindowTest::logged(
        log, "ZEditorPanel::ZeditDeviceControlContainerRequest: Cannot edit Device component."));
    EXPECT_TRUE(alerts.shown.empty());
}

//==============================================================================
namespace
{
/** The editor panel in a desktop window, its schematic's module double-clicked with the pointer. */
class ZParameterPanelWindowTest : public ZParameterPanelTest
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        ZParameterPanelTest::SetUp();
        host.removeChildComponent(panel.get());
        window = std::make_unique<ZWindowTest::Window>(juce::Rectangle<int>(10, 10, 1000, 700));
        window->place(*panel, { 0, 0, 1000, 700 });
        panel->ZsetBoundsInsideParent(0, 0, 1000, 700);
    }

    void TearDown() override
    {
        panel.reset();
        window.reset();
        ZParameterPanelTest::TearDown();
    }

    /** The view of the module in the schematic editor. */
    juce::Component* viewOf(ZComponent* model) const
    {
        for (auto* child : panel->ZgetEditor()->getChildren())
            if (auto* view = dynamic_cast<ZGUISizableComponent*>(child);
                view != nullptr && view->ZgetDataModel() == model)
                return view;
        return nullptr;
    }

    std::unique_ptr<ZWindowTest::Window> window;
};
} // namespace

TEST_F(ZParameterPanelWindowTest, doubleClickingAModuleOpensItsPanelAndAgainAfterItsCloseButton)
{
    auto* view = viewOf(peq);
    ASSERT_NE(view, nullptr);
    window->doubleClick(*view, view->getLocalBounds().getCentre());
    auto* parameters = panel->ZgetParameterPanel(peq->ZgetCompID());
    ASSERT_NE(parameters, nullptr);
    ZWidgetTest::settle();
    EXPECT_TRUE(parameters->isShowing());
    ASSERT_NE(documentOf(parameters), nullptr);
    EXPECT_EQ(documentOf(parameters)->ZgetInputCount(), 2);
    int controls = 0;
    for (auto* child : parameters->ZgetControlDisplay()->getChildren())
        controls += dynamic_cast<ZGUIControlComponent*>(child) != nullptr ? 1 : 0;
    EXPECT_GT(controls, 0);
    ZWindowTest::Window::writeSnapshot(*window, "parameter-panel");

    window->click(*parameters->ZgetTitleBar()->ZgetButton(ZTitleBar::closeButton));
    EXPECT_FALSE(parameters->isVisible());
    window->doubleClick(*view, view->getLocalBounds().getCentre());
    EXPECT_EQ(panel->ZgetParameterPanel(peq->ZgetCompID()), parameters);
    EXPECT_TRUE(parameters->isShowing());
}

//==============================================================================
namespace
{
/** A simulated Quarvine processor at 10.77.0.2 as the found device of an on-line editor panel
    whose schematic holds a two-channel gain module. Runs inside the test namespace. */
class ZParameterPanelOnlineTest : public ZParameterPanelWindowTest
{
protected:
    void SetUp() override
    {
        ZParameterPanelWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(rig.ready()) << rig.sim.ZgetStartOutput();
        devices = std::make_unique<ZTestZanvorManager>(nullptr, &rig.service);
        devices->quarvineDevices.add(rig.device.get());
        const auto* definition = ZDefinitionLibraryManager::Zget().ZgetDefinitionByName("GAIN___0");
        ASSERT_NE(definition, nullptr);
        gain = ZSchematicTest::addCatalogueModule(*schematic, definition->ZgetID(), 2, "Gain 1");
        ASSERT_NE(gain, nullptr);
        gain->ZsetPosition(300, 80);
    }

    void TearDown() override
    {
        panel.reset();
        devices.reset();
        ZParameterPanelWindowTest::TearDown();
    }

    /** The last DSP request of the simulator that wrote the value, or empty. */
    std::string writeOf(int value)
    {
        rig.sim.sync();
        for (const auto& line : rig.sim.linesStartingWith("DSP "))
        {
            const auto entries = ZTolvenServiceTest::jsonAfterWords(line, 4);
            for (int i = 0; i < entries.size(); ++i)
                if ((bool) entries[i]["write"] && (int) entries[i]["value"] == value)
                    return line;
        }
        return {};
    }

    ZRemoteCommandTest::QuarvineCommandFixture rig;
    std::unique_ptr<ZTestZanvorManager> devices;
    ZDSPCompilableComponent* gain = nullptr;
};
} // namespace

TEST_F(ZParameterPanelOnlineTest, aDraggedGainReachesTheDeviceAndAHiddenPanelStopsItsLiveValues)
{
    panel->ZsetOnlineMode(1, rig.device->ZgetDeviceID64(), nullptr);
    panel->ZeditDSPParameterRequest(gain->ZgetCompID(), gain);
    auto* parameters = panel->ZgetParameterPanel(gain->ZgetCompID());
    ASSERT_NE(parameters, nullptr);
    ZWidgetTest::settle();
    auto* display = parameters->ZgetControlDisplay();
    ZGUIControlDialComponent* dial = nullptr;
    for (auto* child : display->getChildren())
        if ((dial = dynamic_cast<ZGUIControlDialComponent*>(child)) != nullptr)
            break;
    ASSERT_NE(dial, nullptr);
    auto* control = dial->ZgetControlModel();
    ASSERT_TRUE(control->ZisOnline());
    EXPECT_TRUE(display->ZgetLiveUpdates());

    // The proxy comes on line with the device at the proxy manager's next tick and is usable once
    // it holds the device's value (going on line reads every value); until then the dial lies
    // under its off-line veil.
    ZDSPProxyManager::ZgetInstance()->ZnetworkTimerCallback();
    control->ZreadValueFromNetwork();
    ASSERT_TRUE(ZpumpMessagesUntil(
        [&]
        {
            ZDSPProxyManager::ZgetInstance()->ZnetworkTimerCallback();
            return control->ZisUsable();
        },
        10000));
    ZWidgetTest::settle();
    const int before = control->ZgetCurrentRawValue();
    window->press(*dial, dial->ZgetMainThumb()->getBounds().getCentre());
    window->dragTo(*dial, { 30, -400 }, 2);
    window->release();
    const int raised = control->ZgetCurrentRawValue();
    EXPECT_GT(raised, before);
    std::string line;
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return ! (line = writeOf(raised)).empty(); }, 10000))
        << "the simulator saw no write of " << raised;

    parameters->ZhidePanel();
    EXPECT_FALSE(display->ZgetLiveUpdates());
    EXPECT_FALSE(control->ZisSubscribed());
    panel->ZsetOnlineMode(0, 0, nullptr);
}

//==============================================================================
TEST_F(ZParameterPanelTest, aMultiPageControlPanelShowsItsFirstPageAndChangesPagesByName)
{
    std::vector<std::unique_ptr<ZControlPanelContainer>> documents;
    std::vector<std::unique_ptr<ZControlDisplay>> displays;
    for (const char* name : { "Main", "Zones" })
    {
        auto document = ZModelTest::make<ZControlPanelContainer>(130003);
        ASSERT_NE(document, nullptr);
        document->ZsetName(name);
        document->ZsetContainerSize(300, 200);
        auto made = document->ZcreateControlDisplay(nullptr);
        ASSERT_NE(dynamic_cast<ZControlDisplay*>(made.get()), nullptr);
        displays.emplace_back(static_cast<ZControlDisplay*>(made.release()));
        documents.push_back(std::move(document));
    }
    auto* first = displays[0].get();
    auto* second = displays[1].get();
    {
        ZMultiPageControlPanel pages(panel.get());
        panel->addAndMakeVisible(pages);
        pages.ZsetBoundsInsideParent(20, 20, 304, 227);
        pages.zsetPages(nullptr, std::move(displays), { "Main", "Zones" });
        EXPECT_EQ(pages.ZgetCurrentPage(), 0);
        EXPECT_EQ(pages.ZgetControlDisplay(), first);

        ZLogCapture log;
        pages.ZchangePageRequest("Lobby");
        EXPECT_EQ(pages.ZgetCurrentPage(), 0) << "an unknown name changes nothing";
        EXPECT_TRUE(log.lines().empty());
        pages.ZchangePageRequest("Zones");
        EXPECT_EQ(pages.ZgetControlDisplay(), second);
        pages.zchangePage(2);
        EXPECT_EQ(pages.ZgetCurrentPage(), 1);
        EXPECT_TRUE(ZMainWindowTest::logged(log, "ZMultiPageControlPanel->zchangePage: Invalid Page Number2"));

        // Every page follows the zoom, the shown one in the content holder.
        pages.zchangePage(0);
        pages.ZsetZoom(0.5);
        EXPECT_EQ(pages.ZgetContentHolder().getWidth(), 150);
    }
}

//==============================================================================
TEST_F(ZParameterPanelTest, aControlDeviceOpensItsPagesOneAtATimeBesideThePageList)
{
    auto device = ZModelTest::make<ZTolvenControlDevice>(700165);
    ASSERT_NE(device, nullptr);
    device->ZsetCompID(95);
    ASSERT_NE(device->ZcreateDefaultChild(), nullptr);
    auto* second = device->ZadoptChild(
        ZModelTest::make<ZTolvenControlPanelContainer>(ZTolvenControlDevice::pageDefinitionId, device.get()));
    ASSERT_NE(second, nullptr);
    second->ZsetName("Zones");
    device->ZrenumberDisplayOrder();

    panel->ZeditContainerRequest(95, 0, device.get(), 0);
    auto* pages = dynamic_cast<ZMultiPageEditorPanel*>(panel->ZgetChildEditorPanel(95));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->ZgetPageCount(), 2);
    EXPECT_EQ(pages->ZgetCurrentPage(), 0) << "the first page is shown";
    EXPECT_EQ(pages->ZgetLeftInset(), 140);
    ASSERT_NE(pages->ZgetEditor(), nullptr);
    EXPECT_NE(pages->ZgetEditor()->ZgetDisplayedContainer(), static_cast<ZBaseContainer*>(second));
    EXPECT_EQ(pages->ZgetPageList().ZgetNumPages(), 2);

    pages->ZgetPageList().ZselectPage(1);
    EXPECT_EQ(pages->ZgetCurrentPage(), 1);
    EXPECT_EQ(pages->ZgetEditor()->ZgetDisplayedContainer(), static_cast<ZBaseContainer*>(second));

    // A drop on the page's own place changes nothing; onto place 0 it becomes the first page.
    pages->ZpageMoved(1, second->ZasObject());
    EXPECT_EQ(second->ZgetDisplayOrder(), 1);
    device->ZsetModifiedFlag(false);
    pages->ZpageMoved(0, second->ZasObject());
    EXPECT_EQ(second->ZgetDisplayOrder(), 0);
    EXPECT_TRUE(device->ZisModified());
    EXPECT_EQ(pages->ZgetCurrentPage(), 0);
    EXPECT_EQ(pages->ZgetEditor()->ZgetDisplayedContainer(), static_cast<ZBaseContainer*>(second));

    // Deleting asks first; the pages go one by one until none is current.
    alerts.ZqueueAnswer(1);
    pages->ZdeletePageRequest();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(120) + "Zones");
    EXPECT_EQ(pages->ZgetPageCount(), 1);
    EXPECT_EQ(device->ZgetNumChildren(), 1);
    alerts.ZqueueAnswer(1);
    pages->ZdeletePageRequest();
    EXPECT_EQ(pages->ZgetPageCount(), 0);
    EXPECT_EQ(pages->ZgetCurrentPage(), -1);
    EXPECT_EQ(pages->ZgetEditor(), nullptr);
    panel->ZcloseContainerEditorRequest(95, device.get());
}

// Double-clicking any module, AW module or control-logic block, the device-resource button and the
// preamp requests open a panel with the module's template; none says it cannot find the module.
TEST_F(ZParameterPanelTest, everyTemplateOpensThroughTheEditorPanelWithoutMessage242)
{
    // A block of the definition: a DSP module dropped into the schematic, any other block (an AW
    // module, a control-logic block) beside it; null when the catalogue makes no block of it.
    std::vector<std::unique_ptr<ZCompilableComponent>> loose;
    const auto blockOf = [&](const ZDSPModuleDefinition& definition, juce::uint16 id) -> ZCompilableComponent*
    {
        ZCompilableComponent* block =
            ZSchematicTest::addCatalogueModule(*schematic, definition.ZgetID(), 2, definition.ZgetName());
        if (block == nullptr)
        {
            loose.push_back(catalogueBlock(definition.ZgetName().toRawUTF8(), id));
            block = loose.back().get();
        }
        if (block != nullptr)
            block->ZsetCompID(id);
        return block;
    };
    // Each request opens its panel without message 242; the panel is closed again, as removing its
    // module does, so that the editor holds one panel at a time.
    const auto cannotLocate = ZgetMessageText(ZEditorPanel::cannotLocateModuleMessageId);
    const auto opens = [&](juce::uint16 id, const std::function<void()>& request)
    {
        alerts.shown.clear();
        request();
        auto* opened = panel->ZgetParameterPanel(id);
        EXPECT_NE(opened, nullptr);
        for (const auto& shown : alerts.shown)
        {
            EXPECT_NE(shown.text, cannotLocate);
        }
        if (opened != nullptr)
        {
            EXPECT_TRUE(opened->ZisShown());
            EXPECT_GT(opened->ZgetControlDisplay()->getNumChildComponents(), 0);
        }
        panel->ZeditComponentRemoveRequest(id);
    };

    juce::uint16 id = 100;
    int opened = 0;
    for (const auto* definition : ZModuleTemplateBuilder::ZcatalogueModules())
    {
        SCOPED_TRACE(definition->ZgetName().toStdString());
        auto* block = blockOf(*definition, ++id);
        // The generic module and the control logic's hardware block are no objects the catalogue
        // makes: no double click asks for their panels.
        if (block == nullptr)
        {
            EXPECT_TRUE(definition->ZgetName() == "GENERIC0" || definition->ZgetName() == "CTLHW__C");
            continue;
        }
        opens(id,
              [&]
              {
                  if (dynamic_cast<ZAWDSPModuleComponent*>(block) != nullptr)
                      panel->ZeditROVOZParameterRequest(id, block);
                  else if (dynamic_cast<ZCTLModuleComponent*>(block) != nullptr)
                      panel->ZeditCTLParameterRequest(id, block);
                  else
                      panel->ZeditDSPParameterRequest(id, block);
              });
        ++opened;
    }
    EXPECT_GE(opened, 82 + 5 + 60 - 2);

    // The device-resource panel of each DSP type, over a hardware and a system module of that type.
    auto& manager = ZDefinitionLibraryManager::Zget();
    const auto* hardwareDefinition =
        dynamic_cast<const ZDSPModuleDefinition*>(manager.ZgetDefinitionByName("QHW____0"));
    const auto* systemDefinition = dynamic_cast<const ZDSPModuleDefinition*>(manager.ZgetDefinitionByName("QSYS___0"));
    ASSERT_NE(hardwareDefinition, nullptr);
    ASSERT_NE(systemDefinition, nullptr);
    for (const int dspType : { 0, 1, 2 })
    {
        SCOPED_TRACE("device resources of DSP type " + std::to_string(dspType));
        auto* hardware = blockOf(*hardwareDefinition, ++id);
        auto* system = blockOf(*systemDefinition, (juce::uint16)(id + 1000));
        ASSERT_NE(hardware, nullptr);
        ASSERT_NE(system, nullptr);
        hardware->ZsetDSPType(dspType);
        system->ZsetDSPType(dspType);
        opens(id, [&] { panel->ZeditDeviceResourceRequest(id, hardware, system); });
    }

    // Every preamp panel under the name its request forms, over the module it opens over.
    const auto micPre = ZModuleTemplateBuilder::ZmicPrePanels();
    EXPECT_FALSE(micPre.empty());
    for (const auto& entry : micPre)
    {
        SCOPED_TRACE(entry.name.toStdString());
        auto* first = blockOf(*entry.module, ++id);
        auto* other = blockOf(*systemDefinition, (juce::uint16)(id + 1000));
        ASSERT_NE(first, nullptr);
        opens(id, [&] { panel->ZeditDSPMicPreParameterRequest(id, entry.name, first, other, other); });
    }
}
} // namespace ZParameterPanelTests
