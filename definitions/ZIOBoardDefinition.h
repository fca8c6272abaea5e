#pragma once

#include "definitions/ZConnectivityObjectDefinition.h"
#include "definitions/ZSimpleDefinitionLibrary.h"

/** One model of IO card: a master card that gives a device its built-in points, an option card
    for one of a device's slots, or a network card. Its points are those of its `IO` element
    (category 3). It says whether its layout is fixed, the module id of the card in the device's
    schematic, the range of point counts the user may choose, the boards that may stand for it in
    a slot, the sampling rate it works at (0, 1, 2, or 4 for every rate) and its order code.

    Read-only after loading; devices and IO-card components hold plain pointers to it.
*/
class ZIOBoardDefinition : public ZConnectivityObjectDefinition
{
public:
    static constexpr int noModule = 9999999;
    static constexpr int everyRate = 4;

    ZIOBoardDefinition() = default;

    /** The connectivity reader, then IOFIX, MASTER, CARD_MODULE_ID, NUM_OF_POINTS,
        MIN_NUM_OF_POINTS, SUPPORT_RATE, AFFELIATES and SKU; the point-count choices run from the
        minimum to the count when the minimum is not 0 and below it (at most 256 choices). */
    int ZloadXML(const juce::XmlElement* element) override;

    bool ZisFixed() const noexcept { return fixed; }
    bool ZisMaster() const noexcept { return master; }
    int ZgetCardModuleID() const noexcept { return cardModuleId; }
    int ZgetMinimumPointCount() const noexcept { return minimumPointCount; }
    int ZgetPointCount() const noexcept { return pointCount; }
    const juce::Array<int>& ZgetPointCountChoices() const noexcept { return pointCountChoices; }
    const juce::StringArray& ZgetPointCountTexts() const noexcept { return pointCountTexts; }
    const juce::Array<int>& ZgetAffiliatedBoards() const noexcept { return affiliatedBoards; }
    int ZgetSupportedRate() const noexcept { return supportedRate; }

    /** True when the board works at the sampling-rate index (its rate is 4 or that index). */
    bool ZsupportsRate(int rateIndex) const noexcept { return supportedRate == everyRate || supportedRate == rateIndex; }

    /** The order code, or the description when the board has none. */
    const juce::String& ZgetOrderCode() const noexcept;

private:
    bool fixed = false;
    bool master = false;
    int cardModuleId = noModule;
    int minimumPointCount = 0;
    int pointCount = 0;
    juce::Array<int> pointCountChoices;
    juce::StringArray pointCountTexts;
    juce::Array<int> affiliatedBoards;
    int supportedRate = everyRate;
    juce::String orderCode;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZIOBoardDefinition)
};

/** The IO boards, filled from their embedded file before the device libraries that name them. */
class ZIOBoardDefinitionLibrary final : public ZSimpleDefinitionLibrary<ZIOBoardDefinition>
{
public:
    ZIOBoardDefinitionLibrary() : ZSimpleDefinitionLibrary("ZIOBoardDefinitionLibrary") {}
};
