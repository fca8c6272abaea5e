#include "editors/ZControlSchematicEditor.h"

#include "editors/ZLibraryDragSupport.h"
#include "gui/controls/ZGUIControlTestSupport.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"

#include "controlblocks/ZCTLIOModuleComponent.h"
#include "controlblocks/ZCTLModuleComponent.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "dspdata/ZDSPParameterID.h"
#include "gui/ZComponentSelectionDisplay.h"
#include "gui/ZSideDisplays.h"
#include "panels/ZControlDialComponent.h"
#include "schematic/ZControlSchematicContainer.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <optional>

// Each test file of the folder keeps its names in a namespace of its own: the folder builds as one
// unity batch.
namespace ZControlSchematicEditorTests
{
using namespace ZGUIControlTest;

// Controls dragged with the pointer out of a panel onto the control schematic, as a user does:
// the press, the drag and the release reach the window through its peer.
namespace
{
constexpr int dialModel = 112000;
constexpr int buttonModel = 112005;
constexpr int muteParameter = 1;

/** A module of the test's own whose parameter 0 holds bytes. */
constexpr const char* byteModuleName = "EDBYTES0";
const char* const byteModuleXml = R"(<DEFINITION ID="9361200" NAME="EDBYTES0">
  <DSP_PARAMETER ID="0" NAME="Bytes" VT="4" D_MIN="0" D_MAX="1" D_STEP="1" DUPLICATE_POLICY="MODULE"/>
</DEFINITION>)";

/** A panel canvas on the left of a window and the control schematic's editor on the right. */
class ZControlSchematicEditorTest : public ::testing::Test
{
protected:
    // A document is never smaller than 700 by 700.
    static constexpr int schematicWidth = 700;
    static constexpr int schematicHeight = 700;

    void SetUp() override
    {
        if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        byteAccess.emplace(byteModuleXml);
        ASSERT_NE(byteAccess->id, 0);

        schematic = ZModelTest::make<ZControlSchematicContainer>(ZControlSchematicContainer::definitionId);
        ASSERT_NE(schematic, nullptr);
        schematic->ZsetContainerSize(schematicWidth, schematicHeight);
        editor = std::make_unique<ZControlSchematicEditor>(schematic.get());
        editor->ZinstantiateContainerGUIComponent();

        window = std::make_unique<ZWindowTest::Window>(juce::Rectangle<int>(10, 10, 1110, 720));
        window->place(scene.editor.ZgetCanvas(), { 0, 0, 400, 720 });
        // The editor sizes itself to its container from its own corner, as it does in a viewport.
        window->place(holder, { 410, 0, schematicWidth, schematicHeight });
        holder.addAndMakeVisible(*editor);
        editor->setBounds(0, 0, schematicWidth, schematicHeight);
        ZWidgetTest::settle();
    }

    void TearDown() override
    {
        if (window != nullptr && window->heldButtons().isAnyMouseButtonDown())
            window->release();
        ZpumpMessages(20);
        editor.reset();
        schematic.reset();
        window.reset();
        byteAccess.reset();
    }

    /** A control of a widget model class, with the attributes and DSP_CONTROL children, shown on the
        panel in drag-out mode. */
    template <typename Model = ZControlBaseComponent>
    ZGUIControlComponent* showControl(int definitionId, const std::string& attributes, const std::string& parameters,
                                      juce::Point<int> at)
    {
        auto* model = scene.addWidget<Model>(definitionId, attributes, parameters);
        auto* view = scene.show(model, 0, at);
        if (view != nullptr)
            view->ZsetDisplayMode(2, true);
        return view;
    }

    /** The test control class bound to the byte module's parameter, with its own range. */
    ZGUIControlComponent* showByteControl(juce::Point<int> at, int maximum, int minimum)
    {
        auto* control = scene.addControl({});
        if (control == nullptr)
            return nullptr;
        ZPanelTest::bindToModule(*control, byteModuleName, 0);
        control->ZsetMaximum(maximum);
        control->ZsetMinimum(minimum);
        auto* view = scene.show(control, 0, at);
        view->ZsetDisplayMode(2, true);
        return view;
    }

