#include "dialogs/devicesetup/ZSetupTabbedDialog.h"

#include "dialogs/devicesetup/ZDanteDeviceSetupChannelScreen.h"
#include "dialogs/devicesetup/ZDanteDeviceSetupConfigScreen.h"
#include "dialogs/devicesetup/ZDanteDeviceSetupGeneralScreen.h"
#include "dialogs/devicesetup/ZDanteDeviceSetupNetworkScreen.h"
#include "dialogs/devicesetup/detail/ZSetupDialogLayout.h"
#include "gui/ZGUIColours.h"
#include "gui/ZScrollWindow.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
// A page's height until it lays itself out for a device.
constexpr int tabbedInitialPageHeight = 10;

/** A tab button that asks the bar for the width of its title broken into two balanced lines when
    the title has several words: a bar too short for all titles on one line shrinks every tab
    alike, which cut the short one-word titles while the long ones had room to spare. */
class SetupTabButton final : public juce::TabBarButton
{
public:
    SetupTabButton(const juce::String& name, juce::TabbedButtonBar& bar) : juce::TabBarButton(name, bar) {}

    int getBestTabLength(int depth) override
    {
        const int oneLine = juce::TabBarButton::getBestTabLength(depth);
        const auto title = getButtonText().trim();
        const auto words = juce::StringArray::fromTokens(title, " ", "");
        if (words.size() < 2 || barHasRoomForOneLine(depth))
            return oneLine;
        // The font the look and feel draws titles in.
        const juce::Font font((float) depth * 0.6f);
        int twoLines = font.getStringWidth(title);
        for (int split = 1; split < words.size(); ++split)
            twoLines = juce::jmin(twoLines,
                                  juce::jmax(font.getStringWidth(words.joinIntoString(" ", 0, split)),
                                             font.getStringWidth(words.joinIntoString(" ", split))));
        const int margins = getLookAndFeel().getTabButtonOverlap(depth) * 2;
        return juce::jlimit(depth * 2, oneLine, twoLines + margins);
    }

private:
    bool barHasRoomForOneLine(int depth)
    {
        auto& bar = getTabbedButtonBar();
        int total = 0;
        for (int i = 0; i < bar.getNumTabs(); ++i)
            if (auto* button = bar.getTabButton(i))
                total += button->juce::TabBarButton::getBestTabLength(depth);
        return total <= (bar.isVertical() ? bar.getHeight() : bar.getWidth());
    }
};
} // namespace

juce::TabBarButton* ZSetupTabbedDialog::createTabButton(const juce::String& tabName, int)
{
    // The tab bar takes ownership.
    return new SetupTabButton(tabName, getTabbedButtonBar());
}

ZSetupTabbedDialog::ZSetupTabbedDialog(int pageMargin)
    : juce::TabbedComponent(juce::TabbedButtonBar::TabsAtTop), pageWidthMargin(pageMargin)
{
}

ZSetupTabbedDialog::~ZSetupTabbedDialog()
{
    // The subclass detached and deleted its pages; this only covers one that threw half-way.
    zwatchDevice(nullptr);
    zdeletePages();
}

void ZSetupTabbedDialog::zkeepPage(std::unique_ptr<juce::Component> page)
{
    page->setSize(dialogWidth - pageWidthMargin, tabbedInitialPageHeight);
    ShownPage shown;
    shown.window = std::make_unique<ZScrollWindow>();
    shown.window->setViewedComponent(page.get(), false);
    shown.page = std::move(page);
    pages.push_back(std::move(shown));
}

std::array<ZDanteDeviceSetupScreen*, 4> ZSetupTabbedDialog::zaddDantePages()
{
    return { zaddPage(std::make_unique<ZDanteDeviceSetupGeneralScreen>()),
             zaddPage(std::make_unique<ZDanteDeviceSetupNetworkScreen>()),
             zaddPage(std::make_unique<ZDanteDeviceSetupConfigScreen>()),
             zaddPage(std::make_unique<ZDanteDeviceSetupChannelScreen>()) };
}

