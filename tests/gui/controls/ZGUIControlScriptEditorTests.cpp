#include "ZGUIControlTestSupport.h"

#include "app/ZLog.h"
#include "gui/controls/ZGUIControlCTLTextEditorComponent.h"
#include "model/ZLogCapture.h"
#include "panels/ZControlCTLTextEditorComponent.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <optional>
#include <sys/resource.h>

using namespace ZGUIControlTest;

namespace
{
constexpr int scriptEditorId = 116006;
using Editor = ZGUIControlCTLTextEditorComponent;

/** A script model that writes down every text its view sends and holds it as its value, as a
    control bound to a control-logic script does. */
class RecordingScript final : public ZControlCTLTextEditorComponent
{
public:
    std::vector<juce::String> sent;

    bool ZupdateNetworkDSPValueString(const juce::String& text) override
    {
        sent.push_back(text);
        ZsetCurrentValue(text);
        return true;
    }
};

class ZGUIControlScriptEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        window.emplace();
        window->place(scene.editor.ZgetCanvas(), { 0, 0, 600, 380 });
    }

    /** A script model of 420 by 260 with the stored value; on line unless `editing`, where it is
        bound to the scene's module. */
    RecordingScript* addModel(const juce::String& stored, bool editing,
                              const std::string& attributes = " LOAD_FILE=\"TRUE\"")
    {
        auto made = std::make_unique<RecordingScript>();
        made->ZobjectInitialize();
        const auto element = ZModelTest::parse(
            "<COMPONENT DEF_ID=\"" + std::to_string(scriptEditorId) + "\" COMP_ID=\""
            + std::to_string(models.size() + 1)
            + "\" X=\"20\" Y=\"20\" WIDTH=\"420\" HEIGHT=\"260\" COMP_COLOR=\"LightGrey\"" + attributes + "/>");
        EXPECT_NE(element, nullptr);
        if (element == nullptr || ! made->ZloadXML(*element))
            return nullptr;
        if (editing)
            made->ZrebindToModule(scene.module.get());
        made->ZsetCurrentValue(stored);
        made->sent.clear();
        auto* raw = made.get();
        models.push_back(std::move(made));
        return raw;
    }

    Editor* show(RecordingScript* model)
    {
        auto* view = scene.show<Editor>(model, 1, { 20, 20 });
        ZWidgetTest::settle();
        return view;
    }

    /** The folder file choosers start in, for the test's life. */
    struct LastFolder
    {
        LastFolder() : saved(ZSystemSettings::Zget().ZgetLastFolder()) {}
        ~LastFolder() { ZSystemSettings::Zget().ZsetLastFolder(saved); }
        juce::String saved;
    };

    ControlScene scene;
    ZScriptedAlerts alerts;
    ZTempFolder folder;
    LastFolder lastFolder;
    std::vector<std::unique_ptr<ZControlBaseComponent>> models;
    std::optional<ZWindowTest::Window> window;
};

bool isPink(const juce::TextButton& button)
{
    return button.findColour(juce::TextButton::buttonColourId) == juce::Colour(Editor::pendingChangesColour);
}

bool isGrey(const juce::TextButton& button)
{
    return button.findColour(juce::TextButton::buttonColourId) == juce::Colour(Editor::nothingToSubmitColour);
}
} // namespace

