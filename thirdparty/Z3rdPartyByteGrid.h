#pragma once

#include <juce_core/juce_core.h>

#include <vector>

class ZDSP3rdPartyParameterID;

/** One painted byte of a 3rd-party message: where it sits in its grid, its two lower-case hex
    digits and the caption the screen draws with it (the entered token above it on the element
    screen, the byte as a character on the test screen). */
struct Z3rdPartyByteCell
{
    /** What the cell is tinted as; the screens choose the colours. */
    enum class Tint
    {
        none,
        frame, ///< start or end byte
        checksum,
        value
    };

    int row = 0;
    int column = 0;
    juce::uint8 byte = 0;
    juce::String hex;
    juce::String caption;
    Tint tint = Tint::none;

    bool operator==(const Z3rdPartyByteCell& other) const
    {
        return row == other.row && column == other.column && byte == other.byte && hex == other.hex
            && caption == other.caption && tint == other.tint;
    }
};

/** The byte grids of the 3rd-party screens: which bytes of a message are tinted, and where each
    byte is drawn. Pure functions of what they are given; any thread.
*/
class Z3rdPartyByteGrid
{
public:
    static constexpr int bytesPerRow = 15;
    static constexpr int cellWidth = 30;
    static constexpr int cellHeight = 14;

    /** The marked parts of a message, copied from a parameter (positions 1-based in the message,
        start byte included; -1 unset). */
    struct Marks
    {
        int startBytes = 0;
        int endBytes = 0;
        int checkSumKind = 0;
        int checkSumStart = -1;
        int checkSumLength = -1;
        bool valueFormatSet = false;
        int valueStart = -1;
        int valueLength = -1;
    };

    /** The parameter's marks with the value range of its write command or of its expected result. */
    static Marks ZmarksOf(const ZDSP3rdPartyParameterID& parameter, bool resultValueRange);

    /** The tint of byte `index` (0-based) of a message of `size` bytes. Start and end bytes win over
        the checksum field, which wins over the value field (the checksum is written over it). */
    static Z3rdPartyByteCell::Tint ZtintOf(const Marks& marks, int index, int size);

    /** The element screen's grid of an entered command: 15 message bytes a row in columns 1 to 15,
        the start byte (when there is one) in column 0 of the first row. Each token stands above the
        byte it produced: a token of plain text spans the bytes of its UTF-8 form and stands above
        the first of them, a token of the other formats is one byte. */
    static std::vector<Z3rdPartyByteCell>
    ZlayOutCommand(const juce::MemoryBlock& bytes, const juce::StringArray& tokens, bool plainText, const Marks& marks);

    /** The test screen's grid of bytes sent or received: 15 a row from column 0; each captioned
        with its character when it is printable (33 to 126), else with nothing. */
    static std::vector<Z3rdPartyByteCell> ZlayOutExchanged(const juce::MemoryBlock& bytes, const Marks& marks);
};
