#pragma once

#include <juce_core/juce_core.h>

class ZBaseContainer;

/** The export of whole project documents (the project container and its schematics) as one
    2004-format text DXF drawing, with the pictures the drawing shows saved as PNG files in a folder
    beside it.

    The drawing is the five embedded section templates ("HEADER_dxf", "CLASSES_dxf", "TABLES_dxf",
    "BLOCKS_dxf", "OBJECTS_dxf") around the entities the documents write and one IMAGEDEF per
    picture. Documents lie side by side, 50 units apart, the first at x = 50. Handles come from one
    counter starting at 1000 and are written in decimal; readers read them as hexadecimal, so the
    header's $HANDSEED is set above the last one written.

    The drawing is assembled in memory and written through ZSafeFileWriter: a failed export leaves
    an existing target as it was and no temporary file behind. Pictures go to the folder
    base name + "_images" beside the target under plain ASCII names, every one as PNG.

    Uses the process-wide ZDXFExportState; message thread only, one export at a time. Failures are
    logged at level 1.
*/
class ZDXFDocumentExport
{
public:
    /** Writes the document containers of the list (others are passed over) into the target. False
        for an empty list (nothing written, logged or changed), a target whose folder does not
        exist, or a drawing that could not be written completely; the target is then unchanged. A
        picture file that cannot be written is logged and the export goes on. */
    static bool ZsaveDXF(const juce::Array<ZBaseContainer*>& containers, const juce::File& target);

    /** One drawing per document container of the list, named folders[i] + names[i] (an index past
        either list's end counts as empty text). False when any of them failed; the others are
        written all the same. */
    static bool ZsaveDXFPerDocument(const juce::Array<ZBaseContainer*>& containers, const juce::StringArray& folders,
                                    const juce::StringArray& names);

    /** The IMAGEDEF objects of the registered pictures whose bytes decode, and their PNG files in
        the export state's folder + base name + "_images". Two different pictures that would share
        a file name get distinct names (a numeric suffix); the same picture registered twice is
        written once and both objects name that file. */
    static void ZwriteDXFImageDefinitions(juce::OutputStream& stream);

    /** Writes the bytes as directory/fileName (the folder is created when missing). False, with a
        log line, when the name is not a plain file name or the file cannot be written. */
    static bool ZwriteDXFImageFile(const void* bytes, size_t size, const juce::File& directory,
                                   const juce::String& fileName);

    /** The Y at which every document's origin lies, and the gap between two documents. */
    static constexpr int documentOriginY = 50;
    static constexpr int documentGap = 50;
    static constexpr int firstHandle = 1000;

private:
    ZDXFDocumentExport() = delete;
};