//==============================================================================
TEST_F(ZGUIControlScriptEditorTest, theButtonsLieInOneRowAboveTheEditorAndAReadOnlyScriptHasNone)
{
    auto* model = addModel("x = 1", true);
    auto* view = show(model);
    EXPECT_EQ(view->ZgetSubmitButton().getBounds(), juce::Rectangle<int>(5, 2, 130, 30));
    EXPECT_EQ(view->ZgetLoadButton().getBounds(), juce::Rectangle<int>(140, 2, 130, 30));
    EXPECT_EQ(view->ZgetSaveButton().getBounds(), juce::Rectangle<int>(275, 2, 130, 30));
    ASSERT_NE(view->ZgetCodeEditor(), nullptr);
    EXPECT_EQ(view->ZgetCodeEditor()->getBounds(), juce::Rectangle<int>(2, 37, 416, 221));
    for (auto* button : { &view->ZgetSubmitButton(), &view->ZgetLoadButton(), &view->ZgetSaveButton() })
        EXPECT_TRUE(button->isVisible()) << button->getButtonText();
    EXPECT_EQ(view->ZgetSubmitButton().getButtonText(), "Submit");
    EXPECT_EQ(view->ZgetLoadButton().getButtonText(), "Load script from file...");
    EXPECT_EQ(view->ZgetSaveButton().getButtonText(), "Save script to file...");
    EXPECT_EQ(view->ZgetSubmitButton().getTooltip(), ZgetStatusText(207));
    EXPECT_FALSE(view->ZgetSubmitButton().isEnabled());
    EXPECT_TRUE(isGrey(view->ZgetSubmitButton()));
    ZWindowTest::Window::writeSnapshot(*window, "script-editor");

    // Without file buttons only Submit is offered; a read-only script has no button at all and its
    // editor starts at the top.
    auto* noFiles = addModel("x = 2", true, "");
    auto* noFilesView = show(noFiles);
    EXPECT_TRUE(noFilesView->ZgetSubmitButton().isVisible());
    EXPECT_FALSE(noFilesView->ZgetLoadButton().isVisible());
    EXPECT_FALSE(noFilesView->ZgetSaveButton().isVisible());

    auto* readOnly = addModel("x = 3", true, " LOAD_FILE=\"TRUE\" NON_CONTROLLABLE=\"TRUE\"");
    auto* readOnlyView = show(readOnly);
    ASSERT_TRUE(readOnlyView->ZisReadOnly());
    for (auto* button :
         { &readOnlyView->ZgetSubmitButton(), &readOnlyView->ZgetLoadButton(), &readOnlyView->ZgetSaveButton() })
        EXPECT_FALSE(button->isVisible()) << button->getButtonText();
    EXPECT_EQ(readOnlyView->ZgetCodeEditor()->getBounds(), juce::Rectangle<int>(2, 2, 416, 255));
    EXPECT_TRUE(readOnlyView->ZgetCodeEditor()->isReadOnly());
}

TEST_F(ZGUIControlScriptEditorTest, storedBackslashRPairsShowAsLineBreaksAndSubmitStoresTheSameTextAgain)
{
    const juce::String stored = "if a then\\r\n  b()\\r\nend";
    auto* model = addModel(stored, false);
    auto* view = show(model);
    EXPECT_EQ(view->ZgetDocument().getAllContent(), "if a then\r\n  b()\r\nend");
    EXPECT_EQ(view->ZgetDocument().getNumLines(), 3);
    EXPECT_TRUE(model->sent.empty()) << "showing the value sends nothing";

    // On line an edit is held: Submit turns pink and nothing is sent until it is clicked.
    auto& document = view->ZgetDocument();
    document.insertText(document.getNumCharacters(), " ");
    document.deleteSection(document.getNumCharacters() - 1, document.getNumCharacters());
    EXPECT_TRUE(model->sent.empty());
    EXPECT_TRUE(view->ZhasPendingChanges());
    EXPECT_TRUE(view->ZgetSubmitButton().isEnabled());
    EXPECT_TRUE(isPink(view->ZgetSubmitButton()));
    ZWindowTest::Window::writeSnapshot(*window, "script-editor-pending");

    window->click(view->ZgetSubmitButton());
    EXPECT_EQ(model->sent, std::vector<juce::String> { stored });
    EXPECT_FALSE(view->ZgetSubmitButton().isEnabled());
    EXPECT_TRUE(isGrey(view->ZgetSubmitButton()));

    // A value from the device replaces the document, unsent edits and all.
    document.insertText(0, "-- draft\r\n");
    ASSERT_TRUE(view->ZhasPendingChanges());
    model->ZsetCurrentValue("x = 2");
    EXPECT_EQ(document.getAllContent(), "x = 2");
    EXPECT_FALSE(view->ZhasPendingChanges());
    EXPECT_EQ(model->sent.size(), 1u);
}

TEST_F(ZGUIControlScriptEditorTest, whileEditingEveryChangeIsStoredAtOnceWithCarriageReturnsWrittenOut)
{
    auto* model = addModel("a = 1", true);
    auto* view = show(model);
    auto& document = view->ZgetDocument();
    document.insertText(document.getNumCharacters(), "\r\nb = 2");
    // One store per change, never the empty text of a replacement in between.
    ASSERT_EQ(model->sent.size(), 1u);
    EXPECT_EQ(model->sent.back(), "a = 1\\r\nb = 2");
    EXPECT_EQ(model->ZgetCurrentValue().toString(), "a = 1\\r\nb = 2");
    EXPECT_EQ(document.getAllContent(), "a = 1\r\nb = 2");
    EXPECT_FALSE(view->ZgetSubmitButton().isEnabled());
    EXPECT_FALSE(view->ZhasPendingChanges());
}

