#include "editors/ZControlPanelEditor.h"

#include "editors/ZLibraryDragSupport.h"
#include "gui/controls/ZGUIControlTestSupport.h"
#include "gui/controls/ZGUIDrawingTestSupport.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "gui/ZComponentSelectionDisplay.h"
#include "gui/ZDragAndDropData.h"
#include "gui/ZDraggedViews.h"
#include "gui/ZSideDisplays.h"
#include "gui/controls/ZControlDisplay.h"
#include "gui/controls/ZGUIControlComponent.h"
#include "model/ZDefinitionAccess.h"
#include "model/ZProjectPreset.h"
#include "model/ZProjectPresetContainer.h"
#include "panels/ZControlBaseComponent.h"
#include "panels/ZControlPanelContainer.h"
#include "panels/ZControlPresetButtonComponent.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Each test file of the folder keeps its names in a namespace of its own: the folder builds as one
// unity batch.
namespace ZControlPanelEditorTests
{
namespace
{
constexpr int pcPanelId = 130003;
constexpr int labelWidget = 112100;
constexpr int rectangleWidget = 112102;
constexpr int lineWidget = 112103; // a drawing element only Tolven panels show
constexpr int ledWidget = 112006;
constexpr int graphWidget = 112010; // with the compact dial, controls only Tolven panels show
constexpr int compactDialWidget = 112021;
constexpr int thirdPartyButton = 115000;

/** Two device models, one whose panels take Tolven controls and one whose panels do not. */
constexpr int tolvenDeviceId = 799981;
constexpr int plainDeviceId = 799982;
const char* const tolvenDeviceXml = "<DEFINITION ID=\"799981\" NAME=\"TEST-TOLVEN\" DESC=\"Test\" CAT1=\"DEVICES\" "
                                    "MANUFACTURER=\"Zanvor\" BOOT_ID=\"0x5020\" PROCESSOR=\"TOLVEN_DSP_1C\" "
                                    "TOLVEN_CTL=\"TRUE\"/>";
const char* const plainDeviceXml = "<DEFINITION ID=\"799982\" NAME=\"TEST-PLAIN\" DESC=\"Test\" CAT1=\"DEVICES\" "
                                   "MANUFACTURER=\"Zanvor\" BOOT_ID=\"0x5021\" PROCESSOR=\"TOLVEN_DSP_1C\"/>";

std::string element(int definitionId, juce::uint16 compId, juce::Rectangle<int> b, const std::string& attributes = {},
                    const std::string& children = {})
{
    return "<COMPONENT DEF_ID=\"" + std::to_string(definitionId) + "\" COMP_ID=\"" + std::to_string(compId)
        + "\" DISP_ORDER=\"" + std::to_string(compId - 1) + "\" X=\"" + std::to_string(b.getX()) + "\" Y=\""
        + std::to_string(b.getY()) + "\" WIDTH=\"" + std::to_string(b.getWidth()) + "\" HEIGHT=\""
        + std::to_string(b.getHeight()) + "\"" + attributes + ">" + children + "</COMPONENT>";
}

/** An LED bound to the gain parameter of the scene's module, of the DSP type. */
std::string boundLed(juce::uint16 compId, juce::Rectangle<int> b, int dspType = 0)
{
    return element(ledWidget, compId, b, {},
                   ZGUIControlTest::gainParameterXml(ZGUIControlTest::gainParameter, dspType));
}

/** A PC panel page of the size, read with the attributes and children, owned by `owner`. */
std::unique_ptr<ZControlPanelContainer> loadPage(ZBaseObject* owner, const std::string& attributes,
                                                 const std::string& children, int width, int height)
{
    const auto xml = "<PC_PANEL DEF_ID=\"" + std::to_string(pcPanelId) + "\" NAME=\"Page\" CONTAINER_WIDTH=\""
        + std::to_string(width) + "\" CONTAINER_HEIGHT=\"" + std::to_string(height) + "\"" + attributes + ">" + children
        + "</PC_PANEL>";
    const auto parsed = ZModelTest::parse(xml);
    auto page = ZModelTest::make<ZControlPanelContainer>(pcPanelId, owner);
    if (parsed == nullptr || page == nullptr || ! page->ZloadXML(*parsed))
    {
        ADD_FAILURE() << xml;
        return nullptr;
    }
    return page;
}

/** Whether any pixel of the area is near the hint's grey. */
bool showsHintGrey(const juce::Image& image, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (ZGUIControlTest::near(image.getPixelAt(x, y), juce::Colour(ZControlPanelEditor::hintColour), 40))
                return true;
    return false;
}

/** A window with the component library on the left, a run-time display of a source page in the
    middle and the editor of the page under design on the right; controls and library entries are
    dragged across with the window's pointer. */
class ZControlPanelEditorTest : public ::testing::Test
{
protected:
    static constexpr int editorX = 600;
    static constexpr int sourceX = 290;

