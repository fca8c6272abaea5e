#include "../gui/ZWidgetTestSupport.h"
#include "ZTestSupport.h"
#include "app/Console.h"
#include "app/ConsoleWindow.h"
#include "app/ZConsoleTestSupport.h"
#include "app/ZSystemSettings.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/ZCopiedObjectList.h"
#include "gui/ZLookAndFeel.h"
#include "gui/ZMouseMoveEventFilter.h"
#include "gui/ZSharedGUIResources.h"
#include "gui/ZTooltipWindow.h"
#include "model/ZSizableComponent.h"
#include "physical/ZQuarvineDeviceID.h"

#include <gtest/gtest.h>

namespace
{
class ConsoleWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
        {
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        }
        ZprepareConsoleSettings();
        window = std::make_unique<ConsoleWindow>();
        window->ZonQuitRequest = [this] { ++quitRequests; };
    }

    ZScopedConsoleNetwork network;
    std::unique_ptr<ConsoleWindow> window;
    int quitRequests = 0;
};
} // namespace

TEST_F(ConsoleWindowTest, hasTheProgramsTitleAndLimits)
{
    EXPECT_EQ(window->getName(), "Zanvor Designer");
    EXPECT_TRUE(window->isUsingNativeTitleBar());
    EXPECT_EQ(window->getBackgroundColour(), juce::Colour(211, 211, 211));
    auto* limits = window->getConstrainer();
    ASSERT_NE(limits, nullptr);
    EXPECT_EQ(limits->getMinimumWidth(), 400);
    EXPECT_EQ(limits->getMinimumHeight(), 300);
    EXPECT_EQ(limits->getMaximumWidth(), 8192);
    EXPECT_EQ(limits->getMaximumHeight(), 8192);
    EXPECT_EQ(window->getContentComponent(), window->ZgetConsole());
    EXPECT_NE(window->getMenuBarComponent(), nullptr);
}

TEST_F(ConsoleWindowTest, cannotBeMadeSmallerThanTheMinimum)
{
    window->setFullScreen(false);
    window->setBounds(10, 10, 100, 100);
    window->getConstrainer()->setBoundsForComponent(window.get(), { 10, 10, 100, 100 }, false, false, false, false);
    EXPECT_GE(window->getWidth(), 400);
    EXPECT_GE(window->getHeight(), 300);
}

TEST_F(ConsoleWindowTest, closeButtonQuitsFiftyMillisecondsAfterTheConsoleAgrees)
{
    window->closeButtonPressed();
    EXPECT_FALSE(window->ZisReadyToQuit());
    EXPECT_EQ(quitRequests, 0);


    EXPECT_TRUE(ZpumpMessagesUntil([this] { return window->ZisReadyToQuit(); }));
    ZpumpMessages(100);
    EXPECT_EQ(quitRequests, 1) << "the timer fires once and stops";
}

TEST_F(ConsoleWindowTest, shutdownLabelCoversTheConsoleOnceItAgrees)
{
    ASSERT_TRUE(window->ZgetConsole()->ZbeginShutdown());
    juce::Label* label = nullptr;
    for (auto* child : window->ZgetConsole()->getChildren())
        if (child->getName() == "Shutdown")
            label = dynamic_cast<juce::Label*>(child);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getBounds(), window->ZgetConsole()->getLocalBounds());
    EXPECT_EQ(label->getText(), "Shutting down application... ");
}

TEST_F(ConsoleWindowTest, startupProjectMustBeAnExistingPjxmlFileGivenFirst)
{
    ZTempFolder folder;
    const auto project = folder.ZgetChildFile("site.pjxml");
    ASSERT_TRUE(project.replaceWithText("<ZANVOR/>"));
    const auto capitals = folder.ZgetChildFile("SITE.PJXML");
    ASSERT_TRUE(capitals.replaceWithText("<ZANVOR/>"));
    const auto folderNamedLikeAProject = folder.ZgetChildFile("dir.pjxml");
    ASSERT_TRUE(folderNamedLikeAProject.createDirectory());

    const struct { juce::StringArray args; bool stored; } cases[] = {
        { {}, false },
        { { project.getFullPathName() }, true },
        { { capitals.getFullPathName() }, false },
        { { folderNamedLikeAProject.getFullPathName() }, false },
        { { folder.ZgetChildFile("missing.pjxml").getFullPathName() }, false },
        { { "--verbose", project.getFullPathName() }, false },
    };

    for (const auto& c : cases)
    {
        window->ZgetConsole()->ZsetStartupProjectPath({});
        EXPECT_EQ(window->ZsetStartupProject(c.args), c.stored) << c.args.joinIntoString(" ");
        EXPECT_EQ(window->ZgetConsole()->ZgetStartupProjectPath(), c.stored ? c.args[0] : juce::String());
    }
}

TEST_F(ConsoleWindowTest, startupLabelGoesOnceTheBuildStateHasRun)
{
    auto hasStartupLabel = [this] {
        for (auto* child : window->ZgetConsole()->getChildren())
            if (child->getName() == "Startup")
                return true;
        return false;
    };
    EXPECT_TRUE(hasStartupLabel());
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return ! hasStartupLabel(); }));
}

TEST_F(ConsoleWindowTest, startupGivesTheProgramItsOwnDeviceIdentity)
{
    auto& settings = ZSystemSettings::Zget();
    settings.ZreleaseOwnDeviceID();
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return settings.ZgetOwnDeviceID() != nullptr; }));

    const auto identity = settings.ZgetOwnDeviceID();
    EXPECT_EQ(identity->ZgetModelName(), "TOLVEN_CONSOLE");
    EXPECT_EQ(identity->ZgetDeviceID64(), 101);
    const auto addresses = settings.ZgetNetworkInterfaceAddresses();
    ASSERT_FALSE(addresses.isEmpty()) << "the test namespace has 10.77.0.1 and 10.77.0.2";
    EXPECT_EQ(settings.ZgetLastUsedIP(), addresses[0]);
    EXPECT_EQ(settings.ZgetLastUsedMAC(), "00-00-00-00-00-65");
}

