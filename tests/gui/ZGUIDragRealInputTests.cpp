#include "ZGUIBlockTestSupport.h"
#include "ZGUIEditorTestSupport.h"
#include "ZGUISystemViewTestSupport.h"
#include "ZRealInputSupport.h"
#include "ZTestSupport.h"
#include "app/ZAlerts.h"
#include "gui/ZDraggedViews.h"
#include "gui/ZGUIDragableComponent.h"
#include "gui/ZGUISystemComponent.h"
#include "model/ZIO.h"
#include "model/ZLink.h"
#include "model/ZSystemComponent.h"
#include "model/ZSystemIO.h"
#include "schematic/ZCompilableComponent.h"
#include "schematic/ZControlSchematicContainer.h"
#include "text/ZTextLookup.h"

#include "../model/ZModelTestSupport.h"
#include "../schematic/ZCompileDesigns.h"
#include "../schematic/ZSchematicTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

using namespace ZGUITest;

// Links drawn, views dragged out and blocks moved with the display's real pointer, in a real
// window: the framework's whole event handling and drag and drop run as they do for a user.
namespace
{
constexpr int realDragGainModule = 5;
constexpr int realDragAndBlock = 800100;
constexpr int realDragSystemBlock = 65532;

/** The view of a model made as the editor makes it (by the model's view type, the editor as its
    parent object), shown on the canvas and taken off it again before it goes. */
class ShownView
{
public:
    ShownView(BlockEditor& editorToUse, std::unique_ptr<ZGUIComponent> made)
        : editor(editorToUse), view(std::move(made))
    {
        EXPECT_NE(view, nullptr);
        if (view == nullptr)
            return;
        editor.ZaddLentChild(dynamic_cast<ZGUISizableComponent*>(view.get()));
        view->ZattachGUI();
        if (auto* component = dynamic_cast<juce::Component*>(view.get()))
            component->resized();
    }

    ~ShownView()
    {
        if (view == nullptr)
            return;
        view->ZdetachGUI();
        editor.ZremoveChild(view.get());
    }

    template <typename View>
    View& as() const
    {
        auto* typed = dynamic_cast<View*>(view.get());
        EXPECT_NE(typed, nullptr);
        return *typed;
    }

private:
    BlockEditor& editor;
    std::unique_ptr<ZGUIComponent> view;
};

/** Where a drag starts and where it should land, with what shows that it landed. The scene owns
    its models and views; the views go first. */
struct DragScene
{
    virtual ~DragScene() = default;
    BlockEditor editor;
    juce::Component* from = nullptr;
    juce::Component* to = nullptr;
    /** The drop made what the gesture is for (a link on model and canvas, views handed over). */
    virtual bool made() = 0;
    /** The place under the pointer shows that it takes the drag. */
    virtual bool lit() = 0;
};

/** Output 0 of one block of the kind to input 0 of another. */
struct PointScene : DragScene
{
    ZConnectivityComponent* source = nullptr;
    ZConnectivityComponent* target = nullptr;
    std::vector<std::unique_ptr<ShownView>> views;

    void show(std::unique_ptr<ZGUIComponent> view)
    {
        views.push_back(std::make_unique<ShownView>(editor, std::move(view)));
    }
    ZGUIConnectivityComponent& block(size_t index) const { return views[index]->as<ZGUIConnectivityComponent>(); }

    void pickEnds()
    {
        from = block(0).ZgetOutputPoint(0);
        to = block(1).ZgetInputPoint(0);
    }

    bool made() override
    {
        auto* link = target->ZgetInputPoint(0)->ZgetInputLink();
        auto* sourcePoint = block(0).ZgetOutputPoint(0);
        return link != nullptr && link->ZgetSourceComponent() == source && sourcePoint->ZgetNumOutputLinks() == 1
            && sourcePoint->ZgetOutputLink(0)->ZgetDataModel() == link
            && sourcePoint->ZgetOutputLink(0)->getParentComponent() == &editor.ZgetCanvas()
            && block(1).ZgetInputPoint(0)->ZgetInputLink() == sourcePoint->ZgetOutputLink(0);
    }

