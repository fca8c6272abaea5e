#include "mainwindow/ZNVDeviceGUIComponent.h"

#include "app/ZAddressUtilities.h"
#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "app/ZNamedResources.h"
#include "app/ZSystemSettings.h"
#include "gui/ZLookAndFeel.h"
#include "gui/ZSharedGUIResources.h"
#include "mainwindow/ZNVDeviceActions.h"
#include "mainwindow/ZNVDeviceGUIComponentListener.h"
#include "physical/ZDeviceID.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZDeviceProxy.h"
#include "proxies/ZQuarvineDeviceProxies.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr juce::uint32 green = 0xff008000;
constexpr juce::uint32 red = 0xffff0000;
constexpr juce::uint32 white = 0xffffffff;
constexpr juce::uint32 yellow = 0xffffff00;
constexpr juce::uint32 black = 0xff000000;
constexpr juce::uint32 grey = 0xff808080;
constexpr juce::uint32 detailLabelColour = 0xffd3d3d3;

// Word 1 bits.
constexpr std::uint32_t busyBit = 0x1;
constexpr std::uint32_t flashingBit = 0x2;
constexpr std::uint32_t mutedBit = 0x4;
constexpr std::uint32_t heatErrorBit = 0x8;
constexpr std::uint32_t loadingBit = 0x20;
constexpr std::uint32_t recoveryBit = 0x800;
constexpr std::uint32_t samplingRateBit = 0x1000;
constexpr std::uint32_t upgradeFailedBit = 0x2000;
constexpr std::uint32_t danteErrorBit = 0x200000;
constexpr std::uint32_t heatInfoBit = 0x400000;
constexpr std::uint32_t heatWarningBit = 0x800000;
// Word 2 bits.
constexpr std::uint32_t uploadBit = 0x1;
constexpr std::uint32_t configErrorBit = 0x40;

struct FaultLine
{
    std::uint32_t bit;
    const char* text;
};

constexpr FaultLine amplifierFaults[] = { { 0x4000, "Amp DC voltage fault\n" },
                                          { 0x8000, "Amp over current fault\n" },
                                          { 0x10000, "Amp over voltage fault\n" },
                                          { 0x20000, "Amp under voltage fault\n" },
                                          { 0x80000, "Amp over temp warning\n" } };

constexpr FaultLine amplifierShutdowns[] = { { 0x40000, "Amp over temp fault. Shutdown!\n" },
                                             { 0x100000, "Amp fault shutdown\n" } };

template <size_t N>
juce::String faultText(const FaultLine (&lines)[N], std::uint32_t word)
{
    juce::String text;
    for (const auto& line : lines)
        if ((word & line.bit) != 0)
            text += line.text;
    return text;
}

ZSharedImage imageOf(ZNVDeviceGUIComponent::Indicator which)
{
    using T = ZNVDeviceGUIComponent;
    switch (which)
    {
        case T::busyIcon:
            return ZSharedImage::pleaseWait;
        case T::mutedIcon:
            return ZSharedImage::muteIcon;
        case T::clockOkIcon:
            return ZSharedImage::clockOkIcon;
        case T::clockNotSynchronisedIcon:
            return ZSharedImage::clockWarningIcon;
        case T::amplifierShutdownIcon:
            return ZSharedImage::errorIcon;
        case T::heatInfoIcon:
            return ZSharedImage::heatInfoIcon;
        case T::heatWarningIcon:
            return ZSharedImage::heatWarningIcon;
        case T::heatErrorIcon:
            return ZSharedImage::heatErrorIcon;
        default:
            return ZSharedImage::warningIcon;
    }
}

/** The status text id of an icon's fixed tooltip; -1 for the icons whose tooltip follows the bits. */
int fixedTooltipOf(ZNVDeviceGUIComponent::Indicator which)
{
    using T = ZNVDeviceGUIComponent;
    switch (which)
    {
        case T::busyIcon:
            return 27;
        case T::mutedIcon:
            return 28;
        case T::firmwareUpgradeFailedIcon:
            return 217;
        case T::heatInfoIcon:
            return 231;
        case T::heatWarningIcon:
            return 232;
        case T::heatErrorIcon:
            return 233;
        default:
            return -1;
    }
}

