#include "dialogs/devicesetup/ZDeviceCardConfigWarningScreen.h"

#include "definitions/ZTolvenDeviceDefinition.h"
#include "devices/ZTolvenDSPDevice.h"
#include "dialogs/devicesetup/ZDeviceSetupPageLook.h"
#include "dialogs/devicesetup/detail/ZOptionCardLookup.h"
#include "gui/ZGUIColours.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
using Look = ZDeviceSetupPageLook;
using namespace ZOptionCardLookup;
namespace Colours = ZGUIColours::DeviceSetup;

constexpr int cardWarningFirstSectionTop = 10, cardWarningSectionGap = 10;
constexpr int cardWarningRowHeight = 25, cardWarningCardSectionExtra = 75, cardWarningDanteHeight = 100;
constexpr int cardWarningBoxLeft = 195, cardWarningBoxMargin = 265, cardWarningBoxGap = 10, cardWarningBoxHeight = 20;
constexpr int cardWarningColumnHeadingOffset = 25, cardWarningDanteRowOffset = 50;

/** The width of one column of boxes. */
int cardWarningColumnWidth(int width)
{
    return (width - cardWarningBoxMargin) / 2;
}

/** A pair of boxes of one slot or of the Dante card: the names when shown, grey or pink. */
void cardWarningShowPair(juce::TextEditor& found, juce::TextEditor& designed, int foundCode, int designCode, bool match,
                         bool shown)
{
    const auto background = match ? Colours::readOnlyFieldBackground : Colours::mismatchFieldBackground;
    ZshowInCardBox(found, shown ? ZcardName(foundCode) : ZgetUIText(676),
                   shown ? background : Colours::readOnlyFieldBackground);
    ZshowInCardBox(designed, shown ? ZcardName(designCode) : ZgetUIText(676),
                   shown ? background : Colours::readOnlyFieldBackground);
}
} // namespace

ZDeviceCardConfigWarningScreen::ZDeviceCardConfigWarningScreen()
{
    matches.fill(true);
    for (auto* boxes : { &physicalBoxes, &designBoxes })
        for (auto& box : *boxes)
            ZstyleCardBox(box);
    ZstyleCardBox(physicalDanteBox);
    ZstyleCardBox(designDanteBox);
}

ZDeviceCardConfigWarningScreen::~ZDeviceCardConfigWarningScreen()
{
    stopListening();
}

void ZDeviceCardConfigWarningScreen::ZsetDevice(ZTolvenDevice* newDesign, ZTolvenPhysicalDevice* newPhysical)
{
    ZASSERT_MESSAGE_THREAD();
    stopListening();
    design = newDesign;
    designComponent = newDesign;
    physical = newPhysical;
    if (physical != nullptr)
        physical->ZaddStatusListener(this);
    if (designComponent != nullptr)
        designComponent->ZaddListener(this);

    cardSection = danteSection = {};
    slotCount = 0;
    int y = cardWarningFirstSectionTop;
    if (design != nullptr && physical != nullptr)
    {
        const auto* model = ZgetTolvenModel(physical);
        if (model != nullptr && model->ZareCardsConfigurable())
            slotCount = physical->ZgetIOCardCount();
        if (slotCount >= 1)
        {
            cardSection = { true, cardWarningFirstSectionTop,
                            slotCount * cardWarningRowHeight + cardWarningCardSectionExtra };
            y = cardSection.top + cardSection.height + cardWarningSectionGap;
        }
        if (physical->ZisDanteOptionAvailable())
        {
            danteSection = { true, y, cardWarningDanteHeight };
            y += cardWarningDanteHeight + cardWarningSectionGap;
        }
    }

    for (int slot = 0; slot < numSlots; ++slot)
    {
        const bool inDevice = slot < slotCount;
        const int found = physical != nullptr ? physical->ZgetCardType(slot) : 0;
        const int designed = design != nullptr ? design->ZgetSlotCardID(slot) : 0;
        const bool match = ! inDevice || ZcardsMatch(found, designed);
        matches[(size_t) slot] = match;
        cardWarningShowPair(physicalBoxes[(size_t) slot], designBoxes[(size_t) slot], found, designed, match, inDevice);
        ZshowOrRemove(*this, physicalBoxes[(size_t) slot], inDevice);
        ZshowOrRemove(*this, designBoxes[(size_t) slot], inDevice);
    }

    const int foundDante = physical != nullptr ? physical->ZgetDanteCardType() : 0;
    const int designedDante = design != nullptr ? design->ZgetDanteOptionCardID() : 0;
    matches[danteMatch] = ZcardsMatch(foundDante, designedDante);
    cardWarningShowPair(physicalDanteBox, designDanteBox, foundDante, designedDante, matches[danteMatch],
                        danteSection.shown);
    ZshowOrRemove(*this, physicalDanteBox, danteSection.shown);
    ZshowOrRemove(*this, designDanteBox, danteSection.shown);

    setSize(getWidth(), cardSection.shown || danteSection.shown ? y : emptyScreenHeight);
    resized();
    repaint();
}