//==============================================================================
TEST_F(ZGUIControlScriptEditorTest, loadingMarksTheScriptOnLineAndStoresItWhileEditing)
{
    const auto file = folder.ZgetChildFile("scripts/level.lua");
    ASSERT_TRUE(file.getParentDirectory().createDirectory());
    const char* script = "print(1)\r\nprint(2)\n";
    ASSERT_TRUE(file.replaceWithData(script, std::strlen(script)));
    ZSystemSettings::Zget().ZsetLastFolder(folder.ZgetFolder().getFullPathName());

    auto* online = addModel("old", false);
    auto* view = show(online);
    alerts.ZqueueFile(file);
    window->click(view->ZgetLoadButton());
    ASSERT_EQ(alerts.chooserRequests.size(), 1u);
    const auto& request = alerts.chooserRequests[0];
    EXPECT_EQ(request.mode, ZAlertHandler::FileRequest::Mode::open);
    EXPECT_EQ(request.title, ZgetUIText(885));
    EXPECT_EQ(request.patterns, "*.lua");
    EXPECT_EQ(request.start, folder.ZgetFolder());
    EXPECT_EQ(ZSystemSettings::Zget().ZgetLastFolder(), file.getParentDirectory().getFullPathName());
    EXPECT_EQ(view->ZgetDocument().getAllContent(), "print(1)\r\nprint(2)\n");
    EXPECT_TRUE(online->sent.empty());
    EXPECT_TRUE(view->ZgetSubmitButton().isEnabled());
    EXPECT_TRUE(isPink(view->ZgetSubmitButton()));

    auto* editing = addModel("old", true);
    scene.editor.ZremoveChild(view);
    scene.views.erase(scene.views.begin());
    auto* editingView = show(editing);
    alerts.ZqueueFile(file);
    window->click(editingView->ZgetLoadButton());
    EXPECT_EQ(editing->sent, std::vector<juce::String> { "print(1)\\r\nprint(2)\n" });
    EXPECT_FALSE(editingView->ZgetSubmitButton().isEnabled());

    // A cancelled chooser changes nothing.
    alerts.ZqueueFileCancel();
    window->click(editingView->ZgetLoadButton());
    EXPECT_EQ(editing->sent.size(), 1u);
}

TEST_F(ZGUIControlScriptEditorTest, filesThatAreEmptyTooLargeOrNotUTF8AreNotLoadedAndLeaveOneLogLine)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* logged; // null: nothing logged
    };
    std::string large((size_t) Editor::maximumScriptFileBytes + 1, 'x');
    const Case cases[] = {
        { "empty", "", "The file is empty" },
        { "one byte over the bound", large, "The file is larger than 1 MiB" },
        { "Latin-1", "print(\"caf\xe9\")", "The file is not UTF-8 text" },
        { "overlong", "a\xc0\xaf", "The file is not UTF-8 text" },
        { "zero byte", std::string("a\0b", 3), "The file is not UTF-8 text" },
    };
    auto* model = addModel("kept", true);
    auto* view = show(model);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto file = folder.ZgetChildFile("input.lua");
        // The framework deletes a file it is to replace with no bytes.
        ASSERT_TRUE(file.deleteFile() && file.create().wasOk());
        if (! c.bytes.empty())
        {
            ASSERT_TRUE(file.replaceWithData(c.bytes.data(), c.bytes.size()));
        }
        ZLogCapture log;
        ZsetLogThreshold(ZLOG_WARNING);
        alerts.ZqueueFile(file);
        window->click(view->ZgetLoadButton());
        EXPECT_EQ(view->ZgetDocument().getAllContent(), "kept");
        EXPECT_TRUE(model->sent.empty());
        EXPECT_TRUE(alerts.shown.empty()) << "no box";
        const auto lines = log.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
    }

    // Exactly the bound loads.
    std::string most((size_t) Editor::maximumScriptFileBytes, 'y');
    const auto file = folder.ZgetChildFile("most.lua");
    ASSERT_TRUE(file.replaceWithData(most.data(), most.size()));
    juce::String script;
    EXPECT_EQ(Editor::ZreadScriptFile(file, script), Editor::ScriptFileRead::loaded);
    EXPECT_EQ(script.length(), Editor::maximumScriptFileBytes);
    EXPECT_EQ(Editor::ZreadScriptFile(folder.ZgetChildFile("missing.lua"), script), Editor::ScriptFileRead::unreadable);
}

