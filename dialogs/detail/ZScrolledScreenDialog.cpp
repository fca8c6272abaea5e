#include "dialogs/detail/ZScrolledScreenDialog.h"

#include "dialogs/detail/ZEditingScreen.h"
#include "gui/ZDialogLook.h"
#include "gui/ZGUIColours.h"
#include "gui/ZModalDialogWindow.h"
#include "gui/ZScrollWindow.h"
#include "text/ZTextLookup.h"

ZScrolledScreenDialog::ZScrolledScreenDialog(std::unique_ptr<juce::Component> screen, int width, int height,
                                             bool withCancel, int okResult, int cancelResult)
    : ZScrolledScreenDialog(std::move(screen), width, height, withCancel, okResult, cancelResult, width - 20)
{
}

ZScrolledScreenDialog::ZScrolledScreenDialog(std::unique_ptr<juce::Component> screen, int width, int height,
                                             bool withCancel, int okResult, int cancelResult, int minimumPageWidth)
    : ZBaseDialog(cancelResult), page(std::move(screen)), editingPage(dynamic_cast<ZEditingScreen*>(page.get())),
      scrollWindow(std::make_unique<ZScrollWindow>()), pageWidth(minimumPageWidth), okCode(okResult)
{
    scrollWindow->setViewedComponent(page.get(), false);
    addAndMakeVisible(*scrollWindow);

    okButton.setButtonText(ZDialogLook::ZgetOkText());
    okButton.setMouseClickGrabsKeyboardFocus(false);
    okButton.addListener(this);
    addAndMakeVisible(okButton);
    if (withCancel)
    {
        cancelButton = std::make_unique<juce::TextButton>(ZDialogLook::ZgetCancelText());
        cancelButton->setMouseClickGrabsKeyboardFocus(false);
        cancelButton->addListener(this);
        addAndMakeVisible(*cancelButton);
    }
    setWantsKeyboardFocus(true);
    setSize(width, height);
}

ZScrolledScreenDialog::~ZScrolledScreenDialog()
{
    ZleaveModalState();
    // The window shows the page without owning it; it must let go before the page goes.
    scrollWindow->setViewedComponent(nullptr, false);
}

void ZScrolledScreenDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
    {
        if (editingPage != nullptr && ! editingPage->ZcommitFocusedEditor())
            return;
        if (zcommitOnOk())
            ZcloseDialog(okCode);
    }
    else if (button != nullptr)
    {
        // The field that keeps the focus would otherwise offer its typed text as the window goes.
        if (editingPage != nullptr)
            editingPage->ZrefreshEditorTexts();
        ZcloseDialog(ZgetCancelCode());
    }
}

void ZScrolledScreenDialog::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(ZGUIColours::Dialogs::background));
}

void ZScrolledScreenDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    scrollWindow->setSize(w - 4, h - 54);
    page->setSize(w - 4 < pageWidth + 20 ? pageWidth : w - 24, page->getHeight());
    if (cancelButton != nullptr)
    {
        okButton.setBounds((w - 4) / 2 - 110, h - 39, ZDialogLook::buttonWidth, ZDialogLook::buttonHeight);
        cancelButton->setBounds((w - 4) / 2 + 40, h - 39, ZDialogLook::buttonWidth, ZDialogLook::buttonHeight);
    }
    else
        okButton.setBounds((w - 74) / 2, h - 39, ZDialogLook::buttonWidth, ZDialogLook::buttonHeight);
}

void ZScrolledScreenDialog::focusGained(FocusChangeType)
{
    page->grabKeyboardFocus();
}

void ZScrolledScreenDialog::zshowSized(int width, int height, int titleTextId, int dialogId, bool resizable,
                                       bool escapeCloses)
{
    setSize(width, height);
    ZshowModalDialog(this, ZgetUIText(titleTextId), resizable, escapeCloses, dialogId);
}
