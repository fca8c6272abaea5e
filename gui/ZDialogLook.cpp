#include "gui/ZDialogLook.h"

#include "gui/ZGUIColours.h"
#include "text/ZTextLookup.h"

namespace ZDialogLook
{
void ZpaintBackground(juce::Graphics& g, juce::Rectangle<int> area)
{
    g.setColour(juce::Colour(ZGUIColours::Dialogs::background));
    g.fillRect(area);
    g.setColour(juce::Colour(ZGUIColours::Dialogs::outline));
    g.drawRect(area, 1);
}

void ZplaceOkAndCancel(juce::Component& ok, juce::Component& cancel, int width, int height)
{
    ok.setBounds(width / 2 - 110, height - 40, buttonWidth, buttonHeight);
    cancel.setBounds(width / 2 + 40, height - 40, buttonWidth, buttonHeight);
}

void ZplaceSingleButton(juce::Component& button, int width, int height)
{
    button.setBounds((width - buttonWidth) / 2, height - 40, buttonWidth, buttonHeight);
}

juce::String ZgetOkText()
{
    return ZgetUIText(okTextId);
}

juce::String ZgetCancelText()
{
    return ZgetUIText(cancelTextId);
}
} // namespace ZDialogLook
