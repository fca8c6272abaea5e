#include "app/ZAlerts.h"
#include "text/ZTextLookup.h"
#include "ZTestSupport.h"
#include "../model/ZLogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

TEST(ZAlerts, boxesCarryTheirTitleAndMapTheAnswers)
{
    ZScriptedAlerts alerts;
    for (int answer : { 1, 0, 1, 0, 1, 0, 2 })
        alerts.ZqueueAnswer(answer);

    EXPECT_TRUE(ZwarnOkCancel("w"));
    EXPECT_FALSE(ZaskYesNo("q1"));
    EXPECT_TRUE(ZaskOkCancel("q2"));
    EXPECT_FALSE(ZaskYesCancel("q3"));
    EXPECT_EQ(ZaskYesNoCancel("q4"), 1);
    EXPECT_EQ(ZaskYesNoCancel("q5"), 0);
    EXPECT_EQ(ZaskYesNoCancel("q6"), 2);

    ASSERT_EQ(alerts.shown.size(), 7u);
    EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::warnOkCancel);
    EXPECT_EQ(alerts.shown[0].title, ZgetUIText(341));
    EXPECT_EQ(alerts.shown[0].title, "Warning Detected.");
    EXPECT_EQ(alerts.shown[1].kind, ZAlertHandler::Kind::askYesNo);
    EXPECT_EQ(alerts.shown[1].title, "Please Select");
    EXPECT_EQ(alerts.shown[6].text, "q6");
}

TEST(ZAlerts, aClosedBoxIsNeverTakenAsOk)
{
    ZScriptedAlerts alerts; // answers 0, as a box closed with Escape or its close button
    EXPECT_FALSE(ZwarnOkCancel("w"));
    EXPECT_FALSE(ZaskYesNo("q"));
    EXPECT_NE(ZaskYesNoCancel("q"), 1);
    EXPECT_NE(ZaskYesNoCancel("q"), 2);
}

TEST(ZAlerts, theSaveFirstQuestionGoesOnOnlyAfterASaveThatWorkedOrANo)
{
    struct Case
    {
        int answer;
        bool saveWorks;
        bool savesTried;
        bool goesOn;
    };
    // 7 is a stray answer from a handler: neither Yes nor No.
    const Case cases[] = {
        { 1, true, true, true }, { 1, false, true, false }, { 2, true, false, true },
        { 0, true, false, false }, { 7, true, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        ZScriptedAlerts alerts;
        alerts.ZqueueAnswer(c.answer);
        bool saveTried = false;
        EXPECT_EQ(ZsavedOrDroppedOnAsking("Save first?", [&] { saveTried = true; return c.saveWorks; }), c.goesOn);
        EXPECT_EQ(saveTried, c.savesTried);
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::askYesNoCancel);
    }
}

TEST(ZAlerts, withoutAHandlerABoxIsLoggedAndAnsweredAsClosed)
{
    ZLogCapture log;
    auto* installed = ZsetAlertHandler(nullptr);
    const bool answer = ZaskYesNo("Save the project?");
    ZsetAlertHandler(installed);

    EXPECT_FALSE(answer);
    EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZAlerts: No alert handler for: Save the project?" }));
}

