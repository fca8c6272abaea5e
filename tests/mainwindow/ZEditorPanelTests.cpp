#include "../editors/ZEditorTestSupport.h"
#include "../gui/ZGUIBlockTestSupport.h"
#include "../gui/ZWindowTestSupport.h"
#include "../gui/controls/ZGUIControlTestSupport.h"
#include "../model/ZModelTestSupport.h"
#include "../schematic/ZCompileDesigns.h"
#include "../schematic/ZSchematicTestSupport.h"
#include "ZMainWindowTestSupport.h"
#include "ZTestSupport.h"
#include "definitions/ZObjectFactory.h"
#include "devices/ZBaseDevice.h"
#include "editors/ZSchematicEditor.h"
#include "gui/ZBaseEditor.h"
#include "gui/ZScrollWindow.h"
#include "mainwindow/ZEditorPanel.h"
#include "model/ZComponentEditingAttributes.h"
#include "model/ZNamedContainer.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectScheduleContainer.h"
#include "schematic/ZControlSchematicContainer.h"
#include "schematic/ZDSPCompilableComponent.h"
#include "schematic/ZSchematicContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using ZGUIControlTest::ScopedSuperUser;
using ZMainWindowTest::EditableContainer;
using ZMainWindowTest::logged;
using ZMainWindowTest::RecordingPanelListener;
using ZMainWindowTest::TestContainerEditor;

namespace
{
/** A top-level editor panel in a host as the main window holds it, showing a 2000 x 1500 canvas in
    a 600 x 400 panel. */
struct EditorScene
{
    EditorScene()
    {
        host.setSize(1000, 800);
        host.addAndMakeVisible(top);
        top.ZsetBoundsInsideParent(0, 0, 600, 400);
        top.ZsetLentEditor(&editor);
    }

    juce::Component host;
    EditableContainer canvas { "Canvas", 2000, 1500 };
    TestContainerEditor editor { &canvas };
    ZEditorPanel top { nullptr };
};

} // namespace

TEST(ZEditorPanelTest, ChildPanelsAreKeptByIdAndSubIndex)
{
    EditableContainer schedule("Mixer", 380, 500);
    EditorScene scene;
    scene.top.ZeditContainerRequest(5, 0, &schedule, 0);
    auto* first = scene.top.ZgetChildEditorPanel(5);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(scene.top.ZgetOpenChildCount(), 1);
    EXPECT_EQ(first->ZgetTitleBar()->ZgetTitle(), "Mixer");
    EXPECT_EQ(first->getParentComponent(), &scene.top);
    EXPECT_EQ(first->ZgetParentPanel(), &scene.top);
    ASSERT_NE(first->ZgetEditor(), nullptr);
    EXPECT_EQ(first->ZgetEditor()->ZgetDisplayedContainer(), &schedule);

    // Again for the same id: the same window, fitted again.
    scene.top.ZeditContainerRequest(5, 0, &schedule, 0);
    EXPECT_EQ(scene.top.ZgetChildEditorPanel(5), first);
    EXPECT_EQ(scene.top.ZgetNumChildEditorPanels(), 1);
    EXPECT_EQ(scene.top.ZgetOpenChildCount(), 2);

    // Sub-index 1 is a window of its own.
    scene.top.ZeditContainerRequest(5, 1, &schedule, 0);
    auto* second = scene.top.ZgetChildEditorPanel(0x10005);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(scene.top.ZgetNumChildEditorPanels(), 2);

    // Closing by the close button only hides; the count of open children never goes below 0.
    scene.top.ZpanelCloseHandler(first);
    EXPECT_TRUE(first->ZisHidden());
    for (int i = 0; i < 5; ++i)
        scene.top.ZpanelCloseHandler(second);
    EXPECT_EQ(scene.top.ZgetOpenChildCount(), 0);
    scene.top.ZeditContainerRequest(5, 0, &schedule, 0);
    EXPECT_EQ(scene.top.ZgetChildEditorPanel(5), first);
    EXPECT_FALSE(first->ZisHidden());
    EXPECT_EQ(scene.top.ZgetOpenChildCount(), 1);

    // Closing the container closes both of its windows.
    scene.top.ZcloseContainerEditorRequest(5, &schedule);
    EXPECT_EQ(scene.top.ZgetNumChildEditorPanels(), 0);
    EXPECT_EQ(scene.top.getNumChildComponents(), 2); // the scroll window and the bar
}

