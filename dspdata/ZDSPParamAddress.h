#pragma once

#include <juce_core/juce_core.h>

/** Which parameter of a module: its module type MT (the MODTYPE of its definition; 1 marks meter and
    status parameters), channel, aux and parameter number, with the 32-bit address made of them
    (MT in the top byte, then channel, aux, parameter) cached once computed. A plain value part of
    the parameter identities; module values and 3rd-party entries read and write it too. */
struct ZDSPParamAddress
{
    juce::uint8 moduleType = 0;
    juce::uint8 channel = 0;
    juce::uint8 aux = 0;
    juce::uint8 parameter = 0;
    juce::int32 cachedAddress = addressNotComputed;

    static constexpr juce::int32 addressNotComputed = -1;

    /** MT x 2^24 + channel x 2^16 + aux x 2^8 + parameter, as a signed 32-bit number. */
    juce::int32 ZcomputeAddress() const noexcept;

    /** The cached address; computed and cached while the cache holds -1. Field changes after that
        are not seen until ZupdateAddress. */
    juce::int32 ZgetAddress() noexcept;
    juce::int32 ZupdateAddress() noexcept;

    bool ZisSameAddress(const ZDSPParamAddress& other) const noexcept;

    /** MOD_TYPE, CHNL_ID, AUX_ID, PARAM_ID when the element holds the older form (MOD_DEF_NAME set),
        else MT, C, A, P; each cut to 8 bits, 0 when missing. The cache is left as it is. Always true. */
    bool ZloadXMLAttribute(const juce::XmlElement& element);

    /** MT, C, A, P in decimal; false when the stream refuses a write. */
    bool ZwriteXMLAttribute(juce::OutputStream& stream) const;
};
