#pragma once

#include "ZTestSupport.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "gui/ZBaseDialog.h"
#include "gui/ZGUIColours.h"
#include "gui/ZGUISystemViewTestSupport.h"
#include "gui/ZLookAndFeel.h"
#include "gui/ZModalDialogResultListener.h"
#include "gui/ZRealInputSupport.h"
#include "gui/ZWidgetTestSupport.h"
#include "platform/ZUserFolders.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace ZDialogTest
{
/** A requester that writes down every result it hears. */
class RecordingRequester final : public ZModalDialogResultListener
{
public:
    void ZmodalDialogResultCallback(int dialogId, int result) override { heard.emplace_back(dialogId, result); }

    std::vector<std::pair<int, int>> heard;
};

/** Hears the results of a dialog that is shown in no window, as a requester of a shown one would:
    the dialog's close step then reports to the dialog's own listeners. */
class DialogResults final
{
public:
    DialogResults(ZBaseDialog& watched, int dialogId) : dialog(watched)
    {
        dialog.ZsetDialogId(dialogId);
        dialog.ZaddResultListener(&requester);
    }

    ~DialogResults() { dialog.ZremoveResultListener(&requester); }

    const std::vector<std::pair<int, int>>& heard() const noexcept { return requester.heard; }

private:
    ZBaseDialog& dialog;
    RecordingRequester requester;
};

/** Clicks the button as the user's click would reach it, and delivers what the click posts. */
inline void click(juce::Button& button)
{
    button.triggerClick();
    ZWidgetTest::settle();
}

/** A press and a release at the point of the component, handed to the peer of its window as the
    window system hands a click on (the display's pointer stays where it is). */
inline void clickThroughPeer(juce::Component& target, juce::Point<int> local)
{
    auto* peer = target.getPeer();
    ASSERT_NE(peer, nullptr) << "the component is on no window";
    const auto at = peer->getComponent().getLocalPoint(&target, local).toFloat();
    const auto left = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier);
    juce::int64 time = juce::Time::currentTimeMillis();
    for (const auto modifiers : { juce::ModifierKeys(), left, juce::ModifierKeys() })
    {
        juce::ModifierKeys::currentModifiers = modifiers;
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at, modifiers,
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                               ++time);
    }
    ZWidgetTest::settle();
}

/** The same at the middle of the component. */
inline void clickThroughPeer(juce::Component& target)
{
    clickThroughPeer(target, target.getLocalBounds().getCentre());
}

/** A picture of one opaque colour. */
inline juce::Image solidPicture(int width, int height, juce::Colour colour = juce::Colours::crimson)
{
    juce::Image picture(juce::Image::ARGB, width, height, false);
    juce::Graphics(picture).fillAll(colour);
    return picture;
}

/** The dialog window's background, which dialogs that fill nothing show. */
inline juce::Colour windowBackground()
{
    return juce::Colour(ZGUIColours::mainBackground);
}

/** The component drawn with the program's look-and-feel over the dialog window's own background,
    as a person sees it in its window. */
inline juce::Image snapshotInWindow(juce::Component& content)
{
    ZLookAndFeel lookAndFeel;
    content.setLookAndFeel(&lookAndFeel);
    juce::Image image(juce::Image::ARGB, content.getWidth(), content.getHeight(), true);
    {
        juce::Graphics g(image);
        g.fillAll(windowBackground());
        content.paintEntireComponent(g, true);
    }
    content.setLookAndFeel(nullptr);
    return image;
}

/** The smallest rectangle inside `area` that holds every pixel of the image differing from the
    background there; empty when none does. */
inline juce::Rectangle<int> boundsOfDrawing(const juce::Image& image, juce::Rectangle<int> area,
                                            juce::Colour background)
{
    juce::Rectangle<int> found;
    bool any = false;
    area = area.getIntersection(image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt(x, y) != background)
            {
                const juce::Rectangle<int> pixel(x, y, 1, 1);
                found = any ? found.getUnion(pixel) : pixel;
                any = true;
            }
    return found;
}

/** The settings in a fresh application folder, whose Settings.xml the dialogs write, for its
    lifetime; the run's own settings come back afterwards. */
class SettingsInTempFolder final
{
public:
    SettingsInTempFolder() : previousFolder(ZgetUserAppDataFolder())
    {
        ZsetUserAppDataFolderOverride(userFolder.ZgetFolder());
        settings.ZinitDefaults();
        settings.ZinitApplication("Tolven", "Zanvor Designer");
    }

    ~SettingsInTempFolder()
    {
        ZsetUserAppDataFolderOverride(previousFolder);
        settings.ZinitDefaults();
        ZrestartLogFile();
    }

    /** DISPLAY_STARTUP as Settings.xml holds it, read by an outside XML tool; empty when the file
        or the attribute is missing. */
    juce::String savedDisplayStartup() const
    {
        juce::String output;
        const int exitCode = ZrunProcess({ "xmllint", "--xpath", "string(//SYSTEM_SETTINGS/@DISPLAY_STARTUP)",
                                           settings.ZgetSettingsFile().getFullPathName() },
                                         output);
        return exitCode == 0 ? output.trim() : juce::String();
    }

    ZSystemSettings& settings = ZSystemSettings::Zget();

private:
    ZTempFolder userFolder;
    juce::File previousFolder;
};

/** A requester registered in the process-wide list for its lifetime, as the shell is while it
    waits for a dialog. */
class RegisteredRequester final
{
public:
    RegisteredRequester() { ZaddModalDialogResultListener(&requester); }
    ~RegisteredRequester() { ZremoveModalDialogResultListener(&requester); }

    const std::vector<std::pair<int, int>>& heard() const noexcept { return requester.heard; }

    /** Waits until the dialog's window has gone and something was heard. */
    template <typename Dialog>
    bool waitForTheAnswer(Dialog& dialog) const
    {
        return ZGUITest::deliverUntil(
            dialog, [this, &dialog] { return dialog.ZgetDialogWindow() == nullptr && ! heard().empty(); });
    }

private:
    RecordingRequester requester;
};

/** Closes the dialog's window when the test ends, also one that stopped half-way: a window left
    open would be modal over the tests that follow. */
class ClosedAtEnd final
{
public:
    explicit ClosedAtEnd(ZBaseDialog& shown) : dialog(shown) {}
    ~ClosedAtEnd() { dialog.ZleaveModalState(); }

private:
    ZBaseDialog& dialog;
};

/** The base of the fixtures that show dialogs in real windows and drive them through the X
    server: skipped where the keyboard focus cannot be had, with the settings in a scratch folder. */
class DialogWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string reason;
        if (! ZWidgetTest::canTakeTheKeyboardFocus(reason))
            GTEST_SKIP() << reason;
    }

    SettingsInTempFolder saved;
};

/** Skips a test that draws or shows windows where there is no display. */
#define ZDIALOG_TEST_NEEDS_DISPLAY() \
    if (! ZhasDisplay())             \
    GTEST_SKIP() << "needs a display (the test command starts Xvfb)"
} // namespace ZDialogTest