TEST(ZEditorPanelTest, FirstOpeningSizes)
{
    struct Case
    {
        int containerWidth, containerHeight, panelWidth, panelHeight;
    };
    for (const auto& c : { Case { 380, 200, 400, 200 }, Case { 381, 200, 400, 200 }, Case { 100, 200, 120, 200 },
                           Case { 300, 500, 320, 381 }, Case { 300, 30, 320, 50 } })
    {
        SCOPED_TRACE(std::to_string(c.containerWidth) + " x " + std::to_string(c.containerHeight));
        EditableContainer container("Box", c.containerWidth, c.containerHeight);
        EditorScene scene;
        container.ZsetPosition(100, 50);
        scene.top.ZeditContainerRequest(9, 0, &container, 0);
        auto* panel = scene.top.ZgetChildEditorPanel(9);
        ASSERT_NE(panel, nullptr);
        auto* attributes = container.ZgetEditingAttributesIfPresent();
        ASSERT_NE(attributes, nullptr);
        // The stored height is capped at 400; the panel then fits the 381 pixels its parent offers
        // and keeps its minimum height.
        EXPECT_EQ(attributes->ZgetWidth(), c.panelWidth);
        EXPECT_EQ(attributes->ZgetHeight(), juce::jmin(c.containerHeight, 400));
        EXPECT_EQ(panel->getWidth(), c.panelWidth);
        EXPECT_EQ(panel->getHeight(), c.panelHeight);
        // Below the container's place in the view, 30 pixels along.
        EXPECT_EQ(attributes->ZgetX(), 130);
        EXPECT_EQ(attributes->ZgetY(), 80);
        EXPECT_EQ(attributes->ZgetScale(), 1.0);
    }
}

TEST(ZEditorPanelTest, RequestsWithoutWhatTheyNeedAreRefusedAndLogged)
{
    EditableContainer odd("Odd", 200, 200, 7);
    EditableContainer box("Box", 200, 200);
    EditorScene scene;
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_DEBUG);
    scene.top.ZeditContainerRequest(3, 0, nullptr, 0);
    EXPECT_TRUE(logged(log, "ZEditorPanel::ZeditContainerRequest: Cannot edit child container component."));

    scene.top.ZeditContainerRequest(4, 0, &odd, 0);
    EXPECT_TRUE(logged(log, "ZEditorPanel::ZcreateChildEditorPanel: Invalid panelType"));
    EXPECT_EQ(scene.top.ZgetNumChildEditorPanels(), 0);
    EXPECT_EQ(scene.top.ZgetOpenChildCount(), 0);

    scene.top.ZeditComponentRemoveRequest(77);
    EXPECT_TRUE(logged(log, "ZEditorPanel::ZeditComponentRemoveRequest: component editing panel not found. ID:77"));

    // The editor asks for removal of a component whose window is open: it goes, nothing logged.
    scene.top.ZeditContainerRequest(12, 1, &box, 0);
    log.clear();
    scene.editor.zcallEditorListeners([](ZEditorListener& l) { l.ZeditComponentRemoveRequest(12); });
    EXPECT_EQ(scene.top.ZgetNumChildEditorPanels(), 0);
    EXPECT_TRUE(log.lines().empty());
}

TEST(ZEditorPanelTest, MuteButtonsAreOnlyAChildWindowsFault)
{
    EditableContainer box("Box", 200, 200);
    EditorScene scene;
    scene.top.ZeditContainerRequest(12, 0, &box, 0);
    ZLogCapture log;
    scene.top.ZtitleButtonActionHandler(ZTitleBar::muteButton);
    scene.top.ZtitleButtonActionHandler(ZTitleBar::unmuteButton);
    EXPECT_TRUE(log.lines().empty());
    scene.top.ZgetChildEditorPanel(12)->ZtitleButtonActionHandler(ZTitleBar::unmuteButton);
    EXPECT_TRUE(logged(log, "ZEditorPanel::ZtitleButtonActionHandler: Unexpected title bar button ID:7"));
}