    void SetUp() override
    {
        if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
        tolvenAccess.emplace(tolvenDeviceXml);
        plainAccess.emplace(plainDeviceXml);
        ASSERT_EQ(tolvenAccess->id, tolvenDeviceId);
        ASSERT_EQ(plainAccess->id, plainDeviceId);
        // The devices lie in the scene's project, whose modules name the controls' parameters.
        const int blockId = ZModelTest::ZensureTestClasses().block;
        tolvenDevice = ZModelTest::make<ZModelTest::TestBlock>(blockId, scene.project.get());
        plainDevice = ZModelTest::make<ZModelTest::TestBlock>(blockId, scene.project.get());
        ASSERT_NE(tolvenDevice, nullptr);
        ASSERT_NE(plainDevice, nullptr);
        tolvenDevice->ZsetDefinitionID(tolvenDeviceId);
        plainDevice->ZsetDefinitionID(plainDeviceId);

        window = std::make_unique<ZWindowTest::Window>(juce::Rectangle<int>(10, 10, 1020, 620));
        library = std::make_unique<ZComponentSelectionDisplay>(ZDefinitionLibraryManager::Zget());
        window->place(*library, { 0, 0, 280, 620 });
        ZsetSharedComponentLibrary(library.get());
        library->ZsetPresetContainer(scene.project->ZgetPresetContainer());
    }

    void TearDown() override
    {
        if (window != nullptr && window->heldButtons().isAnyMouseButtonDown())
            window->release();
        ZpumpMessages(20);
        ZsetSharedComponentLibrary(nullptr);
        if (library != nullptr)
            library->ZsetPresetContainer(nullptr);
        editor.reset();
        page.reset();
        source.reset();
        sourcePage.reset();
        library.reset();
        window.reset();
        plainDevice.reset();
        tolvenDevice.reset();
        plainAccess.reset();
        tolvenAccess.reset();
    }

    /** The page under design, owned by a device that takes Tolven controls or one that does not. */
    void openPage(bool tolvenControls, const std::string& attributes = {}, const std::string& children = {},
                  int width = 400, int height = 300)
    {
        auto loaded =
            loadPage(tolvenControls ? tolvenDevice.get() : plainDevice.get(), attributes, children, width, height);
        ASSERT_NE(loaded, nullptr);
        ASSERT_EQ(loaded->ZcanDropOnContainer(), tolvenControls);
        open(std::move(loaded));
    }

    void open(std::unique_ptr<ZControlPanelContainer> shown)
    {
        if (editor != nullptr)
            window->removeChildComponent(editor.get());
        editor.reset();
        page = std::move(shown);
        const int width = page->ZgetContainerWidth(), height = page->ZgetContainerHeight();
        editor = std::make_unique<ZControlPanelEditor>(page.get());
        editor->ZinstantiateContainerGUIComponent();
        window->place(*editor, { editorX, 0, width, height });
        editor->ZupdatePropertyAndLibraryPanels(editor->ZisEditable());
        ZWidgetTest::settle();
    }

    /** A page of widgets shown for operation in the middle of the window. */
    void showSource(const std::string& children)
    {
        sourcePage = loadPage(nullptr, {}, children, 300, 300);
        ASSERT_NE(sourcePage, nullptr);
        auto made = sourcePage->ZcreateControlDisplay(nullptr);
        source.reset(dynamic_cast<ZControlDisplay*>(made.release()));
        ASSERT_NE(source, nullptr);
        source->ZinstantiateContainerGUIComponent();
        // Off line each control follows its module and can be operated (and dragged out).
        for (auto* control : sourcePage->ZgetChildrenOfType<ZControlBaseComponent>())
            scene.bindOffline(*control);
        window->place(*source, { sourceX, 0, 300, 300 });
    }

    /** The source view of the model with the component id. */
    ZGUIComponent* sourceView(juce::uint16 compId) const { return source->ZgetChildViewAs<ZGUIComponent>(compId); }

    /** Ctrl+clicks on the first views select them; a Ctrl+press on the last starts the drag, which
        ends with the release over the editor at the point. */
    void dragSelection(const std::vector<juce::uint16>& compIds, juce::Point<int> at)
    {
        const juce::ModifierKeys ctrlLeft(juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier);
        for (size_t i = 0; i + 1 < compIds.size(); ++i)
        {
            auto* view = dynamic_cast<juce::Component*>(sourceView(compIds[i]));
            ASSERT_NE(view, nullptr);
            window->click(*view, view->getLocalBounds().getCentre(), ctrlLeft);
        }
        auto* last = dynamic_cast<juce::Component*>(sourceView(compIds.back()));
        ASSERT_NE(last, nullptr);
        const auto centre = last->getLocalBounds().getCentre();
        window->press(*last, centre, ctrlLeft);
        window->dragTo(*last, centre + juce::Point<int>(20, 15), 4);
        window->dragTo(*editor, at, 8);
        window->release();
        ZpumpMessagesUntil([] { return ! ZGUIDragableComponent::ZisDragInProgress(); }, 2000);
        ZpumpMessagesUntil([this] { return ! source->isDragAndDropActive(); }, 5000);
        ZWidgetTest::settle();
    }

    /** The library entry that matches, pressed, dragged onto the editor and let go at the point. */
    void dragLibraryEntry(const std::function<bool(ZLibraryEntryItem&)>& matches, juce::Point<int> at)
    {
        auto* root = library->ZgetTreeView().getRootItem();
        ASSERT_NE(root, nullptr);
        ZLibraryDrag::openAll(*root);
        ZWidgetTest::settle();
        auto* entry = ZComponentLibraryTest::findEntry(*root, matches);
        ASSERT_NE(entry, nullptr);
        auto& view = library->ZgetTreeView();
        view.scrollToKeepItemVisible(entry);
        ZWidgetTest::settle();
        const auto row = entry->getItemPosition(true);
        window->press(view, { row.getX() + 20, row.getCentreY() });
        window->dragTo(*editor, at - juce::Point<int>(25, 25), 8);
        window->dragTo(*editor, at, 4);
        window->release();
        EXPECT_TRUE(ZpumpMessagesUntil([this] { return ! library->isDragAndDropActive(); }, 5000));
        ZWidgetTest::settle();
    }

