#include "gui/ZColorComboBox.h"

#include "app/ZColourNames.h"

ZColourThumb::ZColourThumb(juce::Colour fill) : colour(fill)
{
    setRectangle(juce::Parallelogram<float>({ 0.0f, 0.0f }, { 350.0f, 0.0f }, { 0.0f, 150.0f }));
    setFill(juce::FillType(fill));
    setStrokeThickness(0.0f);
}

ZColourThumb::~ZColourThumb() = default;

std::unique_ptr<juce::Drawable> ZColourThumb::createCopy() const
{
    return std::make_unique<ZColourThumb>(colour);
}

juce::Colour ZColourThumb::ZcolourOfName(const juce::String& name)
{
    return juce::Colours::findColourForName(name, juce::Colour(0xFF000000));
}

const ZBaseComboBox::ItemList& ZColorComboBox::ZgetColourList()
{
    static const ItemList list = []
    {
        ItemList built;
        for (int row = 0; row < ZNUM_COLOUR_NAMES; ++row)
        {
            const juce::String name(ZgetColourName(row));
            built.texts.add(name);
            built.ids.add(row + 1);
            built.images.push_back(std::make_unique<ZColourThumb>(ZColourThumb::ZcolourOfName(name)));
        }
        return built;
    }();
    return list;
}

ZColorComboBox::ZColorComboBox()
{
    zsetItems(ZgetColourList());
}

ZColorComboBox::~ZColorComboBox() = default;

void ZColorComboBox::ZsetValueText(const juce::String& name)
{
    if (! ztakeValue(name, lastValue))
        return;
    const int index = ZgetItemTexts().indexOf(name, true);
    if (index >= 0)
        ZselectPosition(index + 1);
}

void ZColorComboBox::ZcommitSelection(juce::ComboBox& changed)
{
    zcommitItemText(changed, lastValue);
}
