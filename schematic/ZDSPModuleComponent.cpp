#include "schematic/ZDSPModuleComponent.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZUniqueName.h"
#include "app/ZXMLFile.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDSPType.h"
#include "definitions/ZSchematicVocabulary.h"
#include "definitions/ZStaticNameTables.h"
#include "dspdata/ZUniqueAudioIOBufferID.h"
#include "dspdata/ZUniqueLogicIOBufferID.h"
#include "model/ZDSPComponentEditingAttributes.h"
#include "model/ZIO.h"
#include "model/ZObjectPropertySet.h"
#include "text/ZTextLookup.h"

#include <cmath>

namespace
{
namespace Rows
{
constexpr int bandChoice = 12;
constexpr int roomCombinerChannels = 168;
constexpr int firBands = 180;
constexpr int loadCoefficients = 181;
constexpr int coefficientCount = 182;
constexpr int modifyConfig = 211;
} // namespace Rows

constexpr int loadCoefficientsText = 846;
constexpr int modifyConfigText = 615;
constexpr int binaryValueType = 4;

bool isAudioKind(int kind) noexcept { return kind == 0; }
bool isLogicKind(int kind) noexcept { return kind == 1 || kind == 6; }

/** The buffer of a getter for the point kind, with its counter raised to it; 0 (logged) for kinds
    that take no buffer. */
template <typename AudioGetter, typename LogicGetter>
juce::uint16 bufferOfKind(int kind, juce::uint16& highestAudio, juce::uint16& highestLogic, AudioGetter audio,
                          LogicGetter logic, const char* invalidText)
{
    if (isAudioKind(kind))
    {
        const auto buffer = audio();
        highestAudio = juce::jmax(highestAudio, buffer);
        return buffer;
    }
    if (isLogicKind(kind))
    {
        const auto buffer = logic();
        highestLogic = juce::jmax(highestLogic, buffer);
        return buffer;
    }
    ZwriteLog(ZLOG_ERROR, invalidText);
    return 0;
}
} // namespace

ZDSPModuleComponent::ZDSPModuleComponent() = default;

ZDSPModuleComponent::~ZDSPModuleComponent() = default;

void ZDSPModuleComponent::ZobjectInitialize()
{
    valid = true;
    supported = true;
    frequencyCount = 0;
    thirdPartyList.reset();
    ZCompilableComponent::ZobjectInitialize();
    zaddComponentKindBits(dspModuleKind);
    zsetTagSet(&ZNameTables::dspModuleIOTags);

    const auto* definition = ZgetModuleDefinition();
    if (definition != nullptr && definition->ZisMultiFrequency() && ! definition->ZgetBandChoices().isEmpty())
    {
        int smallest = definition->ZgetBandChoices().getFirst();
        for (const int choice : definition->ZgetBandChoices())
            smallest = juce::jmin(smallest, choice);
        ZsetFrequencyCount(smallest);
    }
}

void ZDSPModuleComponent::ZsetFrequencyCount(int count) noexcept
{
    frequencyCount = count;
    ZsetAuxCount(count);
}

int ZDSPModuleComponent::zboundedFrequencyCount(int count) const
{
    int highest = maxFrequencyCount;
    if (const auto* definition = ZgetModuleDefinition(); definition != nullptr && ! definition->ZgetBandChoices().isEmpty())
    {
        int largest = 0;
        for (const int choice : definition->ZgetBandChoices())
            largest = juce::jmax(largest, choice);
        highest = juce::jmin(highest, largest);
    }
    return juce::jlimit(0, highest, count);
}

//==============================================================================
void ZDSPModuleComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZCompilableComponent::ZobjectClone(target, deepCopy);
    auto* module = zcloneTargetAs<ZDSPModuleComponent>(target, "ZDSPModuleComponent");
    if (module == nullptr)
        return;

    module->valid = valid;
    module->ZsetFrequencyCount(frequencyCount);
    if (thirdPartyList != nullptr)
    {
        module->Zcreate3rdPartyList();
        if (module->thirdPartyList != nullptr)
            thirdPartyList->ZobjectClone(*module->thirdPartyList, deepCopy);
    }
    else
    {
        module->thirdPartyList.reset();
    }
}

bool ZDSPModuleComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::DSPModuleComponent;

    if (! ZCompilableComponent::ZloadXMLAttribute(element))
        return false;

    const int read = ZreadIntAttribute(element, NUM_FRQ, 0);
    const int bounded = zboundedFrequencyCount(read);
    if (bounded != read)
        ZwriteLogString(ZLOG_ERROR, "ZDSPModuleComponent::ZloadXMLAttribute: NUM_FRQ " + juce::String(read)
                                        + " out of range, using " + juce::String(bounded));
    ZsetFrequencyCount(bounded);
    valid = element.getStringAttribute(INVALID) != "TRUE";
    return true;
}

