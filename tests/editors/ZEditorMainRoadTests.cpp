#include "ZTestSupport.h"
#include "editors/ZEditorTestSupport.h"
#include "editors/ZLibraryDragSupport.h"
#include "gui/ZWindowTestSupport.h"
#include "model/ZModelTestSupport.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZFactoryArgument.h"
#include "devices/ZTolvenDSPDevice.h"
#include "editors/ZProjectEditor.h"
#include "gui/ZComponentSelectionDisplay.h"
#include "gui/ZEditorListener.h"
#include "gui/ZGUIComponent.h"
#include "gui/ZObjectPropertyDisplay.h"
#include "gui/ZSideDisplays.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZProjectContainer.h"
#include "schematic/ZDSPModuleComponent.h"
#include "schematic/ZSchematicContainer.h"

#include <gtest/gtest.h>

#include <memory>

// Each test file of the folder keeps its names in a namespace of its own: the folder builds as one
// unity batch.
namespace ZEditorMainRoadTests
{
// The main road of the editors as a user walks it, with the pointer through a real window: a
// processor dragged from the component library into the project, its schematic opened with a double
// click, a module dragged onto the schematic and shown in the property sheet, the project saved and
// opened again.
namespace
{
constexpr int tolvenProcessor = 701008;
constexpr int gainModule = 5;
constexpr int tolvenProject = 1;
constexpr int projectEditorId = 220000;

/** The hosting panel as far as the road needs it: a request to edit a container opens the
    container's editor in the panel's editor area, made by the container as the panel makes it. */
class EditorPanel final : public ZEditorTest::RecordingEditorListener
{
public:
    explicit EditorPanel(juce::Component& areaToUse) : area(areaToUse) {}

    ~EditorPanel() override { close(); }

    void close()
    {
        if (auto* editor = ZgetOpenEditor())
            area.removeChildComponent(editor);
        opened.clear();
    }

    ZBaseEditor* ZgetOpenEditor() const
    {
        return opened.isEmpty() ? nullptr : dynamic_cast<ZBaseEditor*>(opened.getFirst());
    }

    void ZeditContainerRequest(juce::uint16 id, int panelType, ZBaseContainer* container, int flag) override
    {
        RecordingEditorListener::ZeditContainerRequest(id, panelType, container, flag);
        close();
        int madeType = 0;
        if (container == nullptr || ! container->ZcreateObjectEditor(nullptr, madeType, opened))
            return;
        if (auto* editor = ZgetOpenEditor())
        {
            editor->ZinstantiateContainerGUIComponent();
            area.addAndMakeVisible(*editor);
            editor->setBounds(0, 0, editor->ZgetContainerWidth(), editor->ZgetContainerHeight());
            editor->ZupdatePropertyAndLibraryPanels(editor->ZisEditable());
        }
    }

private:
    juce::Component& area;
    juce::OwnedArray<ZBaseObject> opened;
};

class ZEditorMainRoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        ASSERT_TRUE(ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries());
        window = std::make_unique<ZWindowTest::Window>(juce::Rectangle<int>(10, 10, 1240, 720));
        library = std::make_unique<ZComponentSelectionDisplay>(ZDefinitionLibraryManager::Zget());
        sheet = std::make_unique<ZObjectPropertyDisplay>();
        window->place(*library, { 0, 0, 280, 720 });
        window->place(editorArea, { 290, 0, 680, 720 });
        // The sheet lays itself out from its own corner, as it does in its scroll window.
        window->place(sheetArea, { 980, 0, 260, 720 });
        sheetArea.addAndMakeVisible(*sheet);
        sheet->ZsetDisplaySize(260, 720);
        library->ZsetProductFamily(ZComponentSelectionDisplay::tolvenFamily);
        ZsetSharedComponentLibrary(library.get());
        ZsetSharedPropertySheet(sheet.get());
    }

    void TearDown() override
    {
        if (window != nullptr && window->heldButtons().isAnyMouseButtonDown())
            window->release();
        ZpumpMessages(20);
        panel.reset();
        if (projectEditor != nullptr)
            editorArea.removeChildComponent(projectEditor.get());
        projectEditor.reset();
        ZsetSharedComponentLibrary(nullptr);
        ZsetSharedPropertySheet(nullptr);
        sheetArea.removeAllChildren();
        sheet.reset();
        library.reset();
        window.reset();
        project.reset();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    void dragEntry(int definitionId, juce::Component& target, juce::Point<int> at)
    {
        ZLibraryDrag::dragEntry(*window, *library, definitionId, target, at);
    }

    std::unique_ptr<ZProjectContainer> project;
    std::unique_ptr<ZWindowTest::Window> window;
    std::unique_ptr<ZComponentSelectionDisplay> library;
    std::unique_ptr<ZObjectPropertyDisplay> sheet;
    juce::Component editorArea;
    juce::Component sheetArea;
    std::unique_ptr<ZProjectEditor> projectEditor;
    std::unique_ptr<EditorPanel> panel;
    ZScriptedAlerts alerts;
    ZTempFolder folder;
};
} // namespace

