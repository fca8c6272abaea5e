#include "dialogs/panelsetup/ZControlScreenSelectDialog.h"

#include "dialogs/panelsetup/ZControlScreenSelectScreen.h"
#include "dialogs/panelsetup/detail/ZScreenChoiceGrid.h"
#include "gui/ZDialogLook.h"
#include "gui/ZGUIThumb.h"
#include "gui/ZScrollWindow.h"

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
    ZScreenChoiceGrid::ZdescribeDisplays(cellWidth, cellHeight, pictures, captions);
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