    bool lit() override
    {
        auto* point = block(1).ZgetInputPoint(0);
        // The point as it paints: a pixel well inside the glyph of every kind.
        const auto image = point->createComponentSnapshot(point->getLocalBounds(), true, 1.0f);
        return point->ZhasDropHighlight() && pixelIsColour(image, 5, 4, juce::Colour(ZGUIIO::dropHighlightColour));
    }
};

struct DSPPointScene : PointScene
{
    std::unique_ptr<ZSchematicContainer> schematic = ZSchematicTest::makeEmptySchematic(1, 1);
    std::vector<ZConnectivityComponent*> modules;

    explicit DSPPointScene(int sourceChannels = 2, int targetChannels = 2, juce::Point<int> sourceAt = { 40, 40 },
                           juce::Point<int> targetAt = { 500, 220 })
    {
        editor.document = schematic.get();
        source = add("Source", { sourceAt.x, sourceAt.y, 120, 140 }, sourceChannels);
        target = add("Target", { targetAt.x, targetAt.y, 120, 140 }, targetChannels);
        pickEnds();
    }

    ~DSPPointScene() override { views.clear(); }

    /** A gain module of the catalogue, shown as the schematic editor shows it. */
    ZConnectivityComponent* add(const juce::String& name, juce::Rectangle<int> bounds, int channels = 2)
    {
        auto* module = ZSchematicTest::addCatalogueModule(*schematic, realDragGainModule, channels, name);
        module->ZsetBounds(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
        show(ZBaseObject::ZcreateObjectAs<ZGUIComponent>(module->ZgetGUITypeID(), &editor, module));
        modules.push_back(module);
        return module;
    }

    /** Links leaving the module's outputs. */
    static int linkCount(ZConnectivityComponent& module)
    {
        int n = 0;
        for (auto* point : module.ZgetOutputPoints())
            n += point->ZgetOutputLinks().size();
        return n;
    }
};

struct ControlPointScene : PointScene
{
    std::unique_ptr<ZControlSchematicContainer> schematic =
        ZModelTest::make<ZControlSchematicContainer>(ZControlSchematicContainer::definitionId);

    ControlPointScene()
    {
        source = add({ 40, 40, 120, 100 });
        target = add({ 500, 220, 120, 100 });
        pickEnds();
    }

    ~ControlPointScene() override { views.clear(); }

    ZConnectivityComponent* add(juce::Rectangle<int> bounds)
    {
        auto* block =
            schematic->ZadoptChild(ZModelTest::make<ZCompilableComponent>(realDragAndBlock, schematic->ZasObject()));
        block->ZsetInputChannelCount(2);
        block->ZreConstructIOPointsFromDefinition();
        block->ZsetBounds(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
        show(ZBaseObject::ZcreateObjectAs<ZGUIComponent>(block->ZgetGUITypeID(), &editor, block));
        return block;
    }
};

/** A system-view block as the system-view editor shows one. */
class ShownSystemBlock : public ZGUISystemComponent
{
public:
    ShownSystemBlock(ZComponent* model, ZBaseObject* editor) : ZGUISystemComponent(model)
    {
        zsetParent(editor);
        ZobjectInitialize();
    }
};

struct SystemPortScene : PointScene
{
    /** The system view's blocks live in the project, which resolves a link's ends by id. */
    std::unique_ptr<ZModelTest::TestDocument> document = std::make_unique<ZModelTest::TestDocument>();

    SystemPortScene()
    {
        source = add(11, "OUT", { 40, 40, 120, 100 });
        target = add(12, "IN", { 500, 220, 120, 100 });
        pickEnds();
    }

    ~SystemPortScene() override { views.clear(); }

    ZConnectivityComponent* add(juce::uint16 id, const std::string& side, juce::Rectangle<int> bounds)
    {
        const auto& kind = ZSystemIO::ZgetKinds().front();
        const auto element = std::string(kind.prefix) + "_" + side;
        auto model = ZModelTest::make<ZSystemComponent>(realDragSystemBlock, document.get());
        EXPECT_TRUE(model->ZloadXML(
            *ZModelTest::parse("<COMPONENT DEF_ID=\"" + std::to_string(realDragSystemBlock) + "\" NAME=\"Device\"><"
                               + element + " DEF_ID=\"" + std::to_string(kind.definitionId) + "\" IO=\"0\" PT=\""
                               + std::to_string(kind.pointType) + "\"></" + element + "></COMPONENT>")));
        model->ZsetCompID(id);
        model->ZsetBounds(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
        auto* adopted = document->ZadoptChild(std::move(model));
        show(std::make_unique<ShownSystemBlock>(adopted, &editor));
        return adopted;
    }
};

/** A drop target beside the views, as a panel that takes dragged-out views is. */
class ViewBin final : public juce::Component, public juce::DragAndDropTarget
{
public:
    juce::Array<ZGUIComponent*> dropped;
    bool hovered = false;

