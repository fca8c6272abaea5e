#pragma once

#include <juce_core/juce_core.h>

/** How the bill-of-materials dialog writes its spreadsheet without knowing the writer (which lies
    above the dialogs): the steps of an export in their order, each true on success. The shell
    gives the dialog the program's exporter when it shows it. Message thread only. */
class ZBOMExporter
{
public:
    virtual ~ZBOMExporter() = default;

    /** Starts a new work document with the project's name, company and author. */
    virtual bool ZprepareDocument(const juce::String& projectName, const juce::String& companyName,
                                  const juce::String& author) = 0;

    /** One row of the equipment sheet: item, device name, manufacturer, model or part, device
        options, input connections and cable. */
    virtual bool ZaddEquipmentRow(const juce::StringArray& texts) = 0;

    /** One row of the cable sheet. */
    virtual bool ZaddCableRow(int cableNumber, const juce::String& wireType, const juce::String& cableId,
                              const juce::String& cableLength, const juce::String& description) = 0;

    /** Writes the prepared document into the file. */
    virtual bool ZgenerateFile(const juce::File& file) = 0;
};
