#include "ZGUITestSupport.h"
#include "ZTestSupport.h"
#include "definitions/ZObjectFactory.h"
#include "model/ZLogCapture.h"
#include "model/ZObjectPropertySet.h"

#include <gtest/gtest.h>

using namespace ZGUITest;

namespace
{
// Test-only ids, outside every range of the factory's table.
constexpr int testModelId = 9400001;
constexpr int testViewId = 9400002;
constexpr int testNonViewId = 9400003;
constexpr int testModelOfNonViewId = 9400004;

/** What the factory makes for a model whose view type names something that is not a view. */
class CountedNonView : public ZComponent
{
public:
    CountedNonView() { ++alive; }
    ~CountedNonView() override { --alive; }
    static inline int alive = 0;
};

std::unique_ptr<ZComponent> initialisedModel(juce::uint16 compId = 0)
{
    auto model = std::make_unique<ZComponent>();
    model->ZobjectInitialize();
    model->ZsetCompID(compId);
    return model;
}

std::unique_ptr<TestView> initialisedView(ZComponent* model)
{
    auto view = std::make_unique<TestView>(model);
    view->ZobjectInitialize();
    return view;
}
} // namespace

TEST(ZGUIComponent, initialisationGivesTheBaseValuesAndTheModelsComponentId)
{
    auto model = initialisedModel(42);
    auto view = std::make_unique<TestView>(model.get());
    view->ZsetDisplayMode(2, false);
    view->ZsetSelected(true);
    view->ZsetHighlighted(true);
    view->ZsetMarked(true);
    view->ZsetDisplayOrder(5);

    view->ZobjectInitialize();
    EXPECT_EQ(view->ZgetGUITypeID(), ZBaseObject::noneId);
    EXPECT_EQ(view->ZgetDisplayOrder(), -1);
    EXPECT_FALSE(view->ZisUndoHeld());
    EXPECT_EQ(view->ZgetDisplayMode(), 0);
    EXPECT_TRUE(view->ZisInteractive());
    EXPECT_FALSE(view->ZisSelected());
    EXPECT_FALSE(view->ZisHighlighted());
    EXPECT_FALSE(view->ZisMarked());
    EXPECT_EQ(view->ZgetCompID(), 42);
    EXPECT_FALSE(view->ZgetIcon().isValid());
    EXPECT_EQ(view->ZgetParentComponent(), nullptr);
}

TEST(ZGUIComponent, aViewWithoutModelRegistersNothingAndAnswersThePropertyCallsAlone)
{
    auto view = initialisedView(nullptr);
    EXPECT_EQ(view->ZgetDataModel(), nullptr);
    EXPECT_EQ(view->ZgetCompID(), 0);

    ZObjectPropertySet properties;
    EXPECT_TRUE(view->ZfillPropertyList(properties, true, false));
    EXPECT_FALSE(properties.ZhasValue(0)) << "nothing is filled without a model";
    EXPECT_FALSE(view->ZsetPropertyValue(ZPropertyIds::model, "M1"));

    view->changeListenerCallback(nullptr);
    EXPECT_EQ(view->steps, (std::vector<std::string> { "obtain", "refresh" }));
    view.reset();
}

TEST(ZGUIComponent, propertyCallsReachTheModel)
{
    auto model = initialisedModel(7);
    auto view = initialisedView(model.get());

    ZObjectPropertySet properties;
    EXPECT_TRUE(view->ZfillPropertyList(properties, true, false));
    EXPECT_TRUE(properties.ZhasValue(0)) << "the model's component id row";

    EXPECT_TRUE(view->ZsetPropertyValue(ZPropertyIds::model, "M1"));
    EXPECT_EQ(model->ZgetModelText(), "M1");
    EXPECT_FALSE(view->ZsetPropertyValue(ZPropertyIds::model, "M1")) << "the model's own answer";
}

TEST(ZGUIComponent, everyChangeMessageOfTheModelObtainsItsDataThenRefreshes)
{
    auto model = initialisedModel();
    auto view = initialisedView(model.get());
    EXPECT_TRUE(model->ZhasChangeListeners());

    ASSERT_TRUE(model->ZsendChangeMessage());
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return view->refreshed == 1; }));
    ASSERT_TRUE(model->ZsendChangeMessage());
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return view->refreshed == 2; }));
    EXPECT_EQ(view->steps, (std::vector<std::string> { "obtain", "refresh", "obtain", "refresh" }));

    view.reset();
    EXPECT_FALSE(model->ZhasChangeListeners()) << "the view leaves its living model";
    EXPECT_FALSE(model->ZsendChangeMessage());
}

