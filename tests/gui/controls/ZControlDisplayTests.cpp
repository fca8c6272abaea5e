#include "ZGUIControlTestSupport.h"
#include "ZGUIDrawingTestSupport.h"
#include "gui/ZRealInputSupport.h"

#include "gui/controls/ZControlDisplay.h"
#include "gui/controls/ZControlPanelPageChangeListener.h"
#include "gui/controls/ZGUIControlComponent.h"
#include "gui/controls/ZGUIDrawingPageButtonComponent.h"
#include "panels/ZControlBaseComponent.h"
#include "panels/ZControlPanelContainer.h"

#include <gtest/gtest.h>

using namespace ZGUIDrawingTest;

namespace
{
constexpr int pcPanelId = 130003;

/** A hosting panel (a multi-page control panel or a parameter panel) that writes down the page
    requests of its display under its name. */
class RecordingHostPanel final : public ZControlPanelPageChangeListener
{
public:
    RecordingHostPanel(std::string nameToUse, std::vector<std::string>& logToUse) : name(nameToUse), log(logToUse) {}
    std::function<void()> onCall;

    void ZchangePageRequest(const juce::String& page) override { record("page \"" + page.toStdString() + "\""); }
    void ZpageLogoutRequest() override { record("page logout"); }
    void ZpanelLogoutRequest() override { record("panel logout"); }

private:
    void record(const std::string& call)
    {
        log.push_back(name + ": " + call);
        if (onCall)
            onCall();
    }
    std::string name;
    std::vector<std::string>& log;
};

std::string child(int definitionId, juce::uint16 compId, juce::Rectangle<int> b, const std::string& attributes)
{
    return "<COMPONENT DEF_ID=\"" + std::to_string(definitionId) + "\" COMP_ID=\"" + std::to_string(compId)
        + "\" DISP_ORDER=\"" + std::to_string(compId - 1) + "\" X=\"" + std::to_string(b.getX()) + "\" Y=\""
        + std::to_string(b.getY()) + "\" WIDTH=\"" + std::to_string(b.getWidth()) + "\" HEIGHT=\""
        + std::to_string(b.getHeight()) + "\"" + attributes + "/>";
}

/** A control-panel page read from its element, `width` x `height` with the attributes and
    children, and its run-time display built by the factory with its views. */
class ShownPageFixture : public ::testing::Test
{
protected:
    ZControlDisplay* load(const std::string& attributes, const std::string& children, int width = 200, int height = 100)
    {
        const auto xml = "<PC_PANEL DEF_ID=\"" + std::to_string(pcPanelId) + "\" NAME=\"Page\" CONTAINER_WIDTH=\""
            + std::to_string(width) + "\" CONTAINER_HEIGHT=\"" + std::to_string(height) + "\"" + attributes + ">"
            + children + "</PC_PANEL>";
        const auto parsed = ZModelTest::parse(xml);
        EXPECT_NE(parsed, nullptr);
        panel = ZModelTest::make<ZControlPanelContainer>(pcPanelId);
        EXPECT_NE(panel, nullptr);
        if (parsed == nullptr || panel == nullptr || ! panel->ZloadXML(*parsed))
        {
            ADD_FAILURE() << xml;
            return nullptr;
        }
        auto made = panel->ZcreateControlDisplay(nullptr);
        display.reset(dynamic_cast<ZControlDisplay*>(made.release()));
        EXPECT_NE(display, nullptr);
        if (display == nullptr)
            return nullptr;
        display->ZinstantiateContainerGUIComponent();
        display->setBounds(0, 0, width, height);
        return display.get();
    }

    template <typename View>
    std::vector<View*> views() const
    {
        std::vector<View*> found;
        for (auto* c : display->getChildren())
            if (auto* view = dynamic_cast<View*>(c))
                found.push_back(view);
        return found;
    }

    std::unique_ptr<ZControlPanelContainer> panel;
    std::unique_ptr<ZControlDisplay> display;
    std::vector<std::string> log;
    RecordingHostPanel a { "A", log }, b { "B", log };
};

class ZControlDisplayTest : public ShownPageFixture
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
    }

    /** A 200 x 100 page shown in a window. */
    ZControlDisplay* show(const std::string& attributes, const std::string& children)
    {
        if (load(attributes, children) == nullptr)
            return nullptr;
        window = std::make_unique<ZWindowTest::Window>();
        window->place(*display, { 0, 0, 200, 100 });
        return display.get();
    }

    juce::Colour pixel(int x, int y) { return window->snapshot().getPixelAt(x, y); }

    std::unique_ptr<ZWindowTest::Window> window;

    void TearDown() override
    {
        window.reset();
        display.reset();
        panel.reset();
    }
};
} // namespace

