#include "dialogs/devicesetup/ZDeviceSetupCardConfigScreen.h"

#include "app/ZAlerts.h"
#include "definitions/ZIOBoardDefinition.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "dialogs/devicesetup/ZDeviceSetupPageLook.h"
#include "dialogs/devicesetup/detail/ZOptionCardLookup.h"
#include "gui/ZGUIColours.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "text/ZTextLookup.h"

namespace
{
using Look = ZDeviceSetupPageLook;
using namespace ZOptionCardLookup;
namespace Colours = ZGUIColours::DeviceSetup;

constexpr int cardPageFirstSectionTop = 10;
constexpr int cardPageSectionGap = 10;
constexpr int cardPageOptionsHeight = 55, cardPageDanteHeight = 55;
constexpr int cardPageSlotRowHeight = 25, cardPageSlotRowsTop = 45, cardPageCardSectionExtra = 50;
constexpr int cardPageValueLeft = 195, cardPageValueMargin = 265, cardPageValueHeight = 20;
constexpr int cardPageRowOffset = 25;
/** The three rates by sampling-rate index; the item id is the index + 1. */
constexpr const char* cardPageRateTexts[] = { "48KHz", "96KHz", "192KHz" };
constexpr int cardPageNumRates = 3;
constexpr int cardPageRate192k = 2;

} // namespace

ZDeviceSetupCardConfigScreen::ZDeviceSetupCardConfigScreen()
{
    for (auto& box : slotBoxes)
        ZstyleCardBox(box);
    ZstyleCardBox(danteBox);
    for (int index = 0; index < cardPageNumRates; ++index)
        rateChoice.addItem(cardPageRateTexts[index], index + 1);
    rateChoice.addListener(this);
}

ZDeviceSetupCardConfigScreen::~ZDeviceSetupCardConfigScreen()
{
    rateChoice.removeListener(this);
    ZDeviceSetupScreen::ZdetachDevice();
}

void ZDeviceSetupCardConfigScreen::ZsetDevice(ZPhysicalDevice* newDevice)
{
    ZDeviceSetupScreen::ZsetDevice(newDevice);
    ZupdateOptionDisplay();
}

void ZDeviceSetupCardConfigScreen::ZdetachDevice()
{
    ZDeviceSetupScreen::ZdetachDevice();
    ZupdateOptionDisplay();
}

void ZDeviceSetupCardConfigScreen::ZupdateOptionDisplay()
{
    auto* device = ZgetDevice();
    const auto* tolven = dynamic_cast<ZTolvenPhysicalDevice*>(device);
    const auto* model = ZgetTolvenModel(tolven);
    const auto* identity = tolven != nullptr ? ZgetTolvenIdentity(tolven) : nullptr;

    optionsSection = cardSection = danteSection = {};
    slotCount = 0;
    int y = cardPageFirstSectionTop;
    if (tolven != nullptr)
    {
        if (dynamic_cast<const ZTolvenDSPPhysicalDevice*>(tolven) != nullptr)
        {
            optionsSection = { true, y, cardPageOptionsHeight };
            y += cardPageOptionsHeight + cardPageSectionGap;
        }
        slotCount = model != nullptr && model->ZareCardsConfigurable() ? model->ZgetMaximumCardCount() : 0;
        if (slotCount > 0)
        {
            cardSection = { true, y, slotCount * cardPageSlotRowHeight + cardPageCardSectionExtra };
            y += cardSection.height + cardPageSectionGap;
        }
        if (model != nullptr && model->ZisDanteOptionAvailable())
        {
            danteSection = { true, y, cardPageDanteHeight };
            y += cardPageDanteHeight + cardPageSectionGap;
        }
    }

    for (int slot = 0; slot < numSlotBoxes; ++slot)
    {
        auto& box = slotBoxes[(size_t) slot];
        const bool inModel = slot < slotCount;
        const int code = identity != nullptr && inModel ? identity->ZgetCardID(slot) : 0;
        if (const auto* board = ZfindBoard(code))
        {
            auto text = ZDefinitionAccess::Zget()->ZgetName(*board);
            if (const auto version = identity->ZgetCardVersion(slot); version.isNotEmpty())
                text << " ( Version: " << version << ")";
            ZshowInCardBox(box, text, Colours::readOnlyFieldBackground);
        }
        else
        {
            ZshowInCardBox(box, ZgetUIText(676), Colours::editedFieldBackground);
        }
        ZshowOrRemove(*this, box, inModel);
    }

    const int danteCode = danteSection.shown && identity != nullptr ? identity->ZgetDanteCardID() : 0;
    const bool danteFound = ZfindBoard(danteCode) != nullptr;
    ZshowInCardBox(danteBox, ZcardName(danteCode),
                   danteFound ? Colours::readOnlyFieldBackground : Colours::editedFieldBackground);
    ZshowOrRemove(*this, danteBox, danteSection.shown);

    if (optionsSection.shown)
    {
        const auto supported = model != nullptr ? model->ZgetSampleRates() : juce::Array<int>();
        for (int index = 0; index < cardPageNumRates; ++index)
            rateChoice.setItemEnabled(index + 1, supported.contains(index));
        const int current = identity != nullptr ? identity->ZgetSamplingRate() : 0;
        // A rate the device reports beyond the three selects nothing rather than a wrong item.
        rateChoice.setSelectedId(current >= 0 && current < cardPageNumRates ? current + 1 : 0,
                                 juce::dontSendNotification);
        rateChoice.setEnabled(device->ZisOnline());
    }
    ZshowOrRemove(*this, rateChoice, optionsSection.shown);

    const bool anySection = optionsSection.shown || cardSection.shown || danteSection.shown;
    setSize(getWidth(), anySection ? y : emptyPageHeight);
    resized();
    repaint();
}

