#pragma once

#include "ZTestSupport.h"
#include "dialogs/devicesetup/ZDanteDeviceSetupScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupScreen.h"
#include "dialogs/devicesetup/ZSetupTabbedDialog.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZGUISystemViewTestSupport.h"
#include "gui/ZRealInputSupport.h"
#include "gui/ZScrollWindow.h"
#include "gui/ZWindowTestSupport.h"
#include "physical/devices/ZPhysicalDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

/** What the tests of the tabbed setup dialogs share: which of a dialog's pages are attached, a
    log of the attaches and detaches the dialog makes, and the dialog shown in a desktop window
    whose tabs and "Done" take clicks through the window. Message thread. */
namespace ZSetupDialogTest
{
/** The page indices (creation order) of the pages attached now: to a device or to a Dante detail
    object. */
inline std::vector<int> attachedPages(const ZSetupTabbedDialog& dialog)
{
    std::vector<int> found;
    for (int i = 0; i < dialog.ZgetNumPages(); ++i)
    {
        auto& page = dialog.ZgetPage(i);
        if (auto* screen = dynamic_cast<ZDeviceSetupScreen*>(&page);
            screen != nullptr && screen->ZgetDevice() != nullptr)
            found.push_back(i);
        else if (auto* dante = dynamic_cast<ZDanteDeviceSetupScreen*>(&page);
                 dante != nullptr && dante->ZgetDanteDevice() != nullptr)
            found.push_back(i);
    }
    return found;
}

/** No page of the dialog is attached and none is recorded as attached. */
inline ::testing::AssertionResult nothingAttached(const ZSetupTabbedDialog& dialog)
{
    const auto attached = attachedPages(dialog);
    if (attached.empty() && dialog.ZgetAttachedIndex() == -1)
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure()
        << "recorded tab " << dialog.ZgetAttachedIndex() << ", pages attached:";
    for (int page : attached)
        failure << " " << page;
    return failure;
}

/** The index of the page that the tab shows; -1 for no such tab. */
inline int pageOfTab(ZSetupTabbedDialog& dialog, int tab)
{
    auto* content = dialog.getTabContentComponent(tab);
    for (int i = 0; content != nullptr && i < dialog.ZgetNumPages(); ++i)
        if (&dialog.ZgetScrollWindow(i) == content)
            return i;
    return -1;
}

/** How many of the dialog's pages hear the device's status notices. */
inline int pagesRegisteredWith(const ZSetupTabbedDialog& dialog, const ZPhysicalDevice& device)
{
    const auto listeners = device.ZgetStatusListeners();
    int count = 0;
    for (int i = 0; i < dialog.ZgetNumPages(); ++i)
        if (auto* screen = dynamic_cast<ZDeviceSetupScreen*>(&dialog.ZgetPage(i)))
            count += listeners.contains(static_cast<ZPhysicalDeviceStatusListener*>(screen)) ? 1 : 0;
    return count;
}

/** Every attach and detach the dialog makes, in order, and the most pages it ever had attached
    at once, for as long as the log lives. */
struct AttachmentLog
{
    using Event = std::pair<int, bool>;

    explicit AttachmentLog(ZSetupTabbedDialog& watched) : dialog(watched)
    {
        dialog.onPageAttachment = [this](int tab, bool attached)
        {
            events.emplace_back(tab, attached);
            mostAttached = std::max(mostAttached, (int) attachedPages(dialog).size());
        };
    }

    ~AttachmentLog() { dialog.onPageAttachment = nullptr; }

    ZSetupTabbedDialog& dialog;
    std::vector<Event> events;
    int mostAttached = 0;
};

/** The dialog in a desktop window of its size; clicks reach its tab buttons and "Done" through
    the window. */
struct ShownDialog
{
    explicit ShownDialog(ZSetupTabbedDialog& shown)
        : dialog(shown), window({ 10, 10, ZSetupTabbedDialog::dialogWidth, ZSetupTabbedDialog::dialogHeight })
    {
        window.place(dialog, { 0, 0, ZSetupTabbedDialog::dialogWidth, ZSetupTabbedDialog::dialogHeight });
    }

    ~ShownDialog() { window.removeChildComponent(&dialog); }

    void clickTab(int tab) { window.click(*dialog.getTabbedButtonBar().getTabButton(tab)); }
    void clickDone() { window.click(dialog.ZgetDoneButton()); }

    /** Clicks from every tab to every other one and checks each change: the page left is detached
        before the page shown is attached, and then only the page shown is attached. */
    void clickThroughEveryTabChange(AttachmentLog& log)
    {
        const int tabs = dialog.getNumTabs();
        for (int from = 0; from < tabs; ++from)
            for (int to = 0; to < tabs; ++to)
            {
                if (from == to)
                    continue;
                SCOPED_TRACE(testing::Message() << "from tab " << from << " to tab " << to);
                clickTab(from);
                log.events.clear();
                clickTab(to);
                EXPECT_EQ(dialog.getCurrentTabIndex(), to) << "the click reached the tab";
                EXPECT_EQ(log.events, (std::vector<AttachmentLog::Event> { { from, false }, { to, true } }));
                EXPECT_EQ(dialog.ZgetAttachedIndex(), to);
                EXPECT_EQ(attachedPages(dialog), std::vector<int> { pageOfTab(dialog, to) });
            }
        EXPECT_LE(log.mostAttached, 1) << "never two pages at once";
    }

    ZSetupTabbedDialog& dialog;
    ZWindowTest::Window window;
};
/** The base of the fixtures that show a setup dialog in its real window and drive it with the
    display's pointer and keys (fixtures named "...FocusTest", run as zanvor_box_tests). The
    dialogs are deleted by the sweep after each test. */
class RealWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string reason;
        if (! ZWidgetTest::canTakeTheKeyboardFocus(reason))
            GTEST_SKIP() << reason;
        if (const auto realInput = ZGUITest::realInputUnavailableReason(); ! realInput.empty())
            GTEST_SKIP() << realInput;
    }

    void TearDown() override { ZdestroyConsoleDialogs(); }

    /** Waits until the dialog's window has closed. */
    template <typename Dialog>
    static bool waitForWindowGone(Dialog& dialog)
    {
        return ZGUITest::deliverUntil(dialog, [&] { return dialog.ZgetDialogWindow() == nullptr; });
    }

    static void writeSnapshot(juce::Component& component, const char* name)
    {
        ZGUITest::writeSnapshotForReview(component.createComponentSnapshot(component.getLocalBounds()), name);
    }
};
} // namespace ZSetupDialogTest