void ZDeviceCardConfigWarningScreen::ZdeviceRemoved(ZPhysicalDevice* device)
{
    if (device != nullptr && device == physical)
        ZsetDevice(design, nullptr);
}

void ZDeviceCardConfigWarningScreen::ZcomponentDestroyed(ZComponent& component)
{
    if (&component != designComponent)
        return;
    // Only its ZComponent part is left: it must not be asked to remove this listener.
    designComponent = nullptr;
    design = nullptr;
    ZsetDevice(nullptr, physical);
}

void ZDeviceCardConfigWarningScreen::stopListening()
{
    if (physical != nullptr)
        physical->ZremoveStatusListener(this);
    if (designComponent != nullptr)
        designComponent->ZremoveListener(this);
}

bool ZDeviceCardConfigWarningScreen::hasOptionsToShow() const
{
    if (physical == nullptr)
        return false;
    const auto* model = ZgetTolvenModel(physical);
    return (model != nullptr && model->ZareCardsConfigurable()) || physical->ZisDanteOptionAvailable();
}

void ZDeviceCardConfigWarningScreen::paint(juce::Graphics& g)
{
    if (! ZpaintPageOrNotice(g, *this, hasOptionsToShow()))
        return;
    const int width = getWidth();
    const int column = cardWarningColumnWidth(width);
    const auto frame = [&](const Section& section, int heading)
    {
        if (! ZdrawSection(g, width, section, heading))
            return false;
        Look::ZdrawLabel(g, ZgetUIText(698), cardWarningBoxLeft, section.top + cardWarningColumnHeadingOffset, column,
                         cardWarningBoxHeight);
        Look::ZdrawLabel(g, ZgetUIText(699), column + cardWarningBoxLeft + cardWarningBoxGap,
                         section.top + cardWarningColumnHeadingOffset, column, cardWarningBoxHeight);
        return true;
    };
    const auto slotLabel = [&g](const juce::String& text, int y, bool match)
    {
        if (match)
            Look::ZdrawLabel(g, text, Look::labelLeft, y);
        else
            Look::ZdrawNotice(g, text, { Look::labelLeft, y, Look::labelWidth, Look::labelHeight });
    };
    if (frame(cardSection, 337))
        for (int n = 1; n <= slotCount; ++n)
            slotLabel(ZgetUIText(338) + juce::String(n),
                      cardSection.top + cardWarningRowHeight + cardWarningRowHeight * n,
                      n > numSlots || matches[(size_t) (n - 1)]);
    if (frame(danteSection, 657))
        slotLabel(ZgetUIText(657), danteSection.top + cardWarningDanteRowOffset, matches[danteMatch]);
}

void ZDeviceCardConfigWarningScreen::resized()
{
    const int column = cardWarningColumnWidth(getWidth());
    const int designLeft = column + cardWarningBoxLeft + cardWarningBoxGap;
    for (int n = 1; n <= numSlots; ++n)
    {
        const int y = cardSection.top + cardWarningRowHeight + cardWarningRowHeight * n;
        physicalBoxes[(size_t) (n - 1)].setBounds(cardWarningBoxLeft, y, column, cardWarningBoxHeight);
        designBoxes[(size_t) (n - 1)].setBounds(designLeft, y, column, cardWarningBoxHeight);
    }
    physicalDanteBox.setBounds(cardWarningBoxLeft, danteSection.top + cardWarningDanteRowOffset, column,
                               cardWarningBoxHeight);
    designDanteBox.setBounds(designLeft, danteSection.top + cardWarningDanteRowOffset, column, cardWarningBoxHeight);
}