void ZSetupTabbedDialog::zaddDanteTabs(const std::array<ZDanteDeviceSetupScreen*, 4>& dantePages)
{
    // "Dante", "Dante Network Setup", "Dante Config", "Dante Channel Setup".
    const int titles[] = { 186, 187, 354, 190 };
    for (size_t i = 0; i < dantePages.size(); ++i)
        zaddTab(ZgetUIText(titles[i]), *dantePages[i]);
}

void ZSetupTabbedDialog::zaddTab(const juce::String& title, juce::Component& page)
{
    if (auto* window = ZgetScrollWindowOf(page))
        addTab(title, juce::Colour(ZGUIColours::DeviceSetup::pageBackground), window, false);
}

ZScrollWindow* ZSetupTabbedDialog::ZgetScrollWindowOf(const juce::Component& page) const
{
    for (const auto& shown : pages)
        if (shown.page.get() == &page)
            return shown.window.get();
    return nullptr;
}

void ZSetupTabbedDialog::zfinishConstruction()
{
    doneButton.setButtonText(ZgetUIText(doneTextId));
    doneButton.addListener(this);
    addAndMakeVisible(doneButton);
    setTabBarDepth(tabBarDepth);
    setSize(dialogWidth, dialogHeight);
    tabsLive = true;
}

void ZSetupTabbedDialog::zdeletePages()
{
    tabsLive = false;
    clearTabs();
    for (auto& shown : pages)
    {
        shown.window->setViewedComponent(nullptr, false);
        shown.page.reset();
        shown.window.reset();
    }
    pages.clear();
}

//==============================================================================
void ZSetupTabbedDialog::zwatchDevice(ZPhysicalDevice* device)
{
    if (device == watchedDevice)
        return;
    if (watchedDevice != nullptr)
        watchedDevice->ZremoveStatusListener(this);
    watchedDevice = device;
    if (watchedDevice != nullptr)
        watchedDevice->ZaddStatusListener(this);
}

void ZSetupTabbedDialog::ZdeviceRemoved(ZPhysicalDevice* device)
{
    if (device == nullptr || device != watchedDevice)
        return;
    // The device is being deleted and drops its lists itself.
    watchedDevice = nullptr;
    ZdetachDevice();
}

//==============================================================================
void ZSetupTabbedDialog::zdetachTab(int tab)
{
    if (tab < 0 || tab >= getNumTabs())
        return;
    zdetachPage(tab);
    if (onPageAttachment)
        onPageAttachment(tab, false);
}

void ZSetupTabbedDialog::zattachTab(int tab)
{
    attachedIndex = tab >= 0 && tab < getNumTabs() ? tab : -1;
    if (attachedIndex < 0)
        return;
    zattachPage(attachedIndex);
    if (onPageAttachment)
        onPageAttachment(attachedIndex, true);
}

void ZSetupTabbedDialog::ZdetachDevice()
{
    ZASSERT_MESSAGE_THREAD();
    const int shown = getCurrentTabIndex();
    zdetachTab(shown);
    if (attachedIndex != shown)
        zdetachTab(attachedIndex);
    attachedIndex = -1;
    zwatchDevice(nullptr);
    zforgetDevice();
}

void ZSetupTabbedDialog::currentTabChanged(int newIndex, const juce::String&)
{
    if (! tabsLive || ! zisReadyToAttach())
        return;
    zdetachTab(attachedIndex);
    zattachTab(newIndex);
}

void ZSetupTabbedDialog::ZwindowCloseRequested()
{
    ZdetachDevice();
}

void ZSetupTabbedDialog::buttonClicked(juce::Button* button)
{
    if (button != &doneButton)
        return;
    ZdetachDevice();
    ZcloseDialog(0);
}

//==============================================================================
void ZSetupTabbedDialog::paint(juce::Graphics& g)
{
    juce::TabbedComponent::paint(g);
    ZSetupDialogLayout::ZpaintOutline(g, *this);
}

void ZSetupTabbedDialog::resized()
{
    juce::TabbedComponent::resized();
    std::vector<ZSetupDialogLayout::WindowAndPage> shown;
    for (auto& page : pages)
        shown.emplace_back(page.window.get(), page.page.get());
    ZSetupDialogLayout::ZlayOut(*this, doneButton, shown, pageWidthMargin);
}