    void dragDefinition(int definitionId, juce::Point<int> at)
    {
        dragLibraryEntry([definitionId](ZLibraryEntryItem& e)
                         { return e.ZgetDefinition() != nullptr && e.ZgetDefinition()->ZgetID() == definitionId; },
                         at);
    }

    template <typename Model = ZComponent>
    Model* lastChild() const
    {
        const int n = page->ZgetNumChildren();
        return n > 0 ? dynamic_cast<Model*>(page->ZgetChildAt(n - 1)) : nullptr;
    }

    juce::Colour editorPixel(int x, int y) { return window->snapshot().getPixelAt(editorX + x, y); }

    ZGUIControlTest::ControlScene scene;
    ZScriptedAlerts alerts;
    std::optional<ZModelTest::ExtraDeviceAccess> tolvenAccess, plainAccess;
    std::unique_ptr<ZModelTest::TestBlock> tolvenDevice, plainDevice;
    std::unique_ptr<ZWindowTest::Window> window;
    std::unique_ptr<ZComponentSelectionDisplay> library;
    std::unique_ptr<ZControlPanelContainer> sourcePage, page;
    std::unique_ptr<ZControlDisplay> source;
    std::unique_ptr<ZControlPanelEditor> editor;
};
} // namespace

//==============================================================================
TEST_F(ZControlPanelEditorTest, aLibraryWidgetLandsSnappedAtTheDropPointAndBecomesTheSelection)
{
    openPage(false);
    EXPECT_EQ(library->ZgetLibraryKind(), ZComponentSelectionDisplay::panelControlLibrary);
    dragDefinition(labelWidget, { 147, 83 });

    ASSERT_EQ(page->ZgetNumChildren(), 1);
    auto* label = lastChild<ZSizableComponent>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->ZgetDefinitionID(), labelWidget);
    EXPECT_EQ(juce::Point<int>(label->ZgetX(), label->ZgetY()), juce::Point<int>(140, 80));
    ASSERT_EQ(editor->ZgetNumSelectedComponents(), 1);
    EXPECT_EQ(editor->ZgetSelection().getFirst()->ZgetDataModel(), label);
    EXPECT_FALSE(editor->ZisAutoSelecting());
    EXPECT_TRUE(alerts.shown.empty());
    ZWindowTest::Window::writeSnapshot(*window, "control-panel-editor-label-drop");
}

TEST_F(ZControlPanelEditorTest, aWidgetLargerThanThePageLandsAtTheTopLeftCorner)
{
    openPage(true, {}, {}, 100, 60);
    dragDefinition(rectangleWidget, { 87, 53 });
    ASSERT_EQ(page->ZgetNumChildren(), 1);
    auto* rectangle = lastChild<ZSizableComponent>();
    ASSERT_NE(rectangle, nullptr);
    ASSERT_GT(rectangle->ZgetWidth(), 0);
    if (rectangle->ZgetWidth() > 100)
        EXPECT_EQ(rectangle->ZgetX(), 0);
    else
        EXPECT_EQ(rectangle->ZgetX(), (100 - rectangle->ZgetWidth()) / 10 * 10);
    EXPECT_GE(rectangle->ZgetY(), 0);

    // An object larger than the page on both axes, as a paste brings it, starts at 0, 0.
    auto big = ZModelTest::make<ZSizableComponent>(rectangleWidget, page->ZasObject());
    ASSERT_NE(big, nullptr);
    big->ZsetBounds(40, 30, 250, 170);
    auto* raw = big.release();
    ASSERT_TRUE(editor->ZdropOrPasteComponentToContainer(raw));
    EXPECT_EQ(juce::Point<int>(raw->ZgetX(), raw->ZgetY()), juce::Point<int>(0, 0));
}

