#include "ZGUIBlockTestSupport.h"
#include "ZGUIEditorTestSupport.h"
#include "ZGUISystemViewTestSupport.h"
#include "ZRealInputSupport.h"
#include "ZTestSupport.h"
#include "app/ZSystemSettings.h"
#include "devices/ZDanteDevice.h"
#include "devices/ZFamilyDevices.h"
#include "devices/ZKelbrandorDSPDevice.h"
#include "devices/ZTolvenControlDevice.h"
#include "devices/ZTolvenDSPDevice.h"
#include "gui/ZBaseEditor.h"
#include "gui/ZCopiedObjectList.h"
#include "gui/ZEditorListener.h"
#include "gui/ZGUIDSPModuleComponent.h"
#include "gui/ZGUIRectangle.h"
#include "gui/ZGUISystemComponent.h"
#include "gui/ZGUIThumb.h"
#include "gui/ZMouseMoveEventFilter.h"
#include "model/ZCANControllerContainer.h"
#include "model/ZLink.h"
#include "model/ZNamedContainer.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectScheduleContainer.h"
#include "model/ZProjectWebServerContainer.h"
#include "schematic/ZDSPCompilableComponent.h"
#include "schematic/ZDSPIOModuleComponent.h"
#include "schematic/ZDSPPhysicalIOCardComponent.h"
#include "schematic/ZSchematicContainer.h"
#include "text/ZTextLookup.h"

#include "../model/ZModelTestSupport.h"
#include "../schematic/ZCompileDesigns.h"
#include "../schematic/ZSchematicTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace ZGUITest;

namespace
{
constexpr int editorGainModule = 5;

/** A hosting panel that writes down what the editor asks of it. */
struct RecordingEditorListener : ZEditorListener
{
    std::vector<std::string> requests;
    std::vector<const void*> objects;
    std::vector<const void*> modules; // of the last simple-device or mic/line request
    bool answerOpen = false;

    void note(std::string text, const void* object = nullptr)
    {
        requests.push_back(std::move(text));
        objects.push_back(object);
    }

    void ZeditContainerRequest(juce::uint16 id, int panelType, ZBaseContainer* c, int flag) override
    {
        note("container " + std::to_string(id) + " " + std::to_string(panelType) + " " + std::to_string(flag), c);
    }
    void ZcloseContainerEditorRequest(juce::uint16 id, ZBaseContainer* c) override
    {
        note("closeContainer " + std::to_string(id), c);
    }
    void ZeditDSPParameterRequest(juce::uint16 id, ZComponent* m) override { note("dsp " + std::to_string(id), m); }
    void ZeditROVOZParameterRequest(juce::uint16 id, ZComponent* m) override { note("aw " + std::to_string(id), m); }
    void ZeditSimpleDSPDeviceParameterRequest(juce::uint16 id, ZBaseDevice* d, const juce::String& name,
                                              ZDSPIOModuleComponent* audio) override
    {
        note("simple " + std::to_string(id) + " " + name.toStdString(), d);
        modules = { audio };
    }
    void ZeditDSPMicPreParameterRequest(juce::uint16 id, const juce::String& name, ZComponent* first,
                                        ZComponent* second, ZComponent* third) override
    {
        note("micPre " + std::to_string(id) + " " + name.toStdString());
        modules = { first, second, third };
    }
    void ZeditDeviceResourceRequest(juce::uint16 id, ZComponent* first, ZComponent*) override
    {
        note("resource " + std::to_string(id), first);
    }
    void ZcloseParameterEditorRequest(juce::uint16 id) override { note("closeParameter " + std::to_string(id)); }
    void ZisParameterEditorOpenRequest(juce::uint16 id, bool& isOpen) override
    {
        note("isOpen " + std::to_string(id));
        isOpen = isOpen || answerOpen;
    }
    void ZeditCTLParameterRequest(juce::uint16 id, ZComponent* b) override { note("ctl " + std::to_string(id), b); }
    void ZeditDeviceControlContainerRequest(juce::uint16 id, ZBaseDevice* d) override
    {
        note("deviceControl " + std::to_string(id), d);
    }
    void ZcloseDeviceControlContainerRequest(juce::uint16 id, ZBaseDevice* d) override
    {
        note("closeDeviceControl " + std::to_string(id), d);
    }
    void ZeditComponentRemoveRequest(juce::uint16 id) override { note("remove " + std::to_string(id)); }
    void ZeditorResized(int w, int h) override { note("resized " + std::to_string(w) + "x" + std::to_string(h)); }
    void ZeditorDragOver(int x, int y) override { note("dragOver " + std::to_string(x) + "," + std::to_string(y)); }
};

/** An editor over a schematic of three gain modules at x 40, 240 and 440, y 40, 120 by 140. */
class EditorOverSchematic
{
public:
    EditorOverSchematic()
    {
        for (int i = 0; i < 3; ++i)
        {
            auto* module =
                ZSchematicTest::addCatalogueModule(*schematic, editorGainModule, 2, "Gain " + juce::String(i));
            module->ZsetBounds(40 + 200 * i, 40, 120, 140);
            modules.push_back(module);
        }
        schematic->ZclearUndoBuffer();
        editor = std::make_unique<ZBaseEditor>(schematic.get());
        editor->ZinstantiateContainerGUIComponent();
        editor->setSize(900, 660);
        editor->ZaddEditorListener(&listener);
        for (auto* module : modules)
            views.push_back(editor->ZgetChildViewAs<ZGUIDSPModuleComponent>(module->ZgetCompID()));
    }

    /** Puts the editor in the host, and the host in the window once the server has mapped it. */
    ::testing::AssertionResult showIn(juce::Component& host, RealInputWindow& window)
    {
        host.setSize(900, 660);
        host.addAndMakeVisible(*editor);
        if (auto mapped = window.waitUntilMapped(); ! mapped)
            return mapped;
        window.show(host);
        return ::testing::AssertionSuccess();
    }

    ~EditorOverSchematic()
    {
        editor.reset();
        ZMouseMoveEventFilter::ZdeleteInstance();
    }

    ZSchematicTest::ScopedCatalogue catalogue;
    ScopedGlyphs glyphs;
    std::unique_ptr<ZSchematicContainer> schematic = ZSchematicTest::makeEmptySchematic(1, 1);
    std::vector<ZDSPCompilableComponent*> modules;
    std::vector<ZGUIDSPModuleComponent*> views;
    RecordingEditorListener listener;
    std::unique_ptr<ZBaseEditor> editor;
};

class ZBaseEditorTest : public ::testing::Test, protected EditorOverSchematic
{
};
} // namespace

TEST_F(ZBaseEditorTest, theGridFollowsEditableAndInteractiveAndTheEditorTakesKeys)
{
    EXPECT_TRUE(editor->getWantsKeyboardFocus());
    EXPECT_TRUE(editor->ZisEditable());
    EXPECT_TRUE(editor->ZisGridShown());
    editor->ZsetEditable(false);
    EXPECT_FALSE(editor->ZisGridShown());
    editor->ZsetInteractive(false);
    editor->ZsetEditable(true);
    EXPECT_FALSE(editor->ZisGridShown());
    editor->ZsetInteractive(true);
    EXPECT_TRUE(editor->ZisGridShown());

    // The container's new size reaches the hosting panel.
    schematic->ZsetContainerSize(1400, 1000);
    EXPECT_EQ(editor->getBounds(), juce::Rectangle<int>(0, 0, 1400, 1000));
    EXPECT_EQ(listener.requests, std::vector<std::string>({ "resized 1400x1000" }));
}

