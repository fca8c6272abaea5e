#include "model/ZModuleConnectivityComponent.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "definitions/ZObjectVocabulary.h"
#include "model/ZDefinitionAccess.h"
#include "model/ZIO.h"
#include "model/ZObjectPropertySet.h"

namespace
{
bool isCustomKind(int pointKind) noexcept
{
    for (const int kind : ZModuleConnectivityComponent::customPointKinds)
        if (kind == pointKind)
            return true;

    return false;
}

int boundedPointCount(int count) noexcept
{
    return juce::jlimit(0, ZConnectivityComponent::maxPoints, count);
}
} // namespace

ZModuleConnectivityComponent::ZModuleConnectivityComponent() = default;

ZModuleConnectivityComponent::~ZModuleConnectivityComponent() = default;

const ZModuleConnectivityComponent::CustomCounts& ZModuleConnectivityComponent::zcustomCounts() const noexcept
{
    static const CustomCounts none;
    return customCounts != nullptr ? *customCounts : none;
}

ZModuleConnectivityComponent::CustomCounts& ZModuleConnectivityComponent::zmakeCustomCounts()
{
    if (customCounts == nullptr)
        customCounts = std::make_unique<CustomCounts>();
    return *customCounts;
}

//==============================================================================
void ZModuleConnectivityComponent::ZobjectInitialize()
{
    customCounts.reset();
    customMode = false;
    ZConnectivityComponent::ZobjectInitialize();

    inputChannels = 0;
    outputChannels = 0;

    const auto* access = ZDefinitionAccess::Zget();
    const auto* definition = ZgetDefinition();
    if (access != nullptr && definition != nullptr && access->ZisConnectivityDefinition(*definition))
    {
        const auto inputChoices = access->ZgetInputChannelChoices(*definition);
        const auto outputChoices = access->ZgetOutputChannelChoices(*definition);
        inputChannels = inputChoices.isEmpty() ? 0 : boundedChannelCount(inputChoices.getFirst(), true);
        outputChannels = outputChoices.isEmpty() ? 0 : boundedChannelCount(outputChoices.getFirst(), false);
    }
}

void ZModuleConnectivityComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    if (auto* module = zcloneTargetAs<ZModuleConnectivityComponent>(target, "ZModuleConnectivityComponent"))
    {
        module->inputChannels = inputChannels;
        module->outputChannels = outputChannels;
        if (customMode)
        {
            module->zmakeCustomCounts() = zcustomCounts();
        }
        module->customMode = customMode;
    }

    // The connectivity part rebuilds the target's points from the counts copied above.
    ZConnectivityComponent::ZobjectClone(target, deepCopy);
}

int ZModuleConnectivityComponent::boundedChannelCount(int count, bool input) const
{
    // Never above the definition's largest choice, nor above what one list can hold.
    int highest = maxPoints;

    const auto* access = ZDefinitionAccess::Zget();
    const auto* definition = ZgetDefinition();
    if (access != nullptr && definition != nullptr && access->ZisConnectivityDefinition(*definition))
    {
        const auto choices = input ? access->ZgetInputChannelChoices(*definition)
                                   : access->ZgetOutputChannelChoices(*definition);
        if (! choices.isEmpty())
        {
            int largest = 0;
            for (const int choice : choices)
                largest = juce::jmax(largest, choice);
            highest = juce::jmin(largest, maxPoints);
        }
    }

    return juce::jlimit(0, highest, count);
}

void ZModuleConnectivityComponent::ZsetInputChannelCount(int count)
{
    inputChannels = boundedChannelCount(count, true);
}

void ZModuleConnectivityComponent::ZsetOutputChannelCount(int count)
{
    outputChannels = boundedChannelCount(count, false);
}

int ZModuleConnectivityComponent::ZgetCustomInputCount(int pointKind) const noexcept
{
    return pointKind >= 0 && pointKind < numPointKinds ? zcustomCounts().inputs[(size_t) pointKind] : 0;
}