TEST_F(ConsoleWindowTest, closingTheWindowSavesTheSettingsAndReleasesTheIdentity)
{
    auto& settings = ZSystemSettings::Zget();
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return settings.ZgetOwnDeviceID() != nullptr; }));
    settings.ZgetSettingsFile().deleteFile();

    window.reset();
    EXPECT_TRUE(settings.ZgetSettingsFile().existsAsFile());
    EXPECT_EQ(settings.ZgetOwnDeviceID(), nullptr);
}

TEST_F(ConsoleWindowTest, startupLoadsTheDefinitionLibrariesAndClosingClearsThem)
{
    auto& libraries = ZDefinitionLibraryManager::Zget();
    libraries.ZclearDefinitionLibraries();
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! libraries.ZgetLibraryDefinitionIDs(0).isEmpty(); }));

    window.reset();
    EXPECT_TRUE(libraries.ZgetLibraryDefinitionIDs(0).isEmpty());
}

TEST_F(ConsoleWindowTest, closingEmptiesTheEditorsClipboard)
{
    auto& libraries = ZDefinitionLibraryManager::Zget();
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! libraries.ZgetLibraryDefinitionIDs(0).isEmpty(); }));
    auto copy = std::make_unique<ZSizableComponent>();
    copy->ZobjectInitialize();
    ZCopiedObjectList::Zget().Zadd(std::move(copy));
    ASSERT_FALSE(ZCopiedObjectList::Zget().ZisEmpty());

    window.reset();
    EXPECT_TRUE(ZCopiedObjectList::Zget().ZisEmpty());
}

TEST_F(ConsoleWindowTest, startupLoadsTheSharedGUIResourcesAndClosingReleasesThemAndTheMouseFilter)
{
    ZreleaseSharedGUIResources();
    ASSERT_TRUE(ZpumpMessagesUntil([] { return ZSharedGUIResources::ZareLoaded(); }));
    EXPECT_NE(ZSharedGUIResources::ZgetStopCursor(), nullptr);
    EXPECT_TRUE(ZSharedGUIResources::ZgetImage(ZSharedImage::pleaseWait).isValid());

    struct Listener : ZMouseFilterEventListener
    {
        void ZmouseFilterEvent(int, int, int, int, int) override {}
    } listener;
    ZMouseMoveEventFilter::ZgetInstance().ZaddListener(&listener);

    window.reset();
    EXPECT_FALSE(ZSharedGUIResources::ZareLoaded());
    EXPECT_EQ(ZMouseMoveEventFilter::ZgetInstance().ZgetNumListeners(), 0) << "a new filter after the old one went";
}

TEST_F(ConsoleWindowTest, everyWindowDrawsWithTheApplicationLookAndFeelUntilTheWindowHasGone)
{
    auto* lookAndFeel = dynamic_cast<ZLookAndFeel*>(&juce::LookAndFeel::getDefaultLookAndFeel());
    ASSERT_NE(lookAndFeel, nullptr);
    EXPECT_EQ(&window->getLookAndFeel(), lookAndFeel);
    EXPECT_EQ(&window->ZgetConsole()->getLookAndFeel(), lookAndFeel);
    EXPECT_TRUE(lookAndFeel->ZgetFontName().isNotEmpty()) << "the setup script installs the Linux candidates";
    EXPECT_EQ(ZSystemSettings::Zget().ZgetSelectedFont(), lookAndFeel->ZgetFontName());
    EXPECT_FLOAT_EQ(ZgetStandardFontHeights().h15, 15 * ZLookAndFeel::ZgetFontSizeScale());

    window.reset();
    EXPECT_EQ(dynamic_cast<ZLookAndFeel*>(&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
    EXPECT_FLOAT_EQ(ZgetStandardFontHeights().h15, 15);
}

namespace
{
/** The whole window with the display's real pointer, on a display of its own. */
class ConsoleWindowFocusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (std::string reason; ! ZWidgetTest::canTakeTheKeyboardFocus(reason))
            GTEST_SKIP() << reason;
        ZprepareConsoleSettings();
        window = std::make_unique<ConsoleWindow>();
        window->ZonQuitRequest = [] {};
    }

    std::unique_ptr<ConsoleWindow> window;
};
} // namespace

TEST_F(ConsoleWindowFocusTest, aControlInTheConsoleShowsItsTipWhenThePointerRestsOnIt)
{
    auto& console = *window->ZgetConsole();
    // Once start-up has built the views, so the control lies above them.
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! ZhasStartupLabel(console) && ! console.ZisStarting(); }, 60000));
    juce::TextButton control("Probe");
    control.setTooltip("Probes the line");
    control.setBounds(100, 100, 160, 30);
    console.addAndMakeVisible(control);
    ASSERT_TRUE(ZWidgetTest::FocusWindow::focus(control)) << "tips show only in the active program";

    ASSERT_TRUE(ZWidgetTest::pointTo(control));
    ZTooltipWindow* tip = nullptr;
    for (auto* child : console.getChildren())
        if (auto* found = dynamic_cast<ZTooltipWindow*>(child))
            tip = found;
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return tip->isVisible() && tip->ZgetTipShowing() == "Probes the line"; }));
    console.removeChildComponent(&control);
}
