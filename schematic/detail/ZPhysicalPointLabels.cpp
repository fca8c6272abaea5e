#include "schematic/detail/ZPhysicalPointLabels.h"

#include "model/ZConnectivityComponent.h"
#include "model/ZIO.h"
#include "text/ZTextLookup.h"

bool ZPhysicalPointLabels::ZacceptsDanteInputLabel(const ZConnectivityComponent& block, const ZIO* point, int pointKind,
                                                   const juce::String& text, juce::String& message)
{
    const auto inputs = block.ZgetInputPoints();
    if (point == nullptr || point->ZgetDirection() != ZIO::input || ! inputs.contains(const_cast<ZIO*>(point)))
        return true;

    // A blank label is stored as no label at all, which a Dante channel cannot have either.
    if (text.trim().isEmpty())
    {
        message = ZgetMessageText(emptyLabelMessage);
        return false;
    }

    for (const auto* other : inputs)
    {
        if (other == nullptr || other == point || (pointKind >= 0 && other->ZgetPointType() != pointKind))
            continue;
        if (other->ZgetLabel() == text)
        {
            message = ZgetMessageText(duplicateLabelMessage) + text;
            return false;
        }
    }

    return true;
}

void ZPhysicalPointLabels::ZtellOwnerOfMirroredPoint(const ZComponent& block, const ZIO& point, int pointKind,
                                                     int pointNumber, bool propagate, ZIO* origin,
                                                     const juce::String& text, int cardSlot)
{
    auto* owner = block.ZgetParentComponent();
    if (owner == nullptr)
        return;

    const int direction = point.ZgetDirection();
    ZIO mirror;
    mirror.ZsetPointType(pointKind);
    mirror.ZsetDirection(direction == ZIO::output ? ZIO::input : direction == ZIO::input ? ZIO::output : ZIO::inOut);
    mirror.ZsetPointNumber(pointNumber);
    mirror.ZsetGroup(point.ZgetGroupType(), point.ZgetGroupIndex());
    mirror.ZsetBaseLabel(point.ZgetBaseLabel());
    mirror.ZsetPointLabel(point.ZgetUserLabel());
    if (cardSlot > 0)
        mirror.ZsetOptionSlot(cardSlot);

    juce::String message;
    owner->ZpropagatePointLabel(propagate, &mirror, origin, text, message);
}
