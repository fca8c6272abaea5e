#include "dspdata/ZDSPZanvorParameterID.h"

#include "definitions/ZDSPType.h"
#include "definitions/ZParameterIDVocabulary.h"
#include "dspdata/detail/ZIdentityNumbers.h"

namespace
{
// The prefixes in the order a path text is matched against them, with the processor kind each names.
struct PathPrefix
{
    const char* text;
    int processorKind;
};

constexpr PathPrefix pathPrefixes[] { { "/DSP/", ZDSPZanvorParameterID::dspProcessor },
                                      { "/D_B/", ZDSPZanvorParameterID::dataBusProcessor },
                                      { "/CTL/", ZDSPZanvorParameterID::controlProcessor } };
constexpr int prefixLength = 5;

const char* prefixOf(int processorKind) noexcept
{
    for (const auto& prefix : pathPrefixes)
        if (prefix.processorKind == processorKind)
            return prefix.text;
    return pathPrefixes[0].text;
}

const ZDSPZanvorParameterID* asZanvor(const ZDSPParameterID& identity)
{
    return dynamic_cast<const ZDSPZanvorParameterID*>(&identity);
}
} // namespace

juce::String ZmakeDSPParameterPath(int processorKind, const juce::String& moduleName, juce::uint16 moduleId,
                                   juce::uint8 moduleType, juce::uint8 channel, juce::uint8 aux,
                                   juce::uint8 parameter)
{
    juce::String path(prefixOf(processorKind));
    path << moduleName << '/' << (int) moduleId << '/' << (int) moduleType << '/' << (int) channel << '/'
         << (int) aux << '/' << (int) parameter;
    return path;
}

//==============================================================================
bool ZDSPZanvorParameterID::ZloadDSPParamXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::DSPParameterID;
    using ZIdentityNumbers::zreadField;

    ZDSPParameterID::ZloadDSPParamXMLAttribute(element);
    const int readType = zreadField<int>(element, DSP_TYPE);
    const int readKind = zreadField<int>(element, TOL_PROC_T);

    // The snapshot sees only the six path fields; a prefix read from the element must rebuild too.
    if (readType != dspType || readKind != processorKind)
        pathChanged = true;

    dspType = readType;
    processorKind = readKind;
    moduleAddress.ZloadXMLAttribute(element);
    paramAddress.ZloadXMLAttribute(element);
    ZupdatePath();
    return true;
}

bool ZDSPZanvorParameterID::ZwriteXML(juce::OutputStream& stream)
{
    return zwriteElement(stream, ZXMLKeys::DSPParameterID::element);
}

bool ZDSPZanvorParameterID::ZwriteXMLAttribute(juce::OutputStream& stream)
{
    using namespace ZXMLKeys::DSPParameterID;

    return (processorKind == 0 || ZwriteAttribute(stream, TOL_PROC_T, processorKind))
        && ZwriteAttribute(stream, DSP_TYPE, dspType) && moduleAddress.ZwriteXMLAttribute(stream)
        && paramAddress.ZwriteXMLAttribute(stream);
}

//==============================================================================
bool ZDSPZanvorParameterID::ZisTypeOne() const { return paramAddress.moduleType == 1; }
bool ZDSPZanvorParameterID::ZisNotTypeOne() const { return paramAddress.moduleType != 1; }

bool ZDSPZanvorParameterID::ZisEqual(const ZDSPParameterID& other) const
{
    const auto* o = asZanvor(other);
    return o != nullptr && dspType == o->dspType && processorKind == o->processorKind
        && moduleAddress.ZisEqual(o->moduleAddress) && paramAddress.ZisSameAddress(o->paramAddress);
}

bool ZDSPZanvorParameterID::ZisSameModuleName(const ZDSPParameterID& other) const
{
    const auto* o = asZanvor(other);
    return o != nullptr && moduleAddress.moduleName.isNotEmpty()
        && moduleAddress.moduleName == o->moduleAddress.moduleName;
}

bool ZDSPZanvorParameterID::ZisSameDevice(const ZDSPParameterID& other) const
{
    const auto* o = asZanvor(other);
    return o != nullptr && moduleAddress.devicePhysicalId == o->moduleAddress.devicePhysicalId
        && moduleAddress.devicePermId == o->moduleAddress.devicePermId;
}

bool ZDSPZanvorParameterID::ZisSameModuleID(const ZDSPParameterID& other) const
{
    const auto* o = asZanvor(other);
    return o != nullptr && moduleAddress.moduleId == o->moduleAddress.moduleId;
}

bool ZDSPZanvorParameterID::ZisSameParameterKind(const ZDSPParameterID& other) const
{
    const auto* o = asZanvor(other);
    return o != nullptr && paramAddress.moduleType == o->paramAddress.moduleType
        && paramAddress.parameter == o->paramAddress.parameter && ZisSameModuleName(other);
}

bool ZDSPZanvorParameterID::ZisSameChannel(const ZDSPParameterID& other) const
{
    const auto* o = asZanvor(other);
    return o != nullptr && paramAddress.channel == o->paramAddress.channel;
}

bool ZDSPZanvorParameterID::ZisSameAux(const ZDSPParameterID& other) const
{
    const auto* o = asZanvor(other);
    return o != nullptr && paramAddress.aux == o->paramAddress.aux;
}

bool ZDSPZanvorParameterID::ZisSameParameter(const ZDSPParameterID& other) const
{
    const auto* o = asZanvor(other);
    return o != nullptr && paramAddress.parameter == o->paramAddress.parameter;
}