    /** A press on the view, a drag across onto the editor and the release there. */
    void dragOnto(ZGUIControlComponent& source, juce::Point<int> at)
    {
        // The panel's selection would go with the view; a drag starts only after the last one's
        // image has gone.
        scene.editor.ZclearSelection();
        ASSERT_TRUE(ZpumpMessagesUntil([this] { return ! scene.editor.isDragAndDropActive(); }, 5000));
        window->press(source, { 10, 10 });
        window->dragTo(source, { 30, 20 }, 4);
        window->dragTo(*editor, at, 8);
        window->release();
        ZpumpMessagesUntil([] { return ! ZGUIDragableComponent::ZisDragInProgress(); }, 2000);
        ZpumpMessages(30);
    }

    ZBaseObject* lastChild() const
    {
        const int n = schematic->ZgetNumChildren();
        return n > 0 ? schematic->ZgetChildAt(n - 1) : nullptr;
    }

    ControlScene scene;
    ZScriptedAlerts alerts;
    std::optional<ZModelTest::ExtraDefinitionAccess<ZDSPModuleDefinition>> byteAccess;
    std::unique_ptr<ZControlSchematicContainer> schematic;
    std::unique_ptr<ZControlSchematicEditor> editor;
    std::unique_ptr<ZWindowTest::Window> window;
    juce::Component holder;
};
} // namespace

