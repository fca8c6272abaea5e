#include "gui/ZBaseActionList.h"

#include "gui/ZLookAndFeel.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int deleteText = 89; // "Delete"
} // namespace

ZBaseActionList::ZBaseActionList()
{
    for (auto& button : deleteButtons)
    {
        button.setButtonText(ZgetUIText(deleteText));
        button.setColour(juce::TextButton::buttonColourId, juce::Colour(buttonColour));
        button.addListener(this);
    }
    setVisible(false);
}

ZBaseActionList::~ZBaseActionList()
{
    for (auto& button : deleteButtons)
        button.removeListener(this);
}

void ZBaseActionList::ZsetEnabled(bool shouldBeEnabled)
{
    buttonsEnabled = shouldBeEnabled;
    updateButtons();
}

void ZBaseActionList::ZshowMixedValue()
{
    ZsetEntries(nullptr);
}

void ZBaseActionList::ZsetEntries(const juce::Array<juce::var>* newEntries)
{
    entries = newEntries != nullptr ? *newEntries : juce::Array<juce::var>();
    for (int i = 0; i < maxRows; ++i)
    {
        auto& button = deleteButtons[(size_t) i];
        if (i < entries.size())
        {
            button.setVisible(true);
            if (button.getParentComponent() != this)
                addChildComponent(button);
        }
        else if (button.getParentComponent() == this)
        {
            removeChildComponent(&button);
        }
    }
    updateButtons();
    resized();
    repaint();
}

void ZBaseActionList::ZsetKeepLastEntry() noexcept
{
    keepLastEntry = true;
}

void ZBaseActionList::updateButtons()
{
    const bool protectedLast = entries.size() == 1 && keepLastEntry;
    for (auto& button : deleteButtons)
    {
        const bool on = buttonsEnabled && ! protectedLast;
        button.setEnabled(on);
        button.setColour(juce::TextButton::buttonColourId, juce::Colour(on ? buttonColour : disabledButtonColour));
    }
}

void ZBaseActionList::resized()
{
    const int width = getWidth();
    const int rows = juce::jmin(entries.size(), maxRows);
    for (int i = 0; i < rows; ++i)
        deleteButtons[(size_t) i].setBounds(width - 32, firstRowY + rowPitch * i, 30, 18);
}

void ZBaseActionList::paint(juce::Graphics& g)
{
    const int width = getWidth();
    const int rows = juce::jmin(entries.size(), maxRows);
    g.setFont(ZgetStandardFontHeights().h12);
    for (int i = 0; i < rows; ++i)
    {
        const int y = firstRowY + rowPitch * i;
        g.setColour(juce::Colour(rowColour));
        g.fillRect(2, y, width - 36, 28);
        g.setColour(juce::Colour(0xFF000000));
        g.drawFittedText(entries.getReference(i).toString(), 2, y, width - 36, 18, juce::Justification::left, 2);
    }
}

void ZBaseActionList::buttonClicked(juce::Button* clicked)
{
    const int rows = juce::jmin(entries.size(), maxRows);
    for (int i = 0; i < rows; ++i)
        if (clicked == &deleteButtons[(size_t) i])
        {
            zreportValue(i);
            return;
        }
}
