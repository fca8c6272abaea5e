#include "model/ZExpandableComponent.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "definitions/ZObjectVocabulary.h"

namespace
{
juce::String displayNameKey(int index)
{
    return ZModelXML::dynamicNamePiece + juce::String(index);
}
} // namespace

ZExpandableComponent::ZExpandableComponent() = default;

ZExpandableComponent::~ZExpandableComponent() = default;

void ZExpandableComponent::ZobjectInitialize()
{
    hasDisplayNames = false;
    displayNames.clear();
    perInput = perOutput = perFrequency = perCard = false;
    generated = false;
    maximumOffset = 0;
    inputMaximum = outputMaximum = frequencyMaximum = false;
    inputLabel = outputLabel = false;
    vertical = false;
    xStep = yStep = 0;
    ZSizableComponent::ZobjectInitialize();
}

void ZExpandableComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZSizableComponent::ZobjectClone(target, deepCopy);

    auto* expandable = zcloneTargetAs<ZExpandableComponent>(target, "ZExpandableComponent");
    if (expandable == nullptr)
        return;

    // Everything but the generated flag: a copy of a generated widget is the user's own.
    expandable->hasDisplayNames = hasDisplayNames;
    expandable->displayNames = displayNames;
    expandable->perInput = perInput;
    expandable->perOutput = perOutput;
    expandable->perFrequency = perFrequency;
    expandable->perCard = perCard;
    expandable->maximumOffset = maximumOffset;
    expandable->inputMaximum = inputMaximum;
    expandable->outputMaximum = outputMaximum;
    expandable->frequencyMaximum = frequencyMaximum;
    expandable->inputLabel = inputLabel;
    expandable->outputLabel = outputLabel;
    expandable->vertical = vertical;
    expandable->xStep = xStep;
    expandable->yStep = yStep;
}

bool ZExpandableComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::ExpandableComponent;

    if (! ZSizableComponent::ZloadXMLAttribute(element))
        return false;

    const auto flag = [&element](const ZXMLKey& key) { return ZxmlToBool(element.getStringAttribute(key)); };

    maximumOffset = ZreadIntAttribute(element, DYN_MAX_OFFSET, 0);
    inputMaximum = flag(DYN_INPUT_MAX);
    outputMaximum = flag(DYN_OUTPUT_MAX);
    frequencyMaximum = flag(DYN_FREQ_MAX);
    inputLabel = flag(DYN_INPUT_LABEL);
    outputLabel = flag(DYN_OUTPUT_LABEL);
    hasDisplayNames = flag(HAS_DYN_NAME);
    perInput = flag(PER_INPUT);
    perOutput = flag(PER_OUTPUT);
    perFrequency = flag(PER_FREQUENCY);
    perCard = flag(PER_CARD);
    vertical = element.getStringAttribute(CHANNEL_DIRECTION) == ZModelXML::verticalDirection;
    xStep = ZreadIntAttribute(element, MULTI_X_OFFSET, 0);
    yStep = ZreadIntAttribute(element, MULTI_Y_OFFSET, 0);

    displayNames.clear();
    if (hasDisplayNames)
        for (int index = 0; index <= maxDisplayNameIndex; ++index)
            displayNames.add(element.getStringAttribute(displayNameKey(index)));

    return true;
}

bool ZExpandableComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    using namespace ZXMLKeys::ExpandableComponent;

    if (! ZSizableComponent::ZwriteXMLAttribute(stream, contextA, contextB))
        return false;

    if (maximumOffset != 0 && ! ZwriteAttribute(stream, DYN_MAX_OFFSET, maximumOffset))
        return false;

    for (const auto& [key, value] : { std::pair { &DYN_INPUT_MAX, inputMaximum },
                                      std::pair { &DYN_OUTPUT_MAX, outputMaximum },
                                      std::pair { &DYN_FREQ_MAX, frequencyMaximum },
                                      std::pair { &DYN_INPUT_LABEL, inputLabel },
                                      std::pair { &DYN_OUTPUT_LABEL, outputLabel },
                                      std::pair { &HAS_DYN_NAME, hasDisplayNames },
                                      std::pair { &PER_INPUT, perInput },
                                      std::pair { &PER_OUTPUT, perOutput },
                                      std::pair { &PER_FREQUENCY, perFrequency },
                                      std::pair { &PER_CARD, perCard } })
        if (value && ! ZwriteAttribute(stream, *key, true))
            return false;

    if ((perInput || perOutput || perFrequency)
        && ! ZwriteAttribute(stream, CHANNEL_DIRECTION,
                             vertical ? ZModelXML::verticalDirection : ZModelXML::horizontalDirection))
        return false;

    if (xStep != 0 && ! ZwriteAttribute(stream, MULTI_X_OFFSET, xStep))
        return false;
    if (yStep != 0 && ! ZwriteAttribute(stream, MULTI_Y_OFFSET, yStep))
        return false;

    if (hasDisplayNames)
    {
        const int count = juce::jmin(displayNames.size(), maxDisplayNameIndex + 1);
        for (int index = 0; index < count; ++index)
        {
            const auto& displayName = displayNames.getReference(index);
            if (displayName.isNotEmpty()
                && ! ZwriteText(ZcomposedKeyPrefix(displayNameKey(index)) + ZescapeXML(displayName)
                                    + ZXMLKeys::closingQuote,
                                stream))
                return false;
        }
    }

    return true;
}

void ZExpandableComponent::ZcloneDynamicDisplayNames(ZBaseObject& target)
{
    auto* expandable = dynamic_cast<ZExpandableComponent*>(&target);
    if (expandable == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZExpandableComponent::ZcloneDynamicDisplayNames: Invalid object type!");
        return;
    }

    expandable->hasDisplayNames = hasDisplayNames;
    expandable->displayNames = displayNames;
}

void ZExpandableComponent::ZclearDynamicDisplayNames()
{
    hasDisplayNames = false;
    displayNames.clear();
}

void ZExpandableComponent::ZsetDynamicDisplayNames(const juce::StringArray* names)
{
    hasDisplayNames = true;
    displayNames.clear();
    if (names != nullptr)
        displayNames.addArray(*names);

    ZsendChangeMessage();
}

void ZExpandableComponent::ZsetRepetition(bool newPerInput, bool newPerOutput, bool newPerFrequency,
                                          bool newPerCard) noexcept
{
    perInput = newPerInput;
    perOutput = newPerOutput;
    perFrequency = newPerFrequency;
    perCard = newPerCard;
}

void ZExpandableComponent::ZsetMaximumSettings(int offset, bool input, bool output, bool frequency) noexcept
{
    maximumOffset = offset;
    inputMaximum = input;
    outputMaximum = output;
    frequencyMaximum = frequency;
}

void ZExpandableComponent::ZsetLabelSettings(bool input, bool output) noexcept
{
    inputLabel = input;
    outputLabel = output;
}

void ZExpandableComponent::ZsetLayout(bool newVertical, int newXStep, int newYStep) noexcept
{
    vertical = newVertical;
    xStep = newXStep;
    yStep = newYStep;
}
