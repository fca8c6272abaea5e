#include "gui/ZConsoleDesignTemplateSelectionDialog.h"

#include "gui/ZConsoleDesignTemplateSelectionScreen.h"
#include "gui/ZDialogLook.h"
#include "gui/ZModalDialogWindow.h"
#include "gui/ZScrollWindow.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

ZConsoleDesignTemplateSelectionScreen* ZConsoleDesignTemplateSelectionDialog::ZgetScreen() noexcept
{
    auto* dialog = ZgetExistingInstance();
    return dialog != nullptr ? dialog->screen.get() : nullptr;
}

void ZConsoleDesignTemplateSelectionDialog::ZclearScreenForSweep()
{
    if (auto* page = ZgetScreen())
        page->ZclearTemplates();
}

void ZConsoleDesignTemplateSelectionDialog::ZshowForDevice(ZBaseDevice* device, int dialogId)
{
    auto* dialog = ZgetInstance();
    dialog->ZsetTemplates(device);
    ZshowModalDialog(dialog, ZgetUIText(titleTextId), true, false, dialogId);
}

ZConsoleDesignTemplateSelectionDialog::ZConsoleDesignTemplateSelectionDialog()
    : ZBaseDialog(0), screen(std::make_unique<ZConsoleDesignTemplateSelectionScreen>()),
      scrollWindow(std::make_unique<ZScrollWindow>())
{
    scrollWindow->setViewedComponent(screen.get(), false);
    addAndMakeVisible(*scrollWindow);
    okButton.setButtonText(ZgetUIText(ZDialogLook::okTextId));
    okButton.addListener(this);
    addAndMakeVisible(okButton);
    setSize(dialogWidth, dialogHeight);
}

ZConsoleDesignTemplateSelectionDialog::~ZConsoleDesignTemplateSelectionDialog()
{
    // The window shows the page without owning it; it lets go before the page goes, then goes.
    scrollWindow->setViewedComponent(nullptr, false);
    screen.reset();
    scrollWindow.reset();
}

void ZConsoleDesignTemplateSelectionDialog::ZsetTemplates(ZBaseDevice* device)
{
    ZASSERT_MESSAGE_THREAD();
    templateApplied = false;
    if (screen != nullptr)
        screen->ZbuildTemplateList(device);
    resized();
}

void ZConsoleDesignTemplateSelectionDialog::buttonClicked(juce::Button* button)
{
    if (button != &okButton)
        return;
    if (screen != nullptr)
        templateApplied = screen->ZapplySelectedTemplate();
    ZcloseDialog(okCode);
}

void ZConsoleDesignTemplateSelectionDialog::paint(juce::Graphics& g)
{
    ZDialogLook::ZpaintBackground(g, getLocalBounds());
}

void ZConsoleDesignTemplateSelectionDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    scrollWindow->setBounds(1, 1, w - 4, h - 54);
    if (screen != nullptr)
        screen->setSize(w - 4 < 480 ? 460 : w - 24, screen->getHeight());
    okButton.setBounds((w - 74) / 2, h - 39, 70, 30);
}
