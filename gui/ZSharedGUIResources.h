#pragma once

#include "app/ZNamedResources.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Where the loader finds an embedded file by name; ZgetNamedResource unless a test hides some. */
using ZResourceLookup = const char* (*) (const char* name, int& size);

/** The glyphs with which point views draw their symbols, by kind of point. */
enum class ZGlyphKind
{
    audio,
    logic,
    control,
    numeric,
    byteStream,
    physical,
    danteConnectionDetail,
    danteOverview,
    count
};

/** The point directions a glyph is drawn for (a point's own direction numbers). */
enum ZGlyphDirection
{
    glyphInput = 0,
    glyphOutput = 1,
    glyphInOut = 2
};

/** The shared pictures, in the order they are loaded. */
enum class ZSharedImage
{
    networkPortOn,
    networkPortOff,
    networkInterface,
    rs232,
    rs485,
    pot,
    usb,
    pleaseWait,
    warning,
    stop,
    ready,
    readyIcon,
    muteIcon,
    clockOkIcon,
    clockWarningIcon,
    modifiedIcon,
    lockIcon,
    unlockIcon,
    warningIcon,
    errorIcon,
    heatInfoIcon,
    heatWarningIcon,
    heatErrorIcon,
    deviceDante,
    danteIcon,
    danteErrorIcon,
    tile,
    transparentTileBlack,
    count
};

/** The glyphs, pictures and stop cursor that every view reads and none owns: made once by
    ZloadSharedGUIResources before the first view exists (the main window's build step) and gone
    after ZreleaseSharedGUIResources (the main window's destructor, after its views). Before the
    load and after the release every accessor answers empty. Message thread only.
*/
class ZSharedGUIResources
{
public:
    ZSharedGUIResources() = delete;

    static bool ZareLoaded();

    /** The glyph of a point kind and direction; the Dante overview glyph does not depend on the
        direction, and physical points have no in-out glyph (empty path). */
    static const juce::Path& ZgetGlyph(ZGlyphKind kind, int direction);

    /** The picture; empty when its resource was missing or did not decode. */
    static juce::Image ZgetImage(ZSharedImage image);

    /** The resource a picture is loaded from ("NetworkPortOn_png"). */
    static const char* ZgetImageResourceName(ZSharedImage image);

    /** Width and height of the pictures that views lay out by their size; 0 for the others. */
    static int ZgetImageWidth(ZSharedImage image);
    static int ZgetImageHeight(ZSharedImage image);

    /** The cursor over a place where nothing may be dropped; null without its picture. */
    static const juce::MouseCursor* ZgetStopCursor();

    static constexpr int stopCursorHotspot = 10;

    /** The cursor over a point from which links may be drawn (an arrow with a plus); made by the
        program, because the framework decodes its own copy cursor with a reader that misreads
        it. Null while not loaded. */
    static const juce::MouseCursor* ZgetCopyCursor();
};

/** Makes the glyphs, loads the pictures through the framework's image cache and makes the stop
    cursor. A missing picture stays empty, silently: views draw nothing for it. Loading again
    replaces what was loaded. */
void ZloadSharedGUIResources(ZResourceLookup lookup = &ZgetNamedResource);

/** Deletes the glyphs and the cursor and lets go of the pictures. */
void ZreleaseSharedGUIResources();