int ZModuleConnectivityComponent::ZgetCustomOutputCount(int pointKind) const noexcept
{
    return pointKind >= 0 && pointKind < numPointKinds ? zcustomCounts().outputs[(size_t) pointKind] : 0;
}

void ZModuleConnectivityComponent::ZsetCustomCounts(int pointKind, int inputs, int outputs) noexcept
{
    if (! isCustomKind(pointKind))
        return;

    auto& counts = zmakeCustomCounts();
    counts.inputs[(size_t) pointKind] = boundedPointCount(inputs);
    counts.outputs[(size_t) pointKind] = boundedPointCount(outputs);
}

//==============================================================================
bool ZModuleConnectivityComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::ModuleConnectivityComponent;

    if (! ZConnectivityComponent::ZloadXMLAttribute(element))
        return false;

    inputChannels = boundedChannelCount(ZreadIntAttribute(element, NUM_IN, 0), true);
    outputChannels = boundedChannelCount(ZreadIntAttribute(element, NUM_OUT, 0), false);

    if (customMode)
    {
        auto& counts = zmakeCustomCounts();
        for (const int kind : customPointKinds)
        {
            counts.inputs[(size_t) kind] =
                boundedPointCount(ZreadIntAttribute(element, ZcustomPointCountKeyName(true, kind), 0));
            counts.outputs[(size_t) kind] =
                boundedPointCount(ZreadIntAttribute(element, ZcustomPointCountKeyName(false, kind), 0));
        }
    }

    return true;
}

bool ZModuleConnectivityComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    using namespace ZXMLKeys::ModuleConnectivityComponent;

    if (! ZConnectivityComponent::ZwriteXMLAttribute(stream, contextA, contextB))
        return false;

    if (inputChannels != 0 && ! ZwriteAttribute(stream, NUM_IN, inputChannels))
        return false;
    if (outputChannels != 0 && ! ZwriteAttribute(stream, NUM_OUT, outputChannels))
        return false;

    if (customMode)
    {
        for (const int kind : customPointKinds)
        {
            for (const bool input : { true, false })
            {
                const int count =
                    input ? zcustomCounts().inputs[(size_t) kind] : zcustomCounts().outputs[(size_t) kind];
                if (count > 0
                    && ! ZwriteText(ZcustomPointCountKeyPrefix(input, kind) + juce::String(count) + ZXMLKeys::closingQuote,
                                    stream))
                    return false;
            }
        }
    }

    return true;
}

bool ZModuleConnectivityComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    const bool result = ZNamedComponent::ZfillPropertyList(properties, editable, secondFlag);
    if (customMode)
        return result;

    const auto* access = ZDefinitionAccess::Zget();
    const auto* definition = ZgetDefinition();
    const bool readOnly = ! editable || ! secondFlag || ! ZisEditable();

    properties.ZsetProperty(ZPropertyIds::inputPointCount, readOnly, inputChannels);
    properties.ZsetProperty(ZPropertyIds::outputPointCount, readOnly, outputChannels);

    if (access != nullptr && definition != nullptr && access->ZisConnectivityDefinition(*definition))
    {
        if (auto* slot = properties.ZgetSlot(ZPropertyIds::inputPointCount))
            slot->ZsetChoices(access->ZgetInputChannelTexts(*definition), access->ZgetInputChannelChoices(*definition));
        if (auto* slot = properties.ZgetSlot(ZPropertyIds::outputPointCount))
            slot->ZsetChoices(access->ZgetOutputChannelTexts(*definition), access->ZgetOutputChannelChoices(*definition));
    }

    return result;
}

bool ZModuleConnectivityComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    if (ZNamedComponent::ZsetPropertyValue(propertyId, value))
        return true;

    if (propertyId == ZPropertyIds::inputPointCount)
        ZsetInputChannelCount((int) value);
    else if (propertyId == ZPropertyIds::outputPointCount)
        ZsetOutputChannelCount((int) value);
    else
        return false;

    ZreConstructIOPointsFromDefinition();
    ZmarkModified(true);
    return true;
}

