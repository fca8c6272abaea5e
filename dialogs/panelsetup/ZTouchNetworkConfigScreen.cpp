#include "dialogs/panelsetup/ZTouchNetworkConfigScreen.h"

#include "app/ZLog.h"
#include "gui/ZDialogLook.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int searchText = 586;
constexpr int captionText = 651;
constexpr int searchingText = 1002;
constexpr float labelFontHeight = 20.0f;
} // namespace

ZTouchNetworkConfigScreen::ZTouchNetworkConfigScreen()
{
    searchButton.setButtonText(ZgetUIText(searchText));
    selectButton.setButtonText(ZDialogLook::ZgetOkText());
    cancelButton.setButtonText(ZDialogLook::ZgetCancelText());
    for (auto* button : { &searchButton, &selectButton, &cancelButton })
        button->addListener(this);
    captionLabel.setText(ZgetUIText(captionText), juce::dontSendNotification);
    searchingLabel.setText(ZgetUIText(searchingText), juce::dontSendNotification);
    for (auto* label : { &captionLabel, &searchingLabel })
    {
        label->setFont(juce::Font(labelFontHeight));
        label->setColour(juce::Label::textColourId, juce::Colours::white);
    }
    resetScreen();
}

ZTouchNetworkConfigScreen::~ZTouchNetworkConfigScreen()
{
    stopTimer();
    for (auto* button : { &searchButton, &selectButton, &cancelButton })
        button->removeListener(this);
}

void ZTouchNetworkConfigScreen::resetScreen()
{
    removeAllChildren();
    for (juce::Component* part : std::initializer_list<juce::Component*> { &searchButton, &captionLabel, &panelList,
                                                                           &selectButton, &cancelButton })
        addAndMakeVisible(part);
    devices.clear();
}

void ZTouchNetworkConfigScreen::ZrequestPanelConfigFiles()
{
    stopTimer();
    resetScreen();

    for (auto& copy : ZPanelDesignFile::ZrequestDesignCopies())
        devices.push_back({ copy.localPath, copy.deviceName, false, {} });

    ZupdateScreenSize();
    retryCount = 0;
    selectedDevice = -1;
    selectedPanel = -1;
    // The old items name devices that are no longer listed: they go in either case.
    panelList.clear(juce::dontSendNotification);
    if (! devices.empty())
    {
        addAndMakeVisible(searchingLabel);
        startTimer(pollIntervalMs);
        searching = true;
    }
    else
    {
        removeChildComponent(&searchingLabel);
        searching = false;
    }
}

void ZTouchNetworkConfigScreen::timerCallback()
{
    stopTimer();
    bool allArrived = true;
    for (int i = 0; i < (int) devices.size(); ++i)
    {
        auto& device = devices[(size_t) i];
        if (device.loaded)
            continue;
        if (device.localPath == juce::File() || ! device.localPath.existsAsFile())
        {
            allArrived = false;
            continue;
        }
        ZloadPanelConfigFile(i, device.localPath);
    }
    if (! allArrived && retryCount < maxPolls)
    {
        startTimer(pollIntervalMs);
        ++retryCount;
        return;
    }
    ZfillPanelList();
    removeChildComponent(&searchingLabel);
    searching = false;
}

void ZTouchNetworkConfigScreen::ZloadPanelConfigFile(int index, const juce::File& file)
{
    if (index < 0 || file == juce::File() || ! file.existsAsFile())
        return;
    if ((int) devices.size() <= index)
        devices.resize((size_t) index + 1);
    auto& device = devices[(size_t) index];
    auto designs = ZPanelDesignFile::ZreadDesigns(file);
    if ((int) designs.size() > maxDesignsPerDevice)
    {
        ZwriteLogString(ZLOG_WARNING,
                        "ZTouchNetworkConfigScreen::ZloadPanelConfigFile: " + juce::String(designs.size())
                            + " designs on device \"" + device.name + "\", the list offers the first "
                            + juce::String(maxDesignsPerDevice));
        designs.resize((size_t) maxDesignsPerDevice);
    }
    if (! designs.empty())
        device.designs = std::move(designs);
    device.loaded = true;
    ZupdateScreenSize();
}

void ZTouchNetworkConfigScreen::ZfillPanelList()
{
    panelList.clear(juce::dontSendNotification);
    for (int i = 0; i < (int) devices.size(); ++i)
        for (int j = 0; j < (int) devices[(size_t) i].designs.size(); ++j)
            panelList.addItem(devices[(size_t) i].name + " - " + devices[(size_t) i].designs[(size_t) j].name,
                              ZitemIdFor(i, j));
    if (panelList.getNumItems() > 0)
        panelList.setSelectedId(1, juce::sendNotificationAsync);
}