TEST_F(ZBaseEditorTest, withoutAContainerADropIsRefusedAndLogged)
{
    ZBaseEditor bare;
    ZNamedContainer object;
    ZLogCapture log;
    EXPECT_FALSE(bare.ZdropOrPasteComponentToContainer(&object));
    EXPECT_EQ(log.lines(),
              std::vector<std::string>(
                  { "ZBaseEditor::ZdropOrPasteComponentToContainer: Errro data Model Container is NULL" }));

    auto module = std::make_unique<ZSizableComponent>();
    module->ZobjectInitialize();
    auto* raw = module.get();
    EXPECT_TRUE(editor->ZdropOrPasteComponentToContainer(module.release()));
    EXPECT_TRUE(schematic->ZisChild(raw));
}

TEST_F(ZBaseEditorTest, editRequestsGoToTheListenersByTheKindOfModel)
{
    // A DSP module opens its parameter panel; the close and open-query requests name it.
    editor->ZguiComponentDoubleClickHandler(views[0]);
    const auto id = std::to_string(modules[0]->ZgetCompID());
    ASSERT_EQ(listener.requests, std::vector<std::string>({ "dsp " + id }));
    EXPECT_EQ(listener.objects[0], static_cast<const void*>(modules[0]));

    bool open = false;
    listener.answerOpen = true;
    editor->ZisParameterPanelOpen(views[0], open);
    EXPECT_TRUE(open);
    editor->ZcloseParameterPanel(views[0]);
    EXPECT_EQ(listener.requests, std::vector<std::string>({ "dsp " + id, "isOpen " + id, "closeParameter " + id }));

    // Any other container opens its editor panel: (id, 0, container, 0).
    listener.requests.clear();
    listener.objects.clear();
    ZNamedContainer container;
    container.ZobjectInitialize();
    TestSizableView containerView(&container, editor.get());
    editor->ZguiComponentDoubleClickHandler(&containerView);
    const auto containerId = std::to_string(container.ZgetCompID());
    ASSERT_EQ(listener.requests, std::vector<std::string>({ "container " + containerId + " 0 0" }));
    EXPECT_EQ(listener.objects[0], static_cast<const void*>(&container));
    open = true;
    editor->ZisParameterPanelOpen(&containerView, open);
    EXPECT_FALSE(open);
    editor->ZcloseParameterPanel(&containerView);
    EXPECT_EQ(listener.requests.back(), "closeContainer " + containerId);

    // A plain sizable model asks for nothing; an unknown resource kind is logged.
    listener.requests.clear();
    ZSizableComponent plain;
    TestSizableView plainView(&plain, editor.get());
    editor->ZguiComponentDoubleClickHandler(&plainView);
    ZLogCapture log;
    editor->ZguiComponentEditRequestHandler(&plainView, 6, nullptr);
    EXPECT_TRUE(listener.requests.empty());
    EXPECT_EQ(log.lines(),
              std::vector<std::string>({ "ZBaseEditor::ZguiComponentEditRequestHandler: Invalid request kind 6" }));
}

TEST_F(ZBaseEditorTest, deleteRemovesTheRemovableEditableViewsAsOneUndoStep)
{
    modules[1]->ZsetNonEditable(true);
    const auto removedId = modules[0]->ZgetCompID();
    const auto keptId = modules[1]->ZgetCompID();
    editor->ZselectComponent(views[0]);
    editor->ZguiComponentMultipleSelectRequestHandler(views[1]);
    ASSERT_EQ(editor->ZgetNumSelectedComponents(), 2);

    editor->ZdeleteSelection();
    EXPECT_EQ(schematic->ZgetChild(removedId), nullptr);
    EXPECT_EQ(editor->ZgetChildViewAs<ZGUIComponent>(removedId), nullptr);
    EXPECT_NE(schematic->ZgetChild(keptId), nullptr);
    EXPECT_NE(editor->ZgetChildViewAs<ZGUIComponent>(keptId), nullptr);
    EXPECT_EQ(editor->ZgetNumSelectedComponents(), 0);
    std::vector<std::string> removals;
    for (const auto& request : listener.requests)
        if (request.rfind("remove ", 0) == 0)
            removals.push_back(request);
    EXPECT_EQ(removals, std::vector<std::string>({ "remove " + std::to_string(removedId) }));
    EXPECT_FALSE(schematic->ZisGroupOpen());

    schematic->ZperformUndoAction();
    EXPECT_NE(schematic->ZgetChild(removedId), nullptr);
    EXPECT_NE(editor->ZgetChildViewAs<ZGUIComponent>(removedId), nullptr);

    // Not interactive: nothing is deleted.
    editor->ZsetInteractive(false);
    editor->ZselectComponent(editor->ZgetChildViewAs<ZGUIComponent>(removedId));
    editor->ZdeleteSelection();
    EXPECT_NE(schematic->ZgetChild(removedId), nullptr);
}

TEST_F(ZBaseEditorTest, deleteTakesTheSelectedLinksTooAndLeavesLockedAndFixedViews)
{
    auto* link = ZModelTest::connect(*modules[1], 0, *modules[2], 0);
    ASSERT_NE(link, nullptr);
    auto* linkView = views[1]->ZgetOutputPoint(0)->ZgetOutputLink(0);
    ASSERT_NE(linkView, nullptr);
    // A card is never removed by the user.
    auto* card = schematic->ZadoptChild(ZModelTest::make<ZDSPPhysicalIOCardComponent>(65527, schematic.get()));
    ASSERT_NE(card, nullptr);
    card->ZsetBounds(700, 300, 120, 140);
    auto* cardView = editor->ZgetChildViewAs<ZGUIComponent>(card->ZgetCompID());
    ASSERT_NE(cardView, nullptr);
    modules[1]->ZsetNonEditable(true);

    editor->ZselectLink(linkView);
    for (auto* view : { static_cast<ZGUIComponent*>(views[0]), static_cast<ZGUIComponent*>(views[1]), cardView })
        editor->ZguiComponentMultipleSelectRequestHandler(view);
    ASSERT_EQ(editor->ZgetNumSelectedComponents(), 3);
    ASSERT_EQ(editor->ZgetNumSelectedLinks(), 1);
    schematic->ZclearUndoBuffer();
    listener.requests.clear();
    const auto removedId = modules[0]->ZgetCompID();

    editor->ZdeleteSelection();
    EXPECT_EQ(modules[2]->ZgetInputPoint(0)->ZgetInputLink(), nullptr);
    EXPECT_TRUE(modules[1]->ZgetOutputPoint(0)->ZgetOutputLinks().isEmpty());
    EXPECT_EQ(schematic->ZgetChild(removedId), nullptr);
    EXPECT_TRUE(schematic->ZisChild(modules[1]));
    EXPECT_TRUE(schematic->ZisChild(card));
    // (The document also shrinks round what is left, which the panel hears of as well.)
    EXPECT_NE(std::find(listener.requests.begin(), listener.requests.end(), "remove " + std::to_string(removedId)),
              listener.requests.end());
    EXPECT_EQ(std::count_if(listener.requests.begin(), listener.requests.end(),
                            [](const std::string& r) { return r.rfind("remove ", 0) == 0; }),
              1);
    EXPECT_EQ(editor->ZgetNumSelectedComponents(), 0);
    EXPECT_EQ(editor->ZgetNumSelectedLinks(), 0);
    EXPECT_FALSE(schematic->ZisGroupOpen());

    // One undo brings back the block and the link together.
    schematic->ZperformUndoAction();
    EXPECT_NE(schematic->ZgetChild(removedId), nullptr);
    auto* restored = modules[2]->ZgetInputPoint(0)->ZgetInputLink();
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->ZgetSourceComponent(), modules[1]);
}