//==============================================================================
TEST_F(ZControlDisplayTest, pageButtonsOfThePageReachTheHostingPanelsLastRegisteredFirst)
{
    auto* shown = show("",
                       child(112016, 1, { 10, 10, 50, 30 }, " PAGE_NAME=\"Zone 2\"")
                           + child(112022, 2, { 70, 10, 50, 30 }, "") + child(112023, 3, { 130, 10, 50, 30 }, ""));
    ASSERT_NE(shown, nullptr);
    const auto buttons = views<ZGUIDrawingPageButtonComponent>();
    ASSERT_EQ(buttons.size(), 3u);
    for (auto* button : buttons)
    {
        EXPECT_EQ(button->ZgetDisplayMode(), 1);
        EXPECT_FALSE(button->ZisInteractive());
        EXPECT_EQ(button->ZgetNumPageButtonListeners(), 1);
    }
    shown->ZaddPageChangeListener(&a);
    shown->ZaddPageChangeListener(&b);
    shown->ZaddPageChangeListener(&a);
    shown->ZaddPageChangeListener(nullptr);

    for (auto* button : buttons)
        window->click(*button);
    ZWidgetTest::settle();
    EXPECT_EQ(log,
              (std::vector<std::string> { "B: page \"Zone 2\"", "A: page \"Zone 2\"", "B: page logout",
                                          "A: page logout", "B: panel logout", "A: panel logout" }));

    // A host that drops the page while it is told: nobody else is told, nothing dangles.
    log.clear();
    b.onCall = [this] { display.reset(); };
    window->click(*buttons[0]);
    ZWidgetTest::settle();
    EXPECT_EQ(log, (std::vector<std::string> { "B: page \"Zone 2\"" }));
    EXPECT_EQ(display, nullptr);
}

TEST_F(ZControlDisplayTest, aLentPageButtonIsOperatedAndReportsHereUntilTakenBackOrTheDisplayGoes)
{
    auto* shown = show("", "");
    ASSERT_NE(shown, nullptr);
    shown->ZaddPageChangeListener(&a);
    auto model = ZModelTest::make<ZDrawingComponent>(112016);
    const auto element = ZModelTest::parse(child(112016, 1, { 20, 20, 80, 40 }, " PAGE_NAME=\"Lent\""));
    ASSERT_NE(model, nullptr);
    ASSERT_NE(element, nullptr);
    ASSERT_TRUE(model->ZloadXML(*element));
    auto button =
        ZBaseObject::ZcreateObjectAs<ZGUIDrawingPageButtonComponent>(model->ZgetGUITypeID(), nullptr, model.get());
    ASSERT_NE(button, nullptr);
    button->ZobjectInitialize();
    // As a panel editor shows it: in design mode, interactive.
    button->ZsetDisplayMode(0, true);

    shown->ZaddLentChild(button.get());
    button->ZattachGUI();
    EXPECT_EQ(button->ZgetDisplayMode(), 1);
    EXPECT_FALSE(button->ZisInteractive());
    EXPECT_EQ(button->ZgetNumPageButtonListeners(), 1);
    window->click(*button);
    EXPECT_EQ(log, (std::vector<std::string> { "A: page \"Lent\"" }));

    shown->ZremoveChild(button.get());
    EXPECT_EQ(button->ZgetNumPageButtonListeners(), 0) << "taken back";

    shown->ZaddLentChild(button.get());
    EXPECT_EQ(button->ZgetNumPageButtonListeners(), 1);
    window.reset();
    display.reset();
    EXPECT_EQ(button->ZgetNumPageButtonListeners(), 0) << "the display went first";
}

TEST_F(ZControlDisplayTest, aDesignModeRequestLeavesEveryViewInRunMode)
{
    auto* shown = show("",
                       child(112016, 1, { 10, 10, 50, 30 }, " PAGE_NAME=\"P\"")
                           + child(112102, 2, { 70, 10, 50, 30 }, " BORDER_COLOR=\"Red\""));
    ASSERT_NE(shown, nullptr);
    shown->ZsetDisplayMode(0);
    EXPECT_EQ(shown->ZgetDisplayMode(), 1);
    int seen = 0;
    for (auto* view : views<ZGUIDrawingComponent>())
    {
        ++seen;
        EXPECT_EQ(view->ZgetDisplayMode(), 1);
        EXPECT_EQ(view->ZgetOverlay(2), nullptr) << "no design cover was ever laid";
    }
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(shown->ZisZoomable());
}