void styleLabel(juce::Label& label, const juce::String& text, const juce::String& tooltip, juce::uint32 background,
                juce::uint32 textColour)
{
    label.setText(text, juce::dontSendNotification);
    label.setTooltip(tooltip);
    label.setColour(juce::Label::backgroundColourId, juce::Colour(background));
    label.setColour(juce::Label::textColourId, juce::Colour(textColour));
}

/** A bar over the upload progress value the identity keeps. */
class ProgressIndicator : public juce::ProgressBar
{
public:
    explicit ProgressIndicator(double& value) : juce::ProgressBar(value) {}
};
} // namespace

ZNVDeviceGUIComponent::ZNVDeviceGUIComponent(ZPhysicalDevice* deviceToShow)
    : ZGUINamedComponent(nullptr), identifyButton(ZgetUIText(958)), device(deviceToShow)
{
    identifyButton.setTooltip(ZgetStatusText(221));
    identifyButton.addListener(this);
    if (device != nullptr)
    {
        device->ZaddStatusListener(this);
        const auto imageName = device->ZgetDeviceImageName();
        int size = 0;
        if (const char* data = ZgetNamedResource(imageName.toRawUTF8(), size); data != nullptr && size > 0)
            picture = juce::ImageCache::getFromMemory(data, size);
    }
}

ZNVDeviceGUIComponent::~ZNVDeviceGUIComponent()
{
    if (device != nullptr)
        device->ZremoveStatusListener(this);
    identifyButton.removeListener(this);
    removeAllChildren();
    listeners.clear();
}

void ZNVDeviceGUIComponent::ZobjectInitialize()
{
    ZGUINamedComponent::ZobjectInitialize();
    statusWord1 = 0xffffffffu;
    statusWord2 = 0xffffffffu;
}

//==============================================================================
ZDeviceID* ZNVDeviceGUIComponent::identity() const
{
    if (device == nullptr || device->ZgetProxy() == nullptr)
        return nullptr;
    return device->ZgetProxy()->ZgetDeviceIdentity();
}

juce::int64 ZNVDeviceGUIComponent::ZgetDeviceID() const
{
    return device != nullptr && device->ZgetProxy() != nullptr ? device->ZgetProxy()->ZgetDeviceID64() : 0;
}

bool ZNVDeviceGUIComponent::ZisDeviceOnline() const
{
    return device != nullptr && device->ZgetProxy() != nullptr && device->ZgetProxy()->ZisOnline();
}

