#include "ZTestSupport.h"
#include "app/ZNamedResources.h"
#include "app/ZSystemSettings.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDefinitionTestSupport.h" // tests/definitions
#include "definitions/ZTolvenDeviceDefinition.h"
#include "devices/ZKelbrandorDSPDevice.h"
#include "devices/ZTolvenDSPDevice.h"
#include "editors/ZSchematicEditor.h"
#include "gui/ZScrollWindow.h"
#include "gui/ZTitleBar.h"
#include "gui/ZWindowTestSupport.h" // tests/gui
#include "mainwindow/ZControlPanel.h"
#include "mainwindow/ZEditorPanel.h"
#include "mainwindow/ZNVDeviceGUIComponent.h"
#include "mainwindow/ZNetworkViewDisplay.h"
#include "mainwindow/ZNetworkViewPanel.h"
#include "mainwindow/ZNetworkViewPanelListener.h"
#include "mainwindow/ZNetworkViewTestSupport.h" // tests/mainwindow
#include "model/ZLogCapture.h" // tests/model
#include "model/ZModelTestSupport.h" // tests/model
#include "physical/ZKelbrandorDeviceID.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZKelbrandorDSPPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "proxies/ZDeviceProxy.h"
#include "proxies/ZKelbrandorDSPDeviceProxy.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "schematic/ZDSPIOModuleComponent.h"
#include "schematic/ZKelbrandorSchematicContainer.h"
#include "schematic/ZSchematicContainer.h"
#include "schematic/ZSchematicTestSupport.h" // tests/schematic
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class ZTestProjectRequests : public ZNetworkViewPanelListener
{
public:
    void ZcreateProjectFromDevicesRequest(const juce::Array<juce::int64>& deviceIds) override
    {
        requests.add(deviceIds);
    }
    juce::Array<juce::Array<juce::int64>> requests;
};

/** The network view as the main window holds it: a display lent to the panel, in a real window,
    with a fresh physical-device manager holding devices made here. */
class ZNetworkViewPanelTest : public ::testing::Test
{
protected:
    static constexpr int panelWidth = 1200;
    static constexpr int panelHeight = 700;

    void SetUp() override
    {
        if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        devices = std::make_unique<ZNetworkViewTest::ScopedDevices>();
        display = std::make_unique<ZNetworkViewDisplay>();
        panel = std::make_unique<ZNetworkViewPanel>();
        panel->ZsetDisplay(display.get());
        panel->ZaddListener(&projects);
        window = std::make_unique<ZWindowTest::Window>(juce::Rectangle<int>(10, 10, panelWidth, panelHeight));
        window->place(*panel, { 0, 0, panelWidth, panelHeight });
    }

    void TearDown() override
    {
        window.reset();
        panel.reset();
        display.reset();
        devices.reset();
    }

    template <typename Device = ZPhysicalDevice, typename Proxy = ZDeviceProxy>
    Device* addDevice(juce::int64 id, const juce::String& name, bool online = true)
    {
        return devices->add<Device, Proxy>(id, name, online, display.get());
    }

    ZTestProjectRequests projects;
    std::unique_ptr<ZNetworkViewTest::ScopedDevices> devices;
    std::unique_ptr<ZNetworkViewDisplay> display;
    std::unique_ptr<ZNetworkViewPanel> panel;
    std::unique_ptr<ZWindowTest::Window> window;
};

const juce::Point<int> inTileBody(160, 140);
} // namespace