TEST_F(ZControlDisplayTest, liveUpdatesSubscribeTheControlsOnceAndOnlyWhileShownAndOnLine)
{
    auto* shown = show("",
                       child(112006, 1, { 10, 10, 40, 40 }, "") + child(112006, 2, { 60, 10, 40, 40 }, "")
                           + child(112102, 3, { 110, 10, 40, 40 }, ""));
    ASSERT_NE(shown, nullptr);
    std::vector<ZControlBaseComponent*> controls;
    for (auto* view : views<ZGUIControlComponent>())
        controls.push_back(view->ZgetControlModel());
    ASSERT_EQ(controls.size(), 2u);
    const auto subscribed = [&controls]
    {
        std::vector<bool> flags;
        for (auto* control : controls)
            flags.push_back(control->ZisSubscribed());
        return flags;
    };
    EXPECT_EQ(subscribed(), (std::vector<bool> { false, false })) << "nothing subscribes before the host asks";

    shown->ZsetLiveUpdates(true, false);
    EXPECT_FALSE(shown->ZgetLiveUpdates());
    EXPECT_EQ(subscribed(), (std::vector<bool> { false, false })) << "off line";

    shown->ZsetLiveUpdates(true, true);
    EXPECT_EQ(subscribed(), (std::vector<bool> { true, true }));

    // The same answer again touches no control: one left unsubscribed stays so.
    controls[1]->ZsetSubscribed(false);
    shown->ZsetLiveUpdates(true, true);
    EXPECT_EQ(subscribed(), (std::vector<bool> { true, false }));

    shown->ZsetLiveUpdates(false, true);
    EXPECT_FALSE(shown->ZgetLiveUpdates());
    EXPECT_EQ(subscribed(), (std::vector<bool> { false, false }));
}

TEST_F(ZControlDisplayTest, atHalfZoomTheBackgroundPictureCoversTheHalfSizePageExactlyAndHidesTheColour)
{
    const auto picture = quadrantPng(200, 100);
    auto* shown = show(" BG_COLOR=\"Black\" BG_IMAGE=\"quadrants.png\" BG_IMAGE_DATA=\""
                           + picture.toBase64Encoding().toStdString() + "\"",
                       "");
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->ZgetBackgroundImage().isValid());
    EXPECT_EQ(shown->ZgetBackgroundImage().getBounds(), juce::Rectangle<int>(0, 0, 200, 100));

    // At zoom 1 the colour is nowhere: the picture fills the page.
    EXPECT_EQ(pixel(5, 5), juce::Colours::red);
    EXPECT_EQ(pixel(195, 95), juce::Colours::yellow);

    shown->ZsetZoom(0.5f);
    ZWidgetTest::settle();
    ZWindowTest::Window::writeSnapshot(*window, "control-display-half-zoom");
    struct Point
    {
        int x, y;
        juce::Colour colour;
    };
    // Quadrant borders at x 50 and y 25; the page ends at x 100 and y 50, where the window shows.
    const Point points[] = {
        { 47, 12, juce::Colours::red },    { 53, 12, juce::Colours::lime },   { 47, 37, juce::Colours::blue },
        { 53, 37, juce::Colours::yellow }, { 25, 22, juce::Colours::red },    { 25, 28, juce::Colours::blue },
        { 75, 22, juce::Colours::lime },   { 75, 28, juce::Colours::yellow }, { 97, 47, juce::Colours::yellow },
        { 103, 47, juce::Colours::white }, { 97, 53, juce::Colours::white },  { 150, 75, juce::Colours::white },
    };
    for (const auto& p : points)
        EXPECT_EQ(pixel(p.x, p.y), p.colour) << "(" << p.x << ", " << p.y << ")";
}

TEST_F(ZControlDisplayTest, atAnyZoomThePictureCoversThePageAndAfterwardsItsOwnSizeAgain)
{
    const auto picture = quadrantPng(200, 100);
    auto* shown =
        show(" BG_IMAGE=\"quadrants.png\" BG_IMAGE_DATA=\"" + picture.toBase64Encoding().toStdString() + "\"", "");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isOpaque()) << "a picture without see-through pixels covers the page";
    struct Point
    {
        int x, y;
        juce::Colour colour;
    };
    struct Case
    {
        float zoom;
        std::vector<Point> points;
    };
    // Quadrant borders at half the page's size; the page ends at its size times the zoom.
    const Case cases[] = {
        { 0.75f,
          { { 72, 18, juce::Colours::red },
            { 78, 18, juce::Colours::lime },
            { 72, 34, juce::Colours::red },
            { 72, 41, juce::Colours::blue },
            { 147, 72, juce::Colours::yellow },
            { 153, 72, juce::Colours::white },
            { 147, 78, juce::Colours::white } } },
        { 1.0f,
          { { 97, 47, juce::Colours::red },
            { 103, 47, juce::Colours::lime },
            { 97, 53, juce::Colours::blue },
            { 197, 97, juce::Colours::yellow } } },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.zoom);
        shown->ZsetZoom(row.zoom);
        ZWidgetTest::settle();
        for (const auto& p : row.points)
            EXPECT_EQ(pixel(p.x, p.y), p.colour) << "(" << p.x << ", " << p.y << ")";
    }
}

