#include "definitions/ZIOBoardDefinition.h"

#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "definitions/detail/ZDefinitionReading.h"

namespace Keys = ZDefinitionKeys;
using namespace ZDefinitionReading;

int ZIOBoardDefinition::ZloadXML(const juce::XmlElement* element)
{
    const int id = ZConnectivityObjectDefinition::ZloadXML(element);
    if (id == 0)
        return 0;

    const auto& e = *element;
    fixed = zreadFlag(e, Keys::IOFIX);
    master = zreadFlag(e, Keys::MASTER);
    cardModuleId = zreadInt(e, Keys::CARD_MODULE_ID, noModule);
    pointCount = zreadInt(e, Keys::NUM_OF_POINTS);
    minimumPointCount = zreadInt(e, Keys::MIN_NUM_OF_POINTS, pointCount);
    supportedRate = zreadInt(e, Keys::SUPPORT_RATE, everyRate);
    affiliatedBoards.addArray(zreadIntList(e.getStringAttribute(Keys::AFFELIATES), 1024));
    orderCode = e.getStringAttribute(Keys::SKU);

    // Compared as unsigned, so a negative minimum offers nothing; a board never offers more
    // choices than a point list can hold.
    const auto first = static_cast<juce::uint32>(minimumPointCount);
    const auto last = static_cast<juce::uint32>(pointCount);
    if (first != 0 && first < last)
        for (auto count = first; count <= last && pointCountChoices.size() < maximumPointsPerDimension; ++count)
        {
            pointCountChoices.add((int) count);
            pointCountTexts.add(juce::String(count));
        }

    return id;
}

const juce::String& ZIOBoardDefinition::ZgetOrderCode() const noexcept
{
    return orderCode.isNotEmpty() ? orderCode : ZgetDescription();
}