TEST_F(ZBaseEditorTest, moveToTopAndToBackRenumberTheDisplayOrders)
{
    const auto orders = [this]
    {
        std::vector<int> result;
        for (auto* module : modules)
            result.push_back(module->ZgetDisplayOrder());
        return result;
    };
    schematic->ZrenumberDisplayOrder();
    const auto before = orders();
    ASSERT_LT(before[0], before[1]);
    ASSERT_LT(before[1], before[2]);
    schematic->ZmarkModified(false);

    editor->ZselectComponent(views[0]);
    editor->ZbringSelectionToFront();
    auto after = orders();
    EXPECT_GT(after[0], after[2]);
    EXPECT_EQ(after[0], schematic->ZgetHighestDisplayOrder());
    EXPECT_EQ(schematic->ZgetHighestDisplayOrder(), schematic->ZgetNumChildren() - 1);
    EXPECT_TRUE(schematic->ZisModified());
    EXPECT_EQ(editor->getIndexOfChildComponent(views[0]), editor->getNumChildComponents() - 1);

    editor->ZselectComponent(views[2]);
    editor->ZsendSelectionToBack();
    after = orders();
    EXPECT_EQ(after[2], 0);
    EXPECT_LT(after[1], after[0]);
    EXPECT_EQ(editor->getIndexOfChildComponent(views[2]), 0);
}

TEST_F(ZBaseEditorTest, thePopupOffersUndoOnlyForARealGroupAndPasteOnlyWithCopies)
{
    const auto itemEnabled = [](const juce::PopupMenu& menu, int id)
    {
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            if (it.getItem().itemID == id)
                return it.getItem().isEnabled;
        ADD_FAILURE() << "no item " << id;
        return false;
    };
    juce::PopupMenu empty;
    EXPECT_TRUE(editor->ZfillDisplayPopupMenu(empty));
    EXPECT_FALSE(itemEnabled(empty, ZBaseEditor::pasteItem));
    EXPECT_FALSE(itemEnabled(empty, ZBaseEditor::undoItem));

    schematic->ZpushUndoGroupMarker();
    ASSERT_EQ(schematic->ZgetUndoBufferSize(), 1);
    juce::PopupMenu lone;
    editor->ZfillDisplayPopupMenu(lone);
    EXPECT_FALSE(itemEnabled(lone, ZBaseEditor::undoItem));
    EXPECT_EQ(schematic->ZgetUndoBufferSize(), 0);

    const auto id = modules[0]->ZgetCompID();
    editor->ZselectComponent(views[0]);
    editor->ZdeleteSelection();
    juce::PopupMenu withGroup;
    editor->ZfillDisplayPopupMenu(withGroup);
    EXPECT_TRUE(itemEnabled(withGroup, ZBaseEditor::undoItem));
    editor->ZperformDisplayPopupAction(ZBaseEditor::undoItem);
    EXPECT_NE(schematic->ZgetChild(id), nullptr);

    editor->ZselectComponent(views[1]);
    editor->ZcopySelection();
    juce::PopupMenu withCopy;
    editor->ZfillDisplayPopupMenu(withCopy);
    EXPECT_TRUE(itemEnabled(withCopy, ZBaseEditor::pasteItem));
    ZCopiedObjectList::ZclearClipboard();

    // Not editable: an empty menu, still shown.
    editor->ZsetEditable(false);
    juce::PopupMenu none;
    EXPECT_TRUE(editor->ZfillDisplayPopupMenu(none));
    EXPECT_EQ(none.getNumItems(), 0);
}

namespace
{
/** An editor whose placement rules take nothing. */
class RefusingEditor : public ZBaseEditor
{
public:
    using ZBaseEditor::ZBaseEditor;
    bool ZdropOrPasteComponentToContainer(ZBaseObject*) override { return false; }
};

class ZBaseEditorPasteTest : public ZBaseEditorTest
{
protected:
    ~ZBaseEditorPasteTest() override { ZCopiedObjectList::ZclearClipboard(); }

    void select(std::initializer_list<int> indexes)
    {
        editor->ZclearSelection();
        for (int i : indexes)
            editor->ZguiComponentMultipleSelectRequestHandler(views[(size_t) i]);
    }