namespace
{
using Kind = ZAlertHandler::Kind;
using Icon = ZAlertHandler::Icon;

struct AlertForm
{
    const char* name;
    std::function<int(const juce::String&)> ask; // the function's answer as a number
    Kind kind;
    Icon icon;
    const char* title;
    juce::StringArray buttons;
    std::vector<std::pair<int, int>> answers; // what the box answers -> what the function returns
};

std::vector<AlertForm> sevenForms()
{
    const auto asInt = [](bool b) { return b ? 1 : 0; };
    const auto prompt = [](const juce::String& message)
    {
        juce::String text = "before";
        return ZshowUserInputDialog("Rename", message, text, false) ? 1 : 0;
    };
    return {
        { "ZaskYesNoCancel",
          [](auto& m) { return ZaskYesNoCancel(m); },
          Kind::askYesNoCancel,
          Icon::question,
          "Please Select",
          { "Yes", "No", "Cancel" },
          { { 1, 1 }, { 2, 2 }, { 0, 0 }, { 3, 0 }, { -1, 0 } } },
        { "ZaskYesCancel",
          [=](auto& m) { return asInt(ZaskYesCancel(m)); },
          Kind::askYesCancel,
          Icon::question,
          "Please Select",
          { "Yes", "Cancel" },
          { { 1, 1 }, { 0, 0 }, { 2, 0 } } },
        { "ZaskYesNo",
          [=](auto& m) { return asInt(ZaskYesNo(m)); },
          Kind::askYesNo,
          Icon::question,
          "Please Select",
          { "Yes", "No" },
          { { 1, 1 }, { 0, 0 } } },
        { "ZaskOkCancel",
          [=](auto& m) { return asInt(ZaskOkCancel(m)); },
          Kind::askOkCancel,
          Icon::question,
          "Please Select",
          { "Ok", "Cancel" },
          { { 1, 1 }, { 0, 0 } } },
        { "ZwarnOkCancel",
          [=](auto& m) { return asInt(ZwarnOkCancel(m)); },
          Kind::warnOkCancel,
          Icon::warning,
          "Warning Detected.",
          { "Ok", "Cancel" },
          { { 1, 1 }, { 0, 0 } } },
        { "ZshowInformation",
          [](auto& m)
          {
              ZshowInformation(m);
              return 0;
          },
          Kind::showInformation,
          Icon::information,
          "Application Information",
          { "Ok" },
          { { 1, 0 }, { 0, 0 } } },
        { "ZshowUserInputDialog",
          prompt,
          Kind::userInput,
          Icon::question,
          "Rename",
          { "Ok", "Cancel" },
          { { 1, 1 }, { 0, 0 } } },
    };
}
} // namespace

// Every language without a translation of the titles and buttons shows the English ones.
TEST(ZAlerts, theSevenBoxesCarryTheirIconTitleButtonsAndAnswers)
{
    for (int language : { ZTEXT_ENGLISH, ZTEXT_ITALIAN })
    {
        ZsetTextLanguage(language);
        for (const auto& form : sevenForms())
            for (const auto& [boxAnswer, expected] : form.answers)
            {
                SCOPED_TRACE(juce::String(form.name) + " in language " + juce::String(language) + ", box answers "
                             + juce::String(boxAnswer));
                ZScriptedAlerts alerts;
                alerts.ZqueueAnswer(boxAnswer);
                EXPECT_EQ(form.ask("Go on?"), expected);
                ASSERT_EQ(alerts.shown.size(), 1u);
                const auto& box = alerts.shown[0];
                EXPECT_EQ(box.kind, form.kind);
                EXPECT_EQ(box.icon, form.icon);
                EXPECT_EQ(box.title, form.title);
                EXPECT_EQ(box.text, "Go on?");
                EXPECT_EQ(box.buttons, form.buttons);
            }
    }
    ZsetTextLanguage(ZTEXT_ENGLISH);
}

TEST(ZAlerts, aPromptReplacesTheTextOnlyWhenConfirmed)
{
    struct Case
    {
        int answer;
        std::optional<juce::String> typed;
        bool confirmed;
        const char* textAfter;
    };
    for (const auto& c : { Case { 1, "new name", true, "new name" }, Case { 1, "", true, "" },
                           Case { 1, std::nullopt, true, "old" }, Case { 0, "typed then cancelled", false, "old" } })
    {
        SCOPED_TRACE(c.textAfter);
        ZScriptedAlerts alerts;
        alerts.ZqueueAnswer(c.answer);
        if (c.typed)
            alerts.ZqueueInput(*c.typed);
        juce::String text = "old";
        EXPECT_EQ(ZshowUserInputDialog("Title", "Name:", text, false), c.confirmed);
        EXPECT_EQ(text, c.textAfter);
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].input, "old");
        EXPECT_FALSE(alerts.shown[0].masked);
    }
}

