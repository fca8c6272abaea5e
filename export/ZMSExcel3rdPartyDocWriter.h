#pragma once

#include <juce_core/juce_core.h>

/** Writes the list of a project's 3rd-party control elements as a workbook with the sheet
    "Control Elements", from the embedded template "ThirdParty_Excel_xlsx".

    The caller prepares with the project information, adds one row per control element in the
    table's order, then generates into the chosen file. The export state is process-wide: a
    preparation resets it, generation keeps it. The headings are the UI texts of the current
    language at preparation. Takes texts only. Message thread only; failures are logged at level 1
    and answer false.
*/
class ZMSExcel3rdPartyDocWriter
{
public:
    ZMSExcel3rdPartyDocWriter() = delete;

    /** Unzips the template into the work folder, splits its sheet and registers the fixed texts
        of rows 1 to 7; an empty company is "N/A", an empty author "Unknown", an empty project
        name an empty entry. */
    static bool Zprepare3rdPartyTempDocument(const juce::String& projectName, const juce::String& companyName,
                                             const juce::String& authorName);

    /** One control row: the fifteen texts of the columns A to O (device, item, module, input
        channel, channel or band, parameter, control name, data type, capability, control maximum
        and minimum, raw maximum and minimum, toggle, increment). Another count of texts is refused
        with a log line and adds no row. */
    static bool ZaddControlRow(const juce::StringArray& texts);

    /** Writes the shared strings and the sheet into the work folder and packs it into the file. */
    static bool Zgenerate3rdPartyExcelFile(const juce::File& output);

    /** The work folder of the export (for checks). */
    static juce::File ZgetWorkFolder();
};
