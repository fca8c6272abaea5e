#include "editors/ZProjectEditor.h"

#include "ZTestSupport.h"
#include "app/ZUpdateListTestSupport.h"
#include "editors/ZEditorTestSupport.h"
#include "editors/ZLibraryDragSupport.h"
#include "gui/ZWindowTestSupport.h"
#include "model/ZModelTestSupport.h"

#include "app/ZDSPDesignInfo.h"
#include "app/ZUpdateListVocabulary.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZFactoryArgument.h"
#include "devices/ZTolvenDSPDevice.h"
#include "editors/ZControlSchematicEditor.h"
#include "editors/ZEditorDialogRequests.h"
#include "gui/ZComponentSelectionDisplay.h"
#include "gui/ZConsoleDesignTemplateSelectionDialog.h"
#include "gui/ZGUIComponent.h"
#include "gui/ZModalDialogResultListener.h"
#include "gui/ZModalDialogWindow.h"
#include "gui/ZSideDisplays.h"
#include "model/ZObjectDisposal.h"
#include "model/ZProjectContainer.h"
#include "model/ZSystemComponent.h"
#include "schematic/ZControlSchematicContainer.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <vector>

// Each test file of the folder keeps its names in a namespace of its own: the folder builds as one
// unity batch.
namespace ZProjectEditorTests
{
using ZModelTest::make;

namespace
{
constexpr int quarvineProject = 0;
constexpr int tolvenProject = 1;

// Device models of the catalogue and the product family each one is barred from.
constexpr int quarvineProcessor = 700000; // "(Tolven)"
constexpr int tolvenCardProcessor = 700700; // "(Quarvine)", cards configurable, a template fits
constexpr int tolvenProcessor = 701008; // "(Quarvine)", templates fit
constexpr int tolvenTouchPanel = 700104; // bars nothing
constexpr int kelbrandorProcessor = 701500; // "(Quarvine)": a Tolven DSP device of another maker

/** Hears the change messages the editor passes on. */
struct ChangeCounter final : juce::ChangeListener
{
    int count = 0;
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
};

/** The catalogue, a project of a type and its editor. */
class ZProjectEditorTest : public ::testing::Test
{
protected:
    ZProjectEditorTest() { ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries(); }

    ~ZProjectEditorTest() override
    {
        editor.reset();
        project.reset();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    void open(int projectType)
    {
        editor.reset();
        project = make<ZProjectContainer>(ZProjectContainer::definitionId);
        ASSERT_NE(project, nullptr);
        project->ZsetProjectType(projectType);
        project->ZsetContainerSize(1000, 700);
        editor = std::make_unique<ZProjectEditor>(project.get());
        editor->ZinstantiateContainerGUIComponent();
    }

    /** A device of the model made as a drop or paste makes it, at the place. */
    std::unique_ptr<ZTolvenBaseDevice> device(int model, juce::Point<int> at = { 100, 100 }) const
    {
        auto made = make<ZTolvenBaseDevice>(model, project->ZasObject());
        EXPECT_NE(made, nullptr) << model;
        if (made != nullptr)
            made->ZsetPosition(at.x, at.y);
        return made;
    }

    ZScriptedAlerts alerts;
    std::unique_ptr<ZProjectContainer> project;
    std::unique_ptr<ZProjectEditor> editor;
};
} // namespace

TEST_F(ZProjectEditorTest, aModelBarredFromTheProjectsFamilyIsRefusedAndOthersGetTheirChildren)
{
    const struct
    {
        int model, projectType;
        bool accepted;
    } cases[] = {
        { quarvineProcessor, quarvineProject, true },
        { quarvineProcessor, tolvenProject, false },
        { tolvenProcessor, quarvineProject, false },
        { tolvenProcessor, tolvenProject, true },
        { tolvenTouchPanel, quarvineProject, true },
        { tolvenTouchPanel, tolvenProject, true },
        { kelbrandorProcessor, quarvineProject, false },
        { kelbrandorProcessor, tolvenProject, true },
        { tolvenProcessor, 7, true }, // a type of its own bars nothing
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.model) + " in a project of type " + juce::String(c.projectType));
        open(c.projectType);
        auto made = device(c.model);
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(made->ZgetNumChildren(), 0);
        auto* raw = made.release();
        const bool accepted = editor->ZdropOrPasteComponentToContainer(raw);
        EXPECT_EQ(accepted, c.accepted);
        if (! accepted)
        {
            ZdisposeObject(std::unique_ptr<ZBaseObject>(raw));
            EXPECT_EQ(project->ZgetNumChildren(), 0);
            continue;
        }
        EXPECT_EQ(project->ZgetChild(raw->ZgetCompID()), raw);
        if (dynamic_cast<ZTolvenDSPDevice*>(raw) != nullptr)
        {
            EXPECT_GT(raw->ZgetNumChildren(), 0) << "a processor gets its schematic";
        }
    }
}

