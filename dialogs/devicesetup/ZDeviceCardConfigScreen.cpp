#include "dialogs/devicesetup/ZDeviceCardConfigScreen.h"

#include "app/ZAlerts.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "devices/ZBaseDevice.h"
#include "devices/ZTolvenDSPDevice.h"
#include "dialogs/devicesetup/ZDeviceSetupPageLook.h"
#include "gui/ZGUIColours.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
/** Where the choices and texts of the sections start and how much narrower than the screen they are. */
constexpr int cardConfigChoiceLeft = 195, cardConfigChoiceMargins = 265, cardConfigChoiceHeight = 20;

/** The board name of a card, looked up in a choice list; the text shown for it, or empty. */
juce::String cardConfigTextFor(const ZCardChoices& choices, const juce::String& name)
{
    const int index = choices.names.indexOf(name);
    return index >= 0 ? choices.descriptions[index] : juce::String();
}

void cardConfigStyleText(juce::Label& label, const juce::String& text)
{
    label.setText(text, juce::dontSendNotification);
    label.setFont(ZDeviceSetupPageLook::ZlabelFont());
    label.setColour(juce::Label::textColourId, juce::Colours::black);
    label.setJustificationType(juce::Justification::centredTop);
}
} // namespace

ZDeviceCardConfigScreen::ZDeviceCardConfigScreen()
{
    cardConfigStyleText(introLabel, ZgetMessageText(introMessage));
    addAndMakeVisible(introLabel);
    cardConfigStyleText(schedulerText, ZgetMessageText(schedulerMessage));
    cardConfigStyleText(controllerText, ZgetMessageText(controllerMessage));

    for (int slot = 0; slot < maxSlots; ++slot)
    {
        slotChoices[(size_t) slot] = std::make_unique<ZStringComboBox>();
        slotChoices[(size_t) slot]->ZsetPropertyID(firstSlotProperty + slot);
    }
    danteChoice.ZsetPropertyID(danteProperty);
    schedulerChoice.ZsetPropertyID(schedulerProperty);
    controllerChoice.ZsetPropertyID(controllerProperty);
    // Dark text and arrow: the program's look draws box text white, which vanishes on the light
    // background of an editable choice.
    const auto darkText = juce::Colour(ZGUIColours::DeviceSetup::labelText);
    for (auto& choice : slotChoices)
        for (auto colourId : { juce::ComboBox::textColourId, juce::ComboBox::arrowColourId })
            choice->ZgetBox().setColour(colourId, darkText);
    for (auto* choice : { &danteChoice, &schedulerChoice, &controllerChoice })
        for (auto colourId : { juce::ComboBox::textColourId, juce::ComboBox::arrowColourId })
            choice->ZgetBox().setColour(colourId, darkText);
    // The master-role lists are the device's own items 1 "Disable" and 2 "Enable as Master".
    for (auto* choice : { &schedulerChoice, &controllerChoice })
    {
        choice->ZsetItems({ ZgetUIText(disableText), ZgetUIText(enableAsMasterText) }, { 1, 2 });
        choice->ZsetEnabled(true);
    }

    // A reload of the template list while the screen holds a device: prepare it again from the new list.
    templates.onListReloaded = [this]
    {
        if (device != nullptr)
            ZsetDevice(device);
    };
    setSize(750, emptyScreenHeight);
}

ZDeviceCardConfigScreen::~ZDeviceCardConfigScreen()
{
    for (auto& choice : slotChoices)
        choice->ZremoveListener(this);
    for (auto* choice : { &danteChoice, &schedulerChoice, &controllerChoice })
        choice->ZremoveListener(this);
}

int ZDeviceCardConfigScreen::listMode() const
{
    const auto* dsp = dynamic_cast<const ZTolvenDSPDevice*>(device);
    const int mode = dsp != nullptr ? dsp->ZgetSchematicMode() : 0;
    return mode >= 0 && mode < ZCardBasedDeviceDefinition::numRates ? mode : 0;
}

bool ZDeviceCardConfigScreen::hasOperation(int operation) const
{
    return model != nullptr && model->ZsupportsOperation((ZTolvenDeviceDefinition::Operation) operation);
}

bool ZDeviceCardConfigScreen::anySectionShown() const noexcept
{
    return templateSection.shown || cardSection.shown || danteSection.shown || systemSection.shown;
}

void ZDeviceCardConfigScreen::showChoice(ZStringComboBox& choice, bool shown)
{
    if (shown)
    {
        addAndMakeVisible(choice.ZgetComponent());
        choice.ZaddListener(this);
    }
    else
    {
        removeChildComponent(choice.ZgetComponent());
        choice.ZremoveListener(this);
    }
}

void ZDeviceCardConfigScreen::ZclearTemplateList()
{
    ZASSERT_MESSAGE_THREAD();
    templates.ZclearTemplates();
}

