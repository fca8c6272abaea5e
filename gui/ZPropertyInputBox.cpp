#include "gui/ZPropertyInputBox.h"

ZPropertyInputBox::ZPropertyInputBox() = default;

ZPropertyInputBox::~ZPropertyInputBox() = default;

void ZPropertyInputBox::ZsetVisible(bool shouldBeVisible)
{
    visible = shouldBeVisible;
    if (auto* widget = ZgetComponent())
        widget->setVisible(shouldBeVisible);
}

void ZPropertyInputBox::ZsetBounds(int x, int y, int width, int height)
{
    bounds = { x, y, width, height };
    if (auto* widget = ZgetComponent())
        widget->setBounds(bounds);
}

void ZPropertyInputBox::ZsetSize(int width, int height)
{
    ZsetBounds(bounds.getX(), bounds.getY(), width, height);
}

void ZPropertyInputBox::ZsetPosition(int x, int y)
{
    ZsetBounds(x, y, bounds.getWidth(), bounds.getHeight());
}

void ZPropertyInputBox::ZaddListener(ZPropertyInputBoxListener* listener)
{
    listeners.Zadd(listener);
}

void ZPropertyInputBox::ZremoveListener(ZPropertyInputBoxListener* listener)
{
    listeners.Zremove(listener);
}

void ZPropertyInputBox::ZsetSelectionState(bool several, bool equal) noexcept
{
    severalObjects = several;
    valuesEqual = equal;
}

void ZPropertyInputBox::zreportValue(const juce::var& value)
{
    // Before the calls: a listener that answers by feeding the applied value back (or a new
    // selection state) must find the editor settled. Without it, Return followed by leaving the
    // field would apply a mixed editor's value twice.
    valuesEqual = true;
    listeners.ZcallLastToFirst(
        [this, &value](ZPropertyInputBoxListener& l)
        {
            auto copy = value;
            l.ZpropertyDataChangedHandler(propertyID, copy);
        });
}
