#pragma once

#include <juce_core/juce_core.h>

class ZComponent;
class ZConnectivityComponent;
class ZIO;

/** Label rules that IO modules and physical IO cards share: the names of Dante output channels,
    and the device-level point a block's point stands for. */
namespace ZPhysicalPointLabels
{
inline constexpr int emptyLabelMessage = 224;
inline constexpr int duplicateLabelMessage = 225;

/** True when the point is not an input of the block, or when the new label passes. Otherwise false
    with message 224 (empty label), or message 225 followed by the label (another input of
    `pointKind`, -1 for any kind, already shows it), in `message`. */
bool ZacceptsDanteInputLabel(const ZConnectivityComponent& block, const ZIO* point, int pointKind,
                             const juce::String& text, juce::String& message);

/** Tells the block's parent component, through its ZpropagatePointLabel, about the device-level
    point that `point` stands for: a copy with the given kind and number and the other direction.
    A card block passes its slot, which the copy carries as its option slot, so that a card-based
    device can find the card the point belongs to. Nothing without a parent component. */
void ZtellOwnerOfMirroredPoint(const ZComponent& block, const ZIO& point, int pointKind, int pointNumber,
                               bool propagate, ZIO* origin, const juce::String& text, int cardSlot = -1);
} // namespace ZPhysicalPointLabels
