#pragma once

#include <juce_core/juce_core.h>

class ZBaseContainer;

/** How the print dialog writes its drawings as DXF without knowing the drawing writer (which lies
    above the dialogs). The shell gives the dialog the program's exporter when it shows it. Message
    thread only. */
class ZProjectDrawingExporter
{
public:
    virtual ~ZProjectDrawingExporter() = default;

    /** Every drawing of the list into the one target; true when the file was written. */
    virtual bool ZsaveDXF(const juce::Array<ZBaseContainer*>& containers, const juce::File& target) = 0;

    /** Drawing i alone into folders[i] + names[i]; true when every file was written. `failed`
        gets the full path of every file that was not. */
    virtual bool ZsaveDXFPerDocument(const juce::Array<ZBaseContainer*>& containers, const juce::StringArray& folders,
                                     const juce::StringArray& names, juce::StringArray& failed) = 0;
};
