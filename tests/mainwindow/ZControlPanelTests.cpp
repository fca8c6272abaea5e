#include "../gui/ZGUIBlockTestSupport.h"
#include "../gui/ZWindowTestSupport.h"
#include "../gui/controls/ZGUIControlTestSupport.h"
#include "../model/ZModelTestSupport.h"
#include "../schematic/ZCompileDesigns.h"
#include "../schematic/ZSchematicTestSupport.h"
#include "ZMainWindowTestSupport.h"
#include "ZTestSupport.h"
#include "devices/ZBaseDevice.h"
#include "editors/ZSchematicEditor.h"
#include "gui/ZScrollWindow.h"
#include "gui/controls/ZControlDisplay.h"
#include "gui/controls/ZGUIControlComponent.h"
#include "mainwindow/ZControlPanel.h"
#include "model/ZContainerEditingAttributes.h"
#include "panels/ZControlBaseComponent.h"
#include "panels/ZControlPanelContainer.h"
#include "panels/ZExpandableControlPanelContainer.h"
#include "proxies/ZDSPProxy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int pcPanelId = 130003;
constexpr juce::int64 foundDevice = 0x0A0B0C;

/** A parameter panel as an editor panel opens it: a control panel inside a top-level panel,
    showing a 200 x 100 page with two LEDs on the gain of the scene's module and a label. */
class ZControlPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        ASSERT_NE(scene.module, nullptr);
        const auto bound = ZGUIControlTest::gainParameterXml(ZGUIControlTest::gainParameter);
        const auto led = [&bound](juce::uint16 compId, int x)
        {
            return "<COMPONENT DEF_ID=\"112006\" COMP_ID=\"" + std::to_string(compId) + "\" DISP_ORDER=\""
                + std::to_string(compId - 1) + "\" X=\"" + std::to_string(x)
                + "\" Y=\"10\" WIDTH=\"40\" HEIGHT=\"40\">" + bound + "</COMPONENT>";
        };
        const auto xml = "<PC_PANEL DEF_ID=\"" + std::to_string(pcPanelId)
            + "\" NAME=\"Page\" CONTAINER_WIDTH=\"200\" CONTAINER_HEIGHT=\"100\">" + led(1, 10) + led(2, 60)
            + "<COMPONENT DEF_ID=\"112102\" COMP_ID=\"3\" DISP_ORDER=\"2\" X=\"110\" Y=\"10\" WIDTH=\"40\" "
              "HEIGHT=\"40\"/></PC_PANEL>";
        const auto parsed = ZModelTest::parse(xml);
        ASSERT_NE(parsed, nullptr);
        document = ZModelTest::make<ZControlPanelContainer>(pcPanelId);
        ASSERT_NE(document, nullptr);
        ASSERT_TRUE(document->ZloadXML(*parsed));
        auto made = document->ZcreateControlDisplay(nullptr);
        std::unique_ptr<ZControlDisplay> display(dynamic_cast<ZControlDisplay*>(made.release()));
        ASSERT_NE(display, nullptr);

        window = std::make_unique<ZWindowTest::Window>(juce::Rectangle<int>(10, 10, 640, 440));
        top = std::make_unique<ZBaseTitleBarPanel>(nullptr);
        window->place(*top, { 0, 0, 620, 420 });
        top->ZsetBoundsInsideParent(0, 0, 620, 420);
        panel = std::make_unique<ZControlPanel>(top.get());
        top->addAndMakeVisible(*panel);
        panel->ZsetBoundsInsideParent(40, 40, 300, 200);
        panel->ZsetTitle("Gain");
        panel->ZsetControlDisplay(std::move(display));
        for (auto* c : panel->ZgetControlDisplay()->getChildren())
            if (auto* view = dynamic_cast<ZGUIControlComponent*>(c))
                views.push_back(view);
        ASSERT_EQ(views.size(), 2u);
        for (auto* view : views)
            scene.bindOffline(*view->ZgetControlModel());
    }

    void TearDown() override
    {
        panel.reset();
        top.reset();
        window.reset();
        document.reset();
    }

    /** How many subscriptions the proxies of the controls hold, over all controls. */
    int subscriptions() const
    {
        int n = 0;
        for (auto* view : views)
        {
            auto* control = view->ZgetControlModel();
            for (int i = 0; i < control->ZgetProxyCount(); ++i)
                n += control->ZgetProxy(i)->ZgetSubscriberCount();
        }
        return n;
    }

    bool anyOnline() const
    {
        for (auto* view : views)
            if (view->ZgetControlModel()->ZisOnline())
                return true;
        return false;
    }

    ZGUIControlTest::ControlScene scene;
    std::unique_ptr<ZControlPanelContainer> document;
    std::unique_ptr<ZWindowTest::Window> window;
    std::unique_ptr<ZBaseTitleBarPanel> top;
    std::unique_ptr<ZControlPanel> panel;
    std::vector<ZGUIControlComponent*> views;
};
} // namespace