//==============================================================================
bool ZModuleConnectivityComponent::ZreConstructIOPointsFromDefinition()
{
    const auto* access = ZDefinitionAccess::Zget();
    const auto* definition = ZgetDefinition();
    const bool usableDefinition = access != nullptr && definition != nullptr && access->ZisConnectivityDefinition(*definition);
    if (! customMode && ! usableDefinition)
    {
        ZwriteLog(ZLOG_ERROR, "ZModuleConnectivityComponent::ZreConstructIOPointsFromDefinition: no defintion found!");
        return false;
    }

    auto& inputs = zgetInputList();
    auto& outputs = zgetOutputList();
    int inputPosition = 0;
    int outputPosition = 0;
    bool limitLogged = false;

    const auto place = [&](int kind, int direction, const juce::String& baseLabel, int group, int groupIndex)
    {
        const bool toInputs = direction != ZIO::output;
        auto& list = toInputs ? inputs : outputs;
        int& position = toInputs ? inputPosition : outputPosition;

        if (position >= maxPoints)
        {
            if (! limitLogged)
                ZwriteLog(ZLOG_ERROR, "ZModuleConnectivityComponent::ZreConstructIOPointsFromDefinition: More than 256 points, points refused");
            limitLogged = true;
            return;
        }

        // A point that still fits its position stays, with its links.
        auto* existing = position < list.size() ? list.getUnchecked(position) : nullptr;
        if (existing != nullptr && existing->ZgetPointType() == kind && existing->ZgetDirection() == direction)
        {
            existing->ZsetBaseLabel(baseLabel);
            ++position;
            return;
        }

        if (position < list.size())
            zdisposePointAt(list, position);

        auto point = ZcreateObjectAs<ZIO>(pointTypeIdBase + kind, this);
        if (point == nullptr)
            return;

        point->ZsetPointType(kind);
        point->ZsetDirection(direction);
        point->ZsetBaseLabel(baseLabel);
        point->ZsetGroup(group, groupIndex);
        point->ZsetPointNumber(position);
        list.insert(position, std::move(point));
        ++position;
    };

    if (customMode)
    {
        for (const int kind : customPointKinds)
        {
            for (int i = 0; i < zcustomCounts().inputs[(size_t) kind]; ++i)
                place(kind, ZIO::input, {}, 0, 0);
            for (int i = 0; i < zcustomCounts().outputs[(size_t) kind]; ++i)
                place(kind, ZIO::output, {}, 0, 0);
        }
    }
    else
    {
        for (int category = 0; category < 4; ++category)
        {
            const int repetitions = category == 1 ? inputChannels : category == 2 ? outputChannels : 1;

            if (access->ZhasCategory(*definition, category))
            {
                for (int repetition = 0; repetition < repetitions; ++repetition)
                {
                    for (int kind = 0; kind < numPointKinds; ++kind)
                    {
                        if (! access->ZhasType(*definition, kind))
                            continue;

                        for (const int direction : { (int) ZIO::input, (int) ZIO::inOut, (int) ZIO::output })
                        {
                            const int count = boundedPointCount(access->ZgetPointAttribute(*definition, category, kind, direction));
                            for (int i = 0; i < count; ++i)
                            {
                                auto baseLabel = access->ZgetPointLabel(*definition, category, kind, direction, i);
                                if (repetitions > 1)
                                    baseLabel << " " << (repetition + 1);
                                place(kind, direction, baseLabel, category, repetition);
                            }
                        }
                    }
                }
            }

            // The per-channel points start after the fixed ones.
            if (category == 0)
                zsetOffsets(inputPosition, outputPosition, true);
        }
    }

    for (auto* list : { &inputs, &outputs })
    {
        const int keep = list == &inputs ? inputPosition : outputPosition;
        for (int i = list->size() - 1; i >= keep; --i)
            zdisposePointAt(*list, i);
    }

    zsetCounts(inputPosition, outputPosition);
    znumberNetworkPoints();
    return true;
}
