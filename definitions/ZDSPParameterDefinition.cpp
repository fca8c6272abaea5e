#include "definitions/ZDSPParameterDefinition.h"

#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "definitions/detail/ZDefinitionReading.h"

namespace Keys = ZDefinitionKeys;
using namespace ZDefinitionReading;

int ZDSPParameterDefinition::ZloadXML(const juce::XmlElement* element)
{
    const int result = ZParameterDefinition::ZloadXML(element);
    if (element == nullptr)
        return result;

    const auto& e = *element;
    micPreamp = zreadFlag(e, Keys::MIC_PRE_PARAM);
    hardwareLogicOutput = zreadFlag(e, Keys::HW_LOGIC_OUT_PARAM);
    usbControl = zreadFlag(e, Keys::USB_CTL_PARAM);
    limited = zreadFlag(e, Keys::LIMIT);

    const auto miniControl = e.getStringAttribute(Keys::MINI_CONTROL_TYPE);
    miniControlType = miniControl == "MINI_CONTROL_DIAL"          ? ZMINI_CONTROL_DIAL
                    : miniControl == "MINI_CONTROL_BUTTON"        ? ZMINI_CONTROL_BUTTON
                    : miniControl == "MINI_CONTROL_DIAL_BUTTON"   ? ZMINI_CONTROL_DIAL_BUTTON
                                                                  : ZMINI_CONTROL_NONE;

    thirdPartyType = static_cast<std::uint8_t>(zreadInt(e, Keys::THIRD_TYPE));
    thirdPartyStringType = static_cast<std::uint8_t>(zreadInt(e, Keys::THIRD_STRING_TYPE));
    thirdPartyToggle = zreadFlag(e, Keys::THIRD_TOGGLE);
    thirdPartyIncrement = zreadFlag(e, Keys::THIRD_INC);
    return result;
}
