#pragma once

#include <juce_core/juce_core.h>

/** The fixed colours of the control widget views, beside the other areas' in gui/ZGUIColours.h. */
namespace ZGUIColours::Controls
{
/** Over a widget whose device cannot be operated: white at opacity 0.7. */
inline constexpr juce::uint32 offlineVeil = 0xFFFFFFFF;
inline constexpr float offlineVeilOpacity = 0.7f;
/** Over a selected widget: orange at opacity 0.3. */
inline constexpr juce::uint32 selectionTint = 0xFFFFA500;
inline constexpr float selectionTintOpacity = 0.3f;
/** Over a design-mode widget while control views are dragged over it that it would take: green
    at opacity 0.7; transparent otherwise. */
inline constexpr juce::uint32 dropHover = 0xFF008000;
inline constexpr float dropHoverOpacity = 0.7f;
/** The operate-mode fill of a selected widget: orange at opacity 0.5. */
inline constexpr juce::uint32 operateSelection = 0xFFFFA500;
inline constexpr float operateSelectionOpacity = 0.5f;
/** The mark in the top-left corner: a white ring round a red dot. */
inline constexpr juce::uint32 markRing = 0xFFFFFFFF;
inline constexpr juce::uint32 markDot = 0xFFFF0000;
/** The frame of the preset button whose preset is the control's value. */
inline constexpr juce::uint32 activePresetFrame = 0xFFFF0000;
/** Over a pressed widget: pink at opacity 0.4. */
inline constexpr juce::uint32 pressed = 0xFFFFC0CB;
inline constexpr float pressedOpacity = 0.4f;

// Slider thumbs and dial faces.
inline constexpr juce::uint32 thumbGrey = 0xFF555555;
inline constexpr juce::uint32 darkSlate = 0xFF2F4F4F;
inline constexpr juce::uint32 thumbBlack = 0xFF000000;
inline constexpr juce::uint32 thumbWhite = 0xFFFFFFFF;
inline constexpr juce::uint32 positionGreen = 0xFF008000;
/** The knob and rail of the coloured dial kinds when the model names no colour. */
inline constexpr juce::uint32 defaultKnob = 0xFF555555;
inline constexpr juce::uint32 defaultRail = 0xFFFFFFFF;
/** Over a thumb being dragged: pink for a normal drag, red for a fine one, redder for a finer. */
inline constexpr juce::uint32 fineDrag = 0xFFFF0000;
inline constexpr float fineDragOpacity = 0.3f;
inline constexpr float finerDragOpacity = 0.5f;
/** Over a radio button that is not the control's value, and over a button face that is off. */
inline constexpr juce::uint32 dimmed = 0xFF000000;
inline constexpr float dimmedOpacity = 0.5f;

// Button faces.
inline constexpr juce::uint32 pushGreen = 0xFF008000;
inline constexpr juce::uint32 toggleRed = 0xFFFF0000;
inline constexpr juce::uint32 toggleDarkRed = 0xFF630000;
inline constexpr juce::uint32 faceWhite = 0xFFFFFFFF;

// Mini-panel and CAN placeholders.
/** Over a placeholder that has a parameter: green at opacity 0.5; over one without: pink at 0.3. */
inline constexpr juce::uint32 placeholderAssigned = 0xFF008000;
inline constexpr float placeholderAssignedOpacity = 0.5f;
inline constexpr juce::uint32 placeholderEmpty = 0xFFFFC0CB;
inline constexpr float placeholderEmptyOpacity = 0.3f;
inline constexpr juce::uint32 placeholderLabel = 0xFFD3D3D3;
} // namespace ZGUIColours::Controls

/** The response graph: the magnitude side in pink, the phase side in yellow. */
namespace ZGUIColours::Controls::Graph
{
inline constexpr juce::uint32 magnitude = 0xFFFFC0CB;
inline constexpr juce::uint32 phase = 0xFFFFFF00;
inline constexpr juce::uint32 magnitudeStroke = 0xFFFF0000;
inline constexpr juce::uint32 phaseStroke = 0xFFFFFFFF;
inline constexpr float curveFillOpacity = 0.5f;
inline constexpr juce::uint32 grid = 0xFFFFFFFF;
inline constexpr juce::uint32 captions = 0xFFD3D3D3;
/** Band handles: a selected handle's ring and side handles, its arrows, and the label. */
inline constexpr juce::uint32 handleSelected = 0xFF00FF00;
inline constexpr float handleSelectedOpacity = 0.7f;
inline constexpr juce::uint32 handlePressed = 0xFFFFC0CB;
inline constexpr float handlePressedOpacity = 0.4f;
inline constexpr juce::uint32 handleFineDrag = 0xFFFF0000;
inline constexpr float handleFineOpacity = 0.3f;
inline constexpr float handleFinerOpacity = 0.5f;
inline constexpr juce::uint32 handleArrows = 0xFF006400;
inline constexpr juce::uint32 handleRing = 0xFFFFFFFF;
inline constexpr juce::uint8 handleRingAlpha = 51;
inline constexpr juce::uint32 handleDot = 0xFFD3D3D3;
inline constexpr juce::uint32 handleLabel = 0xFFFF0000;
} // namespace ZGUIColours::Controls::Graph
