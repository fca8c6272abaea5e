#include "ZRealInputSupport.h"
#include "ZTestSupport.h"
#include "ZWidgetTestSupport.h"
#include "gui/ZBaseDialog.h"
#include "gui/ZModalDialogWindow.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
/** A dialog of the tests' own with one button that closes it with 5. */
class WindowTestDialog final : public ZBaseDialog, public juce::Component
{
public:
    explicit WindowTestDialog(int cancelCode) : ZBaseDialog(cancelCode)
    {
        setWantsKeyboardFocus(true);
        button.onClick = [this] { ZcloseDialog(5); };
        button.setBounds(100, 80, 70, 30);
        addAndMakeVisible(button);
        setSize(300, 150);
    }

    ~WindowTestDialog() override { ZleaveModalState(); }

    juce::TextButton button { "Five" };
};

class RecordingWindowListener final : public ZModalDialogResultListener
{
public:
    RecordingWindowListener() { ZaddModalDialogResultListener(this); }
    void ZmodalDialogResultCallback(int dialogId, int result) override { results.push_back({ dialogId, result }); }
    std::vector<std::pair<int, int>> results;
};

class ZModalDialogWindowFocusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string reason;
        if (! ZWidgetTest::canTakeTheKeyboardFocus(reason))
            GTEST_SKIP() << reason;
        windowsBefore = juce::Desktop::getInstance().getNumComponents();
    }

    /** Waits until the dialog's window has gone and answers what the listener heard by then. */
    std::optional<std::pair<int, int>> waitForTheWindowToClose(const juce::Component& dialog,
                                                               RecordingWindowListener& listener) const
    {
        ZGUITest::deliverUntil(dialog,
                               [this] { return juce::Desktop::getInstance().getNumComponents() == windowsBefore; });
        ZpumpMessages(100);
        if (listener.results.size() != 1)
            return std::nullopt;
        return listener.results.front();
    }

    int windowsBefore = 0;
};
} // namespace

TEST_F(ZModalDialogWindowFocusTest, showingReturnsAtOnceAndTheCloseReportsTheIdAndCode)
{
    RecordingWindowListener listener;
    WindowTestDialog dialog(1);
    ZshowModalDialog(&dialog, "Test Window", false, true, 4);

    // Back before anything was answered: the window is there and modal, nobody told yet.
    auto* window = dialog.ZgetDialogWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isCurrentlyModal());
    EXPECT_TRUE(listener.results.empty());
    EXPECT_EQ(dialog.ZgetDialogId(), 4);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    EXPECT_EQ(window->getName(), "Test Window");
    EXPECT_TRUE(window->isUsingNativeTitleBar());
    EXPECT_FALSE(window->isResizable());
    EXPECT_EQ(window->getContentComponent(), &dialog);
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    EXPECT_LE(std::abs(window->getBounds().getCentreX() - screen.getCentreX()), 1) << "centred on the screen";
    EXPECT_TRUE(ZpumpMessagesUntil([&dialog] { return dialog.hasKeyboardFocus(true); }))
        << "the content takes the keys";

    ASSERT_TRUE(ZGUITest::clickCentre(dialog.button));
    EXPECT_EQ(waitForTheWindowToClose(dialog, listener), std::make_pair(4, 5));
    EXPECT_EQ(dialog.getParentComponent(), nullptr) << "the window let the dialog go without deleting it";
}

