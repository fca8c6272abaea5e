#include "ZLuaDriverEditorTestSupport.h"
#include "editors/ZLuaDriverScriptEditor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{
/** The hosting panel as the script editor sees it: every request written down in one shared
    journal, by the listener's name, so the order across listeners shows. */
class ZRecordingScriptEditorListener final : public ZLuaDriverScriptEditorListener
{
public:
    ZRecordingScriptEditorListener(std::string listenerName, std::vector<std::string>& sharedJournal)
        : name(std::move(listenerName)), journal(sharedJournal)
    {
    }

    void ZapplyScriptRequest(const juce::String& script) override
    {
        journal.push_back(name + " apply " + script.toStdString());
    }
    void ZclearConsoleRequest() override { journal.push_back(name + " clear"); }

private:
    std::string name;
    std::vector<std::string>& journal;
};

class ZLuaDriverScriptEditorTest : public ZEditorTest::LuaDriverEditorFixture<ZLuaDriverScriptEditor>
{
protected:
    void SetUp() override
    {
        LuaDriverEditorFixture::SetUp();
        ASSERT_NE(document, nullptr);
        document->ZsetScriptText("x = 1");
        document->ZsetModifiedFlag(false);
    }

    bool show()
    {
        if (! showIn({ 10, 10, 620, 820 }))
            return false;
        editor->setBounds(0, 0, 600, 800);
        editor->ZaddScriptEditorListener(&first);
        editor->ZaddScriptEditorListener(&second);
        editor->ZaddScriptEditorListener(&first); // held once
        return true;
    }

    /** The host starts the driver under test. */
    void startTesting()
    {
        editor->ZsetDisplayMode(1);
        ZWidgetTest::settle();
    }

    std::vector<std::string> journal;
    ZRecordingScriptEditorListener first { "first", journal }, second { "second", journal };
};

#define SHOW_PAGE_OR_SKIP() \
    if (! show())           \
    GTEST_SKIP() << ZWindowTest::windowUnavailableReason()
} // namespace

TEST_F(ZLuaDriverScriptEditorTest, thePageLoadsTheStoredScriptWithoutMarkingTheDocument)
{
    ZLuaDriverScriptEditor page(document.get());
    EXPECT_EQ(page.getBounds(), juce::Rectangle<int>(0, 0, 600, 800)) << "the page's design size";
    EXPECT_EQ(page.ZgetScriptCodeEditor().getHeight(), 735);
    EXPECT_EQ(page.ZgetScriptDocument().getAllContent(), "x = 1");
    EXPECT_FALSE(document->ZisModified());
    EXPECT_FALSE(page.ZgetScriptDocument().getUndoManager().canUndo()) << "an undo cannot empty the page";
    EXPECT_EQ(page.ZgetConsoleCodeEditor().findColour(juce::CodeEditorComponent::backgroundColourId),
              juce::Colour(0xFFAAAAAA));
    EXPECT_FALSE(page.ZgetConsoleCodeEditor().isEnabled());
}

TEST_F(ZLuaDriverScriptEditorTest, withoutADriverDocumentThePageStaysEmptyAndWritesNothing)
{
    ZLuaDriverScriptEditor page(nullptr);
    EXPECT_EQ(page.ZgetScriptDocument().getAllContent(), "");
    page.ZgetScriptDocument().insertText(0, "typed");
    page.zrevertScript();
    EXPECT_EQ(page.ZgetScriptDocument().getAllContent(), "");
}

TEST_F(ZLuaDriverScriptEditorTest, layoutOfBothModesAtTwoWidths)
{
    ZLuaDriverScriptEditor page(document.get());
    for (const int width : { 600, 1000 })
    {
        SCOPED_TRACE(width);
        page.ZsetDisplayMode(0);
        page.setBounds(0, 0, width, 800);
        EXPECT_EQ(page.ZgetScriptCodeEditor().getBounds(), juce::Rectangle<int>(10, 55, width - 20, 735));
        EXPECT_FALSE(page.ZgetApplyButton().isVisible()) << "no Apply in design";
        EXPECT_FALSE(page.ZgetClearButton().isVisible());
        EXPECT_FALSE(page.ZgetConsoleCodeEditor().isVisible());

        page.ZsetDisplayMode(1);
        EXPECT_EQ(page.ZgetConsoleCodeEditor().getBounds(), juce::Rectangle<int>(10, 55, width - 20, 300));
        EXPECT_EQ(page.ZgetClearButton().getBounds(), juce::Rectangle<int>(width - 80, 30, 70, 20));
        EXPECT_EQ(page.ZgetApplyButton().getBounds(), juce::Rectangle<int>(140, 370, 70, 20));
        EXPECT_EQ(page.ZgetScriptCodeEditor().getBounds(), juce::Rectangle<int>(10, 395, width - 20, 395));
        EXPECT_TRUE(page.ZgetApplyButton().isVisible());
        EXPECT_FALSE(page.ZgetApplyButton().isEnabled()) << "nothing changed yet";
        EXPECT_TRUE(page.ZgetConsoleCodeEditor().isVisible());
        EXPECT_TRUE(page.ZgetClearButton().isEnabled());
    }
}