TEST_F(ZNetworkViewPanelTest, theFiveButtonsCarryTheirTextsTipsStatesAndSitRightAligned)
{
    struct Row
    {
        juce::Button* button;
        juce::String text, tip;
        bool enabled;
        juce::Rectangle<int> bounds;
    } rows[] = {
        { &panel->ZgetNewProjectButton(), ZgetUIText(172), ZgetStatusText(5), false, { panelWidth - 462, 2, 130, 30 } },
        { &panel->ZgetClockSyncButton(), ZgetUIText(764), ZgetStatusText(42), true, { panelWidth - 332, 2, 100, 30 } },
        { &panel->ZgetRemoteSearchButton(),
          ZgetUIText(929),
          ZgetStatusText(218),
          true,
          { panelWidth - 232, 2, 100, 30 } },
        { &panel->ZgetRemoveOfflineButton(),
          ZgetUIText(347),
          ZgetStatusText(6),
          true,
          { panelWidth - 132, 2, 100, 30 } },
        { &panel->ZgetRefreshButton(), {}, ZgetStatusText(23), true, { panelWidth - 32, 2, 30, 30 } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.tip.toStdString());
        if (row.text.isNotEmpty())
        {
            EXPECT_EQ(row.button->getButtonText(), row.text);
        }
        EXPECT_EQ(row.button->getTooltip(), row.tip);
        EXPECT_EQ(row.button->isEnabled(), row.enabled);
        EXPECT_EQ(row.button->getBounds(), row.bounds);
        EXPECT_TRUE(row.button->isShowing());
    }
    EXPECT_EQ(ZgetUIText(172), "Create New Project from Selected Device(s)");
    EXPECT_EQ(panel->ZgetRemoveOfflineButton().findColour(juce::TextButton::buttonColourId), juce::Colour(0xffffc0cb));
    EXPECT_TRUE(panel->ZgetRefreshButton().getNormalImage().isValid());
    EXPECT_EQ(panel->ZgetTitleBar(), nullptr);

    // The display fills the panel's scroll area and lays its tiles out for the panel's size.
    EXPECT_EQ(panel->ZgetScrollWindow()->getViewedComponent(), display.get());
    EXPECT_EQ(display->getWidth(), panelWidth - 5);
    // A smaller main window: the buttons keep to the right edge, the display to the panel's size.
    window->setSize(900, 500);
    panel->ZsetBoundsInsideParent(0, 0, 900, 500);
    const int w = panel->getWidth(), h = panel->getHeight();
    EXPECT_LE(w, 900);
    EXPECT_EQ(panel->ZgetRefreshButton().getX(), w - 32);
    EXPECT_EQ(panel->ZgetNewProjectButton().getX(), w - 462);
    EXPECT_EQ(display->getBounds(), juce::Rectangle<int>(0, 0, w - 5, h - 5));
}

TEST_F(ZNetworkViewPanelTest, selectedTilesEnableNewProjectWhoseClickHandsTheirIdsToTheListeners)
{
    addDevice(11, "A");
    addDevice(12, "B", false);
    addDevice(13, "C");
    auto* a = display->ZgetTile(0);
    auto* b = display->ZgetTile(1);
    auto& newProject = panel->ZgetNewProjectButton();
    const juce::ModifierKeys ctrlClick(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);

    window->click(newProject);
    EXPECT_TRUE(projects.requests.isEmpty());
    window->click(*b, inTileBody);
    EXPECT_TRUE(newProject.isEnabled());
    window->click(*a, inTileBody, ctrlClick);
    window->click(newProject);
    ASSERT_EQ(projects.requests.size(), 1);
    EXPECT_EQ(projects.requests[0], juce::Array<juce::int64>({ 12, 11 }));

    // Deselecting the last tile disables the button again; a second listener is told as well.
    ZTestProjectRequests second;
    panel->ZaddListener(&second);
    panel->ZaddListener(&second);
    window->click(*a, inTileBody, ctrlClick);
    window->click(newProject);
    EXPECT_EQ(second.requests.size(), 1);
    window->click(*b, inTileBody, ctrlClick);
    EXPECT_FALSE(newProject.isEnabled());
    window->click(newProject);
    EXPECT_EQ(projects.requests.size(), 2);
    EXPECT_EQ(projects.requests[1], juce::Array<juce::int64>({ 12 }));
    panel->ZremoveListener(&second);
}