TEST_F(ZControlPanelTest, OnLineWithoutADeviceStaysOffAndBindsToTheModules)
{
    panel->ZsetOnlineMode(1, 0, nullptr);
    EXPECT_FALSE(panel->ZgetControlDisplay()->ZgetLiveUpdates());
    EXPECT_FALSE(anyOnline());
    for (auto* view : views)
        EXPECT_EQ(view->ZgetControlModel()->ZgetBoundModule(), scene.module.get());
    EXPECT_EQ(subscriptions(), 0);
    EXPECT_EQ(panel->ZgetTitleBar()->ZgetBackgroundColour(), juce::Colour(ZBaseTitleBarPanel::onlineTitleColour));
}

TEST_F(ZControlPanelTest, LiveValuesOnlyWhileShownOnLine)
{
    panel->ZsetOnlineMode(1, foundDevice, nullptr);
    EXPECT_TRUE(anyOnline());
    EXPECT_TRUE(panel->ZgetControlDisplay()->ZgetLiveUpdates());
    const int live = subscriptions();
    EXPECT_GT(live, 0);

    panel->ZhidePanel();
    EXPECT_FALSE(panel->ZgetControlDisplay()->ZgetLiveUpdates());
    EXPECT_EQ(subscriptions(), 0);
    panel->ZshowPanel();
    EXPECT_TRUE(panel->ZgetControlDisplay()->ZgetLiveUpdates());
    EXPECT_EQ(subscriptions(), live);

    // A hidden parent hides its children's values as well.
    top->ZhidePanel();
    panel->ZrefreshLiveUpdates();
    EXPECT_EQ(subscriptions(), 0);
    top->ZshowPanel();
    panel->ZrefreshLiveUpdates();
    EXPECT_EQ(subscriptions(), live);

    // Back in design mode the controls leave the device.
    panel->ZsetOnlineMode(0, foundDevice, nullptr);
    EXPECT_EQ(subscriptions(), 0);
    EXPECT_FALSE(anyOnline());
}

TEST_F(ZControlPanelTest, ClosingALivePanelEndsItsSubscriptions)
{
    std::vector<ZControlBaseComponent*> controls;
    for (auto* view : views)
        controls.push_back(view->ZgetControlModel());
    panel->ZsetOnlineMode(1, foundDevice, nullptr);
    ASSERT_GT(subscriptions(), 0);
    views.clear();
    panel.reset();
    for (auto* control : controls)
        EXPECT_FALSE(control->ZisSubscribed());
}

TEST_F(ZControlPanelTest, PresetTwoHundredClearsEveryHighlight)
{
    for (auto* view : views)
        view->ZsetHighlighted(true);
    ASSERT_TRUE(views[0]->ZisHighlighted());
    panel->ZhighlightPreset(ZControlPanel::clearingPreset);
    for (auto* view : views)
        EXPECT_FALSE(view->ZisHighlighted());

    // A preset the module holds no value in marks nothing either, and reading it changes no value.
    const auto before = views[0]->ZgetControlModel()->ZgetCurrentValue();
    panel->ZhighlightPreset(5);
    for (auto* view : views)
        EXPECT_FALSE(view->ZisHighlighted());
    EXPECT_EQ(views[0]->ZgetControlModel()->ZgetCurrentValue(), before);
}

