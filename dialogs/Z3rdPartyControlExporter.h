#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** How the 3rd-party control manager exports its table to a spreadsheet without knowing the
    writer (which lies above the dialogs): the two steps of an export, in their order, each true on
    success. The shell gives the manager the program's exporter when it shows the dialog. Message
    thread only. */
class Z3rdPartyControlExporter
{
public:
    virtual ~Z3rdPartyControlExporter() = default;

    /** Prepares the work document with the project's name, company and author, then adds the rows
        (fifteen texts each, in the spreadsheet's column order) in table order. */
    virtual bool ZprepareDocument(const juce::String& projectName, const juce::String& companyName,
                                  const juce::String& author, const std::vector<juce::StringArray>& rows) = 0;

    /** Writes the prepared document into the file. */
    virtual bool ZgenerateFile(const juce::File& file) = 0;
};
