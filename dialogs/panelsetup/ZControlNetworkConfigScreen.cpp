#include "dialogs/panelsetup/ZControlNetworkConfigScreen.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "text/ZTextLookup.h"

#include <algorithm>

namespace
{
constexpr int wrongPasswordMessage = 47;
constexpr int questionStart = 386;
constexpr int questionMiddle = 387;
constexpr int questionEnd = 388;
constexpr int devicesFoundHeading = 389;
constexpr int noDeviceHeading = 390;
constexpr int queryingText = 391;
constexpr int refreshText = 824;
constexpr int rowPitch = 35;
constexpr int listTop = 100;
} // namespace

ZControlNetworkConfigScreen::ZControlNetworkConfigScreen()
{
    refreshButton.setButtonText(ZgetUIText(refreshText));
    refreshButton.addListener(this);
    showRefreshButton();
}

ZControlNetworkConfigScreen::~ZControlNetworkConfigScreen()
{
    stopTimer();
    ZclearDeviceList();
    refreshButton.removeListener(this);
}

void ZControlNetworkConfigScreen::ZsetScreenWidth(int newWidth)
{
    width = newWidth;
    ZupdateScreenSize();
}

void ZControlNetworkConfigScreen::ZrequestPanelConfigFiles()
{
    stopTimer();
    ZclearDeviceList();
    lastApplySucceeded = false;

    for (auto& copy : ZPanelDesignFile::ZrequestDesignCopies())
    {
        auto row = std::make_unique<Row>();
        row->localPath = copy.localPath;
        row->deviceName = copy.deviceName;
        rows.push_back(std::move(row));
    }

    ZupdateScreenSize();
    pollCount = 0;
    selectedRow = -1;
    selectedDesign = -1;

    if (! rows.empty())
    {
        if (refreshButton.getParentComponent() == this)
            removeChildComponent(&refreshButton);
        startTimer(pollIntervalMs);
    }
    else
    {
        showRefreshButton();
    }
}

void ZControlNetworkConfigScreen::timerCallback()
{
    stopTimer();
    bool allRead = true;
    for (int i = 0; i < (int) rows.size(); ++i)
    {
        auto& row = *rows[(size_t) i];
        if (row.read)
            continue;
        if (row.localPath == juce::File() || ! row.localPath.existsAsFile())
        {
            allRead = false;
            continue;
        }
        row.read = true;
        ZloadPanelConfigFile(i, row.localPath);
    }

    if (! allRead && pollCount < maxPolls)
    {
        startTimer(pollIntervalMs);
        ++pollCount;
        return;
    }
    showRefreshButton();
}

void ZControlNetworkConfigScreen::ZloadPanelConfigFile(int rowIndex, const juce::File& file)
{
    if (file == juce::File() || ! file.existsAsFile() || rowIndex < 0)
        return;
    // A row the list has not got yet is appended, as an entry of its own.
    while ((int) rows.size() <= rowIndex)
        rows.push_back(std::make_unique<Row>());
    auto& row = *rows[(size_t) rowIndex];

    auto designs = ZPanelDesignFile::ZreadDesigns(file);
    if (! designs.empty())
    {
        for (auto& button : row.buttons)
            removeChildComponent(button.get());
        row.buttons.clear();
        for (const auto& design : designs)
        {
            auto button = std::make_unique<juce::TextButton>(design.name);
            button->addListener(this);
            addAndMakeVisible(*button);
            row.buttons.push_back(std::move(button));
        }
        row.designs = std::move(designs);
    }
    row.read = true;
    ZupdateScreenSize();
}

void ZControlNetworkConfigScreen::ZclearDeviceList()
{
    for (int i = getNumChildComponents(); --i >= 0;)
        removeChildComponent(i);
    rows.clear();
}

void ZControlNetworkConfigScreen::ZupdateScreenSize()
{
    contentHeight = listTop;
    for (const auto& row : rows)
        contentHeight += rowPitch * std::max(1, (int) row->buttons.size());
    contentHeight += 30;
    setBounds(0, 0, width, contentHeight);
    resized();
    repaint();
}

juce::String ZControlNetworkConfigScreen::ZgetSelectedLoadPassword() const
{
    const auto* row = rowAt(selectedRow);
    if (row == nullptr || selectedDesign < 0 || selectedDesign >= (int) row->designs.size())
        return {};
    return row->designs[(size_t) selectedDesign].loadPassword;
}

juce::String ZControlNetworkConfigScreen::ZgetApplyQuestion() const
{
    const auto* row = rowAt(selectedRow);
    juce::String designName, deviceName;
    if (row != nullptr)
    {
        deviceName = row->deviceName;
        if (selectedDesign >= 0 && selectedDesign < (int) row->designs.size())
            designName = row->designs[(size_t) selectedDesign].name;
    }
    return ZgetMessageText(questionStart) + designName + ZgetMessageText(questionMiddle) + deviceName
        + ZgetMessageText(questionEnd);
}

