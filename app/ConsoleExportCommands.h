#pragma once

#include "dialogs/ZBOMExporter.h"
#include "dialogs/ZProjectDrawingExporter.h"

/** The exporters the shell gives the export dialogs: the drawing writer and the bill-of-materials
    workbook writer of export/, which the dialogs below them may not reach themselves. Message
    thread only. */
class ZConsoleDrawingExporter final : public ZProjectDrawingExporter
{
public:
    bool ZsaveDXF(const juce::Array<ZBaseContainer*>& containers, const juce::File& target) override;
    bool ZsaveDXFPerDocument(const juce::Array<ZBaseContainer*>& containers, const juce::StringArray& folders,
                             const juce::StringArray& names, juce::StringArray& failed) override;
};

class ZConsoleBOMExporter final : public ZBOMExporter
{
public:
    bool ZprepareDocument(const juce::String& projectName, const juce::String& companyName,
                          const juce::String& author) override;
    bool ZaddEquipmentRow(const juce::StringArray& texts) override;
    bool ZaddCableRow(int cableNumber, const juce::String& wireType, const juce::String& cableId,
                      const juce::String& cableLength, const juce::String& description) override;
    bool ZgenerateFile(const juce::File& file) override;
};