bool ZDSPModuleComponent::ZloadXML(const juce::XmlElement& element)
{
    if (! ZCompilableComponent::ZloadXML(element))
        return false;

    const auto* listElement = element.getChildByName(ZXMLKeys::DSP3rdPartyControlList::element);
    if (listElement == nullptr)
        return true;

    Zcreate3rdPartyList();
    if (thirdPartyList == nullptr || ! thirdPartyList->ZloadXML(*listElement))
    {
        ZwriteLog(ZLOG_ERROR, "ZDSPModuleComponent->ZloadXML: Error loading 3rd Party Config data!");
        thirdPartyList.reset();
        return false;
    }
    return true;
}

bool ZDSPModuleComponent::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return ZwriteOpeningTag(elementTag, stream) && ZCompilableComponent::ZwriteXML(stream, mode, contextA, contextB)
        && (thirdPartyList == nullptr || thirdPartyList->ZwriteXML(stream, mode, contextA, contextB))
        && ZwriteASCII("\n", stream) && ZwriteClosingTag(elementTag, stream);
}

bool ZDSPModuleComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    using namespace ZXMLKeys::DSPModuleComponent;

    return ZCompilableComponent::ZwriteXMLAttribute(stream, contextA, contextB)
        && ZwriteAttribute(stream, NUM_FRQ, frequencyCount) && (valid || ZwriteAttribute(stream, INVALID, "TRUE"));
}

//==============================================================================
bool ZDSPModuleComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    const bool result = ZCompilableComponent::ZfillPropertyList(properties, editable, secondFlag);
    const auto* definition = ZgetModuleDefinition();
    if (definition == nullptr || definition->ZgetID() == 0)
        return result;

    const bool readOnly = ! editable || ! secondFlag || ! ZisEditable();
    const int type = definition->ZgetID();
    const auto bandChoiceRow = [&](int row)
    {
        properties.ZsetProperty(row, readOnly, frequencyCount);
        if (auto* slot = properties.ZgetSlot(row))
            slot->ZsetChoices(definition->ZgetBandChoiceTexts(), definition->ZgetBandChoices());
    };

    if (definition->ZisMultiFrequency())
    {
        if (type == roomCombinerType)
            bandChoiceRow(Rows::roomCombinerChannels);
        else if (type == firFilterType || type == customFIRFilterType)
            properties.ZsetProperty(Rows::firBands, readOnly, frequencyCount);
        else
            bandChoiceRow(Rows::bandChoice);

        if (type == customFIRFilterType)
        {
            properties.ZsetProperty(Rows::loadCoefficients, readOnly, ZgetUIText(loadCoefficientsText));
            juce::var coefficients;
            int count = 0;
            if (currentValues != nullptr
                && currentValues->ZgetValue(0, moduleChannel, 0, (juce::uint8) coefficientParameter, coefficients))
                if (const auto* block = coefficients.getBinaryData())
                    count = (int) (block->getSize() / 4);
            properties.ZsetProperty(Rows::coefficientCount, true, count);
        }
    }
    else if (type == echoCancellerType)
    {
        properties.ZsetProperty(Rows::modifyConfig, readOnly, ZgetUIText(modifyConfigText));
    }
    return result;
}

bool ZDSPModuleComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    if (ZCompilableComponent::ZsetPropertyValue(propertyId, value))
        return true;

    if (propertyId != Rows::bandChoice && propertyId != Rows::roomCombinerChannels && propertyId != Rows::firBands)
        return false;

    zapplyFrequencyCount(zboundedFrequencyCount((int) value), propertyId == Rows::firBands);
    ZmarkModified(true);
    return true;
}

void ZDSPModuleComponent::zapplyFrequencyCount(int count, bool tellCountListeners)
{
    ZsetFrequencyCount(count);
    zreGenerateCurrentValueList(false, false, 0);
    znotifyResourceChanged();

    if (tellCountListeners)
    {
        const auto copy = listeners;
        for (int i = copy.size(); --i >= 0;)
            if (listeners.contains(copy.getUnchecked(i)))
                copy.getUnchecked(i)->ZfrequencyCountChangedHandler(count);
    }
}

void ZDSPModuleComponent::znotifyResourceChanged()
{
    const auto copy = dspListeners;
    for (int i = copy.size(); --i >= 0;)
        if (dspListeners.contains(copy.getUnchecked(i)))
            copy.getUnchecked(i)->ZmoduleResourceChangedHandler(this);
}

void ZDSPModuleComponent::ZsetSupported(bool flag)
{
    ZASSERT_MESSAGE_THREAD();
    if (flag == supported)
        return;
    supported = flag;
    ZsendChangeMessage();
}

juce::String ZDSPModuleComponent::ZgetDefinitionName() const
{
    const auto* definition = ZgetModuleDefinition();
    return definition != nullptr ? definition->ZgetName() : juce::String();
}

