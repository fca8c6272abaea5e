#include "dialogs/ZConsolePreferenceDialog.h"

#include "app/ZSystemSettings.h"
#include "dialogs/ZConsolePreferenceDebugScreen.h"
#include "dialogs/ZConsolePreferenceEditingScreen.h"
#include "dialogs/ZConsolePreferenceGeneralScreen.h"
#include "gui/ZScrollWindow.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int doneTextId = 219;
constexpr int doneWidth = 70, doneHeight = 30, doneSideMargin = 74, doneBottom = 49;
// The scroll windows leave room for the tab bar, "Done" and the outline.
constexpr int windowWidthMargin = 4, windowHeightMargin = 79;
constexpr int narrowWindowWidth = 450, narrowPageWidth = 430, pageWidthMargin = 24;

std::unique_ptr<ZScrollWindow> windowShowing(juce::Component& page)
{
    auto window = std::make_unique<ZScrollWindow>();
    window->setViewedComponent(&page, false);
    return window;
}
} // namespace

ZConsolePreferenceGeneralScreen* ZConsolePreferenceDialog::ZgetGeneralScreen() noexcept
{
    auto* dialog = ZgetExistingInstance();
    return dialog != nullptr ? dialog->generalScreen.get() : nullptr;
}

ZConsolePreferenceEditingScreen* ZConsolePreferenceDialog::ZgetEditingScreen() noexcept
{
    auto* dialog = ZgetExistingInstance();
    return dialog != nullptr ? dialog->editingScreen.get() : nullptr;
}

ZConsolePreferenceDebugScreen* ZConsolePreferenceDialog::ZgetDebugScreen() noexcept
{
    auto* dialog = ZgetExistingInstance();
    return dialog != nullptr ? dialog->debugScreen.get() : nullptr;
}

ZScrollWindow* ZConsolePreferenceDialog::ZgetScrollWindow(int page) noexcept
{
    auto* dialog = ZgetExistingInstance();
    if (dialog == nullptr)
        return nullptr;
    switch (page)
    {
        case generalPage:
            return dialog->generalWindow.get();
        case editingPage:
            return dialog->editingWindow.get();
        case debugPage:
            return dialog->debugWindow.get();
        default:
            return nullptr;
    }
}

ZConsolePreferenceDialog::ZConsolePreferenceDialog() : juce::TabbedComponent(juce::TabbedButtonBar::TabsAtTop)
{
    generalScreen = std::make_unique<ZConsolePreferenceGeneralScreen>();
    generalWindow = windowShowing(*generalScreen);
    editingScreen = std::make_unique<ZConsolePreferenceEditingScreen>();
    editingWindow = windowShowing(*editingScreen);
    debugScreen = std::make_unique<ZConsolePreferenceDebugScreen>();
    debugWindow = windowShowing(*debugScreen);

    const juce::Colour colour(tabColour);
    addTab(ZgetUIText(214), colour, generalWindow.get(), false);
    addTab(ZgetUIText(412), colour, editingWindow.get(), false);
    addTab(ZgetUIText(379), colour, debugWindow.get(), false);

    doneButton.setButtonText(ZgetUIText(doneTextId));
    doneButton.addListener(this);
    addAndMakeVisible(doneButton);
    setTabBarDepth(tabBarDepth);
    setSize(dialogWidth, dialogHeight);
    tabsLive = true;
}

ZConsolePreferenceDialog::~ZConsolePreferenceDialog()
{
    tabsLive = false;
    clearTabs();
    for (auto* window : { generalWindow.get(), editingWindow.get(), debugWindow.get() })
        window->setViewedComponent(nullptr, false);
    // Each page before its window, in the order they were made.
    generalScreen.reset();
    generalWindow.reset();
    editingScreen.reset();
    editingWindow.reset();
    debugScreen.reset();
    debugWindow.reset();
}

void ZConsolePreferenceDialog::ZloadCurrentPage()
{
    currentPage = getCurrentTabIndex();
    loadPage(currentPage);
}

void ZConsolePreferenceDialog::loadPage(int page)
{
    switch (page)
    {
        case generalPage:
            generalScreen->ZloadSettings();
            break;
        case editingPage:
            editingScreen->ZloadSettings();
            break;
        case debugPage:
            debugScreen->ZloadSettings();
            break;
        default:
            break;
    }
}

void ZConsolePreferenceDialog::currentTabChanged(int newCurrentTabIndex, const juce::String&)
{
    if (! tabsLive)
        return;
    currentPage = newCurrentTabIndex;
    loadPage(currentPage);
}

void ZConsolePreferenceDialog::buttonClicked(juce::Button* button)
{
    if (button != &doneButton)
        return;
    auto& settings = ZSystemSettings::Zget();
    // Nothing changed, nothing written: the file keeps its bytes and its time.
    if (settings.ZisDirty())
        settings.ZsaveSettingsFile();
    ZcloseDialog(0);
}

void ZConsolePreferenceDialog::resized()
{
    juce::TabbedComponent::resized();
    const int w = getWidth();
    const int h = getHeight();
    const int windowWidth = w - windowWidthMargin;
    const int pageWidth = windowWidth < narrowWindowWidth ? narrowPageWidth : w - pageWidthMargin;
    for (auto* window : { generalWindow.get(), editingWindow.get(), debugWindow.get() })
        if (window != nullptr)
            window->setSize(windowWidth, h - windowHeightMargin);
    for (juce::Component* page : { static_cast<juce::Component*>(generalScreen.get()),
                                   static_cast<juce::Component*>(editingScreen.get()),
                                   static_cast<juce::Component*>(debugScreen.get()) })
        if (page != nullptr)
            page->setSize(pageWidth, page->getHeight());
    doneButton.setBounds((w - doneSideMargin) / 2, h - doneBottom, doneWidth, doneHeight);
}

void ZConsolePreferenceDialog::paintOverChildren(juce::Graphics& g)
{
    g.setColour(juce::Colour(outlineColour));
    g.drawRect(getLocalBounds(), 1);
}