TEST(ZGUIComponent, aViewOutlivingItsModelForgetsItAndNeverTouchesItAgain)
{
    auto model = initialisedModel(3);
    auto view = initialisedView(model.get());
    auto other = initialisedView(model.get());

    // A message still pending when the model goes must not reach the views either.
    ASSERT_TRUE(model->ZsendChangeMessage());
    model.reset();
    EXPECT_EQ(view->ZgetDataModel(), nullptr);
    EXPECT_EQ(other->ZgetDataModel(), nullptr);

    ZpumpMessages(50);
    EXPECT_EQ(view->refreshed, 0);

    ZObjectPropertySet properties;
    EXPECT_TRUE(view->ZfillPropertyList(properties, true, false));
    EXPECT_FALSE(view->ZsetPropertyValue(ZPropertyIds::model, "M1"));
    view->ZobjectInitialize();
    EXPECT_EQ(view->ZgetCompID(), 3) << "the id it had; the freed model is not read";

    // Under the address sanitizer a destructor that reached the freed model would fail here.
    view.reset();
    other.reset();
}

TEST(ZGUIComponent, aModelOutlivingItsViewDoesNotTellTheFreedView)
{
    auto model = initialisedModel();
    auto view = initialisedView(model.get());
    view.reset();
    ASSERT_FALSE(model->ZsendChangeMessage());
    model.reset();
}

TEST(ZGUIComponent, listenersAreKeptOnceAndNullIsRefused)
{
    auto view = initialisedView(nullptr);
    RecordingGUIListener first, second;

    view->ZaddGUIComponentListener(&first);
    view->ZaddGUIComponentListener(&first);
    view->ZaddGUIComponentListener(nullptr);
    EXPECT_EQ(view->ZgetNumGUIComponentListeners(), 1);

    view->ZremoveGUIComponentListener(&second);
    view->ZaddGUIComponentListener(&second);
    EXPECT_EQ(view->ZgetNumGUIComponentListeners(), 2);

    view->ZrequestSelect();
    EXPECT_EQ(first.calls, (std::vector<std::string> { "ZselectComponent" }));
    EXPECT_EQ(first.views, (std::vector<ZGUIComponent*> { view.get() }));

    view->ZremoveGUIComponentListener(&first);
    view->ZremoveGUIComponentListener(&first);
    EXPECT_EQ(view->ZgetNumGUIComponentListeners(), 1);
}

TEST(ZGUIComponent, broadcastsRunLastToFirstAndSurviveListenersLeavingDuringTheCall)
{
    // Listeners a, b, c, d are added in that order, so d is called first. In each case one of them
    // removes some listeners (itself and others) when it is called.
    struct Case
    {
        const char* name;
        int remover;
        std::vector<int> removed;
        std::vector<int> expectedOrder;
    };
    const Case cases[] = {
        { "the last called removes itself", 0, { 0 }, { 3, 2, 1, 0 } },
        { "the first called removes itself", 3, { 3 }, { 3, 2, 1, 0 } },
        { "a middle one removes itself", 2, { 2 }, { 3, 2, 1, 0 } },
        { "one removes one already called", 1, { 2 }, { 3, 2, 1, 0 } },
        { "one removes one not yet called", 2, { 0 }, { 3, 2, 1 } },
        { "one removes itself and all others", 2, { 0, 1, 2, 3 }, { 3, 2 } },
    };

    for (const auto& c : cases)
    {
        auto view = initialisedView(nullptr);
        RecordingGUIListener listeners[4];
        std::vector<int> order;
        for (int i = 0; i < 4; ++i)
        {
            listeners[i].onCall = [&, i](const std::string&)
            {
                order.push_back(i);
                if (i == c.remover)
                    for (int r : c.removed)
                        view->ZremoveGUIComponentListener(&listeners[r]);
            };
            view->ZaddGUIComponentListener(&listeners[i]);
        }

        view->ZtriggerContainerMultiObjectUndo(true);
        EXPECT_EQ(order, c.expectedOrder) << c.name;

        order.clear();
        view->ZtriggerContainerMultiObjectUndo(false);
        for (int r : c.removed)
            EXPECT_EQ(std::count(order.begin(), order.end(), r), 0) << c.name << ": removed listener " << r;
        EXPECT_EQ(static_cast<int>(order.size()), 4 - static_cast<int>(c.removed.size())) << c.name;
    }
}