//==============================================================================
juce::uint16 ZDSPModuleComponent::ZgetNextIOBuffer(int pointKind, juce::uint16& highestAudio, juce::uint16& highestLogic)
{
    return bufferOfKind(
        pointKind, highestAudio, highestLogic, [] { return ZUniqueAudioIOBufferID::ZgetNextIOBufferID(); },
        [] { return ZUniqueLogicIOBufferID::ZgetNextIOBufferID(); }, "ZDSPModuleComponent::ZgetNextIOBuffer: Invalid point type!");
}

void ZDSPModuleComponent::ZreleaseIOBuffer(int pointKind, juce::uint16 buffer)
{
    if (isAudioKind(pointKind))
        ZUniqueAudioIOBufferID::ZreleaseIOBufferID(buffer);
    else if (isLogicKind(pointKind))
        ZUniqueLogicIOBufferID::ZreleaseIOBufferID(buffer);
    else
        ZwriteLog(ZLOG_ERROR, "ZDSPModuleComponent::ZreleaseIOBuffer: Invalid point type!");
}

juce::uint16 ZDSPModuleComponent::ZgetEmptyInputIOBuffer(int pointKind, juce::uint16& highestAudio,
                                                         juce::uint16& highestLogic)
{
    return bufferOfKind(
        pointKind, highestAudio, highestLogic, [] { return ZUniqueAudioIOBufferID::ZgetEmptyInputIOBufferID(); },
        [] { return ZUniqueLogicIOBufferID::ZgetEmptyInputIOBufferID(); },
        "ZDSPModuleComponent::ZgetEmptyInputIOBuffer: Invalid point type!");
}

juce::uint16 ZDSPModuleComponent::ZgetEmptyOutputIOBuffer(int pointKind, juce::uint16& highestAudio,
                                                          juce::uint16& highestLogic)
{
    return bufferOfKind(
        pointKind, highestAudio, highestLogic, [] { return ZUniqueAudioIOBufferID::ZgetEmptyOutputIOBufferID(); },
        [] { return ZUniqueLogicIOBufferID::ZgetEmptyOutputIOBufferID(); },
        "ZDSPModuleComponent::ZgetEmptyOutputIOBuffer: Invalid point type!");
}

ZComponentEditingAttributes* ZDSPModuleComponent::ZgetEditingAttributes()
{
    if (editingAttributes == nullptr)
        editingAttributes = ZcreateObjectAs<ZComponentEditingAttributes>(editingAttributesId, this);
    return editingAttributes.get();
}

//==============================================================================
void ZDSPModuleComponent::Zcreate3rdPartyList()
{
    thirdPartyList = ZcreateObjectAs<ZDSP3rdPartyControlList>(thirdPartyListId, this);
    if (thirdPartyList != nullptr)
        thirdPartyList->ZsetLimit(dspType != ZDSPType::quarvine ? thirdPartyLimit : thirdPartyLimitDSPType0);
}

bool ZDSPModuleComponent::ZrequestAdd3rdPartyConfig(juce::int32 address, const juce::String& name)
{
    return ZsetThirdPartyControl(address, 0, ZgetCompID(), name);
}

bool ZDSPModuleComponent::ZrequestRemove3rdPartyConfig(juce::int32 address)
{
    return ZremoveThirdPartyControl(address, 0, ZgetCompID());
}

bool ZDSPModuleComponent::Zadd3rdPartyConfig(juce::int32 address, const juce::String& name, ZUniqueName& names,
                                             int& count)
{
    if (thirdPartyList == nullptr)
        Zcreate3rdPartyList();
    if (thirdPartyList == nullptr || ! thirdPartyList->ZsetConfig(address, name, names, count))
        return false;

    ZmarkModified(true);
    return true;
}

bool ZDSPModuleComponent::Zremove3rdPartyConfig(juce::int32 address, ZUniqueName& names, int& count)
{
    if (thirdPartyList == nullptr)
        return false;

    const bool removed = address == -1 ? thirdPartyList->ZremoveAllConfigs(names, count)
                                       : thirdPartyList->ZremoveConfigByAddress(address, names, count);
    if (removed)
        ZmarkModified(true);
    return removed;
}

void ZDSPModuleComponent::Zcollect3rdPartyNames(ZUniqueName& names) const
{
    if (thirdPartyList != nullptr)
        thirdPartyList->ZaddAllNames(names);
}

void ZDSPModuleComponent::Zcount3rdPartyEntries(int& total) const
{
    if (thirdPartyList != nullptr)
        total += thirdPartyList->ZgetNumConfigs();
}

bool ZDSPModuleComponent::Zhas3rdPartyEntries() const
{
    return thirdPartyList != nullptr && ! thirdPartyList->ZisEmpty();
}

