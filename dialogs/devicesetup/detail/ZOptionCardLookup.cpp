#include "dialogs/devicesetup/detail/ZOptionCardLookup.h"

#include "definitions/ZIOBoardDefinition.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "dialogs/devicesetup/ZDeviceSetupPageLook.h"
#include "gui/ZGUIColours.h"
#include "model/ZDefinitionAccess.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "text/ZTextLookup.h"

namespace ZOptionCardLookup
{
int ZnormaliseCardCode(int code) noexcept
{
    return code == ZTolvenDeviceDefinition::noBoard ? 0 : code;
}

const ZIOBoardDefinition* ZfindBoard(int code)
{
    code = ZnormaliseCardCode(code);
    if (code <= 0)
        return nullptr;
    return dynamic_cast<const ZIOBoardDefinition*>(
        ZDefinitionAccess::ZasIOBoard(ZDefinitionAccess::ZfindDefinition(code)));
}

juce::String ZcardName(int code)
{
    const auto* board = ZfindBoard(code);
    return board != nullptr ? ZDefinitionAccess::Zget()->ZgetName(*board) : ZgetUIText(676);
}

bool ZcardsMatch(int foundCode, int designCode)
{
    foundCode = ZnormaliseCardCode(foundCode);
    designCode = ZnormaliseCardCode(designCode);
    if (foundCode == designCode)
        return true;
    const auto* board = ZfindBoard(foundCode);
    return board != nullptr && board->ZgetAffiliatedBoards().contains(designCode);
}

const ZTolvenDeviceDefinition* ZgetTolvenModel(const ZPhysicalDevice* device)
{
    const auto* proxy = device != nullptr ? dynamic_cast<const ZTolvenDeviceProxy*>(device->ZgetProxy()) : nullptr;
    return proxy != nullptr ? proxy->ZgetTolvenDefinition() : nullptr;
}

const ZTolvenDeviceID* ZgetTolvenIdentity(const ZPhysicalDevice* device)
{
    const auto* proxy = device != nullptr ? device->ZgetProxy() : nullptr;
    return proxy != nullptr ? dynamic_cast<const ZTolvenDeviceID*>(proxy->ZgetDeviceIdentity()) : nullptr;
}

void ZshowOrRemove(juce::Component& parent, juce::Component& child, bool shown)
{
    if (shown)
        parent.addAndMakeVisible(child);
    else
        parent.removeChildComponent(&child);
}

bool ZpaintPageOrNotice(juce::Graphics& g, const juce::Component& page, bool hasOptions)
{
    ZDeviceSetupPageLook::ZfillPage(g, page);
    if (! hasOptions)
        ZDeviceSetupPageLook::ZdrawNotice(g, ZgetUIText(677), { ZDeviceSetupPageLook::headingLeft, 22, 400, 15 });
    return hasOptions;
}

bool ZdrawSection(juce::Graphics& g, int pageWidth, const Section& section, int headingTextId)
{
    if (! section.shown)
        return false;
    ZDeviceSetupPageLook::ZdrawSectionFrame(g, pageWidth, section.top, section.height);
    ZDeviceSetupPageLook::ZdrawHeading(g, ZgetUIText(headingTextId), section.top + 2);
    return true;
}

void ZstyleCardBox(juce::TextEditor& box)
{
    box.setFont(ZDeviceSetupPageLook::ZlabelFont());
    // Dark text: the light background of an empty slot would swallow the framework's white.
    box.setColour(juce::TextEditor::textColourId, juce::Colour(ZGUIColours::DeviceSetup::labelText));
    box.setReadOnly(true);
    box.setEnabled(false);
}

void ZshowInCardBox(juce::TextEditor& box, const juce::String& text, juce::uint32 background)
{
    box.setText(text, false);
    box.setColour(juce::TextEditor::backgroundColourId, juce::Colour(background));
    box.setEnabled(false);
    box.repaint();
}
} // namespace ZOptionCardLookup