TEST_F(ZProjectEditorTest, aPastedDeviceKeepsTheChildrenItCameWithAndAnObjectOutsideIsPulledIn)
{
    open(tolvenProject);
    auto first = device(tolvenProcessor, { 995, 402 });
    auto* raw = first.release();
    ASSERT_TRUE(editor->ZdropOrPasteComponentToContainer(raw));
    ASSERT_GT(raw->ZgetNumChildren(), 0);
    EXPECT_EQ(raw->ZgetX(), (1000 - raw->ZgetWidth()) / 10 * 10) << "pulled back inside the right edge";
    EXPECT_EQ(raw->ZgetY(), 400) << "and on the grid";

    // A paste hands over a copy that brings its children.
    auto copy = device(tolvenProcessor, { 300, 300 });
    ASSERT_NE(copy->ZcreateDefaultChild(), nullptr);
    const int children = copy->ZgetNumChildren();
    auto* pasted = copy.release();
    ASSERT_TRUE(editor->ZdropOrPasteComponentToContainer(pasted));
    EXPECT_EQ(pasted->ZgetNumChildren(), children) << "no default children on top";

    // A device inside keeps its place off the grid; one wider than the view starts at 0.
    auto inside = device(tolvenTouchPanel, { 33, 47 });
    auto* kept = inside.release();
    ASSERT_TRUE(editor->ZdropOrPasteComponentToContainer(kept));
    EXPECT_EQ(juce::Point<int>(kept->ZgetX(), kept->ZgetY()), juce::Point<int>(33, 47));
    auto wide = device(tolvenTouchPanel, { 40, 47 });
    wide->ZsetSize(project->ZgetContainerWidth() + 200, wide->ZgetHeight());
    auto* placed = wide.release();
    ASSERT_TRUE(editor->ZdropOrPasteComponentToContainer(placed));
    EXPECT_EQ(juce::Point<int>(placed->ZgetX(), placed->ZgetY()), juce::Point<int>(0, 40)) << "both on the grid";
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(ZProjectEditorTest, theEditorPassesOnTheProjectsChangesUntilItGoes)
{
    open(tolvenProject);
    ChangeCounter counter;
    editor->addChangeListener(&counter);
    EXPECT_TRUE(project->ZhasChangeListeners());
    project->sendChangeMessage();
    EXPECT_TRUE(ZpumpMessagesUntil([&counter] { return counter.count > 0; }, 2000));
    EXPECT_TRUE(editor->ZisModified());
    editor->removeChangeListener(&counter);
    editor.reset();
    EXPECT_FALSE(project->ZhasChangeListeners());
}

TEST_F(ZProjectEditorTest, theFactoryMakesBothEditorsForTheirContainers)
{
    open(tolvenProject);
    auto schematic = make<ZControlSchematicContainer>(ZControlSchematicContainer::definitionId);
    const struct
    {
        int id;
        ZBaseContainer* container;
    } cases[] = { { 220000, project.get() }, { ZControlSchematicContainer::editorDefinitionId, schematic.get() } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        auto made = ZBaseObject::ZcreateObject(c.id, nullptr, ZFactoryArgument { c.container->ZasObject() });
        auto* editor = dynamic_cast<ZDocumentEditor*>(made.get());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->ZgetDisplayedContainer(), c.container);
        EXPECT_TRUE(editor->ZisZoomable());
        EXPECT_EQ(c.id == 220000, dynamic_cast<ZProjectEditor*>(editor) != nullptr);
        EXPECT_EQ(c.id == 220017, dynamic_cast<ZControlSchematicEditor*>(editor) != nullptr);
    }
}