TEST_F(ZControlPanelEditorTest, controlsSelectedOnARunTimeDisplayArriveAsCopiesShiftedToMeetTheRightEdge)
{
    openPage(false);
    showSource(boundLed(1, { 20, 20, 40, 40 }) + boundLed(2, { 100, 50, 40, 40 }));
    const int undoBefore = page->ZgetUndoBufferSize();

    // The group is 120 wide: dropped at 340 it would pass the right edge at 400 by 60.
    dragSelection({ 1, 2 }, { 343, 104 });

    ASSERT_EQ(page->ZgetNumChildren(), 2);
    std::vector<ZControlBaseComponent*> copies;
    for (int i = 0; i < 2; ++i)
        copies.push_back(dynamic_cast<ZControlBaseComponent*>(page->ZgetChildAt(i)));
    std::sort(copies.begin(), copies.end(), [](auto* a, auto* b) { return a->ZgetX() < b->ZgetX(); });
    ASSERT_NE(copies[0], nullptr);
    ASSERT_NE(copies[1], nullptr);
    EXPECT_EQ(juce::Point<int>(copies[0]->ZgetX(), copies[0]->ZgetY()), juce::Point<int>(280, 100));
    EXPECT_EQ(juce::Point<int>(copies[1]->ZgetX(), copies[1]->ZgetY()), juce::Point<int>(360, 130));
    for (auto* copy : copies)
    {
        EXPECT_EQ(copy->ZgetDefinitionID(), ledWidget);
        EXPECT_NE(copy->ZgetCompID(), 0);
        EXPECT_EQ(copy->ZgetParent(), page.get());
        ASSERT_EQ(copy->ZgetParameterCount(), 1);
        EXPECT_EQ(copy->ZgetParameter(0)->ZgetParamKey(),
                  dynamic_cast<ZControlBaseComponent*>(sourcePage->ZgetChildAt(0))->ZgetParameter(0)->ZgetParamKey());
    }
    EXPECT_NE(copies[0]->ZgetCompID(), copies[1]->ZgetCompID());
    EXPECT_EQ(sourcePage->ZgetNumChildren(), 2) << "the originals stay where they were";
    EXPECT_EQ(editor->ZgetNumSelectedComponents(), 2);
    EXPECT_EQ(source->ZgetNumSelectedComponents(), 0) << "the dragged views were deselected";
    EXPECT_TRUE(alerts.shown.empty());
    ZWindowTest::Window::writeSnapshot(*window, "control-panel-editor-views-drop");

    // The drop is one undo step.
    EXPECT_GT(page->ZgetUndoBufferSize(), undoBefore);
    editor->ZundoLastAction();
    EXPECT_EQ(page->ZgetNumChildren(), 0);
}

TEST_F(ZControlPanelEditorTest, aGroupWiderThanThePageKeepsTheDropPointAndEachCopyIsPulledInside)
{
    openPage(false, {}, {}, 150, 300);
    showSource(boundLed(1, { 20, 20, 40, 40 }) + boundLed(2, { 180, 20, 40, 40 }));
    dragSelection({ 1, 2 }, { 63, 42 });
    ASSERT_EQ(page->ZgetNumChildren(), 2);
    std::vector<int> xs;
    for (int i = 0; i < 2; ++i)
        xs.push_back(dynamic_cast<ZSizableComponent*>(page->ZgetChildAt(i))->ZgetX());
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<int> { 60, 110 }));
}

TEST_F(ZControlPanelEditorTest, threeTolvenOnlyWidgetsOnAPlainDevicesPageGiveOneBoxAndAddNothing)
{
    openPage(false);
    const auto gain = ZGUIControlTest::gainParameterXml(ZGUIControlTest::gainParameter);
    showSource(element(graphWidget, 1, { 10, 10, 120, 60 }, {}, gain)
               + element(compactDialWidget, 2, { 10, 100, 60, 60 }, {}, gain)
               + element(thirdPartyButton, 3, { 10, 200, 80, 40 }));
    ASSERT_FALSE(page->ZcanDropOnContainer());
    const int undoBefore = page->ZgetUndoBufferSize();

    dragSelection({ 1, 2, 3 }, { 100, 100 });

    EXPECT_EQ(page->ZgetNumChildren(), 0);
    EXPECT_EQ(page->ZgetUndoBufferSize(), undoBefore);
    ASSERT_EQ(alerts.shown.size(), 1u);
    // The drag lists the view it started on first, then the rest of the selection.
    const auto dragged = ZDraggedViews::ZgetShared().ZgetViews();
    ASSERT_EQ(dragged.size(), 3);
    juce::String expected = ZgetMessageText(227) + "\n" + ZgetMessageText(226);
    for (auto* view : dragged)
        expected += "\n\n    - " + view->ZgetDataModel()->ZgetDefinition()->ZgetDescription() + "\n";
    EXPECT_EQ(alerts.shown[0].text, expected);
    for (const char* description : { "Response Graph", "Compact Dial", "3rd Party Control Button" })
        EXPECT_TRUE(alerts.shown[0].text.contains("\n\n    - " + juce::String(description) + "\n")) << description;
    EXPECT_EQ(ZgetMessageText(227), "Some control objects will not be added to this panel.");
    EXPECT_FALSE(editor->ZisAutoSelecting());
}

TEST_F(ZControlPanelEditorTest, aControlOfATolvenProcessorIsRefusedWithOneBoxOnAPlainDevicesPage)
{
    openPage(false);
    showSource(boundLed(1, { 20, 20, 40, 40 }, 1) + boundLed(2, { 100, 20, 40, 40 }, 0));
    dragSelection({ 2, 1 }, { 100, 100 });
    EXPECT_EQ(page->ZgetNumChildren(), 0);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(340));
    EXPECT_EQ(alerts.shown[0].text, "This control panel does not support Tolven based control components.");

    // Pasted, the same control is refused without a word.
    auto copy = ZModelTest::make<ZControlBaseComponent>(ledWidget, page->ZasObject());
    dynamic_cast<ZControlBaseComponent*>(sourcePage->ZgetChildAt(0))->ZobjectClone(*copy, true);
    ASSERT_EQ(copy->ZgetBoundParameterDSPType(), 1);
    EXPECT_FALSE(editor->ZdropOrPasteComponentToContainer(copy.get()));
    EXPECT_EQ(alerts.shown.size(), 1u);
}