TEST(ZEditorPanelTest, AutoScrollStepsStayInsideTheContent)
{
    EditorScene scene;
    auto& view = *scene.top.ZgetScrollWindow();
    const int viewWidth = view.getViewWidth();
    const int viewHeight = view.getViewHeight();
    ASSERT_EQ(scene.top.ZgetContentHolder().getWidth(), 2000);

    // Near the right and bottom edges: one step each time, until the content ends.
    std::vector<int> xs;
    for (int i = 0; i < 200; ++i)
    {
        const auto area = view.getViewArea();
        scene.top.ZeditorDragOver(area.getRight() - 5, area.getBottom() - 5);
        xs.push_back(view.getViewPositionX());
    }
    EXPECT_EQ(xs.front(), 20);
    EXPECT_EQ(view.getViewPositionX(), 2000 - viewWidth);
    EXPECT_EQ(view.getViewPositionY(), 1500 - viewHeight);
    for (size_t i = 1; i < xs.size(); ++i)
        EXPECT_TRUE(xs[i] - xs[i - 1] == 20 || xs[i] == 2000 - viewWidth) << i;

    // Near the left edge: back one step; in the middle nothing moves.
    const int before = view.getViewPositionX();
    scene.top.ZeditorDragOver(before + 3, view.getViewPositionY() + 100);
    EXPECT_EQ(view.getViewPositionX(), before - 20);
    scene.top.ZeditorDragOver(view.getViewPositionX() + viewWidth / 2, view.getViewPositionY() + viewHeight / 2);
    EXPECT_EQ(view.getViewPositionX(), before - 20);

    // At the origin a pointer near the left edge stays at 0.
    view.setViewPosition(0, 0);
    scene.top.ZeditorDragOver(2, 2);
    EXPECT_EQ(view.getViewPosition(), juce::Point<int>(0, 0));
}

TEST(ZEditorPanelTest, ZoomScalesTheEditorAndKeepsTheView)
{
    EditorScene scene;
    auto& view = *scene.top.ZgetScrollWindow();
    view.setViewPosition(300, 200);
    scene.top.ZsetZoom(0.5f);
    EXPECT_EQ(scene.top.ZgetContentHolder().getWidth(), 1000);
    EXPECT_EQ(scene.top.ZgetContentHolder().getHeight(), 750);
    EXPECT_EQ(scene.editor.getWidth(), 2000);
    EXPECT_EQ(view.getViewPosition(), juce::Point<int>(300, 200));
    EXPECT_TRUE(scene.top.ZgetTitleBar()->ZisZoomSliderShown());
}

TEST(ZEditorPanelTest, TilingChildWindowsInReadingOrder)
{
    EditableContainer a("A", 200, 200), b("B", 200, 200), c("C", 200, 200);
    EditorScene scene;
    a.ZsetPosition(300, 10);
    b.ZsetPosition(10, 10);
    c.ZsetPosition(10, 100);
    scene.top.ZeditContainerRequest(1, 0, &a, 0);
    scene.top.ZeditContainerRequest(2, 0, &b, 0);
    scene.top.ZeditContainerRequest(3, 0, &c, 0);
    scene.top.ZtileChildPanels();
    const int tile = 596 / 3;
    EXPECT_EQ(scene.top.ZgetChildEditorPanel(2)->getX(), 2);
    EXPECT_EQ(scene.top.ZgetChildEditorPanel(1)->getX(), tile + 2);
    EXPECT_EQ(scene.top.ZgetChildEditorPanel(3)->getX(), 2 * tile + 2);
    scene.top.ZuntileChildPanels();
    EXPECT_FALSE(scene.top.ZgetChildEditorPanel(3)->ZisTiled());
    EXPECT_EQ(scene.top.ZgetChildEditorPanel(3)->getBounds(), juce::Rectangle<int>(40, 130, 220, 200));
}

