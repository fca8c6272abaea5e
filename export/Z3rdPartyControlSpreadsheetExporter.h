#pragma once

#include "dialogs/Z3rdPartyControlExporter.h"

/** The program's export of the 3rd-party control manager's table: the workbook writer of
    export/ZMSExcel3rdPartyDocWriter.h, prepared with the project's information and the rows, then
    generated into the chosen file. The shell hands it to the manager when it shows the dialog.
    Message thread only. */
class Z3rdPartyControlSpreadsheetExporter final : public Z3rdPartyControlExporter
{
public:
    bool ZprepareDocument(const juce::String& projectName, const juce::String& companyName, const juce::String& author,
                          const std::vector<juce::StringArray>& rows) override;
    bool ZgenerateFile(const juce::File& file) override;
};
