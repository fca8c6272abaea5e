#include "dialogs/detail/ZDialogStyle.h"

#include "app/ZImageDecoding.h"
#include "app/ZNamedResources.h"
#include "gui/ZGUIColours.h"

#include <cmath>

namespace ZDialogStyle
{
void ZloadResourcePicture(const juce::String& resourceName, juce::Image& picture)
{
    if (resourceName.isEmpty())
    {
        picture = {};
        return;
    }
    int size = 0;
    const char* bytes = ZgetNamedResource(resourceName.toRawUTF8(), size);
    if (bytes == nullptr)
        return;
    picture = ZImageDecoding::ZdecodeImage(bytes, static_cast<std::size_t>(size), resourceName);
}

void ZstyleLabel(juce::Label& label, float fontHeight, juce::Justification justification)
{
    label.setJustificationType(justification);
    label.setFont(juce::Font(fontHeight));
    label.setColour(juce::Label::textColourId, juce::Colour(ZGUIColours::Dialogs::titleText));
}

void ZfitLabelToText(juce::Label& label, int width, int margin)
{
    juce::AttributedString text(label.getText());
    text.setFont(label.getFont());
    juce::TextLayout layout;
    layout.createLayout(text, (float) juce::jmax(1, width));
    label.setSize(width, (int) std::ceil(layout.getHeight()) + margin);
}

void ZstyleChoiceList(juce::ComboBox& list)
{
    list.setJustificationType(juce::Justification::centred);
    list.setColour(juce::ComboBox::backgroundColourId, juce::Colour(ZGUIColours::Dialogs::fieldBackground));
}
} // namespace ZDialogStyle