TEST_F(ZControlPanelEditorTest, refusedLibraryDropsLeaveTheChildrenAndTheUndoListAsTheyWere)
{
    openPage(false, {}, element(labelWidget, 1, { 300, 250, 60, 20 }));
    const int undoBefore = page->ZgetUndoBufferSize();

    dragDefinition(lineWidget, { 100, 100 });
    dragDefinition(thirdPartyButton, { 100, 150 });

    EXPECT_EQ(page->ZgetNumChildren(), 1);
    EXPECT_EQ(page->ZgetUndoBufferSize(), undoBefore);
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(226) + "\n\n    - Line");
    EXPECT_EQ(alerts.shown[1].text, ZgetMessageText(226) + "\n\n    - 3rd Party Control Button");
    EXPECT_EQ(ZgetMessageText(226), "This control panel does not support the following object type: ");
    EXPECT_FALSE(editor->ZisAutoSelecting()) << "later additions are not selected by themselves";
    EXPECT_EQ(editor->ZgetNumSelectedComponents(), 0);
}

TEST_F(ZControlPanelEditorTest, aThirdPartyControlFromTheLibraryIsBoundToANewThirdPartyParameter)
{
    openPage(true);
    dragDefinition(thirdPartyButton, { 64, 75 });
    ASSERT_EQ(page->ZgetNumChildren(), 1);
    auto* control = lastChild<ZControlBaseComponent>();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->ZgetKind(), ZControlBaseComponent::thirdPartyKind);
    ASSERT_EQ(control->ZgetParameterCount(), 1);
    EXPECT_NE(dynamic_cast<ZDSP3rdPartyParameterID*>(control->ZgetParameter(0)), nullptr);
    EXPECT_EQ(juce::Point<int>(control->ZgetX(), control->ZgetY()), juce::Point<int>(60, 70));
}

TEST_F(ZControlPanelEditorTest, aLuaDriverControlFromTheLibraryOfALuaPageBindsTheDefaultText)
{
    constexpr int luaPageId = 130027, genericSlider = 116001;
    auto luaPage = ZModelTest::make<ZControlPanelContainer>(luaPageId, tolvenDevice.get());
    ASSERT_NE(luaPage, nullptr);
    luaPage->ZsetContainerSize(400, 300);
    open(std::move(luaPage));
    EXPECT_EQ(library->ZgetLibraryKind(), ZComponentSelectionDisplay::luaUILibrary);

    dragDefinition(genericSlider, { 124, 66 });

    ASSERT_EQ(page->ZgetNumChildren(), 1);
    auto* control = lastChild<ZControlBaseComponent>();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->ZgetDefinitionID(), genericSlider);
    EXPECT_EQ(control->ZgetKind(), ZControlBaseComponent::luaDriverKind);
    ASSERT_EQ(control->ZgetParameterCount(), 1);
    EXPECT_NE(dynamic_cast<ZDSPGenericParameterID*>(control->ZgetParameter(0)), nullptr);
    EXPECT_EQ(juce::Point<int>(control->ZgetX(), control->ZgetY()), juce::Point<int>(120, 60));
    EXPECT_EQ(editor->ZgetNumSelectedComponents(), 1);
}

TEST_F(ZControlPanelEditorTest, genericAndLuaDriverDropsBindTheirOwnParameterKinds)
{
    openPage(true);
    auto* definition = ZDefinitionAccess::ZfindDefinition(thirdPartyButton);
    ASSERT_NE(definition, nullptr);
    // No library entry carries a generic-protocol control.
    for (const int kind :
         { (int) ZDragAndDropData::genericProtocolControlDefinition, (int) ZDragAndDropData::genericControlDefinition })
    {
        ZDragAndDropData::Ptr data(new ZDragAndDropData(kind));
        data->ZsetData(definition);
        editor->itemDropped({ juce::var(data.get()), nullptr, { 33, 44 } });
    }
    ASSERT_EQ(page->ZgetNumChildren(), 2);
    auto* generic = dynamic_cast<ZControlBaseComponent*>(page->ZgetChildAt(0));
    auto* lua = dynamic_cast<ZControlBaseComponent*>(page->ZgetChildAt(1));
    ASSERT_NE(generic, nullptr);
    ASSERT_NE(lua, nullptr);
    EXPECT_EQ(generic->ZgetKind(), ZControlBaseComponent::genericKind);
    EXPECT_EQ(lua->ZgetKind(), ZControlBaseComponent::luaDriverKind);
    ASSERT_EQ(lua->ZgetParameterCount(), 1);
    auto* luaParameter = dynamic_cast<ZDSPGenericParameterID*>(lua->ZgetParameter(0));
    ASSERT_NE(luaParameter, nullptr);
    EXPECT_NE(dynamic_cast<ZDSPGenericParameterID*>(generic->ZgetParameter(0)), nullptr);
    EXPECT_EQ(juce::Point<int>(lua->ZgetX(), lua->ZgetY()), juce::Point<int>(30, 40));
}