    bool isInterestedInDragSource(const SourceDetails& details) override
    {
        auto* data = ZDragAndDropData::ZfromDescription(details.description);
        return data != nullptr && data->ZgetKind() == ZDragAndDropData::draggedViews;
    }
    void itemDragEnter(const SourceDetails&) override { hovered = true; }
    void itemDragExit(const SourceDetails&) override { hovered = false; }
    void itemDropped(const SourceDetails& details) override
    {
        hovered = false;
        dropped = static_cast<ZDraggedViews*>(ZDragAndDropData::ZfromDescription(details.description)->ZgetData())
                      ->ZgetViews();
    }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::lightgrey); }
};

/** A view in a mode where dragging it drags it out, and the bin it goes to. */
struct ViewDragOutScene : DragScene
{
    class View : public ZGUIDragableComponent
    {
    public:
        View(ZComponent* model, ZBaseObject* editor) : ZGUIDragableComponent(model) { zsetParent(editor); }
    };

    std::unique_ptr<CountingSizableModel> model = CountingSizableModel::make({ 40, 40, 120, 80 });
    ViewBin bin;
    std::unique_ptr<ShownView> view;

    ViewDragOutScene()
    {
        auto made = std::make_unique<View>(model.get(), &editor);
        made->ZobjectInitialize();
        // In this mode any drag drags the view out (in operate mode a Ctrl-drag does).
        made->ZsetDisplayMode(2, true);
        from = made.get();
        view = std::make_unique<ShownView>(editor, std::move(made));
        bin.setBounds(500, 220, 160, 120);
        editor.ZgetCanvas().addAndMakeVisible(bin);
        to = &bin;
    }

    ~ViewDragOutScene() override
    {
        editor.ZgetCanvas().removeChildComponent(&bin);
        view.reset();
    }

    bool made() override { return bin.dropped.size() == 1 && bin.dropped[0] == dynamic_cast<ZGUIComponent*>(from); }
    bool lit() override { return bin.hovered; }
};

class ZGUIDragRealInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const auto reason = realInputUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        ZPointDrag::ZgetShared().ZsetRunning(false);
        ZPointDrag::ZgetShared().ZclearDragged();
    }

    /** Shows the scene's canvas in the window, with a pointer that watches it. */
    void showScene(DragScene& scene)
    {
        ASSERT_TRUE(window.waitUntilMapped());
        window.show(scene.editor.ZgetCanvas());
        pointer = std::make_unique<RealPointer>(window);
        ASSERT_TRUE(pointer->enterWindow());
    }

    /** Selects the points as a user does (the first with a click, the others with Ctrl held) and
        leaves the button down on the last, ready to drag them. */
    ::testing::AssertionResult pressOnSelection(const std::vector<ZGUIIO*>& points)
    {
        for (size_t i = 0; i < points.size(); ++i)
        {
            if (auto moved = pointer->moveTo(RealPointer::on(*points[i])); ! moved)
                return moved;
            if (i == 1)
                if (auto held = pointer->holdKey("ctrl"); ! held)
                    return held;
            if (auto pressed = i + 1 < points.size() ? pointer->click() : pointer->press(); ! pressed)
                return pressed;
        }
        return points.size() > 1 ? pointer->releaseKey("ctrl") : ::testing::AssertionSuccess();
    }

    /** Where no view lies: a release there drops on nothing. */
    juce::Point<int> emptyCanvas(DragScene& scene) const
    {
        return RealPointer::on(scene.editor.ZgetCanvas(), juce::Point<int>(300, 500));
    }

    /** For a person checking the look: the screen as it is, when ZANVOR_WRITE_SNAPSHOTS names a
        folder. */
    void writeScreenForReview(const juce::String& name) const
    {
        if (const char* folder = std::getenv("ZANVOR_WRITE_SNAPSHOTS"))
        {
            // What the window shows now, not what it will show once its repaints come round.
            if (auto* peer = window.getPeer())
                peer->performAnyPendingRepaintsNow();
            juce::String output;
            ZrunProcess({ "/bin/sh", "-c", "xwd -silent -root -out '" + juce::String(folder) + "/" + name + ".xwd'" },
                        output, 20000);
        }
    }