TEST(ZAlerts, aMaskedPromptsTextReachesNeitherTheRecordNorTheLog)
{
    ZLogCapture log;
    {
        ZScriptedAlerts alerts;
        alerts.ZqueueAnswer(1);
        alerts.ZqueueInput("n3w-s3cret");
        juce::String password = "0ld-s3cret";
        EXPECT_TRUE(ZshowUserInputDialog("Project Password", "Password:", password, true));
        EXPECT_EQ(password, "n3w-s3cret");
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_TRUE(alerts.shown[0].masked);
        EXPECT_EQ(alerts.shown[0].input, "");
        EXPECT_EQ(alerts.shown[0].inputLength, 10);
    }

    auto* installed = ZsetAlertHandler(nullptr);
    juce::String password = "0ld-s3cret";
    const bool confirmed = ZshowUserInputDialog("Project Password", "Password:", password, true);
    ZsetAlertHandler(installed);

    EXPECT_FALSE(confirmed);
    EXPECT_EQ(password, "0ld-s3cret");
    EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZAlerts: No alert handler for: Project Password: Password:" }));
    EXPECT_FALSE(ZreadFileBytes(ZgetLogFile()).find("s3cret") != std::string::npos);
}

namespace
{
/** Shows boxes only, as handlers written before choosers existed do. */
class BoxesOnlyAlerts final : public ZAlertHandler
{
public:
    BoxesOnlyAlerts() : previous(ZsetAlertHandler(this)) {}
    ~BoxesOnlyAlerts() override { ZsetAlertHandler(previous); }
    int ZshowAlert(const Box&) override { return 1; }
    bool ZshowUserInput(const Box&, juce::String&, bool) override { return true; }

private:
    ZAlertHandler* previous;
};

/** Confirms every chooser with the file it is given, even the empty one. */
class ConfirmingChooser final : public ZAlertHandler
{
public:
    explicit ConfirmingChooser(juce::File answer) : file(std::move(answer)), previous(ZsetAlertHandler(this)) {}
    ~ConfirmingChooser() override { ZsetAlertHandler(previous); }
    int ZshowAlert(const Box&) override { return 0; }
    bool ZshowUserInput(const Box&, juce::String&, bool) override { return false; }
    bool ZchooseFile(const FileRequest&, juce::File& chosen) override
    {
        chosen = file;
        return true;
    }

private:
    juce::File file;
    ZAlertHandler* previous;
};

ZAlertHandler::FileRequest openRequest(const juce::String& title)
{
    return { ZAlertHandler::FileRequest::Mode::open, title, juce::File("/tmp"), "*.png" };
}
} // namespace

TEST(ZAlerts, aChooserHandsOverItsRequestAndAnswersWithTheFileOrACancel)
{
    ZScriptedAlerts alerts;
    const juce::File picked("/tmp/picked.png");
    alerts.ZqueueFile(picked);
    alerts.ZqueueFileCancel();

    const juce::File before("/tmp/before.png");
    juce::File chosen = before;
    const ZAlertHandler::FileRequest save { ZAlertHandler::FileRequest::Mode::save, "Save as",
                                            juce::File("/tmp/x.dspxml"), "*.dspxml" };
    EXPECT_TRUE(ZchooseFile(save, chosen));
    EXPECT_EQ(chosen, picked);

    chosen = before;
    EXPECT_FALSE(ZchooseFile(openRequest("second"), chosen));
    EXPECT_EQ(chosen, before) << "a cancel leaves the caller's file";
    EXPECT_FALSE(ZchooseFile(openRequest("unanswered"), chosen)) << "a chooser nobody answers is cancelled";

    ASSERT_EQ(alerts.chooserRequests.size(), 3u);
    EXPECT_EQ(alerts.chooserRequests[0].mode, ZAlertHandler::FileRequest::Mode::save);
    EXPECT_EQ(alerts.chooserRequests[0].title, "Save as");
    EXPECT_EQ(alerts.chooserRequests[0].start, juce::File("/tmp/x.dspxml"));
    EXPECT_EQ(alerts.chooserRequests[0].patterns, "*.dspxml");
    EXPECT_EQ(alerts.chooserRequests[1].mode, ZAlertHandler::FileRequest::Mode::open);
    EXPECT_TRUE(alerts.shown.empty()) << "a chooser is no box";
}