const ZPanelDesignFile::Design* ZTouchNetworkConfigScreen::selectedDesign() const
{
    if (selectedDevice < 0 || selectedDevice >= (int) devices.size())
        return nullptr;
    const auto& designs = devices[(size_t) selectedDevice].designs;
    return selectedPanel >= 0 && selectedPanel < (int) designs.size() ? &designs[(size_t) selectedPanel] : nullptr;
}

juce::String ZTouchNetworkConfigScreen::ZgetSelectedLoadPassword() const
{
    const auto* design = selectedDesign();
    return design != nullptr ? design->loadPassword : juce::String();
}

bool ZTouchNetworkConfigScreen::ZcheckLoadPassword(const juce::String& typed) const
{
    const auto* design = selectedDesign();
    if (design == nullptr)
        return false;
    // The copy is read again: a design moved or renamed since the list was made is not the one chosen.
    const auto now = ZPanelDesignFile::ZreadDesigns(devices[(size_t) selectedDevice].localPath);
    if (selectedPanel >= (int) now.size() || now[(size_t) selectedPanel].name != design->name)
        return false;
    const auto& password = now[(size_t) selectedPanel].loadPassword;
    return password.isEmpty() || password == typed;
}

bool ZTouchNetworkConfigScreen::ZapplyZTouchConfig(const juce::String& typed)
{
    const auto* design = selectedDesign();
    if (design == nullptr)
        return false;
    const auto outcome = ZPanelDesignFile::ZapplyDesign(devices[(size_t) selectedDevice].localPath, selectedPanel,
                                                        design->name, typed, ZPanelDesignFile::ZgetPanelConfigFile());
    if (outcome == ZPanelDesignFile::ApplyOutcome::writeFailed)
        ZwriteLog(ZLOG_ERROR, "ZTouchNetworkConfigScreen::ZapplyZTouchConfig: Error writing panel configuration");
    return outcome == ZPanelDesignFile::ApplyOutcome::written;
}

juce::String ZTouchNetworkConfigScreen::ZgetSelectionDescription() const
{
    const auto* design = selectedDesign();
    if (design == nullptr)
        return {};
    return "\"" + design->name + "\" - \"" + devices[(size_t) selectedDevice].name + "\"";
}

void ZTouchNetworkConfigScreen::ZsetScreenWidth(int width)
{
    screenWidth = width;
    ZupdateScreenSize();
}

void ZTouchNetworkConfigScreen::ZupdateScreenSize()
{
    screenHeight = zgetOfferedHeight();
    setBounds(0, 0, screenWidth, screenHeight);
    resized();
    repaint();
}

void ZTouchNetworkConfigScreen::paint(juce::Graphics&) {}

void ZTouchNetworkConfigScreen::resized()
{
    const int h = getHeight();
    int listTop = 0;
    int captionX = 0;
    int captionWidth = 0;
    if (ZisLandscape())
    {
        const auto span = ZgetColumnButtonSpan();
        const int y = (h - 185) / 2;
        searchButton.setBounds(span.getStart(), y, span.getLength(), 55);
        selectButton.setBounds(span.getStart(), y + 65, span.getLength(), 55);
        cancelButton.setBounds(span.getStart(), y + 130, span.getLength(), 55);
        const int a = ZgetContentColumnWidth();
        captionWidth = static_cast<int>(0.9 * a);
        captionX = (a - captionWidth) / 2;
        listTop = y + 65;
        captionLabel.setBounds(captionX, listTop - 47, captionWidth, 25);
    }
    else
    {
        const auto span = ZgetPortraitContentSpan();
        captionX = span.getStart();
        captionWidth = span.getLength();
        const int captionTop = static_cast<int>(0.37 * h);
        listTop = captionTop + 32;
        captionLabel.setBounds(captionX, captionTop, captionWidth, 25);
        const int buttonTop = static_cast<int>(0.63 * h);
        searchButton.setBounds(captionX, buttonTop, captionWidth, 55);
        const int half = static_cast<int>(0.48 * captionWidth);
        selectButton.setBounds(captionX, buttonTop + 65, half, 55);
        cancelButton.setBounds(captionX + captionWidth - half, buttonTop + 65, half, 55);
    }
    panelList.setBounds(captionX, listTop, captionWidth, 40);
    searchingLabel.setBounds(captionX, listTop + 55, captionWidth, 25);
}

void ZTouchNetworkConfigScreen::buttonClicked(juce::Button* button)
{
    if (button == &searchButton)
    {
        ZrequestPanelConfigFiles();
    }
    else if (button == &selectButton)
    {
        const int id = panelList.getSelectedId();
        if (searching || id < 1)
            return;
        selectedDevice = (id - 1) / idsPerDevice;
        selectedPanel = (id - 1) % idsPerDevice;
        ZnotifyScreenResult(select);
    }
    else if (button == &cancelButton)
    {
        ZnotifyScreenResult(cancel);
    }
}