TEST_F(ZNetworkViewPanelTest, theOtherButtonsAskTheDisplayAndOpenTheRemoteSearch)
{
    addDevice(21, "Gone", false);
    int searches = 0;
    panel->ZsetRemoteSearchOpener([&searches] { ++searches; });
    {
        ZScriptedAlerts alerts;
        alerts.ZqueueAnswer(0);
        window->click(panel->ZgetRemoveOfflineButton());
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(115));
    }
    {
        ZScriptedAlerts alerts;
        alerts.ZqueueAnswer(0);
        window->click(panel->ZgetClockSyncButton());
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_TRUE(alerts.shown[0].text.startsWith(ZgetMessageText(259) + "All Devices -> "));
    }
    window->click(panel->ZgetRemoteSearchButton());
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(display->ZgetNumTiles(), 1);
}

TEST_F(ZNetworkViewPanelTest, aDisplayReplacedLeavesThePanelAlone)
{
    addDevice(31, "A");
    display->ZselectComponent(display->ZgetTile(0));
    EXPECT_TRUE(panel->ZgetNewProjectButton().isEnabled());
    ZNetworkViewDisplay other;
    panel->ZsetDisplay(&other);
    EXPECT_FALSE(panel->ZgetNewProjectButton().isEnabled());
    // The old display no longer reaches the panel.
    display->ZclearSelection();
    display->ZselectComponent(display->ZgetTile(0));
    EXPECT_FALSE(panel->ZgetNewProjectButton().isEnabled());
    EXPECT_EQ(panel->ZgetScrollWindow()->getViewedComponent(), &other);
    panel->ZsetDisplay(nullptr);
    EXPECT_NE(panel->ZgetScrollWindow()->getViewedComponent(), &other);
}

//==============================================================================
namespace
{
/** Tolven processors whose proxies hold a design read back from the device, with the catalogue
    loaded so that the design's modules can be made. */
class ZNetworkViewPanelDesignTest : public ZNetworkViewPanelTest
{
protected:
    void SetUp() override
    {
        ZNetworkViewPanelTest::SetUp();
        int size = 0;
        const char* bytes = ZgetNamedResource("Q1600_Schematic_xml", size);
        ASSERT_NE(bytes, nullptr);
        design = std::string(bytes, (size_t) size);
    }

    ZTolvenDSPPhysicalDevice* addProcessor(juce::int64 id, const juce::String& name, const std::string& served)
    {
        auto* device = addDevice<ZTolvenDSPPhysicalDevice, ZTolvenDSPDeviceProxy>(id, name);
        auto* proxy = dynamic_cast<ZTolvenDSPDeviceProxy*>(device->ZgetProxy());
        proxy->ZsetDeviceDefinitionCache(model.get());
        proxy->ZsetSchematicBuffer(served.data(), served.size());
        return device;
    }

    /** A Kelbrandor K8 processor on line whose proxy holds the design given. */
    ZKelbrandorDSPPhysicalDevice* addKelbrandor(juce::int64 id, const juce::String& name, const char* design, int size)
    {
        ZKelbrandorDeviceID::Ptr identity(new ZKelbrandorDeviceID());
        identity->ZsetDeviceID64(id);
        identity->ZsetDeviceName(name);
        identity->ZsetModelName("K8");
        devices->proxies.push_back(std::make_unique<ZKelbrandorDSPDeviceProxy>(identity.get()));
        auto* proxy = static_cast<ZKelbrandorDSPDeviceProxy*>(devices->proxies.back().get());
        proxy->ZsetOnlineFlag(true);
        proxy->ZsetSchematicBuffer(design, (size_t) size);
        auto* device = static_cast<ZKelbrandorDSPPhysicalDevice*>(
            devices->manager->ZaddPhysicalDevice(std::make_unique<ZKelbrandorDSPPhysicalDevice>(proxy)));
        display->ZphysicalDeviceAdded(device);
        return device;
    }

