#pragma once

#include "definitions/ZParameterDefinition.h"

/** Which mini-panel controls may drive a DSP parameter. */
enum ZMiniControlType
{
    ZMINI_CONTROL_NONE = 0,
    ZMINI_CONTROL_DIAL = 1,
    ZMINI_CONTROL_BUTTON = 2,
    ZMINI_CONTROL_DIAL_BUTTON = 3
};

/** A parameter of a DSP module (DSP_PARAMETER, AW_DSP_PARAMETER): adds the mini-panel control kind,
    the hardware-channel limits (mic preamp, logic output, USB control), the limited-count flag and
    what 3rd-party control may do with it. */
class ZDSPParameterDefinition : public ZParameterDefinition
{
public:
    ZDSPParameterDefinition() = default;

    /** The parameter reader, then MIC_PRE_PARAM, HW_LOGIC_OUT_PARAM, USB_CTL_PARAM, LIMIT,
        MINI_CONTROL_TYPE, THIRD_TYPE, THIRD_STRING_TYPE, THIRD_TOGGLE and THIRD_INC. */
    int ZloadXML(const juce::XmlElement* element) override;

    ZMiniControlType ZgetMiniControlType() const noexcept { return miniControlType; }
    bool ZisMicPreampParameter() const noexcept { return micPreamp; }
    bool ZisHardwareLogicOutputParameter() const noexcept { return hardwareLogicOutput; }
    bool ZisUSBControlParameter() const noexcept { return usbControl; }
    bool ZisLimited() const noexcept { return limited; }
    bool ZisThirdPartyToggle() const noexcept { return thirdPartyToggle; }
    bool ZisThirdPartyIncrement() const noexcept { return thirdPartyIncrement; }
    std::uint8_t ZgetThirdPartyType() const noexcept { return thirdPartyType; }
    std::uint8_t ZgetThirdPartyStringType() const noexcept { return thirdPartyStringType; }

private:
    ZMiniControlType miniControlType = ZMINI_CONTROL_NONE;
    bool micPreamp = false;
    bool hardwareLogicOutput = false;
    bool usbControl = false;
    bool limited = false;
    bool thirdPartyToggle = false;
    bool thirdPartyIncrement = false;
    std::uint8_t thirdPartyType = 0;
    std::uint8_t thirdPartyStringType = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDSPParameterDefinition)
};
