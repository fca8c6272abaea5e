#include "ZGUIEditorTestSupport.h"
#include "ZTestSupport.h"
#include "gui/ZDragAndDropData.h"
#include "gui/ZDraggedViews.h"

#include <gtest/gtest.h>

using namespace ZGUITest;

namespace
{
class ZGUIDragableComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
        {
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        }
        for (int i = 0; i < 3; ++i)
        {
            models.push_back(CountingSizableModel::make({ 100 + 200 * i, 100, 60, 40 }));
            views.push_back(std::make_unique<TestDragableView>(models.back().get(), &editor));
            views.back()->ZobjectInitialize();
            views.back()->ZattachGUI();
            editor.ZaddLentChild(views.back().get());
        }
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        ZpumpMessages(50);
        for (auto& view : views)
            if (view != nullptr)
                editor.ZremoveChild(view.get());
        // The flag is the process's: no drag of this test may leak into the next.
        if (! views.empty() && views[0] != nullptr)
            views[0]->mouseUp(mouseEventOn(*views[0], {}, {}, juce::ModifierKeys()));
    }

    enum Gesture
    {
        press,
        drag,
        release,
        doubleClick
    };

    static void perform(TestDragableView& view, Gesture gesture, juce::ModifierKeys buttons)
    {
        const juce::Point<float> down { 5.0f, 5.0f }, to { 25.0f, 15.0f };
        switch (gesture)
        {
            case press:
                view.mouseDown(mouseEventOn(view, down, down, buttons));
                break;
            case drag:
                view.mouseDrag(mouseEventOn(view, to, down, buttons));
                break;
            case release:
                view.mouseUp(mouseEventOn(view, to, down, buttons));
                break;
            case doubleClick:
                view.mouseDoubleClick(mouseEventOn(view, down, down, buttons));
                break;
        }
    }

    RecordingEditor editor;
    std::vector<std::unique_ptr<CountingSizableModel>> models;
    std::vector<std::unique_ptr<TestDragableView>> views;
};

using Strings = std::vector<std::string>;
} // namespace

TEST_F(ZGUIDragableComponentTest, theDisplayModeAndCtrlDecideWhoHandlesTheMouse)
{
    struct Case
    {
        const char* name;
        int mode;
        Gesture gesture;
        juce::ModifierKeys buttons;
        Strings hooks, editorCalls;
        int drags;
    };
    const Case cases[] = {
        { "design press", 0, press, leftButton, {}, { "ZselectComponent", "ZbeginSelectionMove" }, 0 },
        { "operate press", 1, press, leftButton, { "zcontrolMouseDown" }, { "ZnotifySelectionChanged" }, 0 },
        { "operate Ctrl-press",
          1,
          press,
          ctrlLeftButton,
          {},
          { "ZguiComponentToggleSelectRequestHandler", "ZbeginSelectionMove" },
          0 },
        { "design drag", 0, drag, leftButton, {}, { "ZmoveSelection" }, 0 },
        { "operate drag", 1, drag, leftButton, { "zcontrolMouseDrag" }, {}, 0 },
        { "operate Ctrl-drag drags out", 1, drag, ctrlLeftButton, {}, {}, 1 },
        { "drag in another mode drags out", 2, drag, leftButton, {}, {}, 1 },
        { "design release", 0, release, leftButton, {}, { "ZendSelectionMove" }, 0 },
        { "operate release", 1, release, leftButton, { "zcontrolMouseUp" }, {}, 0 },
        { "operate Ctrl-release", 1, release, ctrlLeftButton, {}, { "ZendSelectionMove" }, 0 },
        { "design double click", 0, doubleClick, leftButton, {}, { "ZguiComponentDoubleClickHandler" }, 0 },
        { "operate double click", 1, doubleClick, leftButton, { "zcontrolMouseDoubleClick" }, {}, 0 },
    };
    for (const auto& c : cases)
    {
        auto& view = *views[0];
        view.ZsetDisplayMode(c.mode, true);
        editor.calls.clear();
        view.hooks.clear();
        view.drags.clear();

        perform(view, c.gesture, c.buttons);
        EXPECT_EQ(view.hooks, c.hooks) << c.name;
        EXPECT_EQ(editor.calls, c.editorCalls) << c.name;
        EXPECT_EQ(static_cast<int>(view.drags.size()), c.drags) << c.name;
        if (c.mode == 1 && c.gesture == press && ! c.buttons.isCtrlDown())
        {
            EXPECT_FALSE(editor.ZisSelectionMoving() || view.ZisMoving()) << "operating a control moves nothing";
        }

        editor.ZendSelectionMove();
        view.mouseUp(mouseEventOn(view, {}, {}, juce::ModifierKeys()));
        EXPECT_FALSE(ZGUIDragableComponent::ZisDragInProgress()) << "every release ends the drag";
    }
}