TEST_F(ZControlPanelEditorTest, aDroppedPresetBecomesAPresetButtonForAllDevices)
{
    scene.project->ZgetPresetContainer()->ZaddProjectPresetData(7, "Evening", false);
    library->ZsetPresetContainer(scene.project->ZgetPresetContainer());
    openPage(false);
    dragLibraryEntry([](ZLibraryEntryItem& e) { return e.ZgetItemText().endsWith("Evening"); }, { 205, 118 });

    ASSERT_EQ(page->ZgetNumChildren(), 1);
    auto* button = lastChild<ZControlPresetButtonComponent>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->ZgetDefinitionID(), ZControlPanelEditor::presetButtonDefinitionId);
    EXPECT_EQ(button->ZgetPresetID(), 7);
    EXPECT_EQ(button->ZgetPresetName(), "Evening");
    EXPECT_TRUE(button->ZisToAllDevices());
    EXPECT_EQ(juce::Point<int>(button->ZgetX(), button->ZgetY()), juce::Point<int>(200, 110));
    ASSERT_GE(button->ZgetParameterCount(), 1);
    auto* recall = dynamic_cast<ZDSPZanvorParameterID*>(button->ZgetParameter(0));
    ASSERT_NE(recall, nullptr);
    EXPECT_EQ(recall->ZgetModuleName(), "CPU____0");
    EXPECT_EQ(recall->ZgetDevicePermID(), 0);
    EXPECT_EQ(recall->ZgetModuleID(), 1);
    EXPECT_EQ(recall->ZgetModuleType(), 7);
    EXPECT_EQ(recall->ZgetChannelID(), 255);
    EXPECT_EQ(recall->ZgetAuxID(), 0);
    EXPECT_EQ(recall->ZgetParamID(), 0);
    EXPECT_TRUE(alerts.shown.empty()) << "no refusal check precedes a preset";
}

TEST_F(ZControlPanelEditorTest, theDropInterestFollowsTheKindAndTheEditableFlag)
{
    openPage(true);
    const auto interested = [this](int kind, void* payload)
    {
        ZDragAndDropData::Ptr data(new ZDragAndDropData(kind));
        data->ZsetData(payload);
        return editor->isInterestedInDragSource({ juce::var(data.get()), nullptr, { 10, 10 } });
    };
    int dummy = 0;
    std::vector<int> accepted;
    for (int kind = 0; kind <= 15; ++kind)
        if (interested(kind, &dummy))
            accepted.push_back(kind);
    EXPECT_EQ(accepted, (std::vector<int> { 6, 7, 11, 12, 13, 14 }));
    editor->ZsetEditable(false);
    EXPECT_FALSE(interested(6, &dummy));
    editor->ZsetEditable(true);
    editor->ZsetInteractive(false);
    EXPECT_FALSE(interested(6, &dummy));

    for (auto* fixed : { (ZBaseEditor*) new ZMiniControlPanelEditor(page.get()),
                         (ZBaseEditor*) new ZWallControlPanelEditor(page.get()),
                         (ZBaseEditor*) new ZTouchLEDPanelEditor(page.get()) })
    {
        std::unique_ptr<ZBaseEditor> owned(fixed);
        ZDragAndDropData::Ptr data(new ZDragAndDropData(6));
        data->ZsetData(&dummy);
        EXPECT_FALSE(owned->isInterestedInDragSource({ juce::var(data.get()), nullptr, { 10, 10 } }));
        EXPECT_EQ(owned->ZisZoomable(), dynamic_cast<ZTouchLEDPanelEditor*>(fixed) != nullptr);
    }
}

//==============================================================================
TEST_F(ZControlPanelEditorTest, theBackgroundFollowsTheColourTextAndAPictureWins)
{
    const auto picture = ZGUIDrawingTest::quadrantPng(400, 300);
    const auto pictureAttributes =
        " BG_IMAGE=\"quadrants.png\" BG_IMAGE_DATA=\"" + picture.toBase64Encoding().toStdString() + "\"";
    const juce::Colour white(juce::Colours::white), transparent(juce::Colours::transparentBlack);
    struct Case
    {
        std::string colour, picture;
        bool fill;
        juce::Colour fillColour;
        bool opaque;
        juce::Colour topLeft, bottomRight; // in test mode, over the window's white
    };
    const Case cases[] = {
        { "transparentBlack", {}, false, transparent, false, white, white },
        { "TransparentBlack", {}, true, transparent, false, white, white },
        { "transparent", {}, true, transparent, false, white, white },
        { " Teal ", {}, true, juce::Colours::teal, true, juce::Colours::teal, juce::Colours::teal },
        { "NoSuchColour", {}, true, transparent, true, white, white },
        { "Teal", pictureAttributes, false, transparent, true, juce::Colours::red, juce::Colours::yellow },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.colour + (c.picture.empty() ? "" : " with a picture"));
        // A widget far down keeps the empty-page hint away from the points.
        openPage(true, " BG_COLOR=\"" + c.colour + "\"" + c.picture, element(rectangleWidget, 1, { 200, 260, 30, 20 }));
        EXPECT_EQ(editor->ZhasColourFill(), c.fill);
        if (c.fill)
        {
            EXPECT_EQ(editor->ZgetBackgroundColour(), c.fillColour);
        }
        EXPECT_EQ(editor->ZisOpaqueBackground(), c.opaque);
        EXPECT_EQ(editor->ZgetBackgroundImage().isValid(), ! c.picture.empty());

        editor->ZsetEditable(false);
        ZWidgetTest::settle();
        EXPECT_TRUE(ZGUIControlTest::near(editorPixel(50, 40), c.topLeft)) << editorPixel(50, 40).toDisplayString(true);
        EXPECT_TRUE(ZGUIControlTest::near(editorPixel(350, 200), c.bottomRight))
            << editorPixel(350, 200).toDisplayString(true);
    }
}