    /** Asks for the device's configuration at (30, 50) with the panel template of its audio
        module: the embedded one or, while none is embedded, a plain one put into the store, after
        checking that nothing opens without it. Then checks the panel it opened, once, on line. */
    void expectConfigurationShown(ZPhysicalDevice* device, juce::int64 id, const ZDSPIOModuleComponent& audio)
    {
        const auto resourceName = "Zanvor_" + audio.ZgetDefinitionName() + "_xml";
        const auto store =
            juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder()).getChildFile("AWSchematicStore");
        const auto storedTemplate = store.getChildFile(resourceName);
        int size = 0;
        if (ZgetNamedResource(resourceName.toRawUTF8(), size) == nullptr)
        {
            panel->ZopenDeviceConfigurationRequest(device, 30, 50);
            EXPECT_EQ(panel->ZgetNumConfigurationPanels(), 0);
            ASSERT_TRUE(store.createDirectory());
            ASSERT_TRUE(
                storedTemplate.replaceWithText("<ZANVOR><EXPANABLE_PANEL DEF_ID=\"130021\" CONTAINER_WIDTH=\"300\" "
                                               "CONTAINER_HEIGHT=\"120\" NAME=\"IO\"></EXPANABLE_PANEL></ZANVOR>"));
        }
        panel->ZopenDeviceConfigurationRequest(device, 30, 50);
        storedTemplate.deleteFile();
        auto* shown = panel->ZgetConfigurationPanel(id);
        ASSERT_NE(shown, nullptr);
        auto* container = panel->ZgetConfigurationContainer(id);
        ASSERT_NE(container, nullptr);
        // The container's size and the title bar, never below a panel's smallest size.
        EXPECT_EQ(shown->getBounds(),
                  juce::Rectangle<int>(
                      30, 50, juce::jmax(ZBaseTitleBarPanel::minimumWidth, container->ZgetContainerWidth() + 4),
                      juce::jmax(ZBaseTitleBarPanel::minimumHeight, container->ZgetContainerHeight() + 27)));
        EXPECT_EQ(shown->ZgetTitleBar()->ZgetTitle(), device->ZgetDeviceName());
        EXPECT_EQ(shown->ZgetOnlineMode(), 1);
        EXPECT_EQ(shown->ZgetDeviceId(), id);
        EXPECT_NE(shown->ZgetControlDisplay(), nullptr);
        EXPECT_TRUE(shown->isShowing());
        panel->ZopenDeviceConfigurationRequest(device, 200, 200);
        EXPECT_EQ(panel->ZgetConfigurationPanel(id), shown);
        EXPECT_EQ(panel->ZgetNumConfigurationPanels(), 1);
    }

    ZSchematicTest::ScopedCatalogue catalogue;
    const std::unique_ptr<ZTolvenDeviceDefinition> model =
        ZDefinitionTest::read<ZTolvenDeviceDefinition>(R"(<DEFINITION ID="701950"/>)");
    std::string design;
};
} // namespace

TEST_F(ZNetworkViewPanelDesignTest, aProcessorsDesignOpensOnceReadOnlyAndItsCloseButtonDeletesPanelAndDocument)
{
    auto* device = addProcessor(0x1234, "Rack DSP", design);
    panel->ZopenDeviceDesignRequest(device, 60, 80);
    auto* shown = panel->ZgetDesignPanel(0x1234);
    ASSERT_NE(shown, nullptr);
    auto* document = dynamic_cast<ZSchematicContainer*>(panel->ZgetDesignDocument(0x1234));
    ASSERT_NE(document, nullptr);
    auto expected = ZModelTest::make<ZSchematicContainer>(ZSchematicContainer::definitionId);
    ASSERT_TRUE(expected->ZloadContainerXMLFromDataBuffer(design.data(), design.size()));
    EXPECT_GT(document->ZgetNumChildren(), 0);
    EXPECT_EQ(document->ZgetNumChildren(), expected->ZgetNumChildren());

    EXPECT_EQ(shown->getParentComponent(), panel.get());
    EXPECT_TRUE(shown->isShowing());
    EXPECT_EQ(shown->getBounds(), juce::Rectangle<int>(60, 80, 500, 400));
    EXPECT_DOUBLE_EQ(shown->ZgetZoom(), 0.7);
    EXPECT_EQ(shown->ZgetTitleBar()->ZgetTitle(), "Rack DSP");
    EXPECT_EQ(shown->ZgetOnlineMode(), 1);
    EXPECT_EQ(shown->ZgetDeviceId(), 0x1234);
    auto* editor = dynamic_cast<ZSchematicEditor*>(shown->ZgetEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->ZisInteractive());

    // A second request shows nothing new while the first panel is open.
    panel->ZopenDeviceDesignRequest(device, 300, 300);
    EXPECT_EQ(panel->ZgetDesignPanel(0x1234), shown);
    EXPECT_EQ(panel->ZgetNumDesignPanels(), 1);

    // The close button, clicked by the pointer, deletes the panel with its document.
    const juce::Component::SafePointer<juce::Component> alive(shown);
    auto* close = shown->ZgetTitleBar()->ZgetButton(ZTitleBar::closeButton);
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->isShowing());
    window->click(*close);
    EXPECT_EQ(alive, nullptr);
    EXPECT_EQ(panel->ZgetDesignPanel(0x1234), nullptr);
    EXPECT_EQ(panel->ZgetDesignDocument(0x1234), nullptr);

    // Closed, it opens again.
    panel->ZopenDeviceDesignRequest(device, 60, 80);
    EXPECT_NE(panel->ZgetDesignPanel(0x1234), nullptr);
}

