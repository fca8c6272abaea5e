#include "ZRealInputSupport.h"
#include "ZTestSupport.h"
#include "gui/ZAlertWindows.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
using ZGUITest::ZXdotoolBoxAnswerer;

class ZAlertWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        // Real keys and clicks go to whatever window is in front: the suite's shards share one
        // display, so these run only on a display of their own.
        if (juce::SystemStats::getEnvironmentVariable("ZANVOR_BOX_TESTS", {}).isEmpty())
            GTEST_SKIP() << "answers real boxes through the X server: ctest runs it as zanvor_box_tests, on a display "
                            "of its own";
        desktopWindows = juce::Desktop::getInstance().getNumComponents();
    }

    /** The box went with its call: nothing modal and no window of its own left. */
    void expectBoxGone() const
    {
        EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
        EXPECT_EQ(juce::Desktop::getInstance().getNumComponents(), desktopWindows);
    }

    int desktopWindows = 0;
};
} // namespace

TEST_F(ZAlertWindowsTest, theThreeButtonQuestionAnswersZeroForEscapeAndTwoForNo)
{
    using A = ZXdotoolBoxAnswerer;
    struct Case
    {
        const char* name;
        A::Answer answer;
        int result;
    };
    const Case cases[] = {
        { "Escape",
          [](auto& box) {
              return A::focusThen(box, { "key", "Escape" });
          },
          0 },
        { "a click on No", [](auto& box) { return A::clickOn(box, "No"); }, 2 },
        { "a click on Yes", [](auto& box) { return A::clickOn(box, "Yes"); }, 1 },
        { "a click on Cancel", [](auto& box) { return A::clickOn(box, "Cancel"); }, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        A answerer(c.answer);
        juce::StringArray buttons;
        juce::String title;
        answerer.onShown = [&](juce::AlertWindow& box)
        {
            title = box.getName();
            for (auto* child : box.getChildren())
                if (auto* button = dynamic_cast<juce::Button*>(child))
                    buttons.add(button->getButtonText());
        };
        EXPECT_EQ(ZaskYesNoCancel("Save the changes?"), c.result);
        EXPECT_TRUE(answerer.answered);
        EXPECT_FALSE(answerer.timedOut);
        EXPECT_EQ(title, "Please Select");
        EXPECT_EQ(buttons, juce::StringArray({ "Yes", "No", "Cancel" }));
        expectBoxGone();
    }
}

TEST_F(ZAlertWindowsTest, twoAndOneButtonBoxesAnswerReturnAndEscape)
{
    using A = ZXdotoolBoxAnswerer;
    const auto key = [](const char* name) -> A::Answer {
        return [name](auto& box) { return A::focusThen(box, { "key", name }); };
    };
    struct Case
    {
        const char* name;
        std::function<int()> ask;
        A::Answer answer;
        int result;
    };
    const Case cases[] = {
        { "warning, Return", [] { return ZwarnOkCancel("Invalid IP address format. Please retry.") ? 1 : 0; },
          key("Return"), 1 },
        { "warning, Escape", [] { return ZwarnOkCancel("Invalid IP address format. Please retry.") ? 1 : 0; },
          key("Escape"), 0 },
        { "question, Escape", [] { return ZaskYesNo("Delete?") ? 1 : 0; }, key("Escape"), 0 },
        { "information, Return",
          []
          {
              ZshowInformation("Done.");
              return 5;
          },
          key("Return"), 5 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        A answerer(c.answer);
        EXPECT_EQ(c.ask(), c.result);
        EXPECT_FALSE(answerer.timedOut);
        expectBoxGone();
    }
}

TEST_F(ZAlertWindowsTest, thePromptTakesTypedTextOnlyWhenConfirmed)
{
    using A = ZXdotoolBoxAnswerer;
    struct Case
    {
        const char* name;
        bool masked;
        const char* before;
        juce::StringArray keys;
        bool confirmed;
        const char* after;
    };
    const Case cases[] = {
        { "masked, typed and confirmed", true, "", { "key", "s", "3", "c", "r", "e", "t", "Return" }, true, "s3cret" },
        { "typed then cancelled", false, "keep", { "key", "x", "y", "z", "Escape" }, false, "keep" },
        { "emptied and confirmed", false, "abc", { "key", "ctrl+a", "BackSpace", "Return" }, true, "" },
        { "confirmed as filled", false, "Panel 1", { "key", "Return" }, true, "Panel 1" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        A answerer([&](auto& box) { return A::focusThen(box, c.keys); });
        juce::juce_wchar passwordCharacter = 0xFFFF;
        juce::String shownText;
        bool fieldHasFocus = false;
        answerer.onShown = [&](juce::AlertWindow& box)
        {
            if (auto* field = box.getTextEditor(ZAlertWindows::userInputField))
            {
                passwordCharacter = field->getPasswordCharacter();
                shownText = field->getText();
                fieldHasFocus = field->hasKeyboardFocus(false);
            }
        };

        juce::String text = c.before;
        EXPECT_EQ(ZshowUserInputDialog("Project Password", "Enter:", text, c.masked), c.confirmed);
        EXPECT_EQ(text, c.after);
        EXPECT_FALSE(answerer.timedOut);
        EXPECT_EQ(passwordCharacter, c.masked ? 0x2022 : 0);
        EXPECT_EQ(shownText, c.before);
        EXPECT_TRUE(fieldHasFocus) << "the user types into the field at once";
        expectBoxGone();
    }
}

// One implementation of each box: only the window handler may open a framework box.
namespace
{
/** Puts the real alert windows in place, with the framework's own chooser window, and answers the
    modal windows that come up in turn, one step each, from a timer inside their modal loops. A
    window still open 15 s after the last step is closed, so a broken answer fails the test instead
    of hanging it. */
class ZChooserWindowAnswerer final : private juce::Timer
{
public:
    /** Answers the modal window it is given; false when that is not yet the window it waits for. */
    using Step = std::function<bool(juce::Component& modal)>;

    explicit ZChooserWindowAnswerer(std::vector<Step> stepsToTake)
        : steps(std::move(stepsToTake)), previous(ZsetAlertHandler(&windows))
    {
        windows.useDesktopChooser = false;
        startTimer(50);
    }

    ~ZChooserWindowAnswerer() override
    {
        stopTimer();
        ZsetAlertHandler(previous);
    }

    bool timedOut = false;
    size_t stepsTaken = 0;

    static juce::FileBrowserComponent* browserIn(juce::Component& window)
    {
        if (auto* browser = dynamic_cast<juce::FileBrowserComponent*>(&window))
            return browser;
        for (auto* child : window.getChildren())
            if (auto* browser = browserIn(*child))
                return browser;
        return nullptr;
    }

    static juce::TextButton* buttonIn(juce::Component& window, const juce::String& text)
    {
        for (auto* child : window.getChildren())
        {
            if (auto* button = dynamic_cast<juce::TextButton*>(child);
                button != nullptr && button->getButtonText() == text)
                return button;
            if (auto* button = buttonIn(*child, text))
                return button;
        }
        return nullptr;
    }

private:
    void timerCallback() override
    {
        auto* modal = juce::Component::getCurrentlyModalComponent();
        if (stepsTaken == steps.size())
        {
            if (modal != nullptr && ++ticksAfterLastStep > 300)
            {
                timedOut = true;
                modal->exitModalState(0);
            }
            return;
        }
        if (modal == nullptr || ! modal->isShowing())
            return;
        if (steps[stepsTaken](*modal))
            ++stepsTaken;
    }

    std::vector<Step> steps;
    int ticksAfterLastStep = 0;
    ZAlertWindows windows;
    ZAlertHandler* previous = nullptr;
};
} // namespace

TEST_F(ZAlertWindowsTest, theChooserStartsWhereItIsToldAndAnswersWithTheFileOrACancel)
{
    ZTempFolder folder;
    ASSERT_TRUE(folder.ZgetChildFile("a.png").replaceWithText("picture"));
    const ZAlertHandler::FileRequest request { ZAlertHandler::FileRequest::Mode::open, "Pick a picture",
                                               folder.ZgetFolder(), "*.png" };
    for (const bool confirm : { true, false })
    {
        SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
        juce::String title;
        juce::File root;
        ZChooserWindowAnswerer answerer({ [&](juce::Component& modal)
                                          {
                                              auto* dialog = dynamic_cast<juce::FileChooserDialogBox*>(&modal);
                                              auto* browser = dialog != nullptr
                                                  ? ZChooserWindowAnswerer::browserIn(*dialog)
                                                  : nullptr;
                                              if (browser == nullptr)
                                                  return false;
                                              title = dialog->getName();
                                              root = browser->getRoot();
                                              browser->setFileName("a.png");
                                              dialog->exitModalState(confirm ? 1 : 0);
                                              return true;
                                          } });
        const juce::File before("/tmp/before.png");
        juce::File chosen = before;
        EXPECT_EQ(ZchooseFile(request, chosen), confirm);
        EXPECT_EQ(chosen, confirm ? folder.ZgetChildFile("a.png") : before);
        EXPECT_EQ(title, "Pick a picture");
        EXPECT_EQ(root, folder.ZgetFolder());
        EXPECT_FALSE(answerer.timedOut);
        expectBoxGone();
    }
}

TEST_F(ZAlertWindowsTest, theSaveChooserAsksBeforeAnExistingFileIsReplaced)
{
    ZTempFolder folder;
    ASSERT_TRUE(folder.ZgetChildFile("old.dspxml").replaceWithText("kept"));
    const ZAlertHandler::FileRequest request { ZAlertHandler::FileRequest::Mode::save, "Save the parameters",
                                               folder.ZgetFolder(), "*.dspxml" };
    juce::String warning;
    ZChooserWindowAnswerer answerer(
        { [](juce::Component& modal)
          {
              auto* dialog = dynamic_cast<juce::FileChooserDialogBox*>(&modal);
              auto* browser = dialog != nullptr ? ZChooserWindowAnswerer::browserIn(*dialog) : nullptr;
              auto* save = dialog != nullptr ? ZChooserWindowAnswerer::buttonIn(*dialog, "Save") : nullptr;
              if (browser == nullptr || save == nullptr)
                  return false;
              browser->setFileName("old.dspxml");
              save->onClick();
              return true;
          },
          [&warning](juce::Component& modal)
          {
              auto* box = dynamic_cast<juce::AlertWindow*>(&modal);
              if (box == nullptr)
                  return false;
              warning = box->getName();
              box->exitModalState(1); // Overwrite
              return true;
          } });
    juce::File chosen;
    EXPECT_TRUE(ZchooseFile(request, chosen));
    EXPECT_EQ(chosen, folder.ZgetChildFile("old.dspxml"));
    EXPECT_EQ(warning, "File already exists");
    EXPECT_EQ(answerer.stepsTaken, 2u);
    EXPECT_FALSE(answerer.timedOut);
    expectBoxGone();
}

TEST_F(ZAlertWindowsTest, theFolderChooserStartsWhereItIsToldAndAnswersWithTheChosenFolder)
{
    ZTempFolder folder;
    ASSERT_TRUE(folder.ZgetChildFile("drawings").createDirectory());
    ASSERT_TRUE(folder.ZgetChildFile("plan.dxf").replaceWithText("not a folder"));
    const ZAlertHandler::FileRequest request { ZAlertHandler::FileRequest::Mode::folder, "Export into",
                                               folder.ZgetFolder(), {} };
    struct Case
    {
        const char* name;
        const char* typed; ///< what the name field holds when the button is pressed
        const char* button;
        bool confirmed;
        juce::File chosen;
    };
    const juce::File before("/tmp/before");
    const Case cases[] = {
        { "a subfolder, opened", "drawings", "Open", true, folder.ZgetChildFile("drawings") },
        { "the start folder itself", "", "Open", true, folder.ZgetFolder() },
        { "cancelled", "drawings", "Cancel", false, before },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        juce::String title;
        juce::File root;
        bool listsFiles = true;
        ZChooserWindowAnswerer answerer({ [&](juce::Component& modal)
                                          {
                                              auto* dialog = dynamic_cast<juce::FileChooserDialogBox*>(&modal);
                                              auto* browser = dialog != nullptr
                                                  ? ZChooserWindowAnswerer::browserIn(*dialog)
                                                  : nullptr;
                                              auto* button = dialog != nullptr
                                                  ? ZChooserWindowAnswerer::buttonIn(*dialog, c.button)
                                                  : nullptr;
                                              if (browser == nullptr || button == nullptr)
                                                  return false;
                                              title = dialog->getName();
                                              root = browser->getRoot();
                                              listsFiles = browser->isFileSuitable(folder.ZgetChildFile("plan.dxf"));
                                              browser->setFileName(c.typed);
                                              button->onClick();
                                              return true;
                                          } });
        juce::File chosen = before;
        EXPECT_EQ(ZchooseFile(request, chosen), c.confirmed);
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_EQ(title, "Export into");
        EXPECT_EQ(root, folder.ZgetFolder());
        EXPECT_FALSE(listsFiles) << "a folder chooser offers folders only";
        EXPECT_FALSE(answerer.timedOut);
        expectBoxGone();
    }
}

TEST(ZAlertWindows, noOtherSourceOpensAFrameworkBoxOrChooser)
{
    const auto root = ZgetSourceTreeFolder();
    int sources = 0;
    juce::StringArray offenders;
    for (const auto& folder : root.findChildFiles(juce::File::findDirectories, false))
    {
        const auto name = folder.getFileName();
        if (name.startsWith("build") || name.startsWith(".") || name == "tests")
            continue;
        for (const auto& file : folder.findChildFiles(juce::File::findFiles, true, "*.cpp;*.h"))
        {
            ++sources;
            const auto path = file.getRelativePathFrom(root).replaceCharacter('\\', '/');
            if (path == "gui/ZAlertWindows.cpp")
                continue;
            const auto text = file.loadFileAsString();
            for (const char* use :
                 { "juce::AlertWindow", "AlertWindow::", "NativeMessageBox", "MessageBoxOptions", "FileChooser" })
                if (text.contains(use))
                    offenders.add(path + ": " + use);
        }
    }
    EXPECT_GT(sources, 100);
    EXPECT_TRUE(offenders.isEmpty()) << offenders.joinIntoString("\n");
}
