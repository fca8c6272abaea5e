#include "dspdata/ZDSPParamAddress.h"

#include "definitions/ZParameterIDVocabulary.h"
#include "dspdata/ZDSPModuleAddress.h"
#include "dspdata/detail/ZIdentityNumbers.h"

using ZIdentityNumbers::zreadField;

juce::int32 ZDSPParamAddress::ZcomputeAddress() const noexcept
{
    return (juce::int32) (((juce::uint32) moduleType << 24) | ((juce::uint32) channel << 16)
                          | ((juce::uint32) aux << 8) | (juce::uint32) parameter);
}

juce::int32 ZDSPParamAddress::ZgetAddress() noexcept
{
    if (cachedAddress == addressNotComputed)
        cachedAddress = ZcomputeAddress();
    return cachedAddress;
}

juce::int32 ZDSPParamAddress::ZupdateAddress() noexcept
{
    cachedAddress = ZcomputeAddress();
    return cachedAddress;
}

bool ZDSPParamAddress::ZisSameAddress(const ZDSPParamAddress& other) const noexcept
{
    return moduleType == other.moduleType && channel == other.channel && aux == other.aux
        && parameter == other.parameter;
}

bool ZDSPParamAddress::ZloadXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::DSPParameterID;

    const bool older = ZDSPModuleAddress::ZisOlderForm(element);
    moduleType = zreadField<juce::uint8>(element, older ? MOD_TYPE : MT);
    channel = zreadField<juce::uint8>(element, older ? CHNL_ID : C);
    aux = zreadField<juce::uint8>(element, older ? AUX_ID : A);
    parameter = zreadField<juce::uint8>(element, older ? PARAM_ID : P);
    return true;
}

bool ZDSPParamAddress::ZwriteXMLAttribute(juce::OutputStream& stream) const
{
    using namespace ZXMLKeys::DSPParameterID;

    return ZwriteAttribute(stream, MT, moduleType) && ZwriteAttribute(stream, C, channel)
        && ZwriteAttribute(stream, A, aux) && ZwriteAttribute(stream, P, parameter);
}