void ZDeviceCardConfigScreen::ZsetDevice(ZBaseDevice* newDevice)
{
    ZASSERT_MESSAGE_THREAD();
    device = dynamic_cast<ZTolvenDevice*>(newDevice);
    model = device != nullptr ? dynamic_cast<const ZTolvenDeviceDefinition*>(device->ZgetDefinition()) : nullptr;
    templateSection = cardSection = danteSection = systemSection = {};
    slotCount = 0;
    ZclearTemplateList();

    int y = firstSectionTop;
    const int mode = listMode();
    auto* dsp = dynamic_cast<ZTolvenDSPDevice*>(device);
    if (device != nullptr && model != nullptr)
    {
        if (templates.ZbuildFor(device))
        {
            templateSection = { true, y, templateSectionHeight };
            y += templateSectionHeight + sectionGap;
        }

        if (model->ZareCardsConfigurable())
            slotCount = juce::jmax(0, model->ZgetMaximumCardCount());
        if (slotCount > 0)
        {
            for (int slot = 0; slot < juce::jmin(slotCount, (int) maxSlots); ++slot)
            {
                auto& choice = *slotChoices[(size_t) slot];
                const auto& choices = model->ZgetCardChoices(slot, mode);
                choice.ZsetEnabled(true);
                choice.ZsetItems(choices.descriptions, choices.ids);
            }
            cardSection = { true, y, slotCount * slotRowHeight + 30 };
            y = cardSection.top + cardSection.height + sectionGap;
        }

        if (model->ZisDanteOptionAvailable())
        {
            const auto& choices = model->ZgetDanteCardChoices(mode);
            danteChoice.ZsetEnabled(true);
            danteChoice.ZsetItems(choices.descriptions, choices.ids);
            danteSection = { true, y, danteSectionHeight };
            y += danteSectionHeight + sectionGap;
        }

        const bool scheduler = hasOperation(ZTolvenDeviceDefinition::scheduler);
        const bool controller = hasOperation(ZTolvenDeviceDefinition::controller);
        if (dsp != nullptr && (scheduler || controller))
        {
            systemSection = { true, y, schedulerSectionHeight + (controller ? controllerSectionExtra : 0) };
            y = systemSection.top + systemSection.height + sectionGap;
        }
    }

    for (int slot = 0; slot < maxSlots; ++slot)
        showChoice(*slotChoices[(size_t) slot], slot < slotCount);
    showChoice(danteChoice, danteSection.shown);
    const bool showScheduler = systemSection.shown && hasOperation(ZTolvenDeviceDefinition::scheduler);
    const bool showController = systemSection.shown && hasOperation(ZTolvenDeviceDefinition::controller);
    showChoice(schedulerChoice, showScheduler);
    ZOptionCardLookup::ZshowOrRemove(*this, schedulerText, showScheduler);
    showChoice(controllerChoice, showController);
    ZOptionCardLookup::ZshowOrRemove(*this, controllerText, showController);
    // With nothing to choose the red line says so; the explanation above the sections would cover it.
    ZOptionCardLookup::ZshowOrRemove(*this, introLabel, anySectionShown());

    ZupdateChoiceValues();
    setSize(getWidth(), anySectionShown() ? y : emptyScreenHeight);
    resized();
    repaint();
}

void ZDeviceCardConfigScreen::ZupdateChoiceValues()
{
    ZASSERT_MESSAGE_THREAD();
    if (device == nullptr || model == nullptr)
        return;
    const int mode = listMode();
    for (int slot = 0; slot < juce::jmin(slotCount, (int) maxSlots); ++slot)
    {
        const auto text = cardConfigTextFor(model->ZgetCardChoices(slot, mode), device->ZgetSlotCardName(slot));
        if (text.isNotEmpty())
            slotChoices[(size_t) slot]->ZsetValueText(text);
    }
    if (model->ZisDanteOptionAvailable())
    {
        const auto text = cardConfigTextFor(model->ZgetDanteCardChoices(mode), device->ZgetDanteOptionName());
        if (text.isNotEmpty())
            danteChoice.ZsetValueText(text);
    }
    if (auto* dsp = dynamic_cast<ZTolvenDSPDevice*>(device))
    {
        schedulerChoice.ZsetValueText(ZgetUIText(dsp->ZgetScheduleOption() ? enableAsMasterText : disableText));
        controllerChoice.ZsetValueText(ZgetUIText(dsp->ZgetControllerOption() ? enableAsMasterText : disableText));
    }
}

void ZDeviceCardConfigScreen::ZpropertyDataChangedHandler(int propertyID, juce::var& value)
{
    ZASSERT_MESSAGE_THREAD();
    if (device != nullptr)
    {
        const int slot = propertyID - firstSlotProperty;
        juce::String message;
        if (slot >= 0 && slot < maxSlots && ! device->ZcheckSlotCardChoice(slot, value.toString(), message))
            ZwarnOkCancel(message);
        else
            device->ZsetPropertyValue(propertyID, value);
    }
    // A refused choice, or one the device did not take, shows the device's value again.
    ZupdateChoiceValues();
}