void ZNVDeviceGUIComponent::ZaddListener(ZNVDeviceGUIComponentListener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void ZNVDeviceGUIComponent::ZremoveListener(ZNVDeviceGUIComponentListener* listener)
{
    listeners.removeFirstMatchingValue(listener);
}

bool ZNVDeviceGUIComponent::ZisIndicatorShown(Indicator which) const noexcept
{
    auto* indicator = ZgetIndicator(which);
    return indicator != nullptr && indicator->getParentComponent() == this && indicator->isVisible();
}

void ZNVDeviceGUIComponent::ZsetShowDetails(bool show)
{
    showDetails = show;
    repaint();
}

//==============================================================================
bool ZNVDeviceGUIComponent::ZfillPopupMenu(juce::PopupMenu& menu)
{
    if (! ZisDeviceOnline())
        menu.addItem(removeDeviceItem, ZgetUIText(38), true);
    return true;
}

void ZNVDeviceGUIComponent::ZperformPopupAction(int itemId)
{
    if (itemId != removeDeviceItem)
    {
        ZGUINamedComponent::ZperformPopupAction(itemId);
        return;
    }
    // A listener that removes the device deletes this tile: the others are not told then.
    zcallListeners([this](ZNVDeviceGUIComponentListener& listener) { listener.ZremoveDeviceRequest(this); });
}

void ZNVDeviceGUIComponent::zcallListeners(const std::function<void(ZNVDeviceGUIComponentListener&)>& call)
{
    const juce::Component::SafePointer<juce::Component> alive(this);
    const auto toTell = listeners;
    for (auto* listener : toTell)
    {
        if (alive == nullptr)
            return;
        call(*listener);
    }
}

void ZNVDeviceGUIComponent::ZobtainDataFromModel()
{
    ZASSERT_MESSAGE_THREAD();
    takeFirmwareUpdateFlag();
    auto* id = identity();
    const std::uint32_t word1 = id != nullptr ? id->ZgetStatusWord1() : 0;
    const std::uint32_t word2 = id != nullptr ? id->ZgetStatusWord2() : 0;
    if (word1 != statusWord1)
        ZsetDeviceStatus(word1);
    if (word2 != statusWord2)
        ZsetDeviceExtendedStatus(word2);
    updateIdentifyButton();
    ZGUINamedComponent::ZobtainDataFromModel();
}

//==============================================================================
juce::ImageComponent& ZNVDeviceGUIComponent::iconIndicator(Indicator which)
{
    auto& slot = indicators[(size_t) which];
    if (slot == nullptr)
    {
        auto icon = std::make_unique<juce::ImageComponent>();
        const auto image = ZSharedGUIResources::ZgetImage(imageOf(which));
        icon->setImage(image);
        icon->setSize(image.getWidth(), image.getHeight());
        icon->setImagePlacement(juce::RectanglePlacement::centred);
        if (const int tooltip = fixedTooltipOf(which); tooltip >= 0)
            icon->setTooltip(ZgetStatusText(tooltip));
        slot = std::move(icon);
    }
    return static_cast<juce::ImageComponent&>(*slot);
}

juce::Label& ZNVDeviceGUIComponent::labelIndicator(Indicator which)
{
    auto& slot = indicators[(size_t) which];
    if (slot == nullptr)
    {
        auto label = std::make_unique<juce::Label>();
        switch (which)
        {
            case flashingLabel:
            case recoveryLabel:
                label->setFont(juce::Font(25.0f));
                label->setJustificationType(juce::Justification::centred);
                label->setColour(juce::Label::textColourId, juce::Colour(0xff00ff00));
                label->setColour(juce::Label::backgroundColourId, juce::Colours::black.withAlpha(0.5f));
                label->setInterceptsMouseClicks(false, false);
                label->setText(which == flashingLabel ? "Flashing" : "FW Recovery", juce::dontSendNotification);
                break;
            case samplingRateLabel:
                styleLabel(*label, ZgetUIText(806), ZgetStatusText(185), red, white);
                break;
            case linkStateLabel:
                label->setFont(juce::Font(15.0f));
                styleLabel(*label, ZgetUIText(784), {}, yellow, black);
                break;
            default:
                break;
        }
        slot = std::move(label);
    }
    return static_cast<juce::Label&>(*slot);
}

void ZNVDeviceGUIComponent::show(Indicator which, bool visible)
{
    auto* indicator = ZgetIndicator(which);
    if (visible)
    {
        if (indicator == nullptr)
            indicator = which < linkStateLabel ? static_cast<juce::Component*>(&iconIndicator(which))
                                               : static_cast<juce::Component*>(&labelIndicator(which));
        if (indicator->getParentComponent() != this)
            addAndMakeVisible(indicator);
        indicator->setVisible(true);
    }
    else if (indicator != nullptr && indicator->getParentComponent() == this)
    {
        removeChildComponent(indicator);
    }
}

bool ZNVDeviceGUIComponent::canFlash() const
{
    auto* quarvine = dynamic_cast<ZQuarvinePhysicalDevice*>(device);
    return quarvine != nullptr && quarvine->ZsupportsFlash() && (statusWord1 & flashingBit) == 0;
}

void ZNVDeviceGUIComponent::updateIdentifyButton()
{
    if (canFlash())
    {
        if (identifyButton.getParentComponent() != this)
            addAndMakeVisible(identifyButton);
    }
    else if (identifyButton.getParentComponent() == this)
    {
        removeChildComponent(&identifyButton);
    }
}

void ZNVDeviceGUIComponent::ZsetDeviceStatus(std::uint32_t status)
{
    ZASSERT_MESSAGE_THREAD();
    if (status == statusWord1)
        return;
    statusWord1 = status;

    show(busyIcon, (status & busyBit) != 0);
    show(mutedIcon, (status & mutedBit) != 0);
    show(flashingLabel, (status & flashingBit) != 0);
    show(recoveryLabel, (status & recoveryBit) != 0);
    show(samplingRateLabel, (status & samplingRateBit) != 0);
    show(firmwareUpgradeFailedIcon, (status & upgradeFailedBit) != 0);

    const auto faults = faultText(amplifierFaults, status);
    if (faults.isNotEmpty())
        iconIndicator(amplifierFaultIcon).setTooltip(faults);
    show(amplifierFaultIcon, faults.isNotEmpty());

    show(heatInfoIcon, (status & heatInfoBit) != 0);
    show(heatWarningIcon, (status & heatWarningBit) != 0);
    show(heatErrorIcon, (status & heatErrorBit) != 0);

    const auto shutdowns = faultText(amplifierShutdowns, status);
    if (shutdowns.isNotEmpty())
        iconIndicator(amplifierShutdownIcon).setTooltip(shutdowns);
    show(amplifierShutdownIcon, shutdowns.isNotEmpty());

    updateLoadingLabel();
    updateIdentifyButton();
    resized();
}

void ZNVDeviceGUIComponent::ZsetDeviceExtendedStatus(std::uint32_t status)
{
    ZASSERT_MESSAGE_THREAD();
    if (status == statusWord2)
        return;
    statusWord2 = status;

    auto* id = identity();
    const bool uploading = (status & uploadBit) != 0 && id != nullptr;
    if (uploading && indicators[(size_t) progressBar] == nullptr)
        indicators[(size_t) progressBar] = std::make_unique<ProgressIndicator>(id->ZgetUploadProgressValue());
    if (uploading)
        static_cast<juce::ProgressBar&>(*indicators[(size_t) progressBar])
            .setTextToDisplay(id->ZgetUploadProgressText());
    if (uploading)
        show(progressBar, true);
    else if (auto* bar = ZgetIndicator(progressBar); bar != nullptr && bar->getParentComponent() == this)
        removeChildComponent(bar);

    updateLoadingLabel();
    resized();
}

void ZNVDeviceGUIComponent::updateLoadingLabel()
{
    // One label shows either the load error (word 2) or the loading (word 1); a word still
    // unknown (-1) shows neither.
    const bool loadError = statusWord2 != 0xffffffffu && (statusWord2 & configErrorBit) != 0;
    const bool loading = statusWord1 != 0xffffffffu && (statusWord1 & loadingBit) != 0;
    if (loadError)
        styleLabel(labelIndicator(loadingLabel), ZgetUIText(933), ZgetStatusText(220), red, white);
    else if (loading)
        styleLabel(labelIndicator(loadingLabel), ZgetUIText(932), ZgetStatusText(219), white, grey);
    show(loadingLabel, loadError || loading);
}

void ZNVDeviceGUIComponent::updateLinkState(int state)
{
    if (state == 0 || state == 1)
    {
        show(linkStateLabel, false);
        return;
    }
    auto& label = labelIndicator(linkStateLabel);
    if (state == 2)
    {
        bool sameSubnet = true;
        if (device != nullptr && device->ZgetProxy() != nullptr)
        {
            const auto* address = device->ZgetProxy()->ZgetIPAddress();
            const auto* mask = device->ZgetProxy()->ZgetSubnetMask();
            sameSubnet = address != nullptr && mask != nullptr
                && ZisInSameSubnetAsAny(address, mask, ZSystemSettings::Zget().ZgetNetworkInterfaceAddresses());
        }
        styleLabel(label, ZgetUIText(sameSubnet ? 782 : 785), ZgetStatusText(sameSubnet ? 174 : 176), red, white);
    }
    else
    {
        styleLabel(label, ZgetUIText(784), ZgetStatusText(175), yellow, black);
    }
    show(linkStateLabel, true);
    resized();
}

//==============================================================================
void ZNVDeviceGUIComponent::ZsyncDeviceClock()
{
    ZASSERT_MESSAGE_THREAD();
    if (auto* quarvine = dynamic_cast<ZQuarvinePhysicalDevice*>(device))
        ZNVDeviceActions::ZsyncDeviceClock(*quarvine);
}

//==============================================================================
void ZNVDeviceGUIComponent::ZdeviceOnlineStatusChanged(ZPhysicalDevice*, bool)
{
    ZASSERT_MESSAGE_THREAD();
    // A device back on line after a firmware update runs the new firmware: its cover goes.
    takeFirmwareUpdateFlag();
    repaint();
    zafterStateNotice();
}

void ZNVDeviceGUIComponent::ZdeviceLinkStateChanged(ZPhysicalDevice*, int state)
{
    ZASSERT_MESSAGE_THREAD();
    updateLinkState(state);
    zafterStateNotice();
}

void ZNVDeviceGUIComponent::ZsetSelected(bool selected)
{
    ZGUINamedComponent::ZsetSelected(selected);
    zafterStateNotice();
}

void ZNVDeviceGUIComponent::ZdeviceStatusChanged(ZPhysicalDevice*)
{
    ZASSERT_MESSAGE_THREAD();
    if (auto* id = identity(); id != nullptr && id->ZgetStatusWord1() != statusWord1)
        ZsetDeviceStatus(id->ZgetStatusWord1());
}

void ZNVDeviceGUIComponent::ZdeviceExtendedStatusChanged(ZPhysicalDevice*)
{
    ZASSERT_MESSAGE_THREAD();
    if (auto* id = identity(); id != nullptr && id->ZgetStatusWord2() != statusWord2)
        ZsetDeviceExtendedStatus(id->ZgetStatusWord2());
    repaint();
}

void ZNVDeviceGUIComponent::ZdeviceStatusNotice7(ZPhysicalDevice*)
{
    ZASSERT_MESSAGE_THREAD();
    repaint();
}

void ZNVDeviceGUIComponent::ZtransferStatusChanged(ZPhysicalDevice*, bool, bool)
{
    ZASSERT_MESSAGE_THREAD();
    takeFirmwareUpdateFlag();
}

void ZNVDeviceGUIComponent::takeFirmwareUpdateFlag()
{
    // The proxy raises the flag as a transfer starts and keeps it after one that went through
    // until the device is back on line; only these notices and a read of the model bring it here.
    const auto* proxy = device != nullptr ? dynamic_cast<const ZQuarvineDeviceProxy*>(device->ZgetProxy()) : nullptr;
    const bool inProgress = proxy != nullptr && proxy->ZisFirmwareUpdateInProgress();
    if (inProgress == updateInProgress)
        return;
    updateInProgress = inProgress;
    repaint();
}

void ZNVDeviceGUIComponent::ZdeviceDestroyed(ZPhysicalDevice* gone)
{
    ZASSERT_MESSAGE_THREAD();
    // The view removes the tile when the manager lets the device go; a device deleted any other
    // way must not be reached through the tile again.
    if (gone == device)
        device = nullptr;
    repaint();
}

void ZNVDeviceGUIComponent::buttonClicked(juce::Button* button)
{
    if (button != &identifyButton || device == nullptr)
        return;
    const juce::Component::SafePointer<juce::Component> alive(this);
    for (int i = listeners.size(); --i >= 0 && alive != nullptr;)
        if (i < listeners.size())
            listeners.getUnchecked(i)->ZidentifyDeviceRequest(device);
}

void ZNVDeviceGUIComponent::mouseDoubleClick(const juce::MouseEvent& event)
{
    ZperformPopupAction(deviceSetupItem);
    ZGUINamedComponent::mouseDoubleClick(event);
}

//==============================================================================
void ZNVDeviceGUIComponent::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    auto* proxy = device != nullptr ? device->ZgetProxy() : nullptr;

    juce::String ipText, macText, modelText, makerText, versionText;
    if (proxy != nullptr)
    {
        ipText = ZipToText(proxy->ZgetIPAddress()) + (proxy->ZgetDHCP() ? " (DHCP)" : " (FIXED IP)");
        if (proxy->ZisRemoteDevice())
            ipText += " (Remote)";
        macText = ZmacToText(proxy->ZgetMacAddress()).toUpperCase();
        modelText = proxy->ZgetModelName();
    }
    if (device != nullptr)
    {
        makerText = device->ZgetManufacturerName();
        versionText = device->ZgetFirmwareVersion();
    }

    // The name header.
    int y0 = 2;
    const juce::Rectangle<float> bar { 3.0f, (float) y0, (float) w - 6.0f, (float) nameBarHeight };
    g.setColour(juce::Colour(0xff303050));
    g.fillRoundedRectangle(bar, 5.0f);
    g.setColour(juce::Colours::white);
    g.setFont(13.0f);
    g.drawFittedText(ZgetHeaderText(), bar.toNearestInt().withTrimmedLeft(36), juce::Justification::centred, 1);
    y0 += nameBarHeight;

    g.setColour(bodyColour);
    g.fillRoundedRectangle(3.0f, (float) y0, (float) w - 6.0f, (float) (h - y0 - 2), 5.0f);

    if (picture.isValid())
    {
        // The identity lines and the bottom row (buttons, icons) keep their places: a picture taller
        // than the room between the header and the lines is drawn smaller, never over them. The room
        // is kept while the lines are hidden too, so the picture does not change with them.
        const int room = h - y0 - 6 - detailLineCount * detailLineHeight - bottomRowHeight;
        const int pictureHeight = juce::jmax(1, juce::jmin(picture.getHeight(), room));
        const int pictureWidth = pictureHeight == picture.getHeight()
                                     ? picture.getWidth()
                                     : juce::roundToInt(picture.getWidth() * pictureHeight / (double) picture.getHeight());
        g.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
        g.drawImage(picture, (w - pictureWidth - 6) / 2, y0 + 3, pictureWidth, pictureHeight, 0, 0, picture.getWidth(),
                    picture.getHeight());
        if (device != nullptr && (device->ZisDanteCapable() || device->ZisDanteDeclared()))
        {
            const auto badge = ZSharedGUIResources::ZgetImage(ZSharedImage::danteIcon);
            g.drawImageAt(badge, w - badge.getWidth() - 3, y0 + 3);
        }
        if (auto* id = identity(); id != nullptr && (id->ZgetStatusWord1() & danteErrorBit) != 0)
        {
            const auto badge = ZSharedGUIResources::ZgetImage(ZSharedImage::danteErrorIcon);
            g.drawImageAt(badge, w - badge.getWidth() - 3, y0 + 3);
        }
        y0 += pictureHeight + 6;
    }

    if (showDetails)
    {
        static constexpr int captions[detailLineCount] = { 21, 22, 23, 24, 381 };
        const juce::String values[detailLineCount] = { macText, ipText, modelText, makerText, versionText };
        g.setFont(15.0f);
        for (int line = 0; line < detailLineCount; ++line)
        {
            const int y = y0 + line * detailLineHeight;
            g.setColour(juce::Colour(detailLabelColour));
            g.drawText(ZgetUIText(captions[line]), 3, y, 90, detailLineHeight, juce::Justification::centredRight, true);
            g.setColour(juce::Colours::white);
            g.drawText(values[line], 98, y, w - 97, detailLineHeight, juce::Justification::centredLeft, true);
        }
    }

    const bool online = ZisDeviceOnline();
    g.setColour(juce::Colour(online ? green : red));
    g.fillRoundedRectangle(5.0f, 3.0f, 30.0f, 13.0f, 5.0f);
    g.setColour(juce::Colours::white);
    g.setFont(12.0f);
    g.drawText(ZgetUIText(online ? 25 : 26), 6, 3, 26, 13, juce::Justification::centred, false);
}