TEST_F(ZControlSchematicEditorTest, aDraggedControlMakesTheBlockOfItsParameterBoundToTheSameParameter)
{
    struct Case
    {
        const char* name;
        std::function<ZGUIControlComponent*(juce::Point<int>)> show;
        int blockId;
        bool bound;
    };
    const Case cases[] = {
        { "a fader from 0 to 100",
          [this](juce::Point<int> at)
          {
              return showControl<ZControlDialComponent>(dialModel, " DIAL_TYPE=\"2\" MAX=\"100\" MIN=\"0\"",
                                                        gainParameterXml(gainParameter), at);
          },
          ZCTLIOModuleComponent::numericIOId, true },
        { "an on/off button",
          [this](juce::Point<int> at) {
              return showControl(buttonModel, " BUTTON_TYPE=\"0\" MAX=\"1\" MIN=\"0\"", gainParameterXml(muteParameter),
                                 at);
          },
          ZCTLIOModuleComponent::logicIOId, true },
        // The bytes decide before the two states do.
        { "a byte parameter from 0 to 1", [this](juce::Point<int> at) { return showByteControl(at, 1, 0); },
          ZCTLIOModuleComponent::binaryIOId, true },
    };
    int y = 20;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* view = c.show({ 20, y });
        ASSERT_NE(view, nullptr);
        y += 90;
        auto* control = view->ZgetControlModel();
        const int before = schematic->ZgetNumChildren();

        dragOnto(*view, { 147, 83 });

        ASSERT_EQ(schematic->ZgetNumChildren(), before + 1);
        auto* block = dynamic_cast<ZCTLIOModuleComponent*>(lastChild());
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->ZgetDefinitionID(), c.blockId);
        EXPECT_EQ(block->ZgetName(), ZgetUIText(ZControlSchematicEditor::deviceElementTextId));
        EXPECT_EQ(block->ZgetName(), "Device Element");
        EXPECT_EQ(juce::Point<int>(block->ZgetX(), block->ZgetY()), juce::Point<int>(140, 80)) << "snapped down";
        ASSERT_EQ(block->ZhasParameterBinding(), c.bound);
        EXPECT_EQ(block->ZgetParameterBinding()->ZgetParamKey(), control->ZgetParameter(0)->ZgetParamKey());
        EXPECT_EQ(block->ZgetParameterBinding()->ZgetDescName(), control->ZgetParameterDescription());
        EXPECT_GT(block->ZgetNumInputPoints() + block->ZgetNumOutputPoints(), 0) << "its points were built";

        // The new block is the selection, and its view lies where the block does.
        ASSERT_EQ(editor->ZgetNumSelectedComponents(), 1);
        auto* shown = editor->ZgetSelection().getFirst();
        EXPECT_EQ(shown->ZgetDataModel(), block);
        EXPECT_EQ(dynamic_cast<juce::Component*>(shown)->getPosition(), juce::Point<int>(140, 80));
        ZWindowTest::Window::writeSnapshot(*window, juce::String("control-schematic-drop-") + juce::String(c.blockId));
        schematic->ZremoveChildByCompID(block->ZgetCompID());
    }
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(ZControlSchematicEditorTest, aControlWithoutOneParameterOrTwoDraggedControlsMakeNothing)
{
    auto* unbound = scene.show(scene.addControl({}), 0, { 20, 20 });
    auto* twoParameters = showControl<ZControlDialComponent>(
        dialModel, " DIAL_TYPE=\"2\" MAX=\"100\" MIN=\"0\"",
        gainParameterXml(gainParameter) + gainParameterXml(polarityParameter), { 20, 110 });
    auto* fader = showControl<ZControlDialComponent>(dialModel, " DIAL_TYPE=\"2\" MAX=\"100\" MIN=\"0\"",
                                                     gainParameterXml(gainParameter), { 20, 200 });
    auto* other = showControl<ZControlDialComponent>(dialModel, " DIAL_TYPE=\"2\" MAX=\"100\" MIN=\"0\"",
                                                     gainParameterXml(gainParameter, 0, 1), { 20, 290 });
    ASSERT_NE(unbound, nullptr);
    unbound->ZsetDisplayMode(2, true);
    ASSERT_NE(twoParameters, nullptr);
    ASSERT_NE(fader, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(twoParameters->ZgetControlModel()->ZgetParameterCount(), 2);

    dragOnto(*unbound, { 100, 100 });
    dragOnto(*twoParameters, { 100, 100 });
    // The panel's selection goes with the view the drag starts on: two views.
    scene.listener.selection.add(other);
    dragOnto(*fader, { 100, 100 });
    EXPECT_EQ(schematic->ZgetNumChildren(), 0);
    EXPECT_EQ(editor->ZgetNumSelectedComponents(), 0);

    // The same view alone is taken.
    scene.listener.selection.clear();
    dragOnto(*fader, { 100, 100 });
    EXPECT_EQ(schematic->ZgetNumChildren(), 1);
}

TEST_F(ZControlSchematicEditorTest, aBlockDroppedStickingOutAtTheBottomLandsInsideOnTheGrid)
{
    auto* fader = showControl<ZControlDialComponent>(dialModel, " DIAL_TYPE=\"2\" MAX=\"100\" MIN=\"0\"",
                                                     gainParameterXml(gainParameter), { 20, 20 });
    ASSERT_NE(fader, nullptr);
    dragOnto(*fader, { 203, schematicHeight - 4 });
    auto* block = dynamic_cast<ZSizableComponent*>(lastChild());
    ASSERT_NE(block, nullptr);
    ASSERT_GT(block->ZgetHeight(), 10);
    EXPECT_EQ(block->ZgetX(), 200);
    EXPECT_EQ(block->ZgetY(), (schematicHeight - block->ZgetHeight()) / 10 * 10);
    EXPECT_LE(block->ZgetY() + block->ZgetHeight(), schematicHeight);
}

TEST(ZControlSchematicEditorPlacementTest, pullsAnObjectInsideAndTruncatesBothCoordinates)
{
    ZSchematicTest::ScopedCatalogue catalogue;
    constexpr int size = 700;
    const int w = 100, h = 60;
    const struct
    {
        const char* name;
        juce::Rectangle<int> from;
        juce::Point<int> to;
    } cases[] = {
        { "inside keeps its place, off the grid", { 33, 47, w, h }, { 33, 47 } },
        { "out at the bottom", { 33, size - 10, w, h }, { 30, (size - h) / 10 * 10 } },
        { "out at the right", { size - 7, 47, w, h }, { (size - w) / 10 * 10, 40 } },
        { "out at both", { size - 7, size - 3, w, h }, { (size - w) / 10 * 10, (size - h) / 10 * 10 } },
        { "wider than the schematic", { 40, 47, size + 45, h }, { 0, 40 } },
        { "taller than the schematic", { 41, 47, w, size + 1 }, { 40, 0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto schematic = ZModelTest::make<ZControlSchematicContainer>(ZControlSchematicContainer::definitionId);
        schematic->ZsetContainerSize(size, size);
        ASSERT_EQ(schematic->ZgetContainerWidth(), size);
        ASSERT_EQ(schematic->ZgetContainerHeight(), size);
        ZControlSchematicEditor editor(schematic.get());
        auto block =
            ZModelTest::make<ZCTLNumericIOModuleComponent>(ZCTLIOModuleComponent::numericIOId, schematic->ZasObject());
        ASSERT_NE(block, nullptr);
        block->ZsetBounds(c.from.getX(), c.from.getY(), c.from.getWidth(), c.from.getHeight());
        auto* raw = block.release();
        ASSERT_TRUE(editor.ZdropOrPasteComponentToContainer(raw));
        EXPECT_EQ(schematic->ZgetChild(raw->ZgetCompID()), raw);
        EXPECT_EQ(juce::Point<int>(raw->ZgetX(), raw->ZgetY()), c.to);
        EXPECT_GT(raw->ZgetNumOutputPoints(), 0) << "a block rebuilds its points";
    }

    auto schematic = ZModelTest::make<ZControlSchematicContainer>(ZControlSchematicContainer::definitionId);
    ZControlSchematicEditor editor(schematic.get());
    ZLogCapture log;
    EXPECT_FALSE(editor.ZdropOrPasteComponentToContainer(nullptr));
    EXPECT_EQ(log.lines(),
              std::vector<std::string> {
                  "ZControlSchematicEditor::ZdropOrPasteComponentToContainer: Null object or container" });
}
TEST_F(ZControlSchematicEditorTest, aBlockFromTheLibraryIsPlacedUnderItsDefinitionsNameWithItsPoints)
{
    constexpr int andBlock = 800100;
    ZComponentSelectionDisplay library(ZDefinitionLibraryManager::Zget());
    window->place(library, { 0, 0, 400, 720 });
    ZsetSharedComponentLibrary(&library);
    editor->ZupdatePropertyAndLibraryPanels(editor->ZisEditable());
    EXPECT_EQ(library.ZgetLibraryKind(), ZComponentSelectionDisplay::controlModuleLibrary);

    ZLibraryDrag::dragEntry(*window, library, andBlock, *editor, { 255, 318 });
    ZsetSharedComponentLibrary(nullptr);
    ASSERT_EQ(schematic->ZgetNumChildren(), 1);
    auto* block = dynamic_cast<ZCTLModuleComponent*>(lastChild());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->ZgetDefinitionID(), andBlock);
    EXPECT_EQ(block->ZgetName(), "AND____C");
    EXPECT_EQ(juce::Point<int>(block->ZgetX(), block->ZgetY()), juce::Point<int>(250, 310));
    EXPECT_GT(block->ZgetNumInputPoints(), 0);
    EXPECT_GT(block->ZgetNumOutputPoints(), 0);
    ASSERT_EQ(editor->ZgetNumSelectedComponents(), 1);
    EXPECT_EQ(editor->ZgetSelection().getFirst()->ZgetDataModel(), block);
    window->removeChildComponent(&library);
}
} // namespace ZControlSchematicEditorTests