    /** Where the models of the selected (just pasted) views lie. */
    std::vector<juce::Point<int>> pastedPlaces() const
    {
        std::vector<juce::Point<int>> places;
        for (auto* view : editor->ZgetSelectedViews())
            if (auto* model = dynamic_cast<ZSizableComponent*>(view->ZgetDataModel()))
                places.emplace_back(model->ZgetX(), model->ZgetY());
        std::sort(places.begin(), places.end(), [](auto a, auto b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        return places;
    }
};
} // namespace

TEST_F(ZBaseEditorPasteTest, pastesLandByThePasteTable)
{
    using Places = std::vector<juce::Point<int>>;
    // One copy: diagonally, further with every paste.
    modules[0]->ZsetBounds(100, 100, 120, 140);
    select({ 0 });
    editor->ZcopySelection();
    for (int k = 1; k <= 3; ++k)
    {
        editor->ZpasteClipboard();
        EXPECT_EQ(pastedPlaces(), Places({ { 100 + 20 * k, 100 + 20 * k } })) << k;
    }

    // A column, the widest 80 wide: beside it, 150 and then 300 to the right.
    modules[0]->ZsetBounds(100, 100, 80, 140);
    modules[1]->ZsetBounds(100, 300, 60, 140);
    select({ 0, 1 });
    editor->ZcopySelection();
    editor->ZpasteClipboard();
    EXPECT_EQ(pastedPlaces(), Places({ { 250, 100 }, { 250, 300 } }));
    editor->ZpasteClipboard();
    EXPECT_EQ(pastedPlaces(), Places({ { 400, 100 }, { 400, 300 } }));

    // A row, the tallest 40 high: 50 lower.
    modules[0]->ZsetBounds(100, 100, 120, 40);
    modules[1]->ZsetBounds(300, 100, 120, 30);
    select({ 0, 1 });
    editor->ZcopySelection();
    editor->ZpasteClipboard();
    EXPECT_EQ(pastedPlaces(), Places({ { 100, 150 }, { 300, 150 } }));

    // Past the right edge: pulled back so that the copy ends at the edge.
    const int width = schematic->ZgetContainerWidth();
    modules[2]->ZsetBounds(width - 130, 100, 120, 140);
    select({ 2 });
    editor->ZcopySelection();
    editor->ZpasteClipboard();
    EXPECT_EQ(pastedPlaces(), Places({ { width - 120, 120 } }));
}

TEST_F(ZBaseEditorPasteTest, oneUndoRemovesAWholePasteAndTheCopiesOutliveTheirEditor)
{
    const int before = schematic->ZgetNumChildren();
    select({ 0, 1, 2 });
    editor->ZcopySelection();
    ASSERT_EQ(ZCopiedObjectList::Zget().ZgetNumCopies(), 3);
    editor->ZpasteClipboard();
    EXPECT_EQ(schematic->ZgetNumChildren(), before + 3);
    EXPECT_EQ(editor->ZgetNumSelectedComponents(), 3);
    EXPECT_FALSE(schematic->ZisGroupOpen());
    EXPECT_FALSE(editor->ZisAutoSelecting());
    schematic->ZperformUndoAction();
    EXPECT_EQ(schematic->ZgetNumChildren(), before);

    // The first editor and its schematic go; the copies still paste into another.
    editor.reset();
    schematic.reset();
    auto other = ZSchematicTest::makeEmptySchematic(1, 1);
    const int otherBefore = other->ZgetNumChildren();
    ZBaseEditor second(other.get());
    second.ZinstantiateContainerGUIComponent();
    second.ZpasteClipboard();
    EXPECT_EQ(other->ZgetNumChildren(), otherBefore + 3);
    EXPECT_EQ(second.ZgetNumSelectedComponents(), 3);
}

TEST_F(ZBaseEditorPasteTest, twoLinkedModulesPasteAsTwoLinkedCopiesWithTheRouteMoved)
{
    auto* original = ZModelTest::connect(*modules[0], 0, *modules[1], 0);
    ASSERT_NE(original, nullptr);
    select({ 0, 1 });
    editor->ZcopySelection();
    editor->ZpasteClipboard();
    ASSERT_EQ(editor->ZgetNumSelectedComponents(), 2);

    // The copies lie in a row (same y): one paste lands 150 lower (the modules are 140 high).
    std::vector<ZConnectivityComponent*> pasted;
    for (auto* view : editor->ZgetSelectedViews())
        pasted.push_back(dynamic_cast<ZConnectivityComponent*>(view->ZgetDataModel()));
    std::sort(pasted.begin(), pasted.end(), [](auto* a, auto* b) { return a->ZgetX() < b->ZgetX(); });
    ASSERT_NE(pasted[0], nullptr);
    ASSERT_NE(pasted[1], nullptr);
    auto* link = pasted[1]->ZgetInputPoint(0)->ZgetInputLink();
    ASSERT_NE(link, nullptr);
    EXPECT_NE(link, original);
    EXPECT_EQ(link->ZgetSourceComponent(), pasted[0]);
    EXPECT_EQ(link->ZgetStartPoint(), original->ZgetStartPoint() + juce::Point<int>(0, 150));
    EXPECT_EQ(link->ZgetEndPoint(), original->ZgetEndPoint() + juce::Point<int>(0, 150));
    // The original keeps its own link.
    EXPECT_EQ(modules[1]->ZgetInputPoint(0)->ZgetInputLink(), original);
    EXPECT_EQ(original->ZgetSourceComponent(), modules[0]);
}

TEST_F(ZBaseEditorPasteTest, aRefusedObjectGivesOneWarningAndTheGroupCloses)
{
    select({ 0, 1 });
    editor->ZcopySelection();
    RefusingEditor refusing(schematic.get());
    refusing.ZinstantiateContainerGUIComponent();
    const int before = schematic->ZgetNumChildren();
    ZScriptedAlerts alerts;
    refusing.ZpasteClipboard();
    EXPECT_EQ(schematic->ZgetNumChildren(), before);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, "Some components cannot be pasted into this container. Please try again.");
    EXPECT_FALSE(schematic->ZisGroupOpen());
    EXPECT_FALSE(refusing.ZisAutoSelecting());
}

TEST_F(ZBaseEditorPasteTest, ctrlXOfALockedViewCopiesItAndLeavesIt)
{
    modules[1]->ZsetNonEditable(true);
    select({ 0, 1 });
    const int before = schematic->ZgetNumChildren();
    EXPECT_TRUE(editor->keyPressed(juce::KeyPress('x', juce::ModifierKeys::ctrlModifier, 0)));
    EXPECT_EQ(ZCopiedObjectList::Zget().ZgetNumCopies(), 2);
    EXPECT_EQ(schematic->ZgetNumChildren(), before - 1);
    EXPECT_NE(schematic->ZgetChild(modules[1]->ZgetCompID()), nullptr);

    // Ctrl+Shift+C is not Ctrl+C: the window gets it, the clipboard stays.
    select({ 1 });
    EXPECT_FALSE(editor->keyPressed(
        juce::KeyPress('c', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_EQ(ZCopiedObjectList::Zget().ZgetNumCopies(), 2);

    // The clipboard's copies go with a shutdown's clearing.
    ZCopiedObjectList::ZclearClipboard();
    EXPECT_TRUE(ZCopiedObjectList::Zget().ZisEmpty());
    EXPECT_EQ(ZCopiedObjectList::Zget().ZgetPasteCount(), 1);
}

namespace
{
/** A document of the test model that grows with what is pasted past its edges and takes any kind. */
class GrowingDocument : public ZModelTest::TestDocument
{
public:
    GrowingDocument()
    {
        zsetAutoGrowFlag(true);
        projectKinds = 0xFFFF;
    }
};

/** An editor that notes the size of its container whenever its placement rules are asked. */
class PlacementRecordingEditor : public ZBaseEditor
{
public:
    using ZBaseEditor::ZBaseEditor;
    std::vector<juce::Rectangle<int>> containerAtPlacement;
    bool ZdropOrPasteComponentToContainer(ZBaseObject* object) override
    {
        auto* container = ZgetDisplayedContainer();
        containerAtPlacement.emplace_back(0, 0, container->ZgetContainerWidth(), container->ZgetContainerHeight());
        return ZBaseEditor::ZdropOrPasteComponentToContainer(object);
    }
};
} // namespace

TEST_F(ZBaseEditorPasteTest, copiesPastTheEdgeStartAtTheirOwnPlaceAndOnlyAGrowableContainerGrows)
{
    // One copy reaching 120 past the schematic's right edge and 60 past its bottom.
    const int width = schematic->ZgetContainerWidth(), height = schematic->ZgetContainerHeight();
    modules[2]->ZsetBounds(width - 100, height - 100, 120, 160);
    select({ 2 });
    editor->ZcopySelection();

    // A schematic does not grow: the copy lands at offset 0, the size stays.
    PlacementRecordingEditor fixed(schematic.get());
    fixed.ZinstantiateContainerGUIComponent();
    fixed.ZpasteClipboard();
    ASSERT_EQ(fixed.containerAtPlacement.size(), 1u);
    EXPECT_EQ(fixed.containerAtPlacement[0], juce::Rectangle<int>(0, 0, width, height));
    ASSERT_EQ(fixed.ZgetNumSelectedComponents(), 1);
    auto* pasted = dynamic_cast<ZSizableComponent*>(fixed.ZgetSelectedViews()[0]->ZgetDataModel());
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->ZgetBounds(), juce::Rectangle<int>(width - 100, height - 100, 120, 160));

    // A growable one is made large enough before the copy is placed, in both directions.
    GrowingDocument document;
    document.ZsetContainerSize(width / 2, height / 2);
    PlacementRecordingEditor growing(&document);
    growing.ZinstantiateContainerGUIComponent();
    growing.ZpasteClipboard();
    ASSERT_EQ(growing.containerAtPlacement.size(), 1u);
    EXPECT_EQ(growing.containerAtPlacement[0], juce::Rectangle<int>(0, 0, width + 20, height + 60));
    EXPECT_EQ(document.ZgetNumChildren(), 1);
    growing.ZclearSelection();
    document.ZremoveAllChildren();
}

TEST_F(ZBaseEditorPasteTest, aLinkThatCannotBeRebuiltGivesMessage160AfterAWholePaste)
{
    ASSERT_NE(ZModelTest::connect(*modules[0], 0, *modules[1], 0), nullptr);
    select({ 0, 1 });
    editor->ZcopySelection();
    // The source's copy of the link now names an input the destination does not have.
    auto& clipboard = ZCopiedObjectList::Zget();
    ZLink* copiedLink = nullptr;
    for (int i = 0; i < clipboard.ZgetNumCopies(); ++i)
        if (auto* copy = dynamic_cast<ZConnectivityComponent*>(clipboard.ZgetCopy(i)))
            if (auto* point = copy->ZgetOutputPoint(0); point != nullptr && point->ZgetOutputLinks().size() == 1)
                copiedLink = point->ZgetOutputLinks()[0];
    ASSERT_NE(copiedLink, nullptr);
    copiedLink->ZsetDestinationIndex(40);

    const int before = schematic->ZgetNumChildren();
    ZScriptedAlerts alerts;
    ZLogCapture log;
    editor->ZpasteClipboard();
    EXPECT_EQ(schematic->ZgetNumChildren(), before + 2);
    EXPECT_EQ(editor->ZgetNumSelectedComponents(), 2);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, "Error reconstructing some of the links of pasted objects.");
    EXPECT_FALSE(schematic->ZisGroupOpen());
    EXPECT_FALSE(editor->ZisAutoSelecting());
}

TEST_F(ZBaseEditorTest, linksOfAMovedBlockFollowOnTheGridAndOneUndoPutsThemBack)
{
    auto* model = ZModelTest::connect(*modules[0], 0, *modules[1], 0);
    ASSERT_NE(model, nullptr);
    auto* link = views[0]->ZgetOutputPoint(0)->ZgetOutputLink(0);
    ASSERT_NE(link, nullptr);
    const auto endBefore = model->ZgetEndPoint();
    const auto startBefore = model->ZgetStartPoint();

    // The destination block alone is selected: the link follows its end without being selected.
    editor->ZselectComponent(views[1]);
    ASSERT_TRUE(editor->ZgetLinkEnds().contains(link));
    ASSERT_EQ(editor->ZgetNumSelectedLinks(), 0);
    schematic->ZclearUndoBuffer();
    model->ZmarkModified(false);
    editor->ZbeginSelectionMove();
    editor->ZmoveSelection(34, 57, 0, 0);
    editor->ZendSelectionMove();
    ASSERT_EQ(modules[1]->ZgetX(), 270);
    ASSERT_EQ(modules[1]->ZgetY(), 90);

    int px = 0, py = 0;
    ASSERT_TRUE(views[1]->ZgetInputPointContainerPosition(0, px, py));
    const juce::Point<int> snapped(px / 10 * 10, py / 10 * 10);
    EXPECT_EQ(link->ZgetDestinationEnd(), snapped);
    EXPECT_EQ(model->ZgetEndPoint(), snapped);
    EXPECT_EQ(model->ZgetStartPoint(), startBefore);
    EXPECT_EQ(model->ZgetEndPoint().y % 10, 0);
    ASSERT_GT(link->ZgetNumRoutePoints(), 0) << "ends at different heights are routed";
    EXPECT_EQ(link->ZgetRoutePoint(link->ZgetNumRoutePoints() - 1).y, snapped.y);
    EXPECT_TRUE(model->ZisModified());
    writeSnapshotForReview(editor->createComponentSnapshot({ 0, 0, 700, 400 }), "base-editor-link-follows-block.png");

    // One undo: the block and its link as they were.
    schematic->ZperformUndoAction();
    EXPECT_EQ(modules[1]->ZgetX(), 240);
    EXPECT_EQ(model->ZgetEndPoint(), endBefore);
}

TEST_F(ZBaseEditorTest, selectedRoutePointsMoveWithTheSelectionAndTheirPartnersFollow)
{
    // A link whose ends are at different heights is routed with points in between.
    modules[1]->ZsetBounds(340, 240, 120, 140);
    editor->ZselectComponent(views[1]);
    editor->ZbeginSelectionMove();
    editor->ZmoveSelection(100, 200, 0, 0);
    editor->ZendSelectionMove();
    auto* model = ZModelTest::connect(*modules[0], 0, *modules[1], 0);
    ASSERT_NE(model, nullptr);
    auto* link = views[0]->ZgetOutputPoint(0)->ZgetOutputLink(0);
    ASSERT_NE(link, nullptr);
    const int count = link->ZgetNumRoutePoints();
    ASSERT_GE(count, 2);
    std::vector<juce::Point<int>> before;
    for (int i = 0; i < count; ++i)
        before.push_back(link->ZgetRoutePoint(i));

    // Only the link: a band round every route point, and no block.
    editor->ZclearSelection();
    ASSERT_TRUE(link->ZselectIfInArea(0, 0, 2000, 2000, false));
    ASSERT_EQ(editor->ZgetNumSelectedLinks(), 1);
    schematic->ZclearUndoBuffer();
    editor->ZbeginSelectionMove();
    editor->ZmoveSelection(-27, 44, 0, 0);
    editor->ZendSelectionMove();

    // Every point moves 20 to the left; the first and last keep the heights of the ends.
    ASSERT_EQ(link->ZgetNumRoutePoints(), count);
    for (int i = 0; i < count; ++i)
    {
        const bool endPoint = i == 0 || i == count - 1;
        EXPECT_EQ(link->ZgetRoutePoint(i), before[(size_t) i] + juce::Point<int>(-20, endPoint ? 0 : 40)) << i;
        EXPECT_EQ(model->ZgetBendPoint(i), link->ZgetRoutePoint(i)) << i;
    }
    writeSnapshotForReview(editor->createComponentSnapshot({ 0, 0, 700, 600 }), "base-editor-route-points-moved.png");
    schematic->ZperformUndoAction();
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(model->ZgetBendPoint(i), before[(size_t) i]) << i;
}

TEST_F(ZBaseEditorTest, DISABLED_copiesWithoutAPasteBeforeTheProcessEnds)
{
    // Run as a program of its own by the test below: the sanitizer's report at its end is what counts.
    editor->ZselectComponent(views[0]);
    editor->ZguiComponentMultipleSelectRequestHandler(views[1]);
    editor->ZcopySelection();
    ASSERT_EQ(ZCopiedObjectList::Zget().ZgetNumCopies(), 2);
    ZCopiedObjectList::ZclearClipboard();
    editor->ZcopySelection();
    ASSERT_EQ(ZCopiedObjectList::Zget().ZgetNumCopies(), 2);
}

TEST(ZBaseEditorLeakTest, aRunThatCopiesAndNeverPastesLeavesNothingBehind)
{
    if (! ZhasDisplay())
        GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
    const auto self = juce::File::getSpecialLocation(juce::File::currentExecutableFile).getFullPathName();
    juce::String output;
    const int exitCode =
        ZrunProcess({ "env", "-u", "GTEST_SHARD_INDEX", "-u", "GTEST_TOTAL_SHARDS", "-u", "GTEST_SHARD_STATUS_FILE",
                      self, "--gtest_also_run_disabled_tests",
                      "--gtest_filter=ZBaseEditorTest.DISABLED_copiesWithoutAPasteBeforeTheProcessEnds" },
                    output, 120000);
    EXPECT_EQ(exitCode, 0) << output;
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output;
    EXPECT_FALSE(output.contains("LeakSanitizer")) << output;
    EXPECT_FALSE(output.contains("Leaked objects")) << output;
}

//==============================================================================
namespace
{
/** A block of the system view over a device, made with the editor as its parent object. */
class SystemBlockView : public ZGUISystemComponent
{
public:
    SystemBlockView(ZComponent* model, ZBaseObject* editor) : ZGUISystemComponent(model) { zsetParent(editor); }
};

/** Devices of the catalogue in a project, each asked about through a system-view block. */
class ZBaseEditorDeviceTest : public ZBaseEditorTest
{
protected:
    template <typename Device>
    Device* addDevice(int model, const juce::String& name, bool withSchematic, ZBaseContainer* into)
    {
        auto made = ZModelTest::make<Device>(model, into != nullptr ? into->ZasObject() : nullptr);
        EXPECT_NE(made, nullptr) << model;
        if (made == nullptr)
            return nullptr;
        if (withSchematic)
        {
            EXPECT_TRUE(made->ZreConstructIOPointsFromDefinition());
            EXPECT_NE(made->ZcreateDefaultChild(), nullptr) << model;
        }
        made->ZsetName(name);
        if (into == nullptr)
        {
            loose.push_back(std::move(made));
            return dynamic_cast<Device*>(loose.back().get());
        }
        return into->ZadoptChild(std::move(made));
    }

    std::vector<std::string> doubleClick(ZComponent& model)
    {
        listener.requests.clear();
        listener.objects.clear();
        listener.modules.clear();
        SystemBlockView view(&model, editor.get());
        editor->ZguiComponentDoubleClickHandler(&view);
        return listener.requests;
    }

    /** The request of the model's view; with a device, for that device instead of the model. */
    std::vector<std::string> resourceRequest(ZComponent& model, int kind, ZComponent* device = nullptr)
    {
        listener.requests.clear();
        listener.objects.clear();
        SystemBlockView view(&model, editor.get());
        editor->ZguiComponentEditRequestHandler(&view, kind, device);
        return listener.requests;
    }

    static std::string id(const ZComponent* component) { return std::to_string(component->ZgetCompID()); }
    static const void* asContainer(ZBaseContainer* container) { return container; }

    ZScriptedAlerts alerts;
    std::unique_ptr<ZProjectContainer> project = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
    std::vector<std::unique_ptr<ZBaseObject>> loose;
};

using Requests = std::vector<std::string>;
} // namespace

TEST_F(ZBaseEditorDeviceTest, doubleClicksOnDevicesAndCardsAskForTheirOwnPanels)
{
    ASSERT_NE(project, nullptr);
    auto* dante = addDevice<ZDanteDevice>(700057, "Stage box", false, project.get());
    auto* generic = addDevice<ZGenericDevice>(701004, "Camera", false, project.get());
    auto* plate = addDevice<ZTolvenZWPIODevice>(700852, "Wall plate", true, project.get());
    auto* barePlate = addDevice<ZTolvenZWPIODevice>(700853, "Bare plate", false, project.get());
    auto* kelbrandor = addDevice<ZKelbrandorDSPDevice>(701500, "K8", true, project.get());
    ASSERT_TRUE(dante != nullptr && generic != nullptr && plate != nullptr && barePlate != nullptr
                && kelbrandor != nullptr);

    EXPECT_EQ(doubleClick(*dante), Requests({ "deviceControl " + id(dante) }));
    EXPECT_EQ(listener.objects[0], static_cast<const void*>(static_cast<ZBaseDevice*>(dante)));
    EXPECT_EQ(doubleClick(*generic), Requests({ "deviceControl " + id(generic) }));

    // A wall plate opens the simple panel over its schematic's audio input module; a plate model
    // whose schematic holds none has no simple panel, and asks for nothing else either.
    auto* plateSchematic = dynamic_cast<ZSchematicContainer*>(plate->ZgetChildAt(0));
    ASSERT_NE(plateSchematic, nullptr);
    EXPECT_EQ(doubleClick(*barePlate), Requests());
    juce::String title;
    ZDSPIOModuleComponent* audio = nullptr;
    ZDSPCompilableComponent *hardware = nullptr, *system = nullptr, *cpu = nullptr;
    plate->ZgetSchematicIOModules(title, audio, hardware, system, cpu);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(doubleClick(*plate), Requests({ "simple " + id(plate) + " " + plate->ZgetDeviceName().toStdString() }));
    EXPECT_EQ(listener.objects[0], static_cast<const void*>(static_cast<ZBaseDevice*>(plate)));
    EXPECT_EQ(listener.modules, std::vector<const void*>({ audio }));
    plateSchematic->ZremoveChild(audio);
    EXPECT_EQ(doubleClick(*plate), Requests());

    // A processor without a fixed architecture is an ordinary container.
    ASSERT_FALSE(kelbrandor->ZhasFixedArchitecture());
    EXPECT_EQ(doubleClick(*kelbrandor), Requests({ "container " + id(kelbrandor) + " 0 0" }));
    EXPECT_EQ(listener.objects[0], asContainer(kelbrandor));

    // A card given the device's three fixed modules opens the preamp panel over them; one without
    // them its module panel.
    auto card = ZModelTest::make<ZDSPPhysicalIOCardComponent>(65527, schematic.get());
    ASSERT_NE(card, nullptr);
    card->ZsetCardSlot(2, 4);
    card->ZsetCompID(77);
    TestSizableView cardView(card.get(), editor.get());
    listener.requests.clear();
    editor->ZguiComponentDoubleClickHandler(&cardView);
    EXPECT_EQ(listener.requests, Requests({ "dsp 77" }));
    card->ZsetFixedComponents(modules[0], modules[1], modules[2]);
    listener.requests.clear();
    editor->ZguiComponentDoubleClickHandler(&cardView);
    EXPECT_EQ(listener.requests, Requests({ "micPre 77 " + card->ZgetName().toStdString() }));
    EXPECT_FALSE(card->ZgetName().isEmpty());
    EXPECT_EQ(listener.modules,
              std::vector<const void*>({ static_cast<ZComponent*>(modules[0]), static_cast<ZComponent*>(modules[1]),
                                         static_cast<ZComponent*>(modules[2]) }));
    card->ZsetFixedComponents(modules[0], nullptr, modules[2]);
    listener.requests.clear();
    editor->ZguiComponentDoubleClickHandler(&cardView);
    EXPECT_EQ(listener.requests, Requests({ "dsp 77" }));
}

TEST_F(ZBaseEditorDeviceTest, resourceRequestsOpenTheContainerOfTheirKind)
{
    ASSERT_NE(project, nullptr);
    auto* kelbrandor = addDevice<ZKelbrandorDSPDevice>(701500, "K8", true, project.get());
    auto* outside = addDevice<ZKelbrandorDSPDevice>(701500, "Spare K8", false, nullptr);
    auto* withoutCAN = addDevice<ZTolvenDSPDevice>(700700, "Hall", false, project.get());
    auto* lonePanel = addDevice<ZTolvenControlDevice>(700165, "Lone panel", false, project.get());
    auto rackMade = ZModelTest::make<ZTolvenDSPDevice>(701008, project.get());
    ASSERT_NE(rackMade, nullptr);
    ASSERT_TRUE(rackMade->ZloadXML(*ZModelTest::parse(
        "<TOLVEN_DSP_DEVICE DEF_ID=\"701008\" NAME=\"Rack\"><TOLVEN_CONTROL_DEVICE DEF_ID=\"700165\" NAME=\"Panel\"/>"
        "<CAN_CONTROLLER DEF_ID=\"130025\" NAME=\"CAN\"/></TOLVEN_DSP_DEVICE>")));
    auto* rack = project->ZadoptChild(std::move(rackMade));
    ASSERT_TRUE(kelbrandor != nullptr && outside != nullptr && withoutCAN != nullptr && lonePanel != nullptr);
    auto* panel = rack->ZgetControlDevice();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(rack->ZgetCANController(), nullptr);
    ASSERT_NE(kelbrandor->ZgetWebServerContainer(), nullptr);
    ASSERT_NE(project->ZgetScheduleContainer(), nullptr);
    auto* controlSchematic = dynamic_cast<ZBaseContainer*>(project->ZgetControlSchematic());
    ASSERT_NE(controlSchematic, nullptr);

    struct Case
    {
        int kind;
        ZComponent* model;
        Requests expected;
        const void* object;
        ZComponent* device = nullptr;
    };
    const Case cases[] = {
        { 0,
          kelbrandor,
          { "container " + id(kelbrandor) + " 1 0" },
          asContainer(kelbrandor->ZgetWebServerContainer()) },
        { 0, outside, {}, nullptr },
        { 0, rack, {}, nullptr },
        { 1, kelbrandor, { "container 65535 0 0" }, asContainer(project->ZgetScheduleContainer()) },
        { 1, outside, {}, nullptr },
        { 2, rack, { "container 65534 0 1" }, controlSchematic },
        { 3, panel, { "container " + id(panel) + " 0 0" }, asContainer(panel) },
        { 3, rack, {}, nullptr },
        { 4, panel, { "container " + id(rack) + " 1 0" }, asContainer(rack) },
        { 4, lonePanel, {}, nullptr },
        // A processor's block names the touch panel bound to it.
        { 3, rack, { "container " + id(panel) + " 0 0" }, asContainer(panel), panel },
        { 4, rack, { "container " + id(rack) + " 1 0" }, asContainer(rack), panel },
        { 3, rack, { "container " + id(lonePanel) + " 0 0" }, asContainer(lonePanel), lonePanel },
        { 5, rack, { "container " + id(rack) + " 1 0" }, asContainer(rack->ZgetCANController()) },
        { 5, withoutCAN, {}, nullptr },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.kind) + " on " + id(c.model));
        EXPECT_EQ(resourceRequest(*c.model, c.kind, c.device), c.expected);
        if (! c.expected.empty() && ! listener.objects.empty())
        {
            EXPECT_EQ(listener.objects[0], c.object);
        }
    }
}