void ZNVDeviceGUIComponent::zpaintFirmwareUpdateOverlay(juce::Graphics& g) const
{
    // UI text 624 "FIRMWARE UPDATE IN PROGRESS. ...".
    g.setColour(juce::Colours::white.withAlpha(0.7f));
    g.fillRect(getLocalBounds());
    g.setColour(juce::Colour(red));
    const auto area = getLocalBounds().reduced(4, 2);
    const auto lines = juce::StringArray::fromLines(ZgetUIText(624));
    // The text's own line breaks hold: a line wider than the tile would be broken again by the
    // framework, leaving a word alone on a line, so the font shrinks until the widest line fits.
    juce::Font font(ZgetStandardFontHeights().h18);
    float widest = 1.0f;
    for (const auto& line : lines)
        widest = juce::jmax(widest, font.getStringWidthFloat(line));
    const float scale = juce::jmin(1.0f, (float) area.getWidth() / widest,
                                   (float) area.getHeight() / (font.getHeight() * (float) juce::jmax(1, lines.size())));
    font.setHeight(font.getHeight() * scale);
    g.setFont(font);
    const int lineHeight = juce::roundToInt(std::ceil(font.getHeight()));
    int y = area.getCentreY() - lineHeight * lines.size() / 2;
    for (const auto& line : lines)
    {
        g.drawText(line, area.getX(), y, area.getWidth(), lineHeight, juce::Justification::centred, false);
        y += lineHeight;
    }
}