TEST_F(ZControlDisplayTest, aPictureWithSeeThroughPixelsLetsTheWindowShowThrough)
{
    juce::Image image(juce::Image::ARGB, 200, 100, true);
    {
        juce::Graphics g(image);
        g.setColour(juce::Colours::blue);
        g.fillRect(100, 0, 100, 100);
    }
    juce::MemoryOutputStream png;
    ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, png));
    auto* shown = show(" BG_COLOR=\"Black\" BG_IMAGE=\"half.png\" BG_IMAGE_DATA=\""
                           + png.getMemoryBlock().toBase64Encoding().toStdString() + "\"",
                       "");
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->isOpaque());
    // The colour is not drawn under a picture: the window's white shows where the picture is clear.
    EXPECT_EQ(pixel(50, 50), juce::Colours::white);
    EXPECT_EQ(pixel(150, 50), juce::Colours::blue);
}

TEST_F(ZControlDisplayTest, aPageWithoutPictureShowsItsNamedColour)
{
    auto* shown = show(" BG_COLOR=\"Blue\"", "");
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->ZgetBackgroundImage().isValid());
    EXPECT_EQ(pixel(100, 50), juce::Colours::blue);
}

//==============================================================================
TEST_F(ZControlDisplayTest, bindingMovesEveryControlToTheFoundDeviceAndZeroBringsItBackToItsModule)
{
    ZGUIControlTest::ControlScene scene;
    ASSERT_NE(scene.module, nullptr);
    const auto bound = ZGUIControlTest::gainParameterXml(ZGUIControlTest::gainParameter);
    const auto led = [&bound](juce::uint16 compId, int x)
    {
        return "<COMPONENT DEF_ID=\"112006\" COMP_ID=\"" + std::to_string(compId) + "\" DISP_ORDER=\""
            + std::to_string(compId - 1) + "\" X=\"" + std::to_string(x) + "\" Y=\"10\" WIDTH=\"40\" HEIGHT=\"40\">"
            + bound + "</COMPONENT>";
    };
    auto* shown = show("", led(1, 10) + led(2, 60) + child(112102, 3, { 110, 10, 40, 40 }, ""));
    ASSERT_NE(shown, nullptr);
    std::vector<ZControlBaseComponent*> controls;
    for (auto* view : views<ZGUIControlComponent>())
        controls.push_back(view->ZgetControlModel());
    ASSERT_EQ(controls.size(), 2u);
    for (auto* control : controls)
        scene.bindOffline(*control);

    shown->ZbindControlsToDevice(0x0A0B0C, "10.77.0.2");
    for (auto* control : controls)
    {
        EXPECT_TRUE(control->ZisOnline());
        ASSERT_NE(control->ZgetParameter(0), nullptr);
        EXPECT_EQ(control->ZgetParameter(0)->ZgetDeviceID(), 0x0A0B0C);
        EXPECT_GT(control->ZgetProxyCount(), 0);
    }

    shown->ZbindControlsToDevice(0, {});
    for (auto* control : controls)
    {
        EXPECT_FALSE(control->ZisOnline());
        EXPECT_EQ(control->ZgetBoundModule(), scene.module.get()) << "the remembered module";
    }
}