TEST_F(ZProjectEditorTest, theControlSchematicCompileNeedsAProject)
{
    auto schematic = make<ZControlSchematicContainer>(ZControlSchematicContainer::definitionId);
    ZProjectEditor notAProject(schematic.get());
    juce::String text, error = "Before";
    int code = 0;
    EXPECT_FALSE(notAProject.ZcompileControlSchematic(text, code, error));
    EXPECT_EQ(error, "Before\n" + ZgetMessageText(ZProjectEditor::projectMissingMessageId));
    EXPECT_EQ(error, "Before\nCannot locate project. Please retry.");
    EXPECT_EQ(code, ZProjectEditor::compileFailedCode);
}

//==============================================================================
namespace
{
/** The editor in a window beside a component library of the real catalogue, from which devices are
    dragged with the pointer; the design-template list of the fixtures. */
class ZProjectEditorWindowTest : public ZProjectEditorTest
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        ASSERT_TRUE(ZUpdateListTest::placeList(folder.ZgetFolder(), ZDesignListXML::fileName));
        ZDSPDesignInfo::ZgetInstance().ZloadDesignListFromFile(folder.ZgetFolder());
        ASSERT_TRUE(ZDSPDesignInfo::ZgetInstance().ZhasTemplateForModel("TD-0808"));
        ASSERT_TRUE(ZDSPDesignInfo::ZgetInstance().ZhasTemplateForModel("TD-1616"));

        window = std::make_unique<ZWindowTest::Window>(juce::Rectangle<int>(10, 10, 1000, 560));
        library = std::make_unique<ZComponentSelectionDisplay>(ZDefinitionLibraryManager::Zget());
        window->place(*library, { 0, 0, 300, 560 });
        library->ZsetProductFamily(ZComponentSelectionDisplay::tolvenFamily);
        library->ZsetLibraryKind(ZComponentSelectionDisplay::deviceLibrary);
        ZsetSharedComponentLibrary(library.get());
        openIn(tolvenProject);
    }

    void TearDown() override
    {
        if (window != nullptr && window->heldButtons().isAnyMouseButtonDown())
            window->release();
        if (auto* dialog = ZConsoleDesignTemplateSelectionDialog::ZgetExistingInstance())
            if (auto* shown = dynamic_cast<ZModalDialogWindow*>(dialog->getTopLevelComponent()))
                shown->closeButtonPressed();
        ZpumpMessages(30);
        ZConsoleDesignTemplateSelectionDialog::ZdeleteInstance();
        ZsetSharedComponentLibrary(nullptr);
        editor.reset();
        library.reset();
        window.reset();
        ZDSPDesignInfo::ZgetInstance().ZclearDesignList();
    }

    void openIn(int projectType)
    {
        if (editor != nullptr)
            holder.removeChildComponent(editor.get());
        open(projectType);
        window->place(holder, { 310, 0, 680, 560 });
        holder.addAndMakeVisible(*editor);
        editor->setBounds(0, 0, editor->ZgetContainerWidth(), editor->ZgetContainerHeight());
        ZWidgetTest::settle();
    }

    /** The model's entry dragged with the pointer onto the editor and let go at the point. */
    void dropModel(int model, juce::Point<int> at) { ZLibraryDrag::dragEntry(*window, *library, model, *editor, at); }

    ZConsoleDesignTemplateSelectionDialog* shownTemplateDialog() const
    {
        auto* dialog = ZConsoleDesignTemplateSelectionDialog::ZgetExistingInstance();
        return dialog != nullptr && dialog->isShowing() ? dialog : nullptr;
    }

    ZTempFolder folder;
    std::unique_ptr<ZWindowTest::Window> window;
    std::unique_ptr<ZComponentSelectionDisplay> library;
    juce::Component holder;
    ZEditorTest::ScopedRecordingDialogRequests dialogs;
};
} // namespace

TEST_F(ZProjectEditorWindowTest, aCardConfigurableDeviceAsksForItsCardsAndNeverForATemplate)
{
    dropModel(tolvenCardProcessor, { 214, 158 });

    ASSERT_EQ(project->ZgetNumChildren(), 1);
    auto* placed = dynamic_cast<ZTolvenDSPDevice*>(project->ZgetChildAt(0));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(juce::Point<int>(placed->ZgetX(), placed->ZgetY()), juce::Point<int>(210, 150));
    EXPECT_EQ(placed->ZgetName(), "TD-1616");
    EXPECT_GT(placed->ZgetNumChildren(), 0);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].dialog, "optionCardConfig");
    EXPECT_EQ(dialogs.requests[0].device, placed);
    auto* shown = dialogs.ZgetOpenWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getName(), "Device Option Configuration");
    EXPECT_EQ(shownTemplateDialog(), nullptr);
    EXPECT_TRUE(ZisModalDialogResultListenerRegistered(editor.get()));

    // Whatever the dialog did, the library follows the editor again.
    library->ZsetLibraryKind(ZComponentSelectionDisplay::dspModuleLibrary);
    ASSERT_TRUE(dialogs.ZcloseOpenWindow());
    EXPECT_FALSE(ZisModalDialogResultListenerRegistered(editor.get()));
    EXPECT_EQ(library->ZgetLibraryKind(), ZComponentSelectionDisplay::deviceLibrary);
}

