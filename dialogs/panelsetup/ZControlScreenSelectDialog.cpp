#include "dialogs/panelsetup/ZControlScreenSelectDialog.h"

#include "dialogs/panelsetup/ZControlScreenSelectScreen.h"
#include "gui/ZDialogLook.h"
#include "gui/ZGUIThumb.h"
#include "gui/ZScrollWindow.h"

namespace
{
/** A display drawn to scale inside a cell: a dark face with its number. */
juce::Image displayPicture(juce::Rectangle<int> area, int number, int cellWidth, int cellHeight)
{
    juce::Image picture(juce::Image::ARGB, cellWidth, cellHeight, true);
    juce::Graphics g(picture);
    const auto cell = juce::Rectangle<float>(0.0f, 0.0f, (float) cellWidth, (float) cellHeight).reduced(8.0f);
    const auto face = area.isEmpty()
        ? cell
        : juce::RectanglePlacement(juce::RectanglePlacement::centred).appliedTo(area.toFloat(), cell);
    g.setColour(juce::Colour(0xFF202020));
    g.fillRect(face);
    g.setColour(juce::Colour(0xFF808080));
    g.drawRect(face, 2.0f);
    g.setColour(juce::Colours::white);
    g.setFont(juce::Font(face.getHeight() * 0.5f, juce::Font::bold));
    g.drawText(juce::String(number), face, juce::Justification::centred, false);
    return picture;
}
} // namespace

ZControlScreenSelectDialog::ZControlScreenSelectDialog()
    : ZGUISizableComponent(nullptr), screen(std::make_unique<ZControlScreenSelectScreen>(cellWidth, cellHeight)),
      holder(std::make_unique<ZScrollWindow>())
{
    holder->setViewedComponent(screen.get(), false);
    holder->setScrollBarsShown(true, false);
    addAndMakeVisible(*holder);
    cancelButton.setButtonText(ZDialogLook::ZgetCancelText());
    cancelButton.addListener(this);
    addAndMakeVisible(cancelButton);
    setSize(dialogWidth, dialogHeight);
}

ZControlScreenSelectDialog::~ZControlScreenSelectDialog()
{
    // The screen's thumbs report to this dialog: they go before it does.
    holder->setViewedComponent(nullptr, false);
    screen.reset();
}

void ZControlScreenSelectDialog::ZofferDisplays()
{
    juce::Array<juce::Image> pictures;
    juce::StringArray captions;
    const auto& displays = juce::Desktop::getInstance().getDisplays().displays;
    for (int i = 0; i < displays.size(); ++i)
    {
        const auto area = displays.getReference(i).totalArea;
        pictures.add(displayPicture(area, i + 1, cellWidth, cellHeight));
        captions.add(juce::String(i + 1) + ": " + juce::String(area.getWidth()) + " x "
                     + juce::String(area.getHeight()));
    }
    ZofferScreens(pictures, captions);
}

void ZControlScreenSelectDialog::ZofferScreens(const juce::Array<juce::Image>& pictures,
                                               const juce::StringArray& captions)
{
    screen->ZclearScreens();
    for (int i = 0; i < pictures.size(); ++i)
        screen->ZaddScreen(pictures[i], captions[i], this, i);
    screen->ZsetScreenWidth(getWidth());
}

void ZControlScreenSelectDialog::ZperformThumbAction(int, int action, double, double, int index)
{
    if (action == ZGUIThumb::pressed)
        ZcloseDialog(index + 1);
}

void ZControlScreenSelectDialog::paint(juce::Graphics& g)
{
    ZGUISizableComponent::paint(g);
    g.setColour(juce::Colour(outlineColour));
    g.drawRect(getLocalBounds(), 1);
}

void ZControlScreenSelectDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    holder->setSize(w, h - 50);
    screen->ZsetScreenWidth(w);
    cancelButton.setBounds((w - 70) / 2, h - 40, 70, 30);
}

void ZControlScreenSelectDialog::buttonClicked(juce::Button*)
{
    ZcloseDialog(0);
}