TEST_F(ZControlPanelTest, ZoomScalesThePageAndIsStoredInDesignMode)
{
    ZContainerEditingAttributes attributes;
    panel->ZsetEditingAttributes(&attributes);
    ASSERT_TRUE(panel->ZgetTitleBar()->ZisZoomSliderShown());
    panel->ZtitleZoomChanged(0.5);
    EXPECT_EQ(panel->ZgetContentHolder().getWidth(), 100);
    EXPECT_EQ(panel->ZgetContentHolder().getHeight(), 50);
    EXPECT_NEAR(attributes.ZgetScale(), 0.5, 1e-9);
    ZWindowTest::Window::writeSnapshot(*window, "control-panel");

    // The page is drawn at half size: the second LED's left half lies at 30 + its scroll offset.
    panel->ZsetOnlineMode(1, 0, nullptr);
    panel->ZtitleZoomChanged(0.8);
    EXPECT_EQ(panel->ZgetContentHolder().getWidth(), 160);
    EXPECT_NEAR(attributes.ZgetScale(), 0.5, 1e-9);
    panel->ZsetEditingAttributes(nullptr);
}

TEST_F(ZControlPanelTest, ReplacingTheDisplayLeavesNoListenerBehind)
{
    auto made = document->ZcreateControlDisplay(nullptr);
    std::unique_ptr<ZControlDisplay> second(dynamic_cast<ZControlDisplay*>(made.release()));
    ASSERT_NE(second, nullptr);
    views.clear();
    panel->ZsetControlDisplay(std::move(second));
    EXPECT_EQ(panel->ZgetContentHolder().getNumChildComponents(), 1);
    // Under the address sanitizer, a selection change reaching a freed listener fails here.
    panel->ZgetControlDisplay()->ZnotifySelectionChanged();
    panel.reset();
}