TEST_F(ZProjectEditorWindowTest, withoutTheCardDialogInstalledNothingOpensAndNoResultIsAwaited)
{
    dialogs.Zremove(ZEditorDialogRequests::optionCardConfig);
    dropModel(tolvenCardProcessor, { 214, 158 });
    ASSERT_EQ(project->ZgetNumChildren(), 1);
    EXPECT_EQ(shownTemplateDialog(), nullptr);
    EXPECT_FALSE(ZisModalDialogResultListenerRegistered(editor.get()));
}

TEST_F(ZProjectEditorWindowTest, aModelWithATemplateOpensTheTemplateDialogWhoseCloseReachesTheEditor)
{
    dropModel(tolvenProcessor, { 120, 300 });
    ASSERT_EQ(project->ZgetNumChildren(), 1);
    EXPECT_TRUE(dialogs.requests.empty());
    auto* dialog = shownTemplateDialog();
    ASSERT_NE(dialog, nullptr);
    auto* shown = dynamic_cast<ZModalDialogWindow*>(dialog->getTopLevelComponent());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getName(), "Select Design Template");
    EXPECT_TRUE(shown->isResizable());
    EXPECT_TRUE(ZisModalDialogResultListenerRegistered(editor.get()));
    ZWindowTest::Window::writeSnapshot(*shown, "project-editor-template-dialog");

    library->ZsetLibraryKind(ZComponentSelectionDisplay::dspModuleLibrary);
    shown->closeButtonPressed();
    EXPECT_TRUE(ZpumpMessagesUntil([this] { return shownTemplateDialog() == nullptr; }, 3000));
    EXPECT_FALSE(ZisModalDialogResultListenerRegistered(editor.get()));
    EXPECT_EQ(library->ZgetLibraryKind(), ZComponentSelectionDisplay::deviceLibrary);
}

TEST_F(ZProjectEditorWindowTest, aRefusedDeviceAsksForNothing)
{
    openIn(quarvineProject);
    library->ZsetProductFamily(ZComponentSelectionDisplay::tolvenFamily);
    dropModel(tolvenCardProcessor, { 214, 158 });
    dropModel(tolvenProcessor, { 214, 358 });
    EXPECT_EQ(project->ZgetNumChildren(), 0);
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_EQ(shownTemplateDialog(), nullptr);
    EXPECT_FALSE(ZisModalDialogResultListenerRegistered(editor.get()));
    EXPECT_EQ(editor->ZgetNumSelectedComponents(), 0);
}
TEST_F(ZProjectEditorWindowTest, aSystemComponentIsPlacedNamedAndSelectedAndAsksForNothing)
{
    constexpr int ethernetSwitch = 78000;
    dropModel(ethernetSwitch, { 333, 277 });
    ASSERT_EQ(project->ZgetNumChildren(), 1);
    auto* placed = dynamic_cast<ZSystemComponent*>(project->ZgetChildAt(0));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->ZgetName(), "SYSTEM_ETHERNET_SWITCH");
    EXPECT_EQ(juce::Point<int>(placed->ZgetX(), placed->ZgetY()), juce::Point<int>(330, 270));
    EXPECT_GT(placed->ZgetNumInputPoints() + placed->ZgetNumOutputPoints(), 0) << "its points were built";
    ASSERT_EQ(editor->ZgetNumSelectedComponents(), 1);
    EXPECT_EQ(editor->ZgetSelection().getFirst()->ZgetDataModel(), placed);
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_EQ(shownTemplateDialog(), nullptr);
    EXPECT_FALSE(ZisModalDialogResultListenerRegistered(editor.get()));
}
} // namespace ZProjectEditorTests