    ZSchematicTest::ScopedCatalogue catalogue;
    ScopedGlyphs glyphs;
    RealInputWindow window { { 20, 20, 900, 660 } };
    std::unique_ptr<RealPointer> pointer;
};
} // namespace

TEST_F(ZGUIDragRealInputTest, everyDragGestureOfTheViewsLandsOnItsTargetAndNowhereElse)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<DragScene>()> make;
    };
    const Case cases[] = {
        { "DSP point", [] { return std::make_unique<DSPPointScene>(); } },
        { "control-logic point", [] { return std::make_unique<ControlPointScene>(); } },
        { "system-view port", [] { return std::make_unique<SystemPortScene>(); } },
        { "view dragged out", [] { return std::make_unique<ViewDragOutScene>(); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto scene = c.make();
        ASSERT_NE(scene->from, nullptr);
        ASSERT_NE(scene->to, nullptr);
        ASSERT_NO_FATAL_FAILURE(showScene(*scene));

        // Released over empty canvas: nothing is made and nothing stays lit.
        ASSERT_TRUE(pointer->drag(RealPointer::on(*scene->from), emptyCanvas(*scene)));
        ZpumpMessages(50);
        EXPECT_FALSE(scene->made());
        EXPECT_FALSE(scene->lit());
        // A drop on nothing snaps its drag image back for a moment, and the framework starts no
        // new drag until that is over: a person's next drag comes after it, so the test's does too.
        auto* container = juce::DragAndDropContainer::findParentDragContainerFor(scene->from);
        ASSERT_NE(container, nullptr);
        ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! container->isDragAndDropActive(); }));

        // Released over the target, which lights up while the pointer is over it.
        bool litWhileOver = false;
        ASSERT_TRUE(pointer->drag(RealPointer::on(*scene->from), RealPointer::on(*scene->to), 10,
                                  [&]
                                  {
                                      litWhileOver = scene->lit();
                                      writeScreenForReview(juce::String(c.name).replace(" ", "-"));
                                  }));
        EXPECT_TRUE(litWhileOver);
        EXPECT_TRUE(ZpumpMessagesUntil([&] { return scene->made(); }));
        EXPECT_FALSE(scene->lit()) << "the light goes with the drop";
        pointer.reset();
    }
}

TEST_F(ZGUIDragRealInputTest, selectedOutputsDraggedOntoAnInputLinkInOrderInOneUndoGroup)
{
    DSPPointScene scene(8, 8);
    ASSERT_NO_FATAL_FAILURE(showScene(scene));
    auto& source = scene.block(0);
    auto& target = scene.block(1);
    ASSERT_GE(source.ZgetNumOutputs(), 5);
    ASSERT_GE(target.ZgetNumInputs(), 8);

    // Output 2 alone, then 3 and 4 added with Ctrl; the drag starts on 4, the last one added.
    ASSERT_TRUE(pressOnSelection({ source.ZgetOutputPoint(2), source.ZgetOutputPoint(3), source.ZgetOutputPoint(4) }));
    ASSERT_TRUE(pointer->moveInSteps(RealPointer::on(*target.ZgetInputPoint(5)), 10));
    // Every point the drop will link lights up, not only the one under the pointer.
    for (int i = 5; i < 8; ++i)
        EXPECT_TRUE(target.ZgetInputPoint(i)->ZhasDropHighlight()) << i;
    EXPECT_FALSE(target.ZgetInputPoint(4)->ZhasDropHighlight());
    ASSERT_TRUE(pointer->release());

    for (int i = 0; i < 3; ++i)
    {
        auto* link = scene.target->ZgetInputPoint(5 + i)->ZgetInputLink();
        ASSERT_NE(link, nullptr) << i;
        EXPECT_EQ(link->ZgetSourceIndex(), 2 + i);
        EXPECT_EQ(link->ZgetSourceComponent(), scene.source);
        // Each model link got its view, drawn from the source point to the target point.
        auto* view = source.ZgetOutputPoint(2 + i)->ZgetOutputLink(0);
        ASSERT_NE(view, nullptr) << i;
        EXPECT_EQ(view->ZgetDataModel(), link);
        EXPECT_EQ(view->ZgetDestinationBlock(), &target);
        EXPECT_EQ(target.ZgetInputPoint(5 + i)->ZgetInputLink(), view);
        EXPECT_EQ(view->getParentComponent(), &scene.editor.ZgetCanvas());
    }
    EXPECT_EQ(DSPPointScene::linkCount(*scene.source), 3);
    EXPECT_EQ(scene.editor.groupsOpened, 1);
    EXPECT_EQ(scene.editor.openGroups, 0);
    EXPECT_EQ(ZPointDrag::ZgetShared().ZgetNumHighlighted(), 0);
    for (int i = 5; i < 8; ++i)
        EXPECT_FALSE(target.ZgetInputPoint(i)->ZhasDropHighlight()) << i;
    EXPECT_FALSE(ZPointDrag::ZgetShared().ZisRunning()) << "the release ends the drag";

    // One undo takes the whole gesture back, and the link views with it.
    scene.schematic->ZperformUndoAction();
    EXPECT_EQ(scene.target->ZgetInputPoint(5)->ZgetInputLink(), nullptr);
    EXPECT_EQ(source.ZgetOutputPoint(2)->ZgetNumOutputLinks(), 0);
    EXPECT_EQ(target.ZgetInputPoint(5)->ZgetInputLink(), nullptr);
}

