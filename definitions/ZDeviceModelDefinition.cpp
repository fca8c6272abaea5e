#include "definitions/ZDeviceModelDefinition.h"

#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "definitions/detail/ZDefinitionReading.h"

namespace Keys = ZDefinitionKeys;
using namespace ZDefinitionReading;

int ZDeviceModelDefinition::ZloadXML(const juce::XmlElement* element)
{
    const int id = ZManufacturerDefinition::ZloadXML(element);
    if (id == 0)
        return 0;

    cpuFirmware = element->getStringAttribute(Keys::CPU_FW);
    analogFirmware = element->getStringAttribute(Keys::ANALOG_FW);
    panelFirmware = element->getStringAttribute(Keys::PANEL_FW);
    bootId = zreadHex16(element->getStringAttribute(Keys::BOOT_ID));
    proxyTypeId = zreadInt(*element, Keys::PROXY_ID);
    networkViewTypeId = zreadInt(*element, Keys::NV_GUI);

    designations.clear();
    for (int n = 1; n <= maximumDesignations; ++n)
        if (const auto designation = element->getStringAttribute(Keys::modelDesignationPiece + juce::String(n));
            designation.isNotEmpty())
            designations.add(designation);

    for (int code = 0; code < numCardCodes; ++code)
        ioBoardPerCardCode[code] = zreadInt(*element, Keys::cardCodeBoardPiece + juce::String(code));

    return id;
}

int ZDeviceModelDefinition::ZgetIOBoardID(int cardCode) const noexcept
{
    return cardCode >= 0 && cardCode < numCardCodes ? ioBoardPerCardCode[cardCode] : 0;
}