TEST(ZGUIComponent, cloningIsRefusedWithOneLogLine)
{
    ZLogCapture log;
    auto view = initialisedView(nullptr);
    auto target = initialisedView(nullptr);
    view->ZsetDisplayOrder(4);

    view->ZobjectClone(*target, true);
    EXPECT_EQ(target->ZgetDisplayOrder(), -1);
    EXPECT_EQ(
        log.lines(),
        (std::vector<std::string> { "ZGUIComponent::ZobjectClone: Does NOT support object clone for GUI Component!" }));
}

TEST(ZGUIComponent, anUnhandledPopupActionIsOnlyLogged)
{
    ZLogCapture log;
    auto view = initialisedView(nullptr);
    RecordingGUIListener listener;
    view->ZaddGUIComponentListener(&listener);

    juce::PopupMenu menu;
    EXPECT_FALSE(view->ZfillPopupMenu(menu));
    view->ZperformPopupAction(417);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> { "ZGUIComponent->ZperformPopupAction : Invalid Popup menu action ID=417" }));
    EXPECT_TRUE(listener.calls.empty());
}

TEST(ZGUIComponent, theFactoryGivesAModelTheViewItsTypeNamesAndDeletesWhatIsNoView)
{
    auto& factory = ZObjectFactory::Zget();
    const ZObjectFactory::ZScopedTestClass models(factory, "TestViewedModel", { testModelId },
                                                  &ZObjectFactory::ZmakeWithoutArgument<ZComponent>, testViewId);
    const ZObjectFactory::ZScopedTestClass views(
        factory, "TestView", { testViewId },
        [](const ZFactoryArgument& argument)
        { return static_cast<ZFactoryObject*>(new TestView(dynamic_cast<ZComponent*>(argument.object))); });
    const ZObjectFactory::ZScopedTestClass nonViewModels(factory, "TestModelOfNonView", { testModelOfNonViewId },
                                                         &ZObjectFactory::ZmakeWithoutArgument<ZComponent>,
                                                         testNonViewId);
    const ZObjectFactory::ZScopedTestClass nonViews(factory, "TestNonView", { testNonViewId },
                                                    &ZObjectFactory::ZmakeWithoutArgument<CountedNonView>);
    ASSERT_TRUE(models.ZisInstalled() && views.ZisInstalled() && nonViewModels.ZisInstalled()
                && nonViews.ZisInstalled());

    auto model = ZBaseObject::ZcreateObjectAs<ZComponent>(testModelId, nullptr);
    ASSERT_NE(model, nullptr);
    model->ZsetCompID(12);
    ZBaseObject editor;

    std::unique_ptr<ZGUIComponent> view(model->ZcreateGUIComponent(&editor));
    ASSERT_NE(view, nullptr);
    EXPECT_NE(dynamic_cast<TestView*>(view.get()), nullptr);
    EXPECT_EQ(view->ZgetDataModel(), model.get());
    EXPECT_EQ(view->ZgetParent(), &editor);
    EXPECT_EQ(view->ZgetDefinitionID(), testViewId);
    EXPECT_EQ(view->ZgetCompID(), 12);
    EXPECT_EQ(view->ZgetGUITypeID(), ZBaseObject::noneId);
    EXPECT_EQ(view->ZcreateGUIComponent(&editor), nullptr) << "a view has no view";

    auto modelOfNonView = ZBaseObject::ZcreateObjectAs<ZComponent>(testModelOfNonViewId, nullptr);
    ASSERT_NE(modelOfNonView, nullptr);
    EXPECT_EQ(modelOfNonView->ZcreateGUIComponent(&editor), nullptr);
    EXPECT_EQ(CountedNonView::alive, 0) << "the object that is no view is deleted again";

    auto plain = initialisedModel();
    EXPECT_EQ(plain->ZcreateGUIComponent(&editor), nullptr) << "no view type";
}