bool ZControlNetworkConfigScreen::ZapplyZTouchConfig(const juce::String& password)
{
    const auto* row = rowAt(selectedRow);
    if (row == nullptr || selectedDesign < 0 || selectedDesign >= (int) row->designs.size())
        return false;

    using Outcome = ZPanelDesignFile::ApplyOutcome;
    const auto outcome =
        ZPanelDesignFile::ZapplyDesign(row->localPath, selectedDesign, row->designs[(size_t) selectedDesign].name,
                                       password, ZPanelDesignFile::ZgetPanelConfigFile());
    switch (outcome)
    {
        case Outcome::written:
            lastApplySucceeded = true;
            return true;
        case Outcome::wrongPassword:
            ZwarnOkCancel(ZgetMessageText(wrongPasswordMessage));
            return false;
        case Outcome::writeFailed:
            ZwriteLog(ZLOG_ERROR, "ZControlNetworkConfigScreen::ZapplyZTouchConfig: Error writing panel configuration");
            return false;
        case Outcome::notFound:
            break;
    }
    return false;
}

void ZControlNetworkConfigScreen::ZaddScreenListener(ZDialogScreenListener* listener)
{
    listeners.Zadd(listener);
}

void ZControlNetworkConfigScreen::ZremoveScreenListener(ZDialogScreenListener* listener)
{
    listeners.Zremove(listener);
}

juce::String ZControlNetworkConfigScreen::ZgetRowDeviceName(int row) const
{
    const auto* entry = rowAt(row);
    return entry != nullptr ? entry->deviceName : juce::String();
}

juce::File ZControlNetworkConfigScreen::ZgetRowLocalPath(int row) const
{
    const auto* entry = rowAt(row);
    return entry != nullptr ? entry->localPath : juce::File();
}

bool ZControlNetworkConfigScreen::ZisRowRead(int row) const
{
    const auto* entry = rowAt(row);
    return entry != nullptr && entry->read;
}

juce::Array<juce::TextButton*> ZControlNetworkConfigScreen::ZgetRowButtons(int row) const
{
    juce::Array<juce::TextButton*> buttons;
    if (const auto* entry = rowAt(row))
        for (const auto& button : entry->buttons)
            buttons.add(button.get());
    return buttons;
}

void ZControlNetworkConfigScreen::paint(juce::Graphics& g)
{
    const int w = getWidth();
    g.setFont(juce::Font(15.0f));
    g.setColour(juce::Colour(rows.empty() ? missingColour : headingColour));
    g.drawFittedText(ZgetMessageText(rows.empty() ? noDeviceHeading : devicesFoundHeading), 100, 10, w - 260, 80,
                     juce::Justification::centred, 3);

    g.setFont(juce::Font(18.0f));
    const int x = (w - 385) / 2;
    int y = listTop;
    for (const auto& row : rows)
    {
        g.setColour(juce::Colours::black);
        g.drawText(row->deviceName, x, y, 170, 30, juce::Justification::centredRight, true);
        if (! row->buttons.empty())
        {
            y += rowPitch * (int) row->buttons.size();
            continue;
        }
        g.setColour(juce::Colour(missingColour));
        g.drawText(ZgetMessageText(queryingText), x + 180, y, 200, 30, juce::Justification::centredLeft, true);
        y += rowPitch;
    }
}

void ZControlNetworkConfigScreen::resized()
{
    const int w = getWidth();
    refreshButton.setBounds(w - 140, 10, 110, 40);
    int y = listTop;
    for (const auto& row : rows)
    {
        if (row->buttons.empty())
        {
            y += rowPitch;
            continue;
        }
        for (auto& button : row->buttons)
        {
            button->setBounds((w - 385) / 2 + 180, y, 200, 25);
            y += rowPitch;
        }
    }
}

void ZControlNetworkConfigScreen::buttonClicked(juce::Button* button)
{
    if (button == &refreshButton)
    {
        ZrequestPanelConfigFiles();
        return;
    }
    for (int i = 0; i < (int) rows.size(); ++i)
        for (int j = 0; j < (int) rows[(size_t) i]->buttons.size(); ++j)
            if (rows[(size_t) i]->buttons[(size_t) j].get() == button)
            {
                selectedRow = i;
                selectedDesign = j;
                // A listener may end the dialog, and with it this page, during its call.
                listeners.ZcallLastToFirst([](ZDialogScreenListener& listener)
                                           { listener.ZscreenResult(designSelected); });
                return;
            }
}

void ZControlNetworkConfigScreen::showRefreshButton()
{
    addAndMakeVisible(refreshButton);
}

const ZControlNetworkConfigScreen::Row* ZControlNetworkConfigScreen::rowAt(int row) const
{
    return row >= 0 && row < (int) rows.size() ? rows[(size_t) row].get() : nullptr;
}