TEST(ZEditorPanelTest, ChildWindowsRelayActivationAndPresetsToTheOwner)
{
    EditableContainer box("Box", 200, 200);
    EditorScene scene;
    std::vector<std::string> calls;
    RecordingPanelListener owner("owner", calls);
    scene.top.ZaddPanelListener(&owner);
    scene.top.ZeditContainerRequest(12, 0, &box, 0);
    auto* child = scene.top.ZgetChildEditorPanel(12);
    child->ZselectionChanged(child->ZgetEditor());
    child->ZpresetChanged(3);
    EXPECT_EQ(calls, (std::vector<std::string> { "owner activate", "owner preset 3" }));
    EXPECT_EQ(owner.lastPanel, child);

    // Save: the owner saves, then the shown container counts as saved.
    calls.clear();
    scene.canvas.ZsetModifiedFlag(true);
    scene.top.ZtitleButtonActionHandler(ZTitleBar::saveButton);
    EXPECT_EQ(calls, (std::vector<std::string> { "owner save" }));
    EXPECT_FALSE(scene.canvas.ZisModified());

    // Activating the top panel clears the child's selection and marks it inactive.
    scene.top.ZactivateIfSame(&scene.top);
    EXPECT_TRUE(scene.top.ZisActive());
    EXPECT_FALSE(child->ZisActive());
    scene.top.ZremovePanelListener(&owner);
}

TEST(ZEditorPanelTest, LiveUpdatesFollowShowHideAndTheOnlineMode)
{
    EditableContainer box("Box", 200, 200);
    EditorScene scene;
    scene.top.ZeditContainerRequest(12, 0, &box, 0);
    auto* child = scene.top.ZgetChildEditorPanel(12);
    auto& childEditor = dynamic_cast<TestContainerEditor&>(*child->ZgetEditor());
    childEditor.liveUpdates.clear();

    scene.top.ZsetOnlineMode(1, 0x77, nullptr);
    EXPECT_EQ(child->ZgetOnlineMode(), 1);
    EXPECT_EQ(child->ZgetDeviceId(), 0) << "a plain container has no device";
    EXPECT_FALSE(childEditor.ZisEditable());
    EXPECT_EQ(childEditor.liveUpdates.back(), true);
    scene.top.ZhidePanel();
    child->ZhidePanel();
    EXPECT_EQ(childEditor.liveUpdates.back(), false);
    child->ZshowPanel();
    EXPECT_EQ(childEditor.liveUpdates.back(), false) << "its parent is still hidden";
    scene.top.ZshowPanel();
    EXPECT_EQ(childEditor.liveUpdates.back(), true) << "shown again with every ancestor";
    scene.top.ZsetOnlineMode(0, 0, nullptr);
    EXPECT_EQ(childEditor.liveUpdates.back(), false);
    EXPECT_TRUE(childEditor.ZisEditable());
}

//==============================================================================
namespace
{
/** The scheduler's editor as its panel sees it: a plain editor of the container it is given. */
ZFactoryObject* makeScheduleEditor(const ZFactoryArgument& argument)
{
    return new TestContainerEditor(dynamic_cast<ZBaseContainer*>(argument.object));
}

std::string xpath(const juce::File& file, const std::string& expression)
{
    juce::String output;
    const int exitCode = ZrunProcess({ "xmllint", "--xpath", expression.c_str(), file.getFullPathName() }, output);
    return exitCode == 0 ? output.trim().toStdString() : "(xmllint " + std::to_string(exitCode) + ") " + output.toStdString();
}
} // namespace

