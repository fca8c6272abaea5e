#pragma once

#include <juce_core/juce_core.h>

/** One picture that a drawing export refers to. Its image definition object is written after the
    entities under `imageDefHandle`, and the picture's bytes are `data` or, when that is null, the
    embedded resource named `resourceName`. `data` is not owned and must outlive the export. */
struct ZDXFImageEntry
{
    juce::String resourceName;
    int imageDefHandle = 0;
    const juce::MemoryBlock* data = nullptr;
};

/** The export's other name for an image entry. */
using ZDXFImageRecord = ZDXFImageEntry;

/** The process-wide state of the drawing export: where the drawing goes, the origin of the document
    being written and the pictures registered by the objects while they write their entities.

    There is one instance (ZgetDXFExportState). The export run fills and empties it; model objects
    read the origin and register their pictures. Message thread only, one export at a time; no lock.
*/
class ZDXFExportState
{
public:
    ZDXFExportState() = default;

    /** Registers a picture: a new entry with the name, the counter's value as its handle and no
        data, appended to the list (the counter advances by one). Names are not compared with the
        entries already listed. The list keeps ownership; a caller with the picture's own bytes sets
        the entry's `data` right after the call. */
    ZDXFImageEntry& ZaddImage(const juce::String& name, int& handle);

    /** The registered pictures, in registration order. */
    const juce::OwnedArray<ZDXFImageEntry>& ZgetImages() const noexcept { return images; }

    /** Deletes every entry; the export run calls this at its end. */
    void ZclearImages();

    /** Folder of the target file (with its trailing separator) and its name without extension. */
    juce::String folder;
    juce::String baseName;

    /** X of the origin that the next document gets. */
    int nextX = 50;

    /** Origin of the document being written, for objects whose writers get no origin. */
    int originX = 0;
    int originY = 0;

    /** Set by the system-view writers when they emit pictures or tag texts. */
    bool hasSystemViewExtras = false;

private:
    juce::OwnedArray<ZDXFImageEntry> images;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDXFExportState)
};

/** The one drawing-export state of the process, created on first use and kept until exit. */
ZDXFExportState& ZgetDXFExportState();