TEST_F(ZControlPanelEditorTest, aColourChangedOnThePageRepaintsTheEditor)
{
    // A Tolven page offers its colour in the property sheet.
    auto tolvenPage = ZModelTest::make<ZControlPanelContainer>(130020, tolvenDevice.get());
    ASSERT_NE(tolvenPage, nullptr);
    auto rectangle = ZModelTest::make<ZSizableComponent>(rectangleWidget, tolvenPage->ZasObject());
    ASSERT_NE(rectangle, nullptr);
    rectangle->ZsetBounds(300, 250, 30, 20);
    tolvenPage->ZaddChild(rectangle.release());
    open(std::move(tolvenPage));
    ASSERT_GT(page->ZgetContainerWidth(), 60);
    ASSERT_GT(page->ZgetContainerHeight(), 50);
    editor->ZsetEditable(false);
    ASSERT_TRUE(page->ZsetPropertyValue(ZControlPanelContainer::backgroundColourRow, "Navy"));
    ZWidgetTest::settle();
    EXPECT_TRUE(ZGUIControlTest::near(editorPixel(50, 40), juce::Colours::navy));
}

TEST_F(ZControlPanelEditorTest, aDamagedPictureDrawsTheColourLogsOneLineAndKeepsItsBytes)
{
    const juce::MemoryBlock damaged("\x89PNG\r\n\x1a\n-not-a-picture", 23);
    ZLogCapture log;
    openPage(true,
             " BG_COLOR=\"Teal\" BG_IMAGE=\"broken.png\" BG_IMAGE_DATA=\"" + damaged.toBase64Encoding().toStdString()
                 + "\"",
             element(rectangleWidget, 1, { 200, 260, 30, 20 }));
    EXPECT_FALSE(editor->ZgetBackgroundImage().isValid());
    EXPECT_EQ(page->ZgetBackground().ZgetData(), damaged);
    editor->ZsetEditable(false);
    ZWidgetTest::settle();
    EXPECT_TRUE(ZGUIControlTest::near(editorPixel(50, 40), juce::Colours::teal));
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("broken.png"), std::string::npos) << lines[0];
}

TEST_F(ZControlPanelEditorTest, theEmptyPageHintComesWithTheLastWidgetGoneAndGoesWithTheFirst)
{
    openPage(true, " BG_COLOR=\"White\"");
    const juce::Rectangle<int> hintArea(editorX + 10, 10, 380, 20);
    EXPECT_TRUE(showsHintGrey(window->snapshot(), hintArea));
    ZWindowTest::Window::writeSnapshot(*window, "control-panel-editor-empty-page");

    dragDefinition(labelWidget, { 300, 250 });
    ASSERT_EQ(page->ZgetNumChildren(), 1);
    EXPECT_FALSE(showsHintGrey(window->snapshot(), hintArea));

    editor->ZsetEditable(false);
    page->ZremoveChildByCompID(page->ZgetChildAt(0)->ZgetCompID());
    ZWidgetTest::settle();
    EXPECT_TRUE(showsHintGrey(window->snapshot(), hintArea));
}

//==============================================================================
TEST_F(ZControlPanelEditorTest, editingOffBindsEveryControlAndEditingOnUnbindsAndEmptiesThem)
{
    openPage(true, {}, boundLed(1, { 20, 20, 40, 40 }) + boundLed(2, { 80, 20, 40, 40 }));
    std::vector<ZGUIControlComponent*> views;
    for (auto* c : editor->getChildren())
        if (auto* view = dynamic_cast<ZGUIControlComponent*>(c))
            views.push_back(view);
    ASSERT_EQ(views.size(), 2u);
    for (auto* view : views)
    {
        scene.bindOffline(*view->ZgetControlModel());
        EXPECT_EQ(view->ZgetDisplayMode(), 0);
    }

    // Live updates asked for while editing are kept, but no control is in run mode to take them.
    editor->ZsetLiveUpdates(true, true);
    EXPECT_TRUE(editor->ZgetLiveUpdates());
    for (auto* view : views)
        EXPECT_FALSE(view->ZgetControlModel()->ZisSubscribed());

    editor->ZsetEditable(false);
    EXPECT_EQ(editor->ZgetDisplayMode(), 1);
    for (auto* view : views)
    {
        auto* control = view->ZgetControlModel();
        EXPECT_EQ(view->ZgetDisplayMode(), 1);
        EXPECT_TRUE(control->ZisOnline());
        EXPECT_GT(control->ZgetProxyCount(), 0);
        EXPECT_TRUE(control->ZgetLabel().isNotEmpty());
        EXPECT_EQ(view->getTooltip(), control->ZgetLabel());
    }

    // In test mode the hosting panel's switch reaches every control.
    editor->ZsetLiveUpdates(false);
    editor->ZsetLiveUpdates(true);
    for (auto* view : views)
        EXPECT_TRUE(view->ZgetControlModel()->ZisSubscribed());

    editor->ZsetEditable(true);
    EXPECT_EQ(editor->ZgetDisplayMode(), 0);
    for (auto* view : views)
    {
        auto* control = view->ZgetControlModel();
        EXPECT_EQ(view->ZgetDisplayMode(), 0);
        EXPECT_EQ(control->ZgetProxyCount(), 0);
        EXPECT_EQ(control->ZgetBoundModule(), nullptr);
        EXPECT_TRUE(control->ZgetCurrentValue().isVoid());
    }
}

