#pragma once

#include "definitions/ZXMLKey.h"
#include "dspdata/ZQuarvinePanelConfig.h"

#include <juce_core/juce_core.h>

/** The picture a panel widget shows: its name (a file name or an embedded resource name), its bytes,
    whether the name was given by a panel export (a system image of the device's image set) and
    whether the name was edited and the bytes are still to be read (pending).

    The bytes live in a shared block that is never changed once made: loading a new picture makes a
    new block, so an upload that holds the old one (the device's panel image set) keeps what it was
    given, and a clone can share the block without copying it. Message thread only.
*/
class ZPanelPicture
{
public:
    /** The three attribute keys of one picture in its widget's XML. */
    struct Keys
    {
        const ZXMLKey& name;
        const ZXMLKey& data;
        const ZXMLKey& systemImage;
    };

    ZPanelPicture() = default;

    /** The picture's state after a widget's initialisation: no name, no bytes, system image set,
        nothing pending. */
    void Zreset();

    /** Reads the name, the bytes and the system-image flag; absent attributes give no name, no bytes
        and false. Bytes whose text is refused are logged under `context` and left out: the widget
        loads without them. */
    void ZloadXMLAttributes(const juce::XmlElement& element, const Keys& keys, const juce::String& context);

    /** Writes the name (escaped) when there is one, the bytes when there are any and the name is not
        that of an embedded resource (which the bytes can always be taken from again), and the
        system-image flag when set. False at the first refused write. */
    bool ZwriteXMLAttributes(juce::OutputStream& stream, const Keys& keys) const;

    /** The three parts of ZwriteXMLAttributes, for a widget whose file interleaves two pictures. */
    bool ZwriteNameAttribute(juce::OutputStream& stream, const Keys& keys) const;
    bool ZwriteDataAttribute(juce::OutputStream& stream, const Keys& keys) const;
    bool ZwriteSystemImageAttribute(juce::OutputStream& stream, const Keys& keys) const;

    /** Reads the bytes for the current name (ZPanelBackgroundImage::ZloadNamedImage: a plain name
        in the application data folder, then the embedded resource; a name with a folder part is
        refused). Clears pending on success; otherwise the bytes stay and
        `errorText` says why. */
    bool ZloadImage(juce::String& errorText);

    /** Reads one picture file into the bytes (the program's one picture-file reader). */
    bool ZreadImageFile(const juce::String& fileName, juce::String& errorText);

    /** See ZPanelImageSource. A picture without name and bytes takes a place in the set as an
        empty image when `blankTakesPlace`; otherwise it is left out. */
    bool ZexportPanelImages(ZQuarvinePanelImageConfig& images, int& warningFlag, juce::String& messages,
                            bool blankTakesPlace = true);

    /** Registers the picture with the drawing export under its name's base name + ".png", made a
        plain file name (the export writes a file of that name), and writes its IMAGE entity
        `width` units wide at (x, y). */
    bool ZwriteDXFImage(juce::OutputStream& stream, int& handleCounter, int width, int x, int y) const;

    //==============================================================================
    const juce::String& ZgetName() const noexcept { return name; }
    void ZsetName(const juce::String& newName) { name = newName; }
    bool ZisSystemImage() const noexcept { return systemImage; }
    void ZsetSystemImage(bool flag) noexcept { systemImage = flag; }
    bool ZisPending() const noexcept { return pending; }
    void ZsetPending(bool flag) noexcept { pending = flag; }

    /** The bytes; an empty block when there are none. */
    const juce::MemoryBlock& ZgetData() const noexcept;
    bool ZhasData() const noexcept { return ZgetData().getSize() > 0; }

    /** Replaces the bytes by a new block holding these. */
    void ZsetData(juce::MemoryBlock bytes);

    /** Lets go of the bytes. */
    void ZclearData() noexcept { block = nullptr; }

private:
    juce::String name;
    ZPanelImageBlock::Ptr block;
    bool systemImage = true;
    bool pending = false;
};