//==============================================================================
namespace
{
/** The editor in a window of its own, moved and typed at through the X server. */
class ZBaseEditorRealInputTest : public ::testing::Test, protected EditorOverSchematic
{
protected:
    void SetUp() override
    {
        if (const auto reason = realInputUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        ASSERT_TRUE(showIn(host, window));
        pointer = std::make_unique<RealPointer>(window);
        ASSERT_TRUE(pointer->enterWindow());
    }

    void TearDown() override
    {
        pointer.reset();
        window.removeChildComponent(&host);
    }

    juce::Point<int> onView(int index, int x = 60, int y = 70) const
    {
        return RealPointer::on(*views[(size_t) index], juce::Point<int>(x, y));
    }

    /** Presses the keys with the editor focused and waits until the model shows the result. */
    ::testing::AssertionResult keys(const juce::StringArray& sequence, const std::function<bool()>& done)
    {
        if (auto pressed = pressKeys(*editor, sequence); ! pressed)
            return pressed;
        if (deliverUntil(*editor, done, 5000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the keys " << sequence.joinIntoString(" ") << " had no effect";
    }

    juce::Component host;
    RealInputWindow window { { 20, 20, 900, 660 } };
    std::unique_ptr<RealPointer> pointer;
};
} // namespace

TEST_F(ZBaseEditorRealInputTest, dragsSnapTowardZeroAndOneUndoRestoresAWholeMove)
{
    struct Case
    {
        int index;
        int dx;
        int moved;
    };
    for (const auto& c : { Case { 0, 14, 10 }, Case { 1, -15, -10 }, Case { 2, 9, 0 } })
    {
        SCOPED_TRACE(c.dx);
        const int x0 = modules[(size_t) c.index]->ZgetX();
        const int y0 = modules[(size_t) c.index]->ZgetY();
        const auto from = onView(c.index);
        ASSERT_TRUE(pointer->drag(from, from + juce::Point<int>(c.dx, c.dx), 4));
        ASSERT_TRUE(deliverUntil(
            *editor, [&] { return ! editor->ZisSelectionMoving(); }, 5000));
        EXPECT_EQ(modules[(size_t) c.index]->ZgetX(), x0 + c.moved);
        EXPECT_EQ(modules[(size_t) c.index]->ZgetY(), y0 + c.moved);
        EXPECT_EQ(views[(size_t) c.index]->getX(), x0 + c.moved);
    }

    // The drag of 9 moved nothing and recorded nothing: one undo takes back the -10 move, the next
    // the +10 one.
    schematic->ZperformUndoAction();
    EXPECT_EQ(modules[1]->ZgetX(), 240);
    EXPECT_EQ(modules[1]->ZgetY(), 40);
    EXPECT_EQ(modules[0]->ZgetX(), 50);
    schematic->ZperformUndoAction();
    EXPECT_EQ(modules[0]->ZgetX(), 40);
    EXPECT_EQ(modules[0]->ZgetY(), 40);
}

TEST_F(ZBaseEditorRealInputTest, aSelectionAtTheLeftEdgeStaysAndTheArrowKeysMoveInUndoableSteps)
{
    // Two views in one selection, the left one touching the edge.
    editor->ZselectComponent(views[0]);
    editor->ZbeginSelectionMove();
    editor->ZmoveSelection(-40, 0, 0, 0);
    editor->ZendSelectionMove();
    ASSERT_EQ(modules[0]->ZgetX(), 0);
    editor->ZguiComponentMultipleSelectRequestHandler(views[1]);
    schematic->ZclearUndoBuffer();

    const auto from = onView(1);
    ASSERT_TRUE(pointer->drag(from, from + juce::Point<int>(-30, 0), 4));
    ASSERT_TRUE(deliverUntil(
        *editor, [&] { return ! editor->ZisSelectionMoving(); }, 5000));
    EXPECT_EQ(modules[0]->ZgetX(), 0);
    EXPECT_EQ(modules[1]->ZgetX(), 240);
    EXPECT_EQ(schematic->ZgetUndoBufferSize(), 0);

    // The press made views[1] the only selection; make both selected again.
    editor->ZselectComponent(views[0]);
    editor->ZguiComponentMultipleSelectRequestHandler(views[1]);
    ASSERT_TRUE(keys({ "Right" }, [&] { return modules[0]->ZgetX() == 10; }));
    EXPECT_EQ(modules[1]->ZgetX(), 250);
    const int afterOneStep = schematic->ZgetUndoBufferSize();
    EXPECT_GT(afterOneStep, 0);
    ASSERT_TRUE(keys({ "Down" }, [&] { return modules[0]->ZgetY() == 50; }));

    ASSERT_TRUE(keys({ "ctrl+z" }, [&] { return modules[0]->ZgetY() == 40; }));
    EXPECT_EQ(modules[0]->ZgetX(), 10);
    EXPECT_EQ(modules[1]->ZgetY(), 40);
    ASSERT_TRUE(keys({ "ctrl+z" }, [&] { return modules[0]->ZgetX() == 0; }));
    EXPECT_EQ(modules[1]->ZgetX(), 240);
    const auto recordedEntries = [this]
    {
        int entries = 0;
        for (int i = 0; i < schematic->ZgetUndoBufferSize(); ++i)
            entries += schematic->ZgetUndoEntry(i).type != ZUndoEntry::marker ? 1 : 0;
        return entries;
    };
    EXPECT_EQ(recordedEntries(), 0);

    // At the edge Left begins and ends a move that records nothing. (An undo clears the selection.)
    editor->ZselectComponent(views[0]);
    ASSERT_TRUE(keys({ "Left" }, [&] { return ! editor->ZisSelectionMoving(); }));
    EXPECT_EQ(modules[0]->ZgetX(), 0);
    EXPECT_EQ(recordedEntries(), 0);
    ASSERT_TRUE(keys({ "Up" }, [&] { return modules[0]->ZgetY() == 30; }));
    EXPECT_EQ(recordedEntries(), 1);
}

TEST_F(ZBaseEditorRealInputTest, aMoveOfMoreViewsThanTheSettingAllowsShowsOutlinesUntilTheRelease)
{
    auto& settings = ZSystemSettings::Zget();
    const int formerCount = settings.ZgetEditingSimplifyCount();
    settings.ZsetEditingSimplifyCount(2);
    editor->ZclearSelection();
    for (auto* view : views)
        editor->ZguiComponentMultipleSelectRequestHandler(view);

    const auto outlinesOnCanvas = [this]
    {
        int count = 0;
        for (auto* child : editor->getChildren())
            count += dynamic_cast<ZGUIRectangle*>(child) != nullptr && child->isVisible() ? 1 : 0;
        return count;
    };
    int hiddenMidDrag = 0;
    int outlinesMidDrag = 0;
    juce::Colour midDragPixel;
    const auto from = onView(1);
    ASSERT_TRUE(pointer->drag(
        from, from + juce::Point<int>(40, 20), 4,
        [&]
        {
            // The filter delivers the step within 40 ms.
            deliverUntil(
                *editor, [&] { return modules[0]->ZgetX() == 80; }, 5000);
            for (auto* view : views)
                hiddenMidDrag += view->isVisible() ? 0 : 1;
            outlinesMidDrag = outlinesOnCanvas();
            // Where the first view lay and no outline passes: the bare
            // canvas shows through.
            const auto snapshot = editor->createComponentSnapshot(editor->getLocalBounds());
            midDragPixel = snapshot.getPixelAt(100, 110);
            if (const auto folder = juce::SystemStats::getEnvironmentVariable("ZANVOR_WRITE_SNAPSHOTS", {});
                folder.isNotEmpty())
            {
                juce::FileOutputStream out(juce::File(folder).getChildFile("base-editor-outlined-move.png"));
                if (out.openedOk())
                    juce::PNGImageFormat().writeImageToStream(snapshot, out);
            }
        }));
    ASSERT_TRUE(deliverUntil(
        *editor, [&] { return ! editor->ZisSelectionMoving(); }, 5000));
    settings.ZsetEditingSimplifyCount(formerCount);

    EXPECT_EQ(hiddenMidDrag, 3);
    EXPECT_EQ(outlinesMidDrag, 3);
    // Drawn again at the end: the first view's body is where the canvas showed through.
    EXPECT_NE(editor->createComponentSnapshot(editor->getLocalBounds()).getPixelAt(100, 110), midDragPixel);
    EXPECT_EQ(outlinesOnCanvas(), 0);
    EXPECT_FALSE(editor->ZisShowingOutlines());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(views[(size_t) i]->isVisible()) << i;
        EXPECT_EQ(modules[(size_t) i]->ZgetX(), 80 + 200 * i) << i;
        EXPECT_EQ(modules[(size_t) i]->ZgetY(), 60) << i;
    }
}

TEST_F(ZBaseEditorRealInputTest, aCornerThumbNeverMakesAViewSmallerThanItsMinimumNorPushesIt)
{
    editor->ZselectComponent(views[0]);
    auto* view = views[0];
    const int minimumWidth = view->ZgetMinimumWidth(), minimumHeight = view->ZgetMinimumHeight();
    ASSERT_LT(minimumWidth, 120);
    ASSERT_LT(minimumHeight, 140);

    struct Case
    {
        int thumb;
        juce::Point<int> drag;
    };
    // The bottom-right thumb far up and left, then the top-left one far down and right.
    for (const auto& c : { Case { ZGUIThumb::bottomRight, { -150, -150 } }, Case { ZGUIThumb::topLeft, { 150, 150 } } })
    {
        SCOPED_TRACE(c.thumb);
        const auto before = modules[0]->ZgetBounds();
        auto* thumb = view->ZgetResizeThumb(c.thumb);
        ASSERT_NE(thumb, nullptr);
        ASSERT_TRUE(thumb->isShowing());
        const auto from = RealPointer::on(*thumb);
        ASSERT_TRUE(pointer->drag(from, from + c.drag, 6));
        ASSERT_TRUE(deliverUntil(
            *editor, [&] { return ! editor->ZisSelectionMoving(); }, 5000));
        const auto after = modules[0]->ZgetBounds();
        EXPECT_GE(after.getWidth(), minimumWidth);
        EXPECT_GE(after.getHeight(), minimumHeight);
        EXPECT_LT(after.getWidth(), minimumWidth + 10);
        EXPECT_LT(after.getHeight(), minimumHeight + 10);
        // The corner opposite the thumb stays where it was.
        const auto keptCorner = c.thumb == ZGUIThumb::bottomRight ? &juce::Rectangle<int>::getPosition
                                                                  : &juce::Rectangle<int>::getBottomRight;
        EXPECT_EQ((after.*keptCorner)(), (before.*keptCorner)());
        EXPECT_EQ(view->getBounds(), after);
        // Back to the size it had, for the next thumb.
        schematic->ZperformUndoAction();
        ASSERT_EQ(modules[0]->ZgetBounds(), before);
        editor->ZselectComponent(view);
    }
}

TEST_F(ZBaseEditorRealInputTest, aDoubleClickOnAModuleOrAContainerAsksForItsPanel)
{
    ASSERT_TRUE(pointer->moveTo(onView(1)));
    ASSERT_TRUE(runXdotool({ "click", "--repeat", "2", "--delay", "80", "1" }));
    ASSERT_TRUE(deliverUntil(
        *editor, [&] { return ! listener.requests.empty(); }, 5000));
    EXPECT_EQ(listener.requests, std::vector<std::string>({ "dsp " + std::to_string(modules[1]->ZgetCompID()) }));
    EXPECT_EQ(listener.objects[0], static_cast<const void*>(modules[1]));

    // A container's view below the modules opens the container's editor panel: (id, 0, container, 0).
    ZNamedContainer container;
    container.ZobjectInitialize();
    container.ZsetBounds(40, 300, 160, 120);
    TestSizableView containerView(&container, editor.get());
    containerView.ZobjectInitialize();
    containerView.ZattachGUI();
    editor->ZaddLentChild(&containerView);
    listener.requests.clear();
    listener.objects.clear();
    // The view goes before any assertion can end the test.
    const bool clicked = pointer->moveTo(RealPointer::on(containerView, juce::Point<int>(80, 60)))
        && runXdotool({ "click", "--repeat", "2", "--delay", "80", "1" });
    const bool asked = clicked
        && deliverUntil(
                           *editor, [&] { return ! listener.requests.empty(); }, 5000);
    editor->ZclearSelection();
    editor->ZremoveChild(&containerView);
    ASSERT_TRUE(clicked);
    ASSERT_TRUE(asked);
    EXPECT_EQ(listener.requests,
              std::vector<std::string>({ "container " + std::to_string(container.ZgetCompID()) + " 0 0" }));
    EXPECT_EQ(listener.objects[0], static_cast<const void*>(&container));
}

//==============================================================================
namespace
{
/** What encloses the editor in a main window: it takes the keys the editor leaves. */
struct KeyTakingHost : juce::Component
{
    std::vector<juce::KeyPress> keys;
    bool keyPressed(const juce::KeyPress& key) override
    {
        keys.push_back(key);
        return true;
    }
};

class ZBaseEditorKeyFocusTest : public ::testing::Test, protected EditorOverSchematic
{
protected:
    void SetUp() override
    {
        if (const auto reason = realInputUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        ASSERT_TRUE(showIn(host, window));
        ASSERT_TRUE(focusWindowOf(window));
        editor->grabKeyboardFocus();
        ASSERT_TRUE(deliverUntil(
            *editor, [&] { return editor->hasKeyboardFocus(false); }, 5000));
    }

    void TearDown() override { window.removeChildComponent(&host); }

    KeyTakingHost host;
    RealInputWindow window { { 20, 20, 900, 660 } };
};
} // namespace

TEST_F(ZBaseEditorKeyFocusTest, keysOutsideTheTableReachTheWindowAndCtrlShiftCDoesNothing)
{
    editor->ZselectComponent(views[0]);
    const int children = schematic->ZgetNumChildren();
    ASSERT_TRUE(pressKeys(*editor, { "F5", "ctrl+s", "ctrl+shift+c", "ctrl+shift+z" }));
    ASSERT_TRUE(deliverUntil(
        *editor, [&] { return host.keys.size() >= 4; }, 5000));
    ASSERT_EQ(host.keys.size(), 4u);
    EXPECT_EQ(host.keys[0].getKeyCode(), juce::KeyPress::F5Key);
    EXPECT_TRUE(host.keys[1].getModifiers().isCtrlDown());
    EXPECT_EQ(juce::CharacterFunctions::toUpperCase((juce::juce_wchar) host.keys[1].getKeyCode()), 'S');
    EXPECT_EQ(schematic->ZgetNumChildren(), children);
    EXPECT_EQ(editor->ZgetNumSelectedComponents(), 1);

    // Escape is the editor's own: it clears the selection and goes no further.
    ASSERT_TRUE(pressKeys(*editor, { "Escape" }));
    ASSERT_TRUE(deliverUntil(
        *editor, [&] { return editor->ZgetNumSelectedComponents() == 0; }, 5000));
    EXPECT_EQ(host.keys.size(), 4u);
}