TEST_F(ZControlPanelTest, AParameterPanelInsideAnEditorPanel)
{
    ZMainWindowTest::EditableContainer canvas("Canvas", 1400, 900), mixer("Mixer", 300, 180);
    mixer.ZsetPosition(20, 20);
    ZMainWindowTest::TestContainerEditor editor(&canvas);
    ZWindowTest::Window host({ 10, 10, 820, 540 });
    ZMainWindowTest::HostEditorPanel project(nullptr, ZBaseTitleBarPanel::projectTitleBar);
    host.place(project, { 0, 0, 800, 520 });
    project.ZsetBoundsInsideParent(0, 0, 800, 520);
    project.ZsetTitle("Project");
    project.ZsetLentEditor(&editor);
    project.ZeditContainerRequest(3, 0, &mixer, 0);

    auto made = document->ZcreateControlDisplay(nullptr);
    std::unique_ptr<ZControlDisplay> display(dynamic_cast<ZControlDisplay*>(made.release()));
    ASSERT_NE(display, nullptr);
    auto* parameters = project.zaddParameterPanel(7, std::make_unique<ZControlPanel>(&project), nullptr, nullptr);
    parameters->ZsetControlDisplay(std::move(display));
    parameters->ZsetBoundsInsideParent(420, 120, 260, 170);
    parameters->ZsetTitle("Gain");
    for (auto* c : parameters->ZgetControlDisplay()->getChildren())
        if (auto* view = dynamic_cast<ZGUIControlComponent*>(c))
            scene.bindOffline(*view->ZgetControlModel());
    ZWidgetTest::settle();
    ZWindowTest::Window::writeSnapshot(host, "editor-panel-with-children");

    // The panels float over the editor's light canvas, each framed by a dark edge.
    const auto picture = host.snapshot();
    const auto childLeft = project.ZgetChildEditorPanel(3)->getBounds().getTopLeft() + juce::Point<int>(0, 60);
    EXPECT_LT(picture.getPixelAt(childLeft.x, childLeft.y).getBrightness(), 0.4f);
    EXPECT_LT(picture.getPixelAt(420, 120 + 60).getBrightness(), 0.4f);
    EXPECT_GT(picture.getPixelAt(419, 120 + 60).getBrightness(), 0.7f);

    // Preset marks travel down to the parameter panels; 200 clears them.
    for (auto* c : parameters->ZgetControlDisplay()->getChildren())
        if (auto* view = dynamic_cast<ZGUIControlComponent*>(c))
            view->ZsetHighlighted(true);
    project.ZhighlightPreset(ZControlPanel::clearingPreset);
    for (auto* c : parameters->ZgetControlDisplay()->getChildren())
    {
        if (auto* view = dynamic_cast<ZGUIControlComponent*>(c))
        {
            EXPECT_FALSE(view->ZisHighlighted());
        }
    }

    bool open = false;
    project.ZisParameterEditorOpenRequest(7, open);
    EXPECT_TRUE(open);

    // On line the panel without a device of its own takes the project panel's device.
    project.ZsetOnlineMode(1, foundDevice, nullptr);
    EXPECT_EQ(parameters->ZgetDeviceId(), foundDevice);
    EXPECT_TRUE(parameters->ZgetControlDisplay()->ZgetLiveUpdates());
    EXPECT_EQ(project.ZgetChildEditorPanel(3)->ZgetTitleBar()->ZgetBackgroundColour(),
              juce::Colour(ZBaseTitleBarPanel::onlineTitleColour));
    project.ZhidePanel();
    EXPECT_FALSE(parameters->ZgetControlDisplay()->ZgetLiveUpdates()) << "hidden with its parent";
    open = false;
    project.ZisParameterEditorOpenRequest(7, open);
    EXPECT_FALSE(open);
    project.ZshowPanel();
    EXPECT_TRUE(parameters->ZgetControlDisplay()->ZgetLiveUpdates());
    project.ZsetOnlineMode(0, 0, nullptr);

    // Removing the module closes its panel; a second removal finds nothing.
    project.ZeditComponentRemoveRequest(7);
    EXPECT_EQ(project.ZgetParameterPanel(7), nullptr);
}

TEST_F(ZControlPanelTest, ParameterPanelsGoBeforeTheDocumentsTheyShow)
{
    ZMainWindowTest::EditableContainer canvas("Canvas", 1400, 900);
    ZMainWindowTest::TestContainerEditor editor(&canvas);
    juce::Component host;
    host.setSize(800, 600);
    auto project = std::make_unique<ZMainWindowTest::HostEditorPanel>(nullptr);
    host.addAndMakeVisible(*project);
    project->ZsetBoundsInsideParent(0, 0, 800, 520);
    project->ZsetLentEditor(&editor);

    // Each parameter panel shows a document of its own that the editor panel keeps; under the
    // address sanitizer a document deleted before its display fails here.
    const auto open = [&project](juce::uint16 id)
    {
        auto document = ZModelTest::make<ZControlPanelContainer>(pcPanelId);
        ASSERT_NE(document, nullptr);
        document->ZsetContainerSize(200, 100);
        auto made = document->ZcreateControlDisplay(nullptr);
        std::unique_ptr<ZControlDisplay> display(dynamic_cast<ZControlDisplay*>(made.release()));
        ASSERT_NE(display, nullptr);
        auto* panel = project->zaddParameterPanel(id, std::make_unique<ZControlPanel>(project.get()),
                                                  std::move(document), nullptr);
        panel->ZsetControlDisplay(std::move(display));
    };
    open(7);
    open(8);
    project->ZcloseParameterEditorRequest(7);
    EXPECT_EQ(project->ZgetParameterPanel(7), nullptr);
    ASSERT_NE(project->ZgetParameterPanel(8), nullptr);
    project.reset();
}

