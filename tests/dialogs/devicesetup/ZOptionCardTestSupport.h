#pragma once

#include "ZTestSupport.h"
#include "app/ZNamedResources.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "dialogs/devicesetup/ZDeviceSetupTestSupport.h"
#include "gui/ZRealInputSupport.h"
#include "gui/ZWindowTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

/** What the option card page and card warning tests share: the seed catalogue's libraries, its
    Tolven models as the simulated device's model, the cards the simulated device reports, ink
    looked for in a picture and a choice made in a combo box's menu with the mouse. Message thread. */
namespace ZOptionCardTest
{
/** IO boards of the seed catalogue. */
constexpr int eightMicIn = 600102, eightLineOut = 600103, fourMicIn = 600100, eightMicIn96k = 600117;
constexpr int dante32 = 600113, dante16 = 600114;
/** A code that names no board. */
constexpr int unknownBoard = 999;

/** A card the device reports in a slot: its code and version text. */
using ReportedCard = std::pair<int, std::string>;

/** Slot 1 a board with version, 2 one without, 3 empty, 4 a code without a board; slots 5 and 6
    hold boards that a four-slot model does not show. */
inline const std::vector<ReportedCard> fourSlotCards = {
    { eightMicIn, "2.4" },   { eightLineOut, "" }, { 0, "" },
    { unknownBoard, "1.0" }, { eightMicIn, "" },   { eightLineOut, "" }
};

/** The seed catalogue's definition libraries, loaded for the object's lifetime. Made before the
    device network, so that the models read for the simulated device find their processors. */
struct SeedLibraries
{
    SeedLibraries() { ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries(); }
    ~SeedLibraries() { ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries(); }
};

/** The attributes of a seed Tolven model (all but its id), as the device network takes them. */
inline juce::String seedModelAttributes(const juce::String& modelName)
{
    int size = 0;
    const char* bytes = ZgetNamedResource("ZanvorTolvenDeviceComponentConf_xml", size);
    const auto library = bytes != nullptr ? juce::parseXML(juce::String::fromUTF8(bytes, size)) : nullptr;
    auto* definitions = library != nullptr ? library->getChildByName("LIBRARY") : nullptr;
    if (definitions == nullptr)
    {
        ADD_FAILURE() << "no seed library of Tolven models";
        return {};
    }
    for (auto* definition : definitions->getChildIterator())
    {
        if (definition->getStringAttribute("NAME") != modelName)
            continue;
        juce::String attributes;
        for (int i = 0; i < definition->getNumAttributes(); ++i)
            if (definition->getAttributeName(i) != "ID")
                attributes << " " << definition->getAttributeName(i) << "=\""
                           << definition->getAttributeValue(i)
                                  .replace("&", "&amp;")
                                  .replace("\"", "&quot;")
                                  .replace("<", "&lt;")
                           << "\"";
        return attributes;
    }
    ADD_FAILURE() << "no seed model " << modelName;
    return {};
}

/** A simulator command (one line) that makes the device report these cards, the Dante option
    card and the sampling-rate index; slots not given are empty. */
inline std::string identityOf(const std::vector<ReportedCard>& cards, int danteCard, const std::string& rate)
{
    std::string info;
    for (int slot = 1; slot <= 24; ++slot)
    {
        const auto card = slot <= (int) cards.size() ? cards[(size_t) slot - 1] : ReportedCard { 0, "" };
        info += "\"/Dev/CardID/" + std::to_string(slot) + "\": \"" + std::to_string(card.first) + "\", ";
        info += "\"/Dev/CardVersion/" + std::to_string(slot) + "\": \"" + card.second + "\", ";
    }
    info += "\"/Dev/CardID/Dante\": \"" + std::to_string(danteCard) + "\", \"/Dev/SamplingRate\": \"" + rate + "\"";
    return "{\"cmd\": \"set\", \"device\": 0, \"info\": {" + info + "}}";
}

/** Makes the simulated Tolven device's model the one of the attributes, found as a Tolven DSP
    device, or as a Tolven control device (which has no sampling rate). Before the start. */
inline void setModel(ZDeviceSetupTest::DeviceNetwork& network, const juce::String& attributes, bool dsp)
{
    auto& catalogue = network.net.catalogue;
    if (! dsp)
        catalogue.addNamedModel("ZT-4", { ZTolvenControlDeviceProxy::definitionId, 400008, "", "" });
    catalogue.replaceNamedDefinition(
        "ZT-4", ZDefinitionTest::read<ZTolvenDeviceDefinition>("<DEFINITION ID=\"701960\" " + attributes + "/>"));
}

/** Whether some pixel in the area has the colour, within a rounding step: text drawn there. */
inline bool hasInk(const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    const auto close = [](int a, int b) { return std::abs(a - b) <= 3; };
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt(x, y);
            if (close(p.getRed(), colour.getRed()) && close(p.getGreen(), colour.getGreen())
                && close(p.getBlue(), colour.getBlue()))
                return true;
        }
    return false;
}

using ZGUITest::chooseWithMouse;
using ZGUITest::openMenuWindow;
} // namespace ZOptionCardTest
