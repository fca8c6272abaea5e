#include "gui/ZTreeBranchItem.h"

#include "app/ZLog.h"
#include "gui/ZDragAndDropData.h"
#include "gui/ZLookAndFeel.h"

namespace
{
// Written by the library and page displays as they are built, read by every branch's paint.
std::array<juce::Colour, ZTreeBranchItem::levels> branchLevelColours {};

bool isBranchLevel(int level)
{
    return level >= 0 && level < ZTreeBranchItem::levels;
}

/** The payload of a drop that a branch may take: kind 10 with data; null for anything else,
    which is then never read further. */
ZDragAndDropData* acceptedTreePayload(const juce::DragAndDropTarget::SourceDetails& details)
{
    auto* payload = ZDragAndDropData::ZfromDescription(details.description);
    if (payload == nullptr || payload->ZgetKind() != ZDragAndDropData::acceptedTreeLeaf)
        return nullptr;
    return payload;
}
} // namespace

ZTreeBranchItem::ZTreeBranchItem() = default;

ZTreeBranchItem::~ZTreeBranchItem() = default;

void ZTreeBranchItem::ZsetItemText(const juce::String& newText)
{
    text = newText;
    if (getOwnerView() != nullptr)
        repaintItem();
}

void ZTreeBranchItem::ZsetLevel(int newLevel)
{
    if (! isBranchLevel(newLevel))
    {
        ZwriteLogString(ZLOG_ERROR, "ZTreeBranchItem::ZsetLevel: invalid level :" + juce::String(newLevel));
        return;
    }
    level = newLevel;
    if (getOwnerView() != nullptr)
        repaintItem();
}

void ZTreeBranchItem::ZaddTreeItemListener(ZTreeItemListener* listener)
{
    listeners.Zadd(listener);
}

void ZTreeBranchItem::ZremoveTreeItemListener(ZTreeItemListener* listener)
{
    listeners.Zremove(listener);
}

void ZTreeBranchItem::ZsetTextColour(int level, juce::Colour colour)
{
    if (! isBranchLevel(level))
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZTreeBranchItem::ZsetTextColour : invalid level to set color :" + juce::String(level));
        return;
    }
    branchLevelColours[(size_t) level] = colour;
}

juce::Colour ZTreeBranchItem::ZgetTextColour(int level)
{
    return isBranchLevel(level) ? branchLevelColours[(size_t) level] : juce::Colour();
}

void ZTreeBranchItem::paintItem(juce::Graphics& g, int width, int height)
{
    g.setColour(branchLevelColours[(size_t) level]);
    g.setFont(levelFontFactors[level] * (float) height * ZLookAndFeel::ZgetFontSizeScale());
    g.drawText(text, 4, 0, width - 4, height, juce::Justification::centredLeft, true);
}

bool ZTreeBranchItem::isInterestedInDragSource(const juce::DragAndDropTarget::SourceDetails& details)
{
    return acceptsDrops && acceptedTreePayload(details) != nullptr;
}

void ZTreeBranchItem::itemDropped(const juce::DragAndDropTarget::SourceDetails& details, int insertIndex)
{
    if (! acceptsDrops)
        return;
    const auto* payload = acceptedTreePayload(details);
    if (payload == nullptr || payload->ZgetData() == nullptr)
        return;
    auto* data = payload->ZgetData();
    listeners.ZcallLastToFirst([insertIndex, data](ZTreeItemListener& l) { l.ZtreeItemDropped(insertIndex, data); });
}