TEST_F(ZLuaDriverScriptEditorTest, clearAsksEveryListenerInOrderOnlyWhileTesting)
{
    SHOW_PAGE_OR_SKIP();
    startTesting();
    window->click(editor->ZgetClearButton());
    EXPECT_EQ(journal, (std::vector<std::string> { "first clear", "second clear" }));

    editor->ZremoveScriptEditorListener(&first);
    window->click(editor->ZgetClearButton());
    EXPECT_EQ(journal.back(), "second clear");
    EXPECT_EQ(journal.size(), 3u);
    ZWindowTest::Window::writeSnapshot(*window, "lua-script-editor-testing");
}

TEST_F(ZLuaDriverScriptEditorTest, consoleTextFromAWorkerNeverWaitsForTheMessageThread)
{
    SHOW_PAGE_OR_SKIP();
    startTesting();
    std::atomic<bool> returned { false };
    // The message thread waits for the worker, as a host stopping its driver would.
    std::thread worker(
        [&]
        {
            editor->zsetConsoleText("first");
            editor->zsetConsoleText("booted\nready");
            returned = true;
        });
    worker.join();
    EXPECT_TRUE(returned.load());
    EXPECT_EQ(editor->ZgetConsoleDocument().getAllContent(), "") << "shown only once the message thread runs";

    ZWidgetTest::settle();
    EXPECT_EQ(editor->ZgetConsoleDocument().getAllContent(), "booted\nready");
    ZWindowTest::Window::writeSnapshot(*window, "lua-script-editor-console");

    // On the message thread itself the text shows at once.
    editor->zsetConsoleText("line");
    EXPECT_EQ(editor->ZgetConsoleDocument().getAllContent(), "line");
}

TEST_F(ZLuaDriverScriptEditorTest, consoleTextPostedToAnEditorThatIsGoneIsDropped)
{
    SHOW_PAGE_OR_SKIP();
    std::thread worker([&] { editor->zsetConsoleText("late"); });
    worker.join();
    editor.reset();
    ZWidgetTest::settle(); // must not touch the deleted editor (the sanitizers watch)
    SUCCEED();
}

//==============================================================================
namespace
{
class ZLuaDriverScriptEditorFocusTest : public ZLuaDriverScriptEditorTest
{
protected:
    void SetUp() override
    {
        std::string reason;
        if (! ZWidgetTest::canTakeTheKeyboardFocus(reason))
            GTEST_SKIP() << reason;
        ZLuaDriverScriptEditorTest::SetUp();
    }

    /** Clicks at the end of the script's first line and waits for the focus. */
    void clickIntoScript()
    {
        auto& code = editor->ZgetScriptCodeEditor();
        window->click(code, { 300, 8 });
        ASSERT_TRUE(ZWindowTest::Window::focus(code));
        window->pressKey(juce::KeyPress::endKey);
    }
};
} // namespace

TEST_F(ZLuaDriverScriptEditorFocusTest, inDesignEveryKeystrokeAndUndoReachesTheDocument)
{
    SHOW_PAGE_OR_SKIP();
    clickIntoScript();
    window->typeText("2");
    EXPECT_EQ(document->ZgetScriptText(), "x = 12");
    EXPECT_TRUE(document->ZisModified());
    window->pressKey(juce::KeyPress::returnKey);
    window->typeText("y");
    EXPECT_EQ(document->ZgetScriptText(), "x = 12\ny");

    window->pressKey(juce::KeyPress('z', juce::ModifierKeys::commandModifier, 0));
    EXPECT_EQ(document->ZgetScriptText(), editor->ZgetScriptDocument().getAllContent());
    EXPECT_NE(document->ZgetScriptText(), "x = 12\ny") << "the undo reached the document";
    EXPECT_TRUE(journal.empty());
}

TEST_F(ZLuaDriverScriptEditorFocusTest, whileTestingApplySendsTheWholeTextToEveryListenerInOrder)
{
    SHOW_PAGE_OR_SKIP();
    startTesting();
    auto& apply = editor->ZgetApplyButton();
    EXPECT_FALSE(apply.isEnabled());
    clickIntoScript();
    window->typeText("0");
    EXPECT_TRUE(apply.isEnabled()) << "the first keystroke enables Apply";
    EXPECT_TRUE(editor->ZisModifiedDuringTesting());
    EXPECT_EQ(document->ZgetScriptText(), "x = 1") << "the document keeps its text while testing";
    EXPECT_FALSE(document->ZisModified());

    window->click(apply);
    EXPECT_EQ(journal, (std::vector<std::string> { "first apply x = 10", "second apply x = 10" }));
    EXPECT_FALSE(apply.isEnabled());
    window->click(apply);
    EXPECT_EQ(journal.size(), 2u) << "nothing new to apply";

    // The host declines to keep the change.
    editor->ZsetDisplayMode(0);
    EXPECT_FALSE(editor->ZisModifiedDuringTesting());
    editor->zrevertScript();
    EXPECT_EQ(editor->ZgetScriptDocument().getAllContent(), "x = 1");
    EXPECT_EQ(document->ZgetScriptText(), "x = 1");
    EXPECT_FALSE(document->ZisModified());
}