TEST_F(ZEditorMainRoadTest, aModuleDraggedOntoAProcessorsSchematicIsPlacedShownAndSavedWithTheProject)
{
    // The project's system view, made as the program makes it: by the factory, for the project.
    project = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
    ASSERT_NE(project, nullptr);
    project->ZsetProjectType(tolvenProject);
    project->ZsetName("Main Road");
    auto madeEditor = ZBaseObject::ZcreateObject(projectEditorId, nullptr, ZFactoryArgument { project->ZasObject() });
    projectEditor.reset(dynamic_cast<ZProjectEditor*>(madeEditor.release()));
    ASSERT_NE(projectEditor, nullptr);
    projectEditor->ZinstantiateContainerGUIComponent();
    editorArea.addAndMakeVisible(*projectEditor);
    projectEditor->setBounds(0, 0, projectEditor->ZgetContainerWidth(), projectEditor->ZgetContainerHeight());
    EXPECT_EQ(library->ZgetLibraryKind(), ZComponentSelectionDisplay::deviceLibrary);

    // The processor from the library into the project.
    dragEntry(tolvenProcessor, *projectEditor, { 125, 96 });
    ASSERT_EQ(project->ZgetNumChildren(), 1);
    auto* device = dynamic_cast<ZTolvenDSPDevice*>(project->ZgetChildAt(0));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(juce::Point<int>(device->ZgetX(), device->ZgetY()), juce::Point<int>(120, 90));
    auto* schematic = dynamic_cast<ZSchematicContainer*>(device->ZgetChildAt(0));
    ASSERT_NE(schematic, nullptr);
    const int modulesBefore = schematic->ZgetNumChildren();

    // The panel opens the processor's editor as it does when the project editor asks for it (a
    // double click on the processor's block).
    panel = std::make_unique<EditorPanel>(editorArea);
    projectEditor->ZaddEditorListener(panel.get());
    projectEditor->setVisible(false);
    panel->ZeditContainerRequest(device->ZgetCompID(), 0, device, 0);
    ZWidgetTest::settle();
    auto* schematicEditor = panel->ZgetOpenEditor();
    ASSERT_NE(schematicEditor, nullptr);
    ASSERT_EQ(schematicEditor->ZgetDisplayedContainer(), schematic);
    EXPECT_EQ(library->ZgetLibraryKind(), ZComponentSelectionDisplay::dspModuleLibrary)
        << "the library follows the editor's container";

    // The module from the library onto the schematic: snapped down to the grid and selected.
    dragEntry(gainModule, *schematicEditor, { 337, 214 });
    ASSERT_EQ(schematic->ZgetNumChildren(), modulesBefore + 1);
    auto* module = dynamic_cast<ZDSPModuleComponent*>(schematic->ZgetChildAt(schematic->ZgetNumChildren() - 1));
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->ZgetDefinitionID(), gainModule);
    EXPECT_EQ(juce::Point<int>(module->ZgetX(), module->ZgetY()), juce::Point<int>(330, 210));
    ASSERT_EQ(schematicEditor->ZgetNumSelectedComponents(), 1);
    EXPECT_EQ(schematicEditor->ZgetSelection().getFirst()->ZgetDataModel(), module);

    // The sheet shows the module.
    const auto* nameSlot = sheet->ZgetPropertySet().ZgetSlot(ZPropertyIds::name);
    ASSERT_NE(nameSlot, nullptr);
    EXPECT_TRUE(sheet->ZisSlotShown(ZPropertyIds::name));
    EXPECT_EQ(nameSlot->ZgetValue().toString(), module->ZgetName());
    EXPECT_EQ((int) sheet->ZgetPropertySet().ZgetSlot(ZPropertyIds::x)->ZgetValue(), 330);
    ZWindowTest::Window::writeSnapshot(*window, "main-road-schematic-with-module");

    // Saved, checked by an outside reader, and opened again.
    const auto file = folder.ZgetChildFile("Main Road.pjxml");
    ASSERT_TRUE(project->ZsaveProjectXML(file));
    juce::uint32 code = 1;
    const auto lint = ZrunTool({ "xmllint", "--noout", file.getFullPathName() }, code);
    EXPECT_EQ(code, 0u) << lint;
    const auto path = "//COMPONENT[@DEF_ID='" + juce::String(gainModule) + "']";
    const auto x = ZrunTool({ "xmllint", "--xpath", "string(" + path + "/@X)", file.getFullPathName() }, code);
    EXPECT_EQ(code, 0u) << x;
    EXPECT_EQ(x.trim(), "330");
    const auto y = ZrunTool({ "xmllint", "--xpath", "string(" + path + "/@Y)", file.getFullPathName() }, code);
    EXPECT_EQ(y.trim(), "210");

    auto reopened = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
    juce::String error;
    ASSERT_TRUE(reopened->ZloadProjectXML(file, error)) << error;
    auto* reopenedDevice = dynamic_cast<ZTolvenDSPDevice*>(reopened->ZgetChildAt(0));
    ASSERT_NE(reopenedDevice, nullptr);
    auto* reopenedSchematic = dynamic_cast<ZSchematicContainer*>(reopenedDevice->ZgetChildAt(0));
    ASSERT_NE(reopenedSchematic, nullptr);
    auto* again = dynamic_cast<ZDSPModuleComponent*>(reopenedSchematic->ZgetChild(module->ZgetCompID()));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->ZgetDefinitionID(), gainModule);
    EXPECT_EQ(juce::Point<int>(again->ZgetX(), again->ZgetY()), juce::Point<int>(330, 210));
    EXPECT_EQ(again->ZgetName(), module->ZgetName());
}
} // namespace ZEditorMainRoadTests