TEST_F(ZControlPanelTest, AnExpandablePanelsElementsCarryItsNewGeometry)
{
    const auto parsed = ZModelTest::parse(
        "<EXPANABLE_PANEL DEF_ID=\"130021\" CONTAINER_WIDTH=\"200\" CONTAINER_HEIGHT=\"100\">"
        "<COMPONENT DEF_ID=\"112102\" COMP_ID=\"1\" DISP_ORDER=\"0\" X=\"10\" Y=\"10\" WIDTH=\"40\" HEIGHT=\"40\"/>"
        "<COMPONENT DEF_ID=\"112102\" COMP_ID=\"2\" DISP_ORDER=\"1\" X=\"60\" Y=\"10\" WIDTH=\"40\" HEIGHT=\"40\"/>"
        "</EXPANABLE_PANEL>");
    ASSERT_NE(parsed, nullptr);
    auto expandable = ZModelTest::make<ZExpandableControlPanelContainer>(130021);
    ASSERT_NE(expandable, nullptr);
    ASSERT_TRUE(expandable->ZloadXML(*parsed));
    auto made = expandable->ZcreateControlDisplay(nullptr);
    std::unique_ptr<ZControlDisplay> display(dynamic_cast<ZControlDisplay*>(made.release()));
    ASSERT_NE(display, nullptr);
    ZContainerEditingAttributes attributes;
    {
        ZControlPanel shown(top.get());
        top->addAndMakeVisible(shown);
        shown.ZsetControlDisplay(std::move(display));
        shown.ZsetEditingAttributes(&attributes);
        expandable->ZsetModifiedFlag(false);
        std::vector<ZComponent*> elements;
        int it = 0;
        while (auto* element = expandable->ZgetNextChild(it))
            elements.push_back(dynamic_cast<ZComponent*>(element));
        ASSERT_EQ(elements.size(), 2u);
        ASSERT_FALSE(elements[0]->ZisModified());

        shown.ZsetBoundsInsideParent(300, 60, 250, 150);
        for (auto* element : elements)
            EXPECT_TRUE(element->ZisModified());
        EXPECT_TRUE(expandable->ZisModified());
        EXPECT_EQ(attributes.ZgetX(), 300);
    }
}

namespace
{
/** A project device of no family (a fixed architecture) found at a set id, whose editor hook gives
    the schematic editor of its design. */
class FoundTestDevice : public ZModelTest::TestBlock, public ZBaseDevice
{
public:
    juce::int64 ZgetMappedDeviceID64() const override { return foundDevice; }
    bool ZcreateObjectEditor(ZBaseObject*, int& type, juce::OwnedArray<ZBaseObject>& editors) override
    {
        type = ZEditorPanel::plainEditorPanel;
        editors.add(new ZSchematicEditor(design.get()));
        return true;
    }

    std::unique_ptr<ZSchematicContainer> design = ZSchematicTest::makeEmptySchematic(1, 1);
};
} // namespace

TEST_F(ZControlPanelTest, ADevicesWindowTakesItsOwnDeviceAndArchitecture)
{
    ZMainWindowTest::EditableContainer canvas("Canvas", 1400, 900);
    ZMainWindowTest::TestContainerEditor editor(&canvas);
    ZSchematicTest::ScopedCatalogue catalogue;
    ZGUITest::ScopedGlyphs glyphs;
    FoundTestDevice device;
    ASSERT_NE(device.design, nullptr);
    device.ZsetContainerSize(300, 200);
    for (const bool superUser : { false, true })
    {
        SCOPED_TRACE(superUser);
        ZGUIControlTest::ScopedSuperUser user(superUser);
        ZEditorPanel project(top.get());
        top->addAndMakeVisible(project);
        project.ZsetLentEditor(&editor);
        project.ZeditContainerRequest(4, 0, &device, 0);
        auto* child = project.ZgetChildEditorPanel(4);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->ZgetEditor()->ZisInteractive(), superUser) << "a fixed architecture is the super user's";

        project.ZsetOnlineMode(1, 0x99, nullptr);
        EXPECT_EQ(child->ZgetDeviceId(), foundDevice) << "not the project panel's device";
        project.ZsetOnlineMode(0, 0, nullptr);
    }
}