TEST_F(ZNetworkViewPanelDesignTest, aServedDesignThatDoesNotParseIsLoggedAndOpensNothing)
{
    const ZLogCapture log;
    auto* broken = addProcessor(0x51, "Broken", "<ZANVOR><unclosed");
    panel->ZopenDeviceDesignRequest(broken, 10, 10);
    auto* empty = addProcessor(0x52, "Empty", "");
    panel->ZopenDeviceDesignRequest(empty, 10, 10);
    // A device that is no processor has no design to show.
    auto* plain = addDevice(0x53, "Plain");
    panel->ZopenDeviceDesignRequest(plain, 10, 10);
    panel->ZopenDeviceDesignRequest(nullptr, 10, 10);

    EXPECT_EQ(panel->ZgetNumDesignPanels(), 0);
    const auto lines = log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line)
                            {
                                return line.find("ZSchematicContainer->ZloadContainerXMLFromDataBuffer: Cannot Parse "
                                                 "XML from buffer. Buffer size:17")
                                    != std::string::npos;
                            }))
        << testing::PrintToString(lines);
    EXPECT_EQ(panel->getNumChildComponents(), 6); // the scroll area and the five buttons
}

TEST_F(ZNetworkViewPanelDesignTest, aDeviceThatGoesClosesItsDesignPanelBeforeItsTile)
{
    auto* first = addProcessor(0x61, "First", design);
    auto* second = addProcessor(0x62, "Second", design);
    panel->ZopenDeviceDesignRequest(first, 20, 40);
    panel->ZopenDeviceDesignRequest(second, 40, 60);
    ASSERT_EQ(panel->ZgetNumDesignPanels(), 2);

    // The device is deleted without the manager's removal notice: its own notice closes the panel.
    const juce::Component::SafePointer<juce::Component> firstPanel(panel->ZgetDesignPanel(0x61));
    ASSERT_TRUE(devices->manager->ZremovePhysicalDevice(0x61));
    EXPECT_EQ(firstPanel, nullptr);
    EXPECT_EQ(panel->ZgetDesignPanel(0x61), nullptr);
    EXPECT_NE(panel->ZgetDesignPanel(0x62), nullptr);
    // Panels still open when the view goes are deleted with it (LeakSanitizer checks).
    panel.reset();
    ZpumpMessagesUntil([this] { return display->ZgetNumTiles() == 1; }, 2000);
    EXPECT_EQ(display->ZgetNumTiles(), 1);
}