TEST_F(ZGUIDragRealInputTest, dropsThatCannotBeMadeLightNothingAndLinkNothing)
{
    DSPPointScene scene(8, 6);
    ZSchematicTest::addCatalogueModule(*scene.schematic, realDragGainModule, 1, "Spare");
    ASSERT_NE(ZModelTest::connect(*scene.source, 0, *scene.target, 0), nullptr);
    ASSERT_NO_FATAL_FAILURE(showScene(scene));
    auto& source = scene.block(0);
    auto& small = scene.block(1);

    struct Case
    {
        const char* name;
        std::vector<ZGUIIO*> dragged;
        ZGUIIO* target;
    };
    const Case cases[] = {
        // Outputs 2..4 on input 5 of a six-input block: input 7 does not exist.
        { "past the last input",
          { source.ZgetOutputPoint(2), source.ZgetOutputPoint(3), source.ZgetOutputPoint(4) },
          small.ZgetInputPoint(5) },
        { "same block", { source.ZgetOutputPoint(1) }, source.ZgetInputPoint(1) },
        { "connected input", { source.ZgetOutputPoint(1) }, small.ZgetInputPoint(0) },
        { "output on output", { source.ZgetOutputPoint(1) }, small.ZgetOutputPoint(1) },
        { "input on input", { source.ZgetInputPoint(1) }, small.ZgetInputPoint(1) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(pressOnSelection(c.dragged));
        ASSERT_TRUE(pointer->moveInSteps(RealPointer::on(*c.target), 10));
        EXPECT_EQ(ZPointDrag::ZgetShared().ZgetDragged().size(), c.dragged.size()) << "the drag carries them all";
        EXPECT_FALSE(c.target->ZhasDropHighlight());
        EXPECT_EQ(ZPointDrag::ZgetShared().ZgetNumHighlighted(), 0);
        ASSERT_TRUE(pointer->release());
        EXPECT_EQ(DSPPointScene::linkCount(*scene.source) + DSPPointScene::linkCount(*scene.target), 1);
        EXPECT_EQ(scene.editor.groupsOpened, 0);
    }
}

namespace
{
/** Answers every box with Ok and lets the test look at the canvas while the box is open. */
class LoopWarningWitness final : public ZAlertHandler
{
public:
    LoopWarningWitness() : previous(ZsetAlertHandler(this)) {}
    ~LoopWarningWitness() override { ZsetAlertHandler(previous); }

    std::function<void()> whileOpen;
    juce::StringArray messages;

    int ZshowAlert(const Box& box) override
    {
        messages.add(box.message);
        if (whileOpen)
            whileOpen();
        return 1;
    }
    bool ZshowUserInput(const Box&, juce::String&, bool) override { return false; }

private:
    ZAlertHandler* previous;
};
} // namespace

TEST_F(ZGUIDragRealInputTest, aDropClosingASignalLoopWarnsShowsTheLoopAndLeavesNothingBehind)
{
    DSPPointScene scene(2, 2, { 40, 40 }, { 400, 40 });
    ASSERT_NO_FATAL_FAILURE(showScene(scene));
    auto& first = scene.block(0);
    auto& second = scene.block(1);
    const auto drawLink = [&](ZGUIIO* from, ZGUIIO* to)
    { return pointer->drag(RealPointer::on(*from), RealPointer::on(*to)); };

    // First feeds second; a link back from second to first closes a loop.
    ASSERT_TRUE(drawLink(first.ZgetOutputPoint(0), second.ZgetInputPoint(0)));
    auto* forward = first.ZgetOutputPoint(0)->ZgetOutputLink(0);
    ASSERT_NE(forward, nullptr);
    ASSERT_EQ(forward->ZgetDestinationBlock(), &second);
    scene.editor.groupsOpened = 0;

    LoopWarningWitness alerts;
    int markWhileOpen = -1;
    int redPixelsWhileOpen = 0;
    const auto redPixels = [&]
    {
        const auto image = scene.editor.ZgetCanvas().createComponentSnapshot({ 0, 0, 600, 300 });
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                n += image.getPixelAt(x, y) == juce::Colour(ZGUILink::markedColour) ? 1 : 0;
        return n;
    };
    alerts.whileOpen = [&]
    {
        markWhileOpen = forward->ZgetLinkHighlight();
        redPixelsWhileOpen = redPixels();
    };
    ASSERT_TRUE(drawLink(second.ZgetOutputPoint(0), first.ZgetInputPoint(0)));

    ASSERT_EQ(alerts.messages.size(), 1) << "the pair itself is fine, the loop is not";
    EXPECT_EQ(alerts.messages[0], ZgetMessageText(163));
    EXPECT_EQ(alerts.messages[0], "Signal loop has been detected.  Cannot add in such link.");
    EXPECT_EQ(markWhileOpen, 1) << "the loop is drawn while the warning is open";
    EXPECT_GT(redPixelsWhileOpen, 50);
    EXPECT_EQ(forward->ZgetLinkHighlight(), 0);
    EXPECT_EQ(redPixels(), 0) << "no link stays red";
    EXPECT_EQ(DSPPointScene::linkCount(*scene.target), 0);
    EXPECT_EQ(scene.source->ZgetInputPoint(0)->ZgetInputLink(), nullptr);
    EXPECT_EQ(scene.editor.groupsOpened, 1);
    EXPECT_EQ(scene.editor.openGroups, 0) << "the undo group is closed on the refused path too";
    EXPECT_FALSE(first.ZgetInputPoint(0)->ZhasDropHighlight());

    // Again right away: the second check must not be fooled by the first one's marks.
    alerts.whileOpen = nullptr;
    ASSERT_TRUE(drawLink(second.ZgetOutputPoint(0), first.ZgetInputPoint(0)));
    EXPECT_EQ(alerts.messages.size(), 2);
    EXPECT_EQ(DSPPointScene::linkCount(*scene.target), 0);
}

TEST_F(ZGUIDragRealInputTest, aBlockRebuiltDuringTheDragLeavesNothingLitAndTheNextDragWorks)
{
    DSPPointScene scene(4, 4);
    ASSERT_NO_FATAL_FAILURE(showScene(scene));
    auto& source = scene.block(0);
    auto& target = scene.block(1);
    ASSERT_TRUE(pressOnSelection({ source.ZgetOutputPoint(1), source.ZgetOutputPoint(2) }));
    ASSERT_TRUE(pointer->moveInSteps(RealPointer::on(*target.ZgetInputPoint(1)), 10));
    ASSERT_EQ(ZPointDrag::ZgetShared().ZgetNumHighlighted(), 2);
    ASSERT_TRUE(target.ZgetInputPoint(1)->ZhasDropHighlight());

    // The model rebuilds the source's points (fewer channels): the dragged views go, the one
    // that took the press among them.
    auto* module = dynamic_cast<ZCompilableComponent*>(scene.source);
    module->ZsetInputChannelCount(1);
    ASSERT_TRUE(module->ZreConstructIOPointsFromDefinition());
    source.changeListenerCallback(nullptr);
    EXPECT_TRUE(ZPointDrag::ZgetShared().ZgetDragged().empty());
    ASSERT_TRUE(pointer->release());

    EXPECT_TRUE(ZpumpMessagesUntil([&] { return ! target.ZgetInputPoint(1)->ZhasDropHighlight(); }));
    EXPECT_EQ(ZPointDrag::ZgetShared().ZgetNumHighlighted(), 0);
    EXPECT_EQ(DSPPointScene::linkCount(*scene.source), 0);
    EXPECT_EQ(scene.editor.openGroups, 0);

    // The next drag is not held up by the one that lost its point.
    ASSERT_TRUE(pointer->drag(RealPointer::on(*source.ZgetOutputPoint(0)), RealPointer::on(*target.ZgetInputPoint(3))));
    EXPECT_NE(scene.target->ZgetInputPoint(3)->ZgetInputLink(), nullptr);
}

namespace
{
/** Where the drawn line of the link passes through the inside of the area (its edges, where the
    ends sit, left out), looked at pixel by pixel along every segment; (-1, -1) when nowhere. */
juce::Point<int> firstPointInside(const ZGUILink& link, juce::Rectangle<int> area)
{
    std::vector<juce::Point<int>> corners { link.ZgetSourceEnd() };
    for (int i = 0; i < link.ZgetNumRoutePoints(); ++i)
        corners.push_back(link.ZgetRoutePoint(i));
    corners.push_back(link.ZgetDestinationEnd());
    const auto inside = area.reduced(2);
    for (size_t i = 0; i + 1 < corners.size(); ++i)
    {
        const auto a = corners[i];
        const auto b = corners[i + 1];
        const int length = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
        for (int step = 0; step <= length; ++step)
        {
            const auto p = length == 0 ? a : a + (b - a) * step / length;
            if (inside.contains(p))
                return p;
        }
    }
    return { -1, -1 };
}

std::vector<juce::Point<int>> routeOfLink(const ZGUILink& link)
{
    std::vector<juce::Point<int>> points;
    for (int i = 0; i < link.ZgetNumRoutePoints(); ++i)
        points.push_back(link.ZgetRoutePoint(i));
    return points;
}
} // namespace

TEST_F(ZGUIDragRealInputTest, aBlockMovedOverItsOwnLinksColumnRoutesItAroundAndLeavesClearRoutesAlone)
{
    // The block to move, the block it feeds further right and lower, and a feeder below and left.
    DSPPointScene scene(2, 2, { 300, 40 }, { 760, 300 });
    auto* feeder = scene.add("Feeder", { 40, 320, 120, 140 });
    auto* moved = scene.source;
    ASSERT_NO_FATAL_FAILURE(showScene(scene));
    ASSERT_NE(ZModelTest::connect(*feeder, 0, *moved, 0), nullptr);
    ASSERT_NE(ZModelTest::connect(*moved, 0, *scene.target, 0), nullptr);
    auto& block = scene.block(0);
    auto* incoming = block.ZgetInputPoint(0)->ZgetInputLink();
    auto* outgoing = block.ZgetOutputPoint(0)->ZgetOutputLink(0);
    ASSERT_NE(incoming, nullptr);
    ASSERT_NE(outgoing, nullptr);
    ASSERT_EQ(outgoing->ZgetRouteKind(), ZGUILink::twoPoints);
    ASSERT_EQ(incoming->ZgetRouteKind(), ZGUILink::twoPoints);
    const int column = outgoing->ZgetRoutePoint(0).x;
    const auto incomingRoute = routeOfLink(*incoming);

    // The move puts the block's left edge just left of its output link's column.
    const int dx = column - 10 - block.getX();
    ASSERT_GT(dx, 0);
    ASSERT_LT(block.getRight() + dx, scene.block(1).getX() - 30) << "the link still runs to the right";
    const auto grip = RealPointer::on(block, juce::Point<int>(block.getWidth() / 2, block.getHeight() / 2));
    ASSERT_TRUE(pointer->drag(grip, grip + juce::Point<int>(dx, 0)));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! scene.editor.ZisSelectionMoving(); }));
    ASSERT_EQ(dynamic_cast<ZSizableComponent*>(moved)->ZgetX(), 300 + dx);
    ASSERT_EQ(block.getX(), 300 + dx);

    for (auto* link : { incoming, outgoing })
    {
        const auto inside = firstPointInside(*link, block.getBounds());
        EXPECT_EQ(inside, juce::Point<int>(-1, -1)) << "a link runs through the moved block at " << inside.toString();
    }
    EXPECT_NE(outgoing->ZgetRoutePoint(0).x, column) << "routed again";
    // The model keeps the new route, so the saved project draws it too.
    auto* model = dynamic_cast<ZLink*>(outgoing->ZgetDataModel());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->ZgetBendPoint(0), outgoing->ZgetRoutePoint(0));
    // The feeder's link stays clear of both its blocks and keeps its route.
    EXPECT_EQ(routeOfLink(*incoming), incomingRoute);
}