TEST_F(ZModalDialogWindowFocusTest, theCloseButtonAndEscapeGiveTheDialogsCancelCode)
{
    enum How
    {
        closeRequest,
        escape
    };
    struct Case
    {
        const char* name;
        How how;
        bool escapeCloses;
        int cancelCode;
    };
    const Case cases[] = {
        { "close request, cancel 1", closeRequest, false, 1 },
        { "close request, cancel -1", closeRequest, true, -1 },
        { "Escape, cancel 1", escape, true, 1 },
        { "Escape, cancel 0", escape, true, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingWindowListener listener;
        WindowTestDialog dialog(c.cancelCode);
        ZshowModalDialog(&dialog, "Test Window", true, c.escapeCloses, 2);
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        if (c.how == closeRequest)
        {
            ASSERT_TRUE(ZGUITest::focusWindowOf(dialog));
            ASSERT_TRUE(ZGUITest::sendCloseRequest(dialog));
        }
        else
            ASSERT_TRUE(ZGUITest::pressKeys(dialog, { "Escape" }));
        EXPECT_EQ(waitForTheWindowToClose(dialog, listener), std::make_pair(2, c.cancelCode));
    }
}

TEST_F(ZModalDialogWindowFocusTest, escapeLeavesTheWindowOpenWhenTheRequesterSaidSo)
{
    RecordingWindowListener listener;
    WindowTestDialog dialog(1);
    ZshowModalDialog(&dialog, "Test Window", true, false, 3);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    ASSERT_TRUE(ZGUITest::pressKeys(dialog, { "Escape" }));
    ZpumpMessages(300);
    EXPECT_TRUE(listener.results.empty());
    EXPECT_NE(dialog.ZgetDialogWindow(), nullptr);

    dialog.ZleaveModalState();
    EXPECT_EQ(dialog.ZgetDialogWindow(), nullptr) << "gone at once";
    EXPECT_EQ(waitForTheWindowToClose(dialog, listener), std::make_pair(3, 1));
}

TEST_F(ZModalDialogWindowFocusTest, dialogsShownWithAnIdBelowOneReportNothing)
{
    for (const int id : { 0, -3 })
    {
        SCOPED_TRACE(id);
        RecordingWindowListener listener;
        WindowTestDialog dialog(1);
        ZshowModalDialog(&dialog, "Test Window", true, true, id);
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        ASSERT_TRUE(ZGUITest::clickCentre(dialog.button));
        EXPECT_EQ(waitForTheWindowToClose(dialog, listener), std::nullopt);
        EXPECT_TRUE(listener.results.empty());
    }
}

namespace
{
/** A dialog of the tests' own that fills itself with one colour. */
class SolidTestDialog final : public ZBaseDialog, public juce::Component
{
public:
    explicit SolidTestDialog(juce::Colour colourToUse) : ZBaseDialog(-1), colour(colourToUse)
    {
        setOpaque(true);
        setSize(300, 200);
    }
    ~SolidTestDialog() override { ZleaveModalState(); }
    void paint(juce::Graphics& g) override { g.fillAll(colour); }
    const juce::Colour colour;
};

/** Fills itself with one colour. */
class SolidTestContent final : public juce::Component
{
public:
    explicit SolidTestContent(juce::Colour colourToUse) : colour(colourToUse) { setOpaque(true); }
    void paint(juce::Graphics& g) override { g.fillAll(colour); }
    const juce::Colour colour;
};
} // namespace

// What a closed dialog uncovered is drawn again at once, not when the pointer next moves: the
// server's report of the uncovered area reaches the window below without any input.
TEST(ZModalDialogWindowPixels, theWindowBelowAClosedDialogShowsItsOwnPixelsAgainWithoutAnyInput)
{
    if (const auto reason = ZGUITest::realInputUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    const int windowsBefore = juce::Desktop::getInstance().getNumComponents();
    const juce::Colour below(0xff2a6f97), dialogColour(0xffe9b949);

    // The dialog is centred on the screen, over the middle of this window.
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    ZGUITest::RealInputWindow window(juce::Rectangle<int>(500, 400).withCentre(screen.getCentre()));
    SolidTestContent content(below);
    content.setSize(500, 400);
    window.show(content);
    ASSERT_TRUE(window.waitUntilMapped());
    const auto centre = screen.getCentre();
    ASSERT_TRUE(ZGUITest::deliverUntil(window, [&] { return ZGUITest::screenColourAt(centre) == below; }));

    SolidTestDialog dialog(dialogColour);
    ZshowModalDialog(&dialog, "Pixels", false, true, 0);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    const auto inDialog = dialog.getScreenBounds().reduced(4);
    const juce::Point<int> points[] = { centre, inDialog.getTopLeft(), inDialog.getTopRight(), inDialog.getBottomLeft(),
                                        inDialog.getBottomRight() };
    const auto allShow = [&points](juce::Colour colour)
    {
        for (const auto point : points)
            if (ZGUITest::screenColourAt(point) != colour)
                return false;
        return true;
    };
    ASSERT_TRUE(ZGUITest::deliverUntil(dialog, [&] { return allShow(dialogColour); }));

    // Closed by the program, then only the message loop runs: no event of a test tool follows.
    dialog.ZcloseDialog(1);
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return allShow(below); }, 3000))
        << "the centre shows " << ZGUITest::screenColourAt(centre).toDisplayString(false);
    EXPECT_EQ(juce::Desktop::getInstance().getNumComponents(), windowsBefore + 1) << "the dialog's window went";
}