TEST_F(ZNetworkViewPanelDesignTest, aWallPlatesConfigurationShowsItsIOModulesPanelTemplateOnceAndOnLine)
{
    auto* definition = ZDefinitionLibraryManager::Zget().ZgetDefinition(700852);
    ASSERT_NE(definition, nullptr);
    auto* plate = addDevice<ZTolvenZWPIOPhysicalDevice, ZTolvenZWPIODeviceProxy>(0x71, "Lobby Plate");
    dynamic_cast<ZQuarvineDeviceProxy*>(plate->ZgetProxy())->ZsetDeviceDefinitionCache(definition);

    // Which module the plate's schematic holds, as the plate's project device tells it.
    auto model = ZModelTest::make<ZTolvenZWPIODevice>(700852);
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->ZcreateDefaultChild(), nullptr);
    juce::String title;
    ZDSPIOModuleComponent* audio = nullptr;
    ZDSPCompilableComponent *hardware = nullptr, *system = nullptr, *cpu = nullptr;
    model->ZgetSchematicIOModules(title, audio, hardware, system, cpu);
    ASSERT_NE(audio, nullptr);
    expectConfigurationShown(plate, 0x71, *audio);
    auto* shown = panel->ZgetConfigurationPanel(0x71);
    ASSERT_NE(shown, nullptr);

    // A design request for a plate is not a processor's: nothing opens.
    panel->ZopenDeviceDesignRequest(plate, 0, 0);
    EXPECT_EQ(panel->ZgetNumDesignPanels(), 0);

    const juce::Component::SafePointer<juce::Component> alive(shown);
    window->click(*shown->ZgetTitleBar()->ZgetButton(ZTitleBar::closeButton));
    EXPECT_EQ(alive, nullptr);
    EXPECT_EQ(panel->ZgetConfigurationContainer(0x71), nullptr);
}

TEST_F(ZNetworkViewPanelDesignTest, aKelbrandorProcessorsDesignOpensInItsOwnKindOfDocument)
{
    int size = 0;
    const char* bytes = ZgetNamedResource("K8_Schematic_xml", size);
    ASSERT_NE(bytes, nullptr);
    auto* device = addKelbrandor(0x81, "Hall K8", bytes, size);
    auto* identity = device->ZgetProxy()->ZgetDeviceIdentity();
    panel->ZopenDeviceDesignRequest(device, 20, 30);
    auto* document = dynamic_cast<ZKelbrandorSchematicContainer*>(panel->ZgetDesignDocument(0x81));
    ASSERT_NE(document, nullptr);
    auto expected = ZModelTest::make<ZKelbrandorSchematicContainer>(ZKelbrandorSchematicContainer::definitionId);
    ASSERT_TRUE(expected->ZloadContainerXMLFromDataBuffer(bytes, (size_t) size));
    EXPECT_EQ(document->ZgetNumChildren(), expected->ZgetNumChildren());
    auto* shown = panel->ZgetDesignPanel(0x81);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->ZgetTitleBar()->ZgetTitle(), "Hall K8");
    EXPECT_DOUBLE_EQ(shown->ZgetZoom(), 0.7);

    // A model the catalogue does not know has no design to show.
    identity->ZsetModelName("K99");
    panel->ZcloseDevicePanels(0x81);
    panel->ZopenDeviceDesignRequest(device, 20, 30);
    EXPECT_EQ(panel->ZgetNumDesignPanels(), 0);
}

TEST_F(ZNetworkViewPanelDesignTest, aKelbrandorProcessorsConfigurationShowsItsAudioModulesPanelTemplate)
{
    auto* device = addKelbrandor(0x82, "Stage K8", "", 0);
    auto projectDevice = ZModelTest::make<ZKelbrandorDSPDevice>(701500);
    ASSERT_NE(projectDevice, nullptr);
    ASSERT_NE(projectDevice->ZcreateDefaultChild(), nullptr);
    juce::String title;
    ZDSPIOModuleComponent* audio = nullptr;
    ZDSPCompilableComponent *hardware = nullptr, *system = nullptr, *cpu = nullptr;
    projectDevice->ZgetSchematicIOModules(title, audio, hardware, system, cpu);
    ASSERT_NE(audio, nullptr);
    expectConfigurationShown(device, 0x82, *audio);
    auto* shown = panel->ZgetConfigurationPanel(0x82);
    ASSERT_NE(shown, nullptr);

    // The device going closes the panel with what was made for it.
    const juce::Component::SafePointer<juce::Component> alive(shown);
    ASSERT_TRUE(devices->manager->ZremovePhysicalDevice(0x82));
    EXPECT_EQ(alive, nullptr);
    EXPECT_EQ(panel->ZgetNumConfigurationPanels(), 0);
}