void ZDeviceSetupCardConfigScreen::changeListenerCallback(juce::ChangeBroadcaster*)
{
    ZupdateOptionDisplay();
}

void ZDeviceSetupCardConfigScreen::comboBoxChanged(juce::ComboBox* box)
{
    if (box == &rateChoice)
        changeSamplingRate();
}

void ZDeviceSetupCardConfigScreen::changeSamplingRate()
{
    auto* device = dynamic_cast<ZTolvenDSPPhysicalDevice*>(ZgetDevice());
    if (device == nullptr || ! device->ZisOnline())
        return;
    const int current = device->ZgetSamplingRate();
    const int chosen = rateChoice.getSelectedId() - 1;
    if (chosen < 0 || chosen >= cardPageNumRates || chosen == current)
        return;
    const auto putBack = [this, current] {
        rateChoice.setSelectedId(current >= 0 && current < cardPageNumRates ? current + 1 : 0,
                                 juce::dontSendNotification);
    };

    auto* proxy = zgetProxyAs<ZTolvenDSPDeviceProxy>();
    const auto* identity = proxy != nullptr ? ZgetTolvenIdentity(device) : nullptr;
    if (chosen == cardPageRate192k && identity != nullptr && ZnormaliseCardCode(identity->ZgetDanteCardID()) != 0)
    {
        ZwarnOkCancel(ZgetMessageText(400));
        putBack();
        return;
    }
    // The question box runs a modal loop: the device may go, or change, before it answers.
    const juce::Component::SafePointer<ZDeviceSetupCardConfigScreen> page(this);
    const bool confirmed = ZaskYesCancel(ZgetMessageText(371));
    if (page == nullptr)
        return;
    if (! confirmed)
    {
        putBack();
        return;
    }
    // The new rate shows only once the device reports it: the next change broadcast updates.
    if (auto* dspProxy = zgetProxyAs<ZTolvenDSPDeviceProxy>())
        dspProxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, ZRemoteCommand::setSamplingRate, { chosen });
}

bool ZDeviceSetupCardConfigScreen::hasOptionsToShow() const
{
    const auto* tolven = dynamic_cast<const ZTolvenPhysicalDevice*>(ZgetDevice());
    if (tolven == nullptr)
        return false;
    const auto* model = ZgetTolvenModel(tolven);
    return optionsSection.shown
        || (model != nullptr && (model->ZareCardsConfigurable() || model->ZisDanteOptionAvailable()));
}

void ZDeviceSetupCardConfigScreen::paint(juce::Graphics& g)
{
    if (! ZpaintPageOrNotice(g, *this, hasOptionsToShow()))
        return;
    const int width = getWidth();
    if (ZdrawSection(g, width, optionsSection, 816))
        Look::ZdrawLabel(g, ZgetUIText(200), Look::labelLeft, optionsSection.top + cardPageRowOffset);
    if (ZdrawSection(g, width, cardSection, 337))
        for (int slot = 0; slot < slotCount; ++slot)
            Look::ZdrawLabel(g, ZgetUIText(338) + juce::String(slot + 1), Look::labelLeft,
                             cardSection.top + cardPageSlotRowsTop + cardPageSlotRowHeight * slot);
    if (ZdrawSection(g, width, danteSection, 657))
        Look::ZdrawLabel(g, ZgetUIText(657), Look::labelLeft, danteSection.top + cardPageRowOffset);
}

void ZDeviceSetupCardConfigScreen::resized()
{
    const int valueWidth = getWidth() - cardPageValueMargin;
    rateChoice.setBounds(cardPageValueLeft, optionsSection.top + cardPageRowOffset, valueWidth, cardPageValueHeight);
    for (int slot = 0; slot < numSlotBoxes; ++slot)
        slotBoxes[(size_t) slot].setBounds(cardPageValueLeft,
                                           cardSection.top + cardPageSlotRowsTop + cardPageSlotRowHeight * slot,
                                           valueWidth, cardPageValueHeight);
    danteBox.setBounds(cardPageValueLeft, danteSection.top + cardPageRowOffset, valueWidth, cardPageValueHeight);
}
