#include "export/Z3rdPartyControlSpreadsheetExporter.h"

#include "export/ZMSExcel3rdPartyDocWriter.h"

bool Z3rdPartyControlSpreadsheetExporter::ZprepareDocument(const juce::String& projectName,
                                                           const juce::String& companyName, const juce::String& author,
                                                           const std::vector<juce::StringArray>& rows)
{
    if (! ZMSExcel3rdPartyDocWriter::Zprepare3rdPartyTempDocument(projectName, companyName, author))
        return false;
    // A row refused half-way would leave a list that silently lacks it: the export fails instead.
    for (const auto& row : rows)
        if (! ZMSExcel3rdPartyDocWriter::ZaddControlRow(row))
            return false;
    return true;
}

bool Z3rdPartyControlSpreadsheetExporter::ZgenerateFile(const juce::File& file)
{
    return ZMSExcel3rdPartyDocWriter::Zgenerate3rdPartyExcelFile(file);
}