TEST(ZEditorPanelTest, GeometrySavedWithTheProjectOnlyInDesignMode)
{
    ZModelTest::ZensureTestClasses();
    const ZObjectFactory::ZScopedTestClass scheduleEditor(ZObjectFactory::Zget(), "TestScheduleEditor",
                                                          { ZProjectScheduleContainer::editorDefinitionId },
                                                          &makeScheduleEditor);
    // Once the program registers its own scheduler editor, that one serves instead of the stand-in.
    ASSERT_TRUE(ZObjectFactory::Zget().ZcanCreate(ZProjectScheduleContainer::editorDefinitionId));
    auto project = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
    ASSERT_NE(project, nullptr);
    auto* schedule = project->ZgetScheduleContainer();
    ASSERT_NE(schedule, nullptr);
    schedule->ZsetContainerSize(300, 200);

    juce::Component host;
    host.setSize(1000, 800);
    TestContainerEditor projectEditor(project.get());
    ZEditorPanel top(nullptr, ZBaseTitleBarPanel::projectTitleBar);
    host.addAndMakeVisible(top);
    top.ZsetBoundsInsideParent(0, 0, 800, 600);
    top.ZsetLentEditor(&projectEditor);

    top.ZeditContainerRequest(40, 0, schedule, 0);
    auto* child = top.ZgetChildEditorPanel(40);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->ZgetTitleBar()->ZgetTitle(), "Project Schedule Editor");
    const auto start = child->getPosition();
    project->ZsetModifiedFlag(false);

    child->ZtitleBarPressed();
    child->ZtitleBarDragged(57, 43);
    child->ZtitleBarReleased();
    child->ZtitleZoomChanged(0.6);
    EXPECT_TRUE(project->ZisModified()) << "the geometry change marks the project changed";

    const ZTempFolder folder;
    const auto design = folder.ZgetChildFile("design.pjxml");
    ASSERT_TRUE(project->ZsaveProjectXML(design));
    const std::string attr = "string(//SCHEDULER/EDIT_ATTR/@";
    EXPECT_EQ(xpath(design, attr + "X)"), std::to_string(start.x + 50));
    EXPECT_EQ(xpath(design, attr + "Y)"), std::to_string(start.y + 40));
    // The scheduler's own editor makes its container 1050 wide and at least 400 high, so the panel
    // first opens at the size limit that leaves room for others.
    EXPECT_EQ(schedule->ZgetContainerWidth(), 1050);
    EXPECT_EQ(xpath(design, attr + "WIDTH)"), "400");
    EXPECT_EQ(xpath(design, attr + "HEIGHT)"), "400");
    EXPECT_NEAR(std::stod(xpath(design, attr + "SCALE)")), 0.6, 1e-9);

    // The controller schematic opens under its fixed title, bound to no device while the project
    // has no controller master.
    const ZObjectFactory::ZScopedTestClass logicEditor(ZObjectFactory::Zget(), "TestLogicEditor",
                                                       { ZControlSchematicContainer::editorDefinitionId },
                                                       &makeScheduleEditor);
    ASSERT_TRUE(ZObjectFactory::Zget().ZcanCreate(ZControlSchematicContainer::editorDefinitionId));
    auto* logic = dynamic_cast<ZControlSchematicContainer*>(project->ZgetControlSchematic());
    ASSERT_NE(logic, nullptr);
    {
        top.ZeditContainerRequest(41, 0, logic, 0);
        auto* controller = top.ZgetChildEditorPanel(41);
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->ZgetTitleBar()->ZgetTitle(), "Project Controller Editor");
        top.ZsetOnlineMode(1, 0x99, nullptr);
        EXPECT_EQ(controller->ZgetDeviceId(), 0);
        top.ZsetOnlineMode(0, 0, nullptr);
        top.ZcloseContainerEditorRequest(41, logic);
    }
    ASSERT_TRUE(project->ZsaveProjectXML(design));

    // On line the same gestures leave the saved file as it was.
    top.ZsetOnlineMode(1, 0, nullptr);
    child->ZtitleBarPressed();
    child->ZtitleBarDragged(-31, 27);
    child->ZtitleBarReleased();
    child->ZtitleZoomChanged(0.9);
    child->setSize(250, 150);
    const auto online = folder.ZgetChildFile("online.pjxml");
    ASSERT_TRUE(project->ZsaveProjectXML(online));
    EXPECT_EQ(ZreadFileBytes(online), ZreadFileBytes(design));
}