//==============================================================================
namespace
{
/** A 300 x 150 page with a page button, a page-logout and a panel-logout button, shown alone in a
    window of its own and worked with the display's real pointer, as an operator's hand would. */
class ZControlDisplayRealInputTest : public ShownPageFixture
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZGUITest::realInputUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        const std::string face = " COMP_COLOR=\"Blue\" TEXT_COLOR=\"Yellow\" BORDER_COLOR=\"transparent\"";
        ASSERT_NE(load(" BG_COLOR=\"White\"",
                       child(112016, 1, { 160, 80, 100, 50 }, face + " PAGE_NAME=\"Zone 2\" NAME=\"Go\"")
                           + child(112022, 2, { 20, 20, 80, 40 }, face + " NAME=\"Leave\"")
                           + child(112023, 3, { 20, 90, 80, 40 }, face + " NAME=\"Out\""),
                       300, 150),
                  nullptr);
        for (auto* button : views<ZGUIDrawingPageButtonComponent>())
            buttons.push_back(button);
        ASSERT_EQ(buttons.size(), 3u);
        std::sort(buttons.begin(), buttons.end(),
                  [](auto* x, auto* y)
                  { return x->getX() > y->getX() || (x->getX() == y->getX() && x->getY() < y->getY()); });
        display->ZaddPageChangeListener(&a);
        display->ZaddPageChangeListener(&b);
        display->ZaddPageChangeListener(&a);

        ASSERT_TRUE(window.waitUntilMapped());
        window.show(*display);
        pointer = std::make_unique<ZGUITest::RealPointer>(window);
        ASSERT_TRUE(pointer->enterWindow());
    }

    void TearDown() override
    {
        pointer.reset();
        window.removeAllChildren();
        display.reset();
        panel.reset();
    }

    /** The window's pixel at a point of the component, as the screen shows it. */
    juce::Colour shown(const juce::Component& component, juce::Point<int> local)
    {
        const auto at = window.getLocalPoint(&component, local);
        return window.createComponentSnapshot(window.getLocalBounds(), true, 1.0f).getPixelAt(at.x, at.y);
    }

    ::testing::AssertionResult clickAt(juce::Point<int> screen)
    {
        if (auto moved = pointer->moveTo(screen); ! moved)
            return moved;
        return pointer->click();
    }

    // Page button, page logout, panel logout.
    std::vector<ZGUIDrawingPageButtonComponent*> buttons;
    ZGUITest::RealInputWindow window { { 20, 20, 320, 170 } };
    std::unique_ptr<ZGUITest::RealPointer> pointer;
};
} // namespace

TEST_F(ZControlDisplayRealInputTest, clickedPageButtonsReachTheHostingPanelsLastRegisteredFirst)
{
    auto* page = buttons[0];
    ASSERT_TRUE(pointer->moveTo(ZGUITest::RealPointer::on(*page)));
    ASSERT_TRUE(pointer->press());
    EXPECT_TRUE(page->ZisPressed());
    EXPECT_TRUE(log.empty()) << "a press alone asks nothing";
    // The pressed veil: pink at opacity 0.4 over the blue face.
    EXPECT_GT(shown(*page, { 6, 44 }).getRed(), 80) << shown(*page, { 6, 44 }).toDisplayString(true);
    ASSERT_TRUE(pointer->release());
    EXPECT_FALSE(page->ZisPressed());
    EXPECT_EQ(shown(*page, { 6, 44 }), juce::Colours::blue);
    EXPECT_EQ(log, (std::vector<std::string> { "B: page \"Zone 2\"", "A: page \"Zone 2\"" }));

    log.clear();
    ASSERT_TRUE(clickAt(ZGUITest::RealPointer::on(*buttons[1])));
    ASSERT_TRUE(clickAt(ZGUITest::RealPointer::on(*buttons[2])));
    // The empty page between the buttons is no button.
    ASSERT_TRUE(clickAt(ZGUITest::RealPointer::on(*display, juce::Point<int>(130, 40))));
    EXPECT_EQ(log,
              (std::vector<std::string> { "B: page logout", "A: page logout", "B: panel logout", "A: panel logout" }));
}

TEST_F(ZControlDisplayRealInputTest, atHalfZoomAButtonIsHitWhereItIsDrawnAndNotWhereItWasBefore)
{
    auto* page = buttons[0];
    display->ZsetZoom(0.5f);
    ZWidgetTest::settle();
    // The page button of (160, 80, 100, 50) is drawn at (80, 40, 50, 25) of the window.
    const auto drawnCentre = window.localPointToGlobal(juce::Point<int>(105, 52));
    EXPECT_EQ(drawnCentre, ZGUITest::RealPointer::on(*page));
    EXPECT_EQ(shown(*page, { 10, 10 }), juce::Colours::blue);

    // Where the button lies at zoom 1 is now beyond the half-size page.
    ASSERT_TRUE(clickAt(window.localPointToGlobal(juce::Point<int>(210, 105))));
    EXPECT_TRUE(log.empty());

    ASSERT_TRUE(clickAt(drawnCentre));
    EXPECT_EQ(log, (std::vector<std::string> { "B: page \"Zone 2\"", "A: page \"Zone 2\"" }));
    EXPECT_FALSE(page->ZisPressed());
}