TEST_F(ZControlPanelEditorTest, aDriverGoingOnLineMovesEveryControlToItsDeviceAndZeroBringsThemBack)
{
    openPage(true, {}, boundLed(1, { 20, 20, 40, 40 }) + boundLed(2, { 80, 20, 40, 40 }));
    std::vector<ZControlBaseComponent*> controls;
    for (auto* control : page->ZgetChildrenOfType<ZControlBaseComponent>())
    {
        scene.bindOffline(*control);
        controls.push_back(control);
    }
    ASSERT_EQ(controls.size(), 2u);

    editor->ZbindControlsToDevice(0x0A0B0C, "10.77.0.2");
    for (auto* control : controls)
    {
        EXPECT_TRUE(control->ZisOnline());
        EXPECT_EQ(control->ZgetParameter(0)->ZgetDeviceID(), 0x0A0B0C);
        EXPECT_GT(control->ZgetProxyCount(), 0);
    }
    editor->ZbindControlsToDevice(0, {});
    for (auto* control : controls)
    {
        EXPECT_FALSE(control->ZisOnline());
        EXPECT_EQ(control->ZgetBoundModule(), scene.module.get());
    }
}

TEST(ZControlPanelEditorFactoryTest, everyPanelEditorTypeMakesItsOwnClass)
{
    auto page = ZModelTest::make<ZControlPanelContainer>(pcPanelId);
    ASSERT_NE(page, nullptr);
    const auto kindOf = [&page](int typeId) -> std::string
    {
        auto made = ZBaseObject::ZcreateObject(typeId, nullptr, ZFactoryArgument { page.get() });
        auto* editor = dynamic_cast<ZBaseEditor*>(made.get());
        if (editor == nullptr)
            return "none";
        EXPECT_EQ(editor->ZgetDisplayedContainer(), page.get());
        if (dynamic_cast<ZControlPanelEditor*>(editor) != nullptr)
            return "panel";
        if (dynamic_cast<ZMiniControlPanelEditor*>(editor) != nullptr)
            return "mini";
        if (dynamic_cast<ZWallControlPanelEditor*>(editor) != nullptr)
            return "wall";
        if (dynamic_cast<ZTouchLEDPanelEditor*>(editor) != nullptr)
            return "touchLED";
        return "other";
    };
    for (const int id : { 220002, 220003, 220004, 220006, 220008, 220011, 220013 })
        EXPECT_EQ(kindOf(id), "panel") << id;
    EXPECT_EQ(kindOf(220005), "mini");
    EXPECT_EQ(kindOf(220019), "mini");
    EXPECT_EQ(kindOf(220018), "wall");
    EXPECT_EQ(kindOf(220022), "touchLED");

    // The page asks for its editor by its own type.
    int panelType = -1;
    juce::OwnedArray<ZBaseObject> editors;
    ASSERT_TRUE(page->ZcreateObjectEditor(nullptr, panelType, editors));
    ASSERT_EQ(editors.size(), 1);
    EXPECT_NE(dynamic_cast<ZControlPanelEditor*>(editors.getFirst()), nullptr);
}

TEST(ZControlPanelEditorPictureTest, pagesWithTheSamePictureBytesShareOneDecodedPicture)
{
    const auto bytesOf = [](const juce::MemoryBlock& png)
    { return " BG_IMAGE=\"p.png\" BG_IMAGE_DATA=\"" + png.toBase64Encoding().toStdString() + "\""; };
    const auto first = ZGUIDrawingTest::quadrantPng(40, 30);
    const auto other = ZGUIDrawingTest::quadrantPng(30, 40);
    auto a = loadPage(nullptr, bytesOf(first), {}, 400, 300);
    auto b = loadPage(nullptr, bytesOf(first), {}, 400, 300);
    auto c = loadPage(nullptr, bytesOf(other), {}, 400, 300);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    auto editorA = std::make_unique<ZControlPanelEditor>(a.get());
    auto editorB = std::make_unique<ZControlPanelEditor>(b.get());
    ZControlPanelEditor editorC(c.get());
    ASSERT_TRUE(editorA->ZgetBackgroundImage().isValid());
    EXPECT_EQ(editorA->ZgetBackgroundImage(), editorB->ZgetBackgroundImage()) << "one decoded picture";
    EXPECT_NE(editorA->ZgetBackgroundImage(), editorC.ZgetBackgroundImage());
    EXPECT_EQ(editorC.ZgetBackgroundImage().getWidth(), 30);

    // With the editors gone, a new editor of the page still shows its picture.
    editorA.reset();
    editorB.reset();
    ZControlPanelEditor again(a.get());
    ASSERT_TRUE(again.ZgetBackgroundImage().isValid());
    EXPECT_EQ(again.ZgetBackgroundImage().getWidth(), 40);
}

TEST(ZControlPanelEditorFactoryTest, aNullObjectIsLoggedAndRefused)
{
    auto page = ZModelTest::make<ZControlPanelContainer>(pcPanelId);
    ZControlPanelEditor editor(page.get());
    ZLogCapture log;
    EXPECT_FALSE(editor.ZdropOrPasteComponentToContainer(nullptr));
    EXPECT_EQ(
        log.lines(),
        std::vector<std::string> { "ZControlPanelEditor::ZdropOrPasteComponentToContainer: Null object or container" });
}
} // namespace ZControlPanelEditorTests