TEST(ZEditorPanelTest, DeletingAParentLeavesNoListenerWithAFreedPanel)
{
    EditableContainer canvas("Canvas", 2000, 1500);
    TestContainerEditor editor(&canvas);
    std::vector<std::string> calls;
    RecordingPanelListener owner("owner", calls);
    EditableContainer a("A", 200, 200), b("B", 200, 200), c("C", 200, 200);
    {
        juce::Component host;
        host.setSize(1000, 800);
        auto top = std::make_unique<ZEditorPanel>(nullptr);
        host.addAndMakeVisible(*top);
        top->ZsetBoundsInsideParent(0, 0, 600, 400);
        top->ZsetLentEditor(&editor);
        top->ZaddPanelListener(&owner);
        top->ZeditContainerRequest(1, 0, &a, 0);
        top->ZeditContainerRequest(2, 0, &b, 0);
        top->ZeditContainerRequest(2, 1, &c, 0);
        ASSERT_EQ(top->ZgetNumChildEditorPanels(), 3);
        top.reset();
    }
    // Under the address sanitizer a list that kept a freed panel fails here.
    editor.ZnotifySelectionChanged();
    editor.ZcopyValueToPreset(3);
    editor.zcallEditorListeners([](ZEditorListener& l) { l.ZeditComponentRemoveRequest(1); });
    editor.ZsendChangeMessage();
    editor.dispatchPendingMessages();
    EXPECT_TRUE(calls.empty());
}

//==============================================================================
namespace
{
constexpr const char* deviceModel = "TST-MODEL";
constexpr const char* deviceProcessor = "TOLVEN_DSP_3C";

/** A DSP device whose design is one two-core Tolven schematic (with the given system modules),
    edited in the schematic editor. */
class SchematicDevice : public ZBaseDevice
{
public:
    explicit SchematicDevice(bool fixedArchitecture,
                             const std::string& systemModules = ZSchematicTest::tolvenSystemModules)
        : fixed(fixedArchitecture), schematic(ZSchematicTest::makeEmptySchematic(1, 2, systemModules))
    {
        ZsetContainerSize(300, 200);
    }

    juce::String ZgetPhysicalModel() override { return deviceModel; }
    juce::String ZgetProcessorName() override { return deviceProcessor; }
    bool ZhasFixedArchitecture() override { return fixed; }
    bool ZcreateObjectEditor(ZBaseObject*, int& type, juce::OwnedArray<ZBaseObject>& editors) override
    {
        type = ZEditorPanel::plainEditorPanel;
        editors.add(new ZSchematicEditor(schematic.get()));
        return true;
    }

    bool fixed;
    std::unique_ptr<ZSchematicContainer> schematic;
};

/** A device (of a fixed architecture, as the base device is) edited in a plain editor. */
class PlainEditorDevice : public ZBaseDevice
{
public:
    PlainEditorDevice() { ZsetContainerSize(300, 200); }
    bool ZcreateObjectEditor(ZBaseObject*, int& type, juce::OwnedArray<ZBaseObject>& editors) override
    {
        type = ZEditorPanel::plainEditorPanel;
        editors.add(new TestContainerEditor(this));
        return true;
    }
};
} // namespace

TEST(ZEditorPanelTest, DeviceSchematicsGetTheDeviceNamesAndItsFixedArchitecture)
{
    ZSchematicTest::ScopedCatalogue catalogue;
    ZGUITest::ScopedGlyphs glyphs;
    const struct
    {
        bool superUser, fixedArchitecture, interactive;
    } cases[] = { { false, true, false }, { true, true, true }, { false, false, true }, { true, false, true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "super user " << c.superUser << ", fixed " << c.fixedArchitecture);
        ScopedSuperUser superUser(c.superUser);
        SchematicDevice device(c.fixedArchitecture);
        ASSERT_NE(device.schematic, nullptr);
        EditorScene scene;
        scene.top.ZeditContainerRequest(7, 0, &device, 0);
        auto* child = scene.top.ZgetChildEditorPanel(7);
        ASSERT_NE(child, nullptr);
        auto* editor = dynamic_cast<ZSchematicEditor*>(child->ZgetEditor());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->ZgetPhysicalModelName(), deviceModel);
        EXPECT_EQ(editor->ZgetProcessorName(), deviceProcessor);
        EXPECT_EQ(editor->ZisInteractive(), c.interactive);
    }

    // The rule is the schematic's: any other editor of a fixed device is left as it is.
    ScopedSuperUser superUser(false);
    PlainEditorDevice device;
    EditorScene scene;
    scene.top.ZeditContainerRequest(9, 0, &device, 0);
    auto* child = scene.top.ZgetChildEditorPanel(9);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->ZgetEditor()->ZisInteractive());
}

