#pragma once

#include <juce_core/juce_core.h>

/** Writes a project's bill of materials as a workbook with the sheets "Equipment List" (one row
    per device line) and "Cable List" (one row per cable), from the embedded template
    "BOM_Excel_xlsx".

    The caller prepares with the project information, adds one equipment row per entry and, for an
    entry with a cable, its cable row, then generates into the chosen file. The export state is
    process-wide: a preparation resets it, generation keeps it (a second generation writes the same
    rows again). The headings are the UI texts of the current language at preparation. Takes texts
    and numbers only. Message thread only; failures are logged at level 1 and answer false.
*/
class ZMSExcelBOMDocWriter
{
public:
    ZMSExcelBOMDocWriter() = delete;

    /** Unzips the template into the work folder, splits its two sheets and registers the fixed
        texts of rows 1 to 7; empty project, company and author names become one, two and three
        blanks, so the three entries stay apart. */
    static bool ZprepareBOMTempDocument(const juce::String& projectName, const juce::String& companyName,
                                        const juce::String& authorName);

    /** One equipment row: item, device name, manufacturer, model or part, device options, input
        connections, related cable item (columns A to G, all texts). */
    static bool ZaddEquipmentRow(const juce::String& item, const juce::String& deviceName,
                                 const juce::String& manufacturer, const juce::String& modelOrPart,
                                 const juce::String& deviceOptions, const juce::String& inputConnections,
                                 const juce::String& relatedCable);

    /** One cable row: the cable number as a number cell, then wire type, cable ID, cable length
        and description. */
    static bool ZaddCableRow(juce::int32 cableNumber, const juce::String& wireType, const juce::String& cableID,
                             const juce::String& cableLength, const juce::String& description);

    /** Writes the shared strings and both sheets into the work folder and packs it into the file. */
    static bool ZgenerateBOMExcelFile(const juce::File& output);

    /** The work folder of the export (for checks). */
    static juce::File ZgetWorkFolder();
};