TEST_F(ZGUIDragableComponentTest, childrenPassOnTheirMouseEventsByKind)
{
    struct Case
    {
        const char* name;
        int mode, kind;
        juce::ModifierKeys buttons;
        Strings hooks, editorCalls;
        int drags;
    };
    const Case cases[] = {
        { "up", 1, ZGUIDragableComponent::childUp, leftButton, {}, { "ZendSelectionMove" }, 0 },
        { "up of the right button", 1, ZGUIDragableComponent::childUp, rightButton, {}, {}, 0 },
        { "down selects even in operate mode",
          1,
          ZGUIDragableComponent::childDown,
          leftButton,
          {},
          { "ZselectComponent", "ZbeginSelectionMove" },
          0 },
        { "design double click",
          0,
          ZGUIDragableComponent::childDoubleClick,
          leftButton,
          { "zchildMouseDoubleClick" },
          {},
          0 },
        { "operate double click",
          1,
          ZGUIDragableComponent::childDoubleClick,
          leftButton,
          {},
          { "ZguiComponentDoubleClickHandler" },
          0 },
        { "design drag", 0, ZGUIDragableComponent::childDrag, leftButton, {}, { "ZmoveSelection" }, 0 },
        { "operate drag drags out", 1, ZGUIDragableComponent::childDrag, leftButton, {}, {}, 1 },
        { "unknown kind", 0, 4, leftButton, {}, {}, 0 },
    };
    for (const auto& c : cases)
    {
        auto& view = *views[0];
        view.ZsetDisplayMode(c.mode, true);
        editor.calls.clear();
        view.hooks.clear();
        view.drags.clear();

        view.ZhandleChildMouseEvent(c.kind, mouseEventOn(view, { 9.0f, 8.0f }, { 5.0f, 5.0f }, c.buttons));
        EXPECT_EQ(view.hooks, c.hooks) << c.name;
        EXPECT_EQ(editor.calls, c.editorCalls) << c.name;
        EXPECT_EQ(static_cast<int>(view.drags.size()), c.drags) << c.name;

        editor.ZendSelectionMove();
        view.ZhandleChildMouseEvent(ZGUIDragableComponent::childUp, mouseEventOn(view, {}, {}, juce::ModifierKeys()));
    }
}

TEST_F(ZGUIDragableComponentTest, aDragOutCarriesThisViewFirstThenTheSelectionOnceUntilTheRelease)
{
    editor.ZselectComponent(views[1].get());
    editor.ZguiComponentMultipleSelectRequestHandler(views[0].get());
    auto& view = *views[0];
    view.ZsetDisplayMode(2, true);

    perform(view, drag, leftButton);
    perform(view, drag, leftButton);
    ASSERT_EQ(view.drags.size(), 1u) << "a second drag-out before the release is ignored";
    EXPECT_TRUE(ZGUIDragableComponent::ZisDragInProgress());

    auto* payload = ZDragAndDropData::ZfromDescription(view.drags[0]);
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(payload->ZgetKind(), ZDragAndDropData::draggedViews);
    ASSERT_EQ(payload->ZgetData(), &ZDraggedViews::ZgetShared());
    auto& dragged = *static_cast<ZDraggedViews*>(payload->ZgetData());
    EXPECT_EQ(dragged.ZgetViews(), juce::Array<ZGUIComponent*>({ views[0].get(), views[1].get() }))
        << "this view first, no view twice";

    // A dragged view goes before the drop: the drop target must not meet it.
    editor.ZremoveChild(views[1].get());
    views[1].reset();
    EXPECT_EQ(dragged.ZgetViews(), juce::Array<ZGUIComponent*>({ views[0].get() }));

    perform(view, release, leftButton);
    EXPECT_FALSE(ZGUIDragableComponent::ZisDragInProgress());
    perform(view, drag, leftButton);
    EXPECT_EQ(view.drags.size(), 2u) << "after the release a new drag may start";
}

TEST_F(ZGUIDragableComponentTest, aRightClickOnASelectedControlOpensOneMenuAndNeverReachesTheControl)
{
    auto& view = *views[0];
    editor.ZselectComponent(&view);
    view.ZsetDisplayMode(1, true);

    perform(view, press, rightButton);
    perform(view, release, rightButton);
    EXPECT_EQ(view.menus, 1) << "the release asks for no second menu";
    EXPECT_TRUE(view.hooks.empty()) << "neither press nor release reached the control";

    editor.ZclearSelection();
    perform(view, press, rightButton);
    perform(view, release, rightButton);
    EXPECT_EQ(view.menus, 1) << "an unselected control takes its right clicks itself";
    EXPECT_EQ(view.hooks, (Strings { "zcontrolMouseDown", "zcontrolMouseUp" }));
}