//==============================================================================
TEST_F(ZGUIControlScriptEditorTest, savingReplacesAnExistingFileWithTheScriptsUTF8Bytes)
{
    const auto file = folder.ZgetChildFile("saved.lua");
    ASSERT_TRUE(file.replaceWithText(juce::String::repeatedString("a much longer script that was there before\n", 50)));
    const auto script = juce::String::fromUTF8("-- Gr\xc3\xbc\xc3\x9f"
                                               "e \xe4\xb8\x96\xe7\x95\x8c\\r\nprint(1)");
    auto* model = addModel(script, true);
    auto* view = show(model);

    alerts.ZqueueFile(file);
    window->click(view->ZgetSaveButton());
    ASSERT_EQ(alerts.chooserRequests.size(), 1u);
    EXPECT_EQ(alerts.chooserRequests[0].mode, ZAlertHandler::FileRequest::Mode::save);
    EXPECT_EQ(alerts.chooserRequests[0].title, ZgetUIText(885));
    EXPECT_EQ(alerts.chooserRequests[0].patterns, "*.lua");

    juce::uint32 exitCode = 1;
    const auto same =
        ZrunPython("d = open(" + file.getFullPathName().quoted()
                       + ", 'rb').read()\n"
                         "print(d == '-- Gr\\u00fc\\u00dfe \\u4e16\\u754c\\r\\nprint(1)'.encode('utf-8'))",
                   exitCode);
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(same, "True") << file.loadFileAsString();
    EXPECT_TRUE(model->sent.empty()) << "saving changes nothing in the control";

    // No extension is added to a name without one.
    const auto bare = folder.ZgetChildFile("bare");
    alerts.ZqueueFile(bare);
    window->click(view->ZgetSaveButton());
    EXPECT_TRUE(bare.existsAsFile());
    EXPECT_FALSE(folder.ZgetChildFile("bare.lua").exists());
}

TEST_F(ZGUIControlScriptEditorTest, aSaveThatCannotBeCompletedLeavesTheExistingFileAsItWas)
{
    const auto file = folder.ZgetChildFile("kept.lua");
    const juce::String before = "print('the script that works')\n";
    ASSERT_TRUE(file.replaceWithData(before.toRawUTF8(), before.getNumBytesAsUTF8()));
    auto* model = addModel(juce::String::repeatedString("x = x + 1\\r\n", 1000), true);
    auto* view = show(model);

    ZLogCapture log;
    // Tests run as root, whom permissions do not stop: a file-size limit below the script's size
    // makes the write fail instead, and the signal it raises is ignored.
    struct rlimit previous
    {
    };
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = previous;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    alerts.ZqueueFile(file);
    window->click(view->ZgetSaveButton());
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(file.loadFileAsString(), before);
    EXPECT_EQ(file.getParentDirectory().findChildFiles(juce::File::findFiles, false).size(), 1)
        << "no temporary file is left";
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ZGUIControlCTLTextEditorComponent->saveToFile"), std::string::npos) << lines[0];
    EXPECT_TRUE(alerts.shown.empty());
}

//==============================================================================
namespace
{
class ZGUIControlScriptEditorFocusTest : public ZGUIControlScriptEditorTest
{
protected:
    void SetUp() override
    {
        std::string reason;
        if (! ZWidgetTest::canTakeTheKeyboardFocus(reason))
            GTEST_SKIP() << reason;
        ZGUIControlScriptEditorTest::SetUp();
    }
};
} // namespace

TEST_F(ZGUIControlScriptEditorFocusTest, linesTypedWithReturnAreStoredWithBackslashRAndTheLineFeed)
{
    auto* model = addModel("", true);
    auto* view = show(model);
    auto* code = view->ZgetCodeEditor();
    ASSERT_NE(code, nullptr);
    window->click(*code, { 40, 20 });
    ASSERT_TRUE(ZWindowTest::Window::focus(*code));
    window->typeText("a = 1");
    window->pressKey(juce::KeyPress::returnKey);
    window->typeText("b = 2");
    EXPECT_EQ(model->ZgetCurrentValue().toString(), "a = 1\\r\nb = 2");
    EXPECT_EQ(model->sent.back(), "a = 1\\r\nb = 2");
    ZWindowTest::Window::writeSnapshot(*window, "script-editor-typed");
}
