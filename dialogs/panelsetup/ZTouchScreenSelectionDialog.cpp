#include "dialogs/panelsetup/ZTouchScreenSelectionDialog.h"

#include "dialogs/panelsetup/ZTouchScreenSelectionScreen.h"
#include "dialogs/panelsetup/detail/ZScreenChoiceGrid.h"
#include "gui/ZDialogLook.h"
#include "gui/ZGUIThumb.h"
#include "gui/ZScrollWindow.h"

ZTouchScreenSelectionDialog::ZTouchScreenSelectionDialog()
    : ZGUISizableComponent(nullptr), screen(std::make_unique<ZTouchScreenSelectionScreen>(cellWidth, cellHeight)),
      holder(std::make_unique<ZScrollWindow>())
{
    holder->setViewedComponent(screen.get(), false);
    holder->setScrollBarsShown(true, false);
    addAndMakeVisible(*holder);
    backButton.setButtonText(ZDialogLook::ZgetCancelText());
    backButton.setLookAndFeel(&screen->getLookAndFeel());
    backButton.addListener(this);
    addAndMakeVisible(backButton);
    setSize(1024, 600);
}

ZTouchScreenSelectionDialog::~ZTouchScreenSelectionDialog()
{
    backButton.setLookAndFeel(nullptr);
    // The screen's thumbs report to this dialog: they go before it does.
    holder->setViewedComponent(nullptr, false);
    screen.reset();
    holder.reset();
}

void ZTouchScreenSelectionDialog::ZofferDisplays()
{
    juce::Array<juce::Image> pictures;
    juce::StringArray captions;
    ZScreenChoiceGrid::ZdescribeDisplays(cellWidth, cellHeight, pictures, captions);
    ZofferScreens(pictures, captions);
}

void ZTouchScreenSelectionDialog::ZofferScreens(const juce::Array<juce::Image>& pictures,
                                                const juce::StringArray& captions)
{
    screen->ZclearChoices();
    for (int i = 0; i < pictures.size(); ++i)
        screen->ZaddChoice(pictures[i], captions[i], this, i);
    resized();
}

void ZTouchScreenSelectionDialog::ZperformThumbAction(int, int action, double, double, int index)
{
    if (action == ZGUIThumb::pressed)
        ZcloseDialog(index + 1);
}

void ZTouchScreenSelectionDialog::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(ZTouchBaseScreen::backgroundColour));
}

void ZTouchScreenSelectionDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    if (w > h)
    {
        const auto span = ZTouchBaseScreen::ZcolumnButtonSpanFor(w);
        holder->setBounds(0, 0, (13 * w) / 20, h);
        backButton.setBounds(span.getStart(), (h - 40) / 2, span.getLength(), 40);
    }
    else
    {
        const auto span = ZTouchBaseScreen::ZportraitContentSpanFor(w);
        holder->setBounds(0, 0, w, h - 170);
        backButton.setBounds(span.getStart(), h - 60, span.getLength(), 40);
    }
    screen->ZsetScreenWidth(holder->getWidth());
    if (holder->getVerticalScrollBar().isVisible())
        screen->ZsetScreenWidth(holder->getWidth() - scrollBarAllowance);
}

void ZTouchScreenSelectionDialog::buttonClicked(juce::Button*)
{
    ZcloseDialog(0);
}
