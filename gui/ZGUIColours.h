#pragma once

#include <juce_core/juce_core.h>

#include <span>

/** The fixed ARGB colours of the views, widgets and dialogs, one named constant per use.

    Areas of the program chose their shades independently; where two areas give one role different
    values (a read-only field is 0xFF9A9A9A in the main-window dialogs, 0xFFAAAAAA in the device
    setup pages and the panel setup screens) each keeps its own constant, so that changing one area
    never repaints another. Colours that users choose are stored by name (app/ZColourNames.h), not
    here.
*/
namespace ZGUIColours
{
// Shared by every area.
inline constexpr juce::uint32 white = 0xFFFFFFFF;
inline constexpr juce::uint32 black = 0xFF000000;

/** The main window's content behind its panels; the window frame's own light grey. */
inline constexpr juce::uint32 mainBackground = 0xFFD3D3D3;

// Resize thumbs and the selection rectangle of the editors.
inline constexpr juce::uint32 resizeThumbFill = 0xFFFF0000;
inline constexpr juce::uint32 selectionOutline = 0xFFFF0000;

// Control widget views and editors.
namespace Editors
{
inline constexpr juce::uint32 canvasBackground = 0xFFEAEAEA;
inline constexpr juce::uint32 frameGrey = 0xFF808080;
inline constexpr juce::uint32 sidePanelBackground = 0xFFBFC6CD;
inline constexpr juce::uint32 buttonPink = 0xFFFFC0CB;
/** Pink at opacity 0.4 over a pressed widget. */
inline constexpr juce::uint32 pressedOverlay = 0x66FFC0CB;
inline constexpr juce::uint32 treeText = 0xFF262626;
inline constexpr juce::uint32 treeDetailText = 0xFF323232;
inline constexpr juce::uint32 darkText = 0xFF121212;
inline constexpr juce::uint32 lightGrey = 0xFFD2D2D2;
inline constexpr juce::uint32 midGrey = 0xFF828282;
} // namespace Editors

// Main-window panels, device views and the application dialogs.
namespace Dialogs
{
inline constexpr juce::uint32 background = 0xFFBFC6CD;
inline constexpr juce::uint32 fieldBackground = 0xFFEEEEEE;
inline constexpr juce::uint32 readOnlyFieldBackground = 0xFF9A9A9A;
inline constexpr juce::uint32 frameOutline = 0xFFDDDDDD;
inline constexpr juce::uint32 captionText = 0xFF5D5D5D;
inline constexpr juce::uint32 titleText = 0xFF323232;
inline constexpr juce::uint32 labelText = 0xFF555555;
/** The 1-pixel line along a dialog's edge. */
inline constexpr juce::uint32 outline = 0xFF555555;
inline constexpr juce::uint32 errorText = 0xFFFF0000;
inline constexpr juce::uint32 designModeTitleBar = 0xFF606060;
inline constexpr juce::uint32 onlineTitleBar = 0xFFD06060;
inline constexpr juce::uint32 panelContentBackground = 0xFFCDCDCD;
} // namespace Dialogs

// The device setup pages.
namespace DeviceSetup
{
inline constexpr juce::uint32 pageBackground = 0xFFBFC6CD;
inline constexpr juce::uint32 sectionFrame = 0xFFDDDDDD;
inline constexpr juce::uint32 sectionHeadingText = 0xFF5D5D5D;
inline constexpr juce::uint32 labelText = 0xFF323232;
inline constexpr juce::uint32 editedFieldBackground = 0xFFEDEDED;
inline constexpr juce::uint32 readOnlyFieldBackground = 0xFFAAAAAA;
inline constexpr juce::uint32 channelNameLabel = 0xFF9A9A9A;
/** A card box of the card warning whose found and designed cards differ. */
inline constexpr juce::uint32 mismatchFieldBackground = 0xFFFFC0CB;
} // namespace DeviceSetup

// The panel setup screens, the text tables and the protocol builder.
namespace PanelSetup
{
inline constexpr juce::uint32 labelText = 0xFF323232;
inline constexpr juce::uint32 controlBackground = 0xFFEEEEEE;
inline constexpr juce::uint32 enabledEditBackground = 0xFFEDEDED;
inline constexpr juce::uint32 disabledEditBackground = 0xFFAAAAAA;
inline constexpr juce::uint32 displayOnlyTextBackground = 0xFF9A9A9A;
inline constexpr juce::uint32 dialogBackground = 0xFFBFC6CD;
/** Every "Delete" button of the protocol builder. */
inline constexpr juce::uint32 deleteButton = 0xFFFFC0CB;
/** The outline and cell lines of the builder's lookup tables. */
inline constexpr juce::uint32 tableLine = 0xFF808080;
/** A selected row of a builder table. */
inline constexpr juce::uint32 selectedRow = 0xFFADD8E6;
} // namespace PanelSetup

/** One constant by its qualified name ("Dialogs::background"). */
struct NamedColour
{
    const char* name;
    juce::uint32 argb;
};

/** Every constant above, for the swatch of the test pictures and for looking one up by name. */
std::span<const NamedColour> ZgetTable();
} // namespace ZGUIColours
