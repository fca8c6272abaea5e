#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

/** The common layer of the spreadsheet exports: an embedded xlsx template unzipped into a work
    folder, a shared-string table, the template's sheets split around their rows, the generated
    rows, the regenerated parts and the package that holds them.

    One object is the export state of one spreadsheet kind. A preparation resets it; rows
    accumulate until the generation, which writes the parts and the package and keeps the state, so
    a second generation without a new preparation writes the same rows again.

    Texts are registered as they are and escaped once, when the shared-string part is written;
    characters that XML 1.0 does not allow are dropped there. The work folder carries the process
    id in its name (several instances of the program may share the application folder); it is
    replaced by each preparation and removed when the program ends. The package replaces its target
    only once it is complete: a failure leaves an existing target as it was.

    Message thread only, one export of a kind at a time. Failures are logged at level 1.
*/
class ZMSExcelDocWriter
{
public:
    /** One sheet part of a template: the text around its rows and the rows generated for it. */
    class ZSheet
    {
    public:
        /** The part's path below the work folder ("/xl/worksheets/sheet1.xml"), the start of its
            dimension element up to the last column letter, and the spans text of its rows. */
        ZSheet(const char* partPath, const char* dimensionMarker, const char* spans);

        /** Rows added since the last split; the first generated row is row 8. */
        int ZgetRowCount() const noexcept { return rowCount; }

    private:
        friend class ZMSExcelDocWriter;

        const char* partPath;
        const char* dimensionMarker;
        const char* spans;
        std::string head, middle, tail, rows;
        int rowCount = 0;
    };

    /** How splitting a template sheet ended. */
    enum class ZSplitResult
    {
        split,
        missingFile,
        missingDimension,
        missingSheetData
    };

    /** Gives the bytes of the named template (null when there is none); the embedded resources
        unless a test installed another source. */
    using ZTemplateSource = std::function<const void*(const juce::String& name, size_t& size)>;

    /** Replaces the source of templates (an empty function restores the embedded resources) and
        returns the one it replaces. Tests give a writer a missing or damaged template this way. */
    static ZTemplateSource ZsetTemplateSource(ZTemplateSource source);

    /** The template's resource name ("BOM_Excel_xlsx") and the work folder's base name
        ("BOM_Excel_temp"), to which the process id is added. */
    ZMSExcelDocWriter(const char* templateName, const char* workFolderName);

    /** Resets the shared-string table, replaces the work folder by an empty one and unzips the
        template into it. False, with the log line, when the template is missing or does not unzip;
        the work folder is then gone. */
    bool ZprepareTempDocument();

    /** Ends a failed preparation: logs the text at level 1 and removes the work folder, so no
        generation packs what it left. Answers false, the preparation's result. */
    bool ZabandonPreparation(const juce::String& logText) const;

    /** The work folder: the application folder, "/", the base name, "_" and the process id. */
    juce::File ZgetWorkFolder() const;

    /** Reads the sheet's part from the work folder and keeps the text before its dimension marker,
        the text from "<sheetViews>" up to "</sheetData>" and the rest; its rows are emptied. */
    ZSplitResult ZsplitSheet(ZSheet& sheet) const;

    /** Registers a text: the index of its first registration, or a new entry. Every call counts as
        one reference. */
    int ZaddXLSXSharedString(const juce::String& text);

    /** Appends a text as the next entry without looking for an equal one, so the fixed entries of
        a template keep their indices whatever the user's texts are; a later registration of an
        equal text finds the first entry of that text. Counts as one reference. */
    void ZaddFixedSharedString(const juce::String& text);

    /** The text, or the placeholder when it is empty (the fixed values of rows 1 to 3). */
    static juce::String ZtextOr(const juce::String& text, const char* placeholder);

    int ZgetReferenceCount() const noexcept { return referenceCount; }
    int ZgetUniqueCount() const noexcept { return (int) entries.size(); }

    /** Adds a row to the sheet: a number cell in column A when a number is given, then one text
        cell per text in the following columns. */
    void ZaddRow(ZSheet& sheet, std::optional<juce::int32> number, const juce::StringArray& texts);

    /** Writes the shared-string part. True when every byte was taken. */
    bool ZwriteXLSXSharedStrings(juce::OutputStream& stream) const;

    /** Writes the sheet's part: its text with a dimension of rows 1 to the last row and the rows. */
    bool ZwriteSheet(const ZSheet& sheet, juce::OutputStream& stream) const;

    /** Writes the shared-string part, or a sheet's part, into the work folder. */
    bool ZwriteSharedStringsFile() const;
    bool ZwriteSheetFile(const ZSheet& sheet) const;

    /** A sheet to write at generation and the message logged when its part cannot be written. */
    struct ZSheetPart
    {
        const ZSheet* sheet;
        const char* failure;
    };

    /** The generation of a kind: checks the work folder, writes the shared-string part and the
        sheet parts in order, then packs the folder into the output. A failure of the kind's own
        steps is logged as the method name, ": " and its message ("directory does not exists: "
        and the folder's name, "cannot create share string file", the sheet's failure). */
    bool ZgenerateWorkbook(const juce::File& output, const char* method,
                           std::initializer_list<ZSheetPart> sheets) const;

    /** Packs every file of the work folder into the output: "[Content_Types].xml" first, the
        others in path order. False, with a log line, when the work folder is missing or the output
        cannot be written. */
    bool ZgenerateExcelFile(const juce::File& output) const;

private:
    bool writePartFile(const char* partPath, const std::function<bool(juce::OutputStream&)>& write) const;

    const char* templateName;
    const char* workFolderName;
    std::vector<juce::String> entries;
    std::unordered_map<juce::String, int> indices;
    int referenceCount = 0;

    JUCE_DECLARE_NON_COPYABLE(ZMSExcelDocWriter)
};
