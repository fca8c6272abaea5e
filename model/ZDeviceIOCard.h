#pragma once

#include "model/ZBaseObject.h"

#include <array>

class ZObjectDefinition;

/** One IO card of a card-based device: the card model (an IO board definition) and, per card kind
    position, how many input, in-out and output points the card brings.

    A card is configurable when its board is known and not of fixed layout; only then may the
    counts be changed. The inputs (inputs plus in-outs) and the outputs of one card are each at most
    256. Cards are made by the object factory from the board's id with the board as argument; the
    device that holds a card owns it. A card is not a component: it has no place in a container.
    Message thread only.
*/
class ZDeviceIOCard : public ZBaseObject
{
public:
    static constexpr int numCardKinds = 12;
    static constexpr int maxPointsPerDirection = 256;

    /** The point kind of each card kind position, in the order of the count arrays and of every
        rebuild: audio, Dante, logic, network logic, control, network control, Ethernet, RS232,
        RS485, potentiometer, Dante connection detail, USB. */
    static constexpr std::array<int, numCardKinds> cardKinds { 4, 2, 5, 3, 8, 7, 9, 10, 11, 12, 13, 20 };

    using Counts = std::array<int, numCardKinds>;

    /** The category of the board's point attributes in the device definition. */
    static constexpr int boardPointCategory = 3;

    /** Keeps the board only when the definition access calls it an IO board. */
    explicit ZDeviceIOCard(const ZObjectDefinition* board);
    ~ZDeviceIOCard() override;

    //==============================================================================
    /** Counts from the board's points (category 3); all 0 without a board. */
    void ZobjectInitialize() override;

    /** Component id, display order, GUI type id, then board, totals and counts into another card;
        another target is logged. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;

    bool ZloadXML(const juce::XmlElement& element) override;

    /** Reads the counts (absent = 0) and sums the totals. A count outside 0..256 reads as 0. */
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;

    /** "\n<DEVICE_IO_CARD", the attributes, ">\n</DEVICE_IO_CARD>". */
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    juce::String ZgetElementTag() const override;

    /** DEF_ID, then for each position the non-zero input, in-out and output counts. */
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    //==============================================================================
    /** Set one count of a configurable card; refused (false, logged) for a fixed card or when the
        card's input or output total would pass 256. */
    bool ZsetCustomInputPointsForType(int position, int count);
    bool ZsetCustomOutputPointsForType(int position, int count);
    bool ZsetCustomInputOutputPointsForType(int position, int count);

    /** All counts at once; refused for a fixed card, for a negative count and when a total would
        pass 256. The totals follow the new counts. */
    bool ZsetCustomCardConfig(const Counts& inputCounts, const Counts& inOutCounts, const Counts& outputCounts);

    //==============================================================================
    int ZgetInputCount(int position) const noexcept { return valueAt(inputs, position); }
    int ZgetInOutCount(int position) const noexcept { return valueAt(inOuts, position); }
    int ZgetOutputCount(int position) const noexcept { return valueAt(outputs, position); }

    /** The count of a position in a direction (0 input, 1 output, 2 in-out). */
    int ZgetCount(int position, int direction) const noexcept;

    int ZgetInputTotal() const noexcept { return inputTotal; }
    int ZgetOutputTotal() const noexcept { return outputTotal; }
    bool ZisConfigurable() const;
    const ZObjectDefinition* ZgetBoard() const noexcept { return board; }

    /** The board's id, or 9999999 without a board. */
    int ZgetBoardID() const;

    /** The board's description, or its name when the description is empty; empty without a board. */
    juce::String ZgetDisplayName() const;

    /** The point kind of a position, or -1 outside 0..11. */
    static int ZgetCardKind(int position) noexcept;

private:
    static int valueAt(const Counts& counts, int position) noexcept
    {
        return position >= 0 && position < numCardKinds ? counts[(size_t) position] : 0;
    }

    bool setCount(Counts& counts, int position, int count, bool inputSide, const char* operation,
                  const char* exceedText);
    void sumTotals() noexcept;

    const ZObjectDefinition* board = nullptr;
    int inputTotal = 0;
    int outputTotal = 0;
    Counts inputs {};
    Counts inOuts {};
    Counts outputs {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZDeviceIOCard)
};
