#include "gui/ZTreeLeafItem.h"

#include "gui/ZDragAndDropData.h"
#include "gui/ZLookAndFeel.h"
#include "text/ZTextLookup.h"

ZTreeLeafItem::ZTreeLeafItem(int kind, int tooltip) : tooltipId(tooltip), dragKind(kind) {}

ZTreeLeafItem::~ZTreeLeafItem() = default;

void ZTreeLeafItem::repaintItemIfShown()
{
    if (getOwnerView() != nullptr)
        repaintItem();
}

void ZTreeLeafItem::ZsetItemText(const juce::String& newText)
{
    text = newText;
    repaintItemIfShown();
}

void ZTreeLeafItem::ZsetTextColour(juce::Colour colour)
{
    textColour = colour;
    repaintItemIfShown();
}

void ZTreeLeafItem::ZsetDisabledTextColour(juce::Colour colour)
{
    disabledTextColour = colour;
    repaintItemIfShown();
}

void ZTreeLeafItem::ZsetEnabled(bool shouldBeEnabled)
{
    enabled = shouldBeEnabled;
    repaintItemIfShown();
}

void ZTreeLeafItem::ZaddTreeItemListener(ZTreeItemListener* listener)
{
    listeners.Zadd(listener);
}

void ZTreeLeafItem::ZremoveTreeItemListener(ZTreeItemListener* listener)
{
    listeners.Zremove(listener);
}

void ZTreeLeafItem::paintItem(juce::Graphics& g, int width, int height)
{
    if (isSelected())
        g.fillAll(juce::Colour(selectedFill));
    g.setColour(enabled ? textColour : disabledTextColour);
    g.setFont((float) height * 0.7f * ZLookAndFeel::ZgetFontSizeScale());
    g.drawText(text, 4, 0, width - 4, height, juce::Justification::centredLeft, true);
}

void ZTreeLeafItem::itemDoubleClicked(const juce::MouseEvent&)
{
    if (! reportDoubleClicks)
        return;
    const int row = getRowNumberInTree();
    auto* data = userData;
    listeners.ZcallLastToFirst([this, row, data](ZTreeItemListener& l) { l.ZtreeItemDoubleClicked(this, row, data); });
}

void ZTreeLeafItem::itemSelectionChanged(bool isNowSelected)
{
    if (! isNowSelected)
        return;
    const int row = getRowNumberInTree();
    auto* data = userData;
    listeners.ZcallLastToFirst([row, data](ZTreeItemListener& l) { l.ZtreeItemSelected(row, data); });
}

juce::String ZTreeLeafItem::getTooltip()
{
    return ZgetStatusText(tooltipId);
}

juce::var ZTreeLeafItem::getDragSourceDescription()
{
    ZDragAndDropData::Ptr payload(new ZDragAndDropData(enabled ? dragKind : ZDragAndDropData::disabledTreeLeaf));
    payload->ZsetData(userData);
    juce::Desktop::getInstance().beginDragAutoRepeat(dragAutoRepeatMilliseconds);
    return juce::var(payload.get());
}