juce::String ZNVDeviceGUIComponent::ZgetHeaderText() const
{
    if (device == nullptr)
        return {};
    // A serial bridge reports no name: its header shows what tells it apart instead of an empty bar.
    if (const auto name = device->ZgetDeviceName(); name.isNotEmpty())
        return name;
    auto* proxy = device->ZgetProxy();
    if (proxy == nullptr)
        return {};
    if (const auto model = proxy->ZgetModelName(); model.isNotEmpty())
        return model;
    return ZmacToText(proxy->ZgetMacAddress()).toUpperCase();
}

void ZNVDeviceGUIComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int danteWidth = ZSharedGUIResources::ZgetImageWidth(ZSharedImage::danteIcon);

    for (auto which : { flashingLabel, recoveryLabel })
        if (auto* label = ZgetIndicator(which))
            label->setBounds(0, 0, w, h);
    for (auto which : { samplingRateLabel, loadingLabel })
        if (auto* label = ZgetIndicator(which))
            label->setBounds(w - danteWidth - 100, 19, 96, 13);
    if (auto* busy = ZgetIndicator(busyIcon))
        busy->setCentrePosition(w / 2, h / 2);

    const int mutedHeight = ZSharedGUIResources::ZgetImageHeight(ZSharedImage::muteIcon);
    int x = 8;
    const int y = h - mutedHeight - 7;
    for (int which = mutedIcon; which <= heatErrorIcon; ++which)
    {
        auto* icon = ZgetIndicator((Indicator) which);
        if (icon == nullptr || ! ZisIndicatorShown((Indicator) which))
            continue;
        icon->setTopLeftPosition(x, y);
        x += icon->getWidth();
    }
    if (auto* link = ZgetIndicator(linkStateLabel))
        link->setBounds(6, 19, 61, 13);
    if (auto* bar = ZgetIndicator(progressBar))
        bar->setBounds(37, 2, w - 40, 15);
    identifyButton.setBounds(w - 50, h - 30, 40, 20);
}