bool ZDSPModuleComponent::Zget3rdPartyControlName(juce::int32 address, juce::String& name) const
{
    name = {};
    return thirdPartyList != nullptr && thirdPartyList->ZgetConfigName(address, name);
}

//==============================================================================
void ZDSPModuleComponent::ZaddDSPModuleListener(ZModuleComponentListener* listener)
{
    if (listener != nullptr)
        dspListeners.addIfNotAlreadyThere(listener);
}

void ZDSPModuleComponent::ZremoveDSPModuleListener(ZModuleComponentListener* listener)
{
    dspListeners.removeFirstMatchingValue(listener);
}

bool ZDSPModuleComponent::ZcheckSampleRate(int rateIndex)
{
    const auto* definition = ZgetModuleDefinition();
    if (definition == nullptr)
        return false;
    const bool allowed = definition->ZisSampleRateAllowed(rateIndex);
    if (! allowed)
        valid = false;
    return allowed;
}

bool ZDSPModuleComponent::ZcheckProcessor(const juce::String& processorName)
{
    const auto* definition = ZgetModuleDefinition();
    if (definition == nullptr)
        return false;
    const bool supported = definition->ZisProcessorSupported(processorName);
    if (! supported)
        valid = false;
    return supported;
}

void ZDSPModuleComponent::ZsetInputPointLabel(int index, const juce::String& text)
{
    zlabelPoint(index < ZgetNumInputPoints() ? ZgetInputPoint(index) : nullptr, text);
}

void ZDSPModuleComponent::ZsetOutputPointLabel(int index, const juce::String& text)
{
    zlabelPoint(index < ZgetNumOutputPoints() ? ZgetOutputPoint(index) : nullptr, text);
}

void ZDSPModuleComponent::zlabelPoint(ZIO* point, const juce::String& text)
{
    if (point == nullptr)
        return;
    point->ZsetPointLabel(text);
    ZsendChangeMessage();
}

int ZDSPModuleComponent::ZisSignalSource() const
{
    const auto* definition = ZgetModuleDefinition();
    if (definition == nullptr)
        return 99;
    return definition->ZisSignalSource() ? 1 : 0;
}

bool ZDSPModuleComponent::ZgetParameterRange(int parameter, double& realMaximum, double& realMinimum, int& rawMaximum,
                                             int& rawMinimum, juce::String& unit) const
{
    realMaximum = realMinimum = 0.0;
    rawMaximum = rawMinimum = 0;
    unit = {};
    const auto* definition = ZgetModuleDefinition();
    const auto* found = definition != nullptr ? definition->ZgetParameterDefinition((std::int8_t) parameter) : nullptr;
    if (found == nullptr)
        return false;

    rawMaximum = found->ZgetMaximum();
    rawMinimum = found->ZgetMinimum();
    const double scale = std::pow(10.0, (double) found->ZgetPrecision());
    realMaximum = rawMaximum / scale;
    realMinimum = rawMinimum / scale;
    unit = found->ZgetUnit();
    return true;
}

juce::String ZDSPModuleComponent::ZgetParameterName(int parameter) const
{
    const auto* definition = ZgetModuleDefinition();
    const auto* found = definition != nullptr ? definition->ZgetParameterDefinition((std::int8_t) parameter) : nullptr;
    return found != nullptr ? found->ZgetName() : juce::String();
}

//==============================================================================
bool ZDSPModuleComponent::ZcopyPreset(int from, int to)
{
    if (to < 0 || to >= numPresets)
        return false;

    const auto* source = from >= 0 && from < numPresets ? ZgetPreset(from) : nullptr;
    if (source == nullptr || source->ZisEmpty())
    {
        ZdeletePreset(to);
        return true;
    }

    if (! ZhasPreset(to))
        zcreateEmptyPreset(to);
    auto* target = ZgetPreset(to);
    if (target == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, "ZDSPModuleComponent::ZcopyPreset: Error copying Preset to ID:" + juce::String(to));
        return false;
    }
    target->ZcopyPreset(*source);
    return true;
}

bool ZDSPModuleComponent::ZpasteParameters()
{
    if (currentValues == nullptr || ! ZcanPasteParameters())
        return false;

    ZModuleParamCopyBuffer::ZgetInstance().ZapplyPreset(*currentValues);
    znotifyCurrentValueUpdated(0, true);
    ZmarkModified(true);
    return true;
}

bool ZDSPModuleComponent::ZimportConfigData(int dataType, const juce::MemoryBlock& data)
{
    const auto* definition = ZgetModuleDefinition();
    if (definition == nullptr || dataType < 0 || dataType > 127
        || definition->ZgetParameterDefinition((std::int8_t) dataType) == nullptr)
        return false;

    return ZsetModuleLevelValue((juce::uint8) dataType, juce::var(data));
}