class ZEditorPanelWindowTest : public ZMainWindowTest::WindowTest
{
};

TEST_F(ZEditorPanelWindowTest, DeviceResourceButtonOnLineAsksForTheResourcePanel)
{
    ZSchematicTest::ScopedCatalogue catalogue;
    ZGUITest::ScopedGlyphs glyphs;
    SchematicDevice device(true), bareDevice(true, {});
    ASSERT_NE(device.schematic, nullptr);
    ASSERT_NE(bareDevice.schematic, nullptr);
    EditableContainer canvas("Canvas", 2000, 1500);
    TestContainerEditor topEditor(&canvas);
    ZWindowTest::Window window({ 10, 10, 700, 500 });
    ZEditorPanel top(nullptr);
    window.place(top, { 0, 0, 680, 480 });
    top.ZsetBoundsInsideParent(0, 0, 680, 480);
    top.ZsetLentEditor(&topEditor);

    // In design mode a device's schematic offers no resource button; the bare device's design was
    // loaded without its fixed modules.
    top.ZeditContainerRequest(7, 0, &device, 0);
    top.ZeditContainerRequest(8, 0, &bareDevice, 0);
    auto* child = top.ZgetChildEditorPanel(7);
    auto* bareChild = top.ZgetChildEditorPanel(8);
    ASSERT_NE(child, nullptr);
    ASSERT_NE(bareChild, nullptr);
    bareChild->ZsetBoundsInsideParent(340, 220, 320, 220);
    auto& bar = *child->ZgetTitleBar();
    auto& bareBar = *bareChild->ZgetTitleBar();
    EXPECT_FALSE(bar.ZisButtonShown(ZTitleBar::deviceResourceButton));
    EXPECT_FALSE(top.ZgetTitleBar()->ZisButtonShown(ZTitleBar::deviceResourceButton));

    top.ZsetOnlineMode(1, 0x0a4d0002, nullptr);
    ZWidgetTest::settle();
    ASSERT_TRUE(bar.ZisButtonShown(ZTitleBar::deviceResourceButton));
    ASSERT_TRUE(bareBar.ZisButtonShown(ZTitleBar::deviceResourceButton));
    EXPECT_FALSE(top.ZgetTitleBar()->ZisButtonShown(ZTitleBar::deviceResourceButton)) << "not a schematic";
    ZWindowTest::Window::writeSnapshot(window, "editor-panel-device-resource");

    // What the listeners of a window's editor are asked when its resource button is clicked.
    const auto clickResourceButton = [&window](ZEditorPanel& panel)
    {
        ZEditorTest::RecordingEditorListener requests;
        auto& editor = dynamic_cast<ZBaseEditor&>(*panel.ZgetEditor());
        editor.ZaddEditorListener(&requests);
        window.click(*panel.ZgetTitleBar()->ZgetButton(ZTitleBar::deviceResourceButton));
        editor.ZremoveEditorListener(&requests);
        return requests;
    };
    const auto asked = clickResourceButton(*child);
    juce::String title;
    ZDSPIOModuleComponent* firstAudioInput = nullptr;
    ZDSPCompilableComponent *hardware = nullptr, *system = nullptr, *cpu = nullptr;
    device.schematic->ZgetSystemModules(title, firstAudioInput, hardware, system, cpu);
    ASSERT_NE(hardware, nullptr);
    EXPECT_EQ(asked.requests, (std::vector<std::string> { "editDeviceResource 2" }));
    EXPECT_EQ(asked.resourceModules, (std::vector<ZComponent*> { hardware, system }));
    EXPECT_TRUE(clickResourceButton(*bareChild).requests.empty()) << "no fixed modules, no resources";

    top.ZsetOnlineMode(0, 0, nullptr);
    EXPECT_FALSE(bar.ZisButtonShown(ZTitleBar::deviceResourceButton));
    EXPECT_FALSE(bareBar.ZisButtonShown(ZTitleBar::deviceResourceButton));
}