void ZDSPZanvorParameterID::ZcopyFrom(const ZDSPParameterID* other)
{
    if (other == nullptr)
        return;

    ZDSPParameterID::ZcopyFrom(other);
    const auto* o = asZanvor(*other);
    if (o == nullptr || o == this)
        return;

    dspType = o->dspType;
    processorKind = o->processorKind;
    parameterPath = o->parameterPath;
    pathChanged = o->pathChanged;
    snapshot = o->snapshot;
    moduleAddress = o->moduleAddress;

    // The receiving identity keeps its own cached address (and key).
    const auto ownAddress = paramAddress.cachedAddress;
    paramAddress = o->paramAddress;
    paramAddress.cachedAddress = ownAddress;
}

void ZDSPZanvorParameterID::ZsetModuleName(const char* nameBytes)
{
    moduleAddress.moduleName = ZDSPModuleAddress::ZnameFromBytes(nameBytes);
}

//==============================================================================
juce::int64 ZDSPZanvorParameterID::zcomputeNumberedKey(juce::int32 address) const
{
    const auto text = juce::String((int) moduleAddress.moduleId) + moduleAddress.moduleName;
    const auto moduleHash = (juce::uint32) text.hashCode();

    // In unsigned arithmetic, so a negative address (MT of 128 and more) borrows from the upper half.
    return (juce::int64) (((juce::uint64) moduleHash << 32) + (juce::uint64) (juce::int64) address);
}

juce::int64 ZDSPZanvorParameterID::ZgetParamKey()
{
    if (parameterKey != keyNotComputed)
        return parameterKey;

    if (dspType == ZDSPType::quarvine)
    {
        parameterKey = zcomputeNumberedKey(paramAddress.ZgetAddress());
    }
    else
    {
        ZupdatePath();
        parameterKey = parameterPath.hashCode64();
    }
    return parameterKey;
}

juce::int64 ZDSPZanvorParameterID::ZupdateParamKey()
{
    if (dspType == ZDSPType::quarvine)
    {
        parameterKey = zcomputeNumberedKey(paramAddress.ZupdateAddress());
    }
    else if (zusesPath())
    {
        ZupdatePath();
        parameterKey = parameterPath.hashCode64();
    }
    return parameterKey;
}

bool ZDSPZanvorParameterID::ZisValidValue(const juce::var&) const { return true; }

//==============================================================================
void ZDSPZanvorParameterID::ZsetDSPType(int type)
{
    if (type != dspType)
    {
        dspType = type;
        pathChanged = true;
    }
    ZupdateParamKey();
}

void ZDSPZanvorParameterID::ZsetProcessorKind(int kind)
{
    if (kind != processorKind)
    {
        processorKind = kind;
        pathChanged = true;
    }
    ZupdateParamKey();
}

bool ZDSPZanvorParameterID::zmatchesSnapshot() const noexcept
{
    return snapshot.moduleId == moduleAddress.moduleId && snapshot.moduleName == moduleAddress.moduleName
        && snapshot.moduleType == paramAddress.moduleType && snapshot.channel == paramAddress.channel
        && snapshot.aux == paramAddress.aux && snapshot.parameter == paramAddress.parameter;
}

void ZDSPZanvorParameterID::ZupdatePath()
{
    if (! zusesPath() || (! pathChanged && zmatchesSnapshot()))
        return;

    pathChanged = false;
    snapshot = { moduleAddress.moduleName, moduleAddress.moduleId, paramAddress.moduleType,
                 paramAddress.channel, paramAddress.aux, paramAddress.parameter };
    parameterPath = ZmakeDSPParameterPath(processorKind, moduleAddress.moduleName, moduleAddress.moduleId,
                                          paramAddress.moduleType, paramAddress.channel, paramAddress.aux,
                                          paramAddress.parameter);
}

bool ZDSPZanvorParameterID::ZsetFromParameterPath(const juce::String& path)
{
    using ZIdentityNumbers::zreadDecimal;

    if (! zusesPath())
        return false;

    const PathPrefix* matched = nullptr;
    for (const auto& prefix : pathPrefixes)
    {
        if (path.startsWith(prefix.text))
        {
            matched = &prefix;
            break;
        }
    }
    if (matched == nullptr)
        return false;
    processorKind = matched->processorKind;

    // One walk over the text; each part is stored as soon as it is complete.
    auto position = path.getCharPointer() + prefixLength;
    for (int part = 0; part < 5; ++part)
    {
        if (position.isEmpty())
            return false;

        const auto begin = position;
        while (! position.isEmpty() && *position != '/')
            ++position;
        if (position.isEmpty())
            return false;

        const juce::String text(begin, position);
        ++position;
        switch (part)
        {
            case 0: moduleAddress.moduleName = text; break;
            case 1: moduleAddress.moduleId = (juce::uint16) zreadDecimal(text); break;
            case 2: paramAddress.moduleType = (juce::uint8) zreadDecimal(text); break;
            case 3: paramAddress.channel = (juce::uint8) zreadDecimal(text); break;
            default: paramAddress.aux = (juce::uint8) zreadDecimal(text); break;
        }
    }

    if (position.isEmpty())
        return false;
    paramAddress.parameter = (juce::uint8) zreadDecimal(juce::String(position));

    pathChanged = true;
    ZupdatePath();
    return true;
}