juce::Rectangle<int> ZDeviceCardConfigScreen::ZgetSlotLabelBounds(int slotNumber) const
{
    return { ZDeviceSetupPageLook::labelLeft, cardSection.top + slotRowHeight * slotNumber,
             ZDeviceSetupPageLook::labelWidth, ZDeviceSetupPageLook::labelHeight };
}

juce::Rectangle<int> ZDeviceCardConfigScreen::ZgetSchedulerLabelBounds() const
{
    return { ZDeviceSetupPageLook::labelLeft, systemSection.top + 25, ZDeviceSetupPageLook::labelWidth,
             ZDeviceSetupPageLook::labelHeight };
}

juce::Rectangle<int> ZDeviceCardConfigScreen::ZgetControllerLabelBounds() const
{
    const int offset = hasOperation(ZTolvenDeviceDefinition::scheduler) ? 100 : 25;
    return { ZDeviceSetupPageLook::labelLeft, systemSection.top + offset, ZDeviceSetupPageLook::labelWidth,
             ZDeviceSetupPageLook::labelHeight };
}

void ZDeviceCardConfigScreen::paint(juce::Graphics& g)
{
    // The red line only when there is nothing at all to choose: a model with templates alone still
    // shows its template section.
    if (! ZOptionCardLookup::ZpaintPageOrNotice(g, *this, model != nullptr && anySectionShown()))
        return;
    const int w = getWidth();
    if (ZOptionCardLookup::ZdrawSection(g, w, templateSection, templateHeading))
    {
        g.setColour(juce::Colour(ZGUIColours::DeviceSetup::labelText));
        g.setFont(ZDeviceSetupPageLook::ZheadingFont());
        // The line ends before the two buttons beside it instead of running under them.
        const int hintWidth = juce::jmin(w - 120, templates.ZgetClearCacheButton().getX() - 5 - 60);
        g.drawFittedText(ZgetMessageText(templateHintMessage), 60, templateSection.top + 15, hintWidth, 20,
                         juce::Justification::centredLeft, 2);
        templates.ZpaintTreeFrame(g);
    }
    if (ZOptionCardLookup::ZdrawSection(g, w, cardSection, cardHeading))
        for (int n = 1; n <= juce::jmin(slotCount, (int) maxSlots); ++n)
            ZDeviceSetupPageLook::ZdrawLabel(g, ZgetUIText(slotLabel) + juce::String(n),
                                             ZgetSlotLabelBounds(n).getX(), ZgetSlotLabelBounds(n).getY());
    if (ZOptionCardLookup::ZdrawSection(g, w, danteSection, danteHeading))
        ZDeviceSetupPageLook::ZdrawLabel(g, ZgetUIText(danteLabel), ZDeviceSetupPageLook::labelLeft,
                                         danteSection.top + 25);
    if (ZOptionCardLookup::ZdrawSection(g, w, systemSection, systemHeading))
    {
        if (hasOperation(ZTolvenDeviceDefinition::scheduler))
            ZDeviceSetupPageLook::ZdrawLabel(g, ZgetUIText(schedulerLabel), ZgetSchedulerLabelBounds().getX(),
                                             ZgetSchedulerLabelBounds().getY());
        if (hasOperation(ZTolvenDeviceDefinition::controller))
            ZDeviceSetupPageLook::ZdrawLabel(g, ZgetUIText(controllerLabel), ZgetControllerLabelBounds().getX(),
                                             ZgetControllerLabelBounds().getY());
    }
}

void ZDeviceCardConfigScreen::resized()
{
    const int w = getWidth();
    const int choiceWidth = w - cardConfigChoiceMargins;
    introLabel.setBounds(20, 10, w - 40, 70);

    const int top = templateSection.top;
    templates.ZgetUpdateAllButton().setBounds(w - 210, top + 5, 150, 25);
    templates.ZgetClearCacheButton().setBounds(w - 365, top + 5, 150, 25);
    templates.ZgetTreeView().setBounds(60, top + 35, 300, 115);
    templates.ZgetPreview().setBounds(370, top + 35, w - 440, 115);
    templates.ZgetDescriptionLabel().setBounds(60, top + 150, w - 120, 50);

    for (int n = 1; n <= maxSlots; ++n)
        slotChoices[(size_t) n - 1]->ZsetBounds(cardConfigChoiceLeft, cardSection.top + slotRowHeight * n, choiceWidth,
                                                 cardConfigChoiceHeight);
    danteChoice.ZsetBounds(cardConfigChoiceLeft, danteSection.top + 25, choiceWidth, cardConfigChoiceHeight);
    schedulerChoice.ZsetBounds(cardConfigChoiceLeft, systemSection.top + 25, choiceWidth, cardConfigChoiceHeight);
    schedulerText.setBounds(cardConfigChoiceLeft, systemSection.top + 45, choiceWidth, 50);
    controllerChoice.ZsetBounds(cardConfigChoiceLeft, systemSection.top + 100, choiceWidth, cardConfigChoiceHeight);
    controllerText.setBounds(cardConfigChoiceLeft, systemSection.top + 120, choiceWidth, 50);
}