TEST(ZAlerts, aChooserThatCannotBeShownOrNamesNoFileIsACancel)
{
    const juce::File before("/tmp/before.png");
    {
        ZLogCapture log;
        auto* installed = ZsetAlertHandler(nullptr);
        juce::File chosen = before;
        EXPECT_FALSE(ZchooseFile(openRequest("Pick a picture"), chosen));
        ZsetAlertHandler(installed);
        EXPECT_EQ(chosen, before);
        EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZAlerts: No alert handler for: Pick a picture" }));
    }
    {
        ZLogCapture log;
        BoxesOnlyAlerts boxesOnly;
        juce::File chosen = before;
        EXPECT_FALSE(ZchooseFile(openRequest("Pick a picture"), chosen));
        EXPECT_EQ(chosen, before);
        EXPECT_EQ(log.lines(),
                  std::vector<std::string>(
                      { "ZAlertHandler::ZchooseFile: This handler shows no file chooser: Pick a picture" }));
    }
    {
        // The empty file would read as the process's current folder.
        ConfirmingChooser confirmsNothing { juce::File() };
        juce::File chosen = before;
        EXPECT_FALSE(ZchooseFile(openRequest("Pick a picture"), chosen));
        EXPECT_EQ(chosen, before);
    }
}

TEST(ZAlerts, aFolderChooserAnswersOnlyWithAnExistingFolder)
{
    ZTempFolder folder;
    const auto drawings = folder.ZgetChildFile("drawings");
    ASSERT_TRUE(drawings.createDirectory());
    const auto file = folder.ZgetChildFile("a.dxf");
    ASSERT_TRUE(file.replaceWithText("x"));
    struct Case
    {
        const char* name;
        juce::File answer;
        bool confirmed;
        const char* logged;
    };
    const Case cases[] = {
        { "an existing folder", drawings, true, nullptr },
        { "a file", file, false, "ZchooseFile: No existing folder was chosen: " },
        { "a folder gone meanwhile", folder.ZgetChildFile("gone"), false,
          "ZchooseFile: No existing folder was chosen: " },
    };
    const ZAlertHandler::FileRequest request { ZAlertHandler::FileRequest::Mode::folder, "Export into",
                                               folder.ZgetFolder(), {} };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZLogCapture log;
        ZScriptedAlerts alerts;
        alerts.ZqueueFile(c.answer);
        juce::File chosen = juce::File("/tmp/before");
        EXPECT_EQ(ZchooseFile(request, chosen), c.confirmed);
        EXPECT_EQ(chosen, c.confirmed ? c.answer : juce::File("/tmp/before"));
        ASSERT_EQ(alerts.chooserRequests.size(), 1u);
        EXPECT_EQ(alerts.chooserRequests[0].mode, ZAlertHandler::FileRequest::Mode::folder);
        EXPECT_EQ(alerts.chooserRequests[0].start, folder.ZgetFolder());
        if (c.logged == nullptr)
            EXPECT_TRUE(log.lines().empty());
        else
            EXPECT_EQ(log.lines(),
                      std::vector<std::string>({ c.logged + c.answer.getFullPathName().toStdString() }));
    }
}
