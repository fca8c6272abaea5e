#include "gui/ZConsoleDesignTemplateSelectionScreen.h"

#include "devices/ZBaseDevice.h"
#include "gui/ZGUIColours.h"
#include "gui/ZLookAndFeel.h"
#include "model/ZNamedComponent.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

ZConsoleDesignTemplateSelectionScreen::ZConsoleDesignTemplateSelectionScreen()
{
    headerLabel.setColour(juce::Label::textColourId, juce::Colours::black);
    headerLabel.setJustificationType(juce::Justification::centred);
    headerLabel.setFont(juce::Font(ZgetStandardFontHeights().h15));
    addAndMakeVisible(headerLabel);
    // The entries shown are no longer the list's: show the new ones of the same device.
    picker.onListReloaded = [this] { ZbuildTemplateList(picker.ZgetDevice()); };
    setSize(460, builtHeight);
}

ZConsoleDesignTemplateSelectionScreen::~ZConsoleDesignTemplateSelectionScreen() = default;

void ZConsoleDesignTemplateSelectionScreen::ZbuildTemplateList(ZBaseDevice* device)
{
    ZASSERT_MESSAGE_THREAD();
    const auto* named = dynamic_cast<const ZNamedComponent*>(device);
    const juce::String name = named != nullptr ? named->ZgetName() : juce::String();
    headerLabel.setText(ZgetMessageText(headerStartMessage) + name + ZgetMessageText(headerEndMessage),
                        juce::dontSendNotification);
    picker.ZbuildFor(device);
    setSize(getWidth(), builtHeight);
    resized();
}

void ZConsoleDesignTemplateSelectionScreen::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(ZGUIColours::Dialogs::background));
    picker.ZpaintTreeFrame(g);
}

void ZConsoleDesignTemplateSelectionScreen::resized()
{
    const int w = getWidth();
    headerLabel.setBounds(20, 10, w - 190, 40);
    picker.ZgetUpdateAllButton().setBounds(w - 160, 5, 150, 25);
    picker.ZgetClearCacheButton().setBounds(w - 160, 35, 150, 25);
    picker.ZgetTreeView().setBounds(60, 65, 300, 115);
    picker.ZgetPreview().setBounds(370, 65, w - 440, 115);
    picker.ZgetDescriptionLabel().setBounds(60, 180, w - 120, 80);
}
