#pragma once

#include "dialogs/devicesetup/detail/ZOptionCardLookup.h"
#include "gui/ZDesignTemplatePicker.h"
#include "gui/ZPropertyInputBox.h"
#include "gui/ZStringComboBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class ZBaseDevice;
class ZTolvenDevice;
class ZTolvenDeviceDefinition;

/** The screen of the card configuration dialog for a new project device: below an explanatory
    text, up to four framed sections: the design template to import (the shared template picker),
    one card choice per option slot of the model, the Dante option card, and whether the device is
    the project's scheduler and controller master.

    Every accepted choice goes to the device at once through its property interface; a slot choice
    that breaks the model's analogue channel limits is refused with a warning and the box shows the
    device's card again. The template is imported only by `ZapplySelectedTemplate` ("Ok").

    The device is not owned: the dialog's holder sets it with `ZsetDevice` before every opening and
    the dialog lets go of it when its window closes. Message thread only (the picker's loader
    reports on its own thread and the picker hands that over). */
class ZDeviceCardConfigScreen final : public ZPropertyInputBoxListener,
                                      public juce::Component,
                                      public juce::DragAndDropContainer
{
public:
    using Section = ZOptionCardLookup::Section;

    static constexpr int maxSlots = 24;
    static constexpr int firstSlotProperty = 114;
    static constexpr int danteProperty = 162;
    static constexpr int schedulerProperty = 166;
    static constexpr int controllerProperty = 167;

    static constexpr int firstSectionTop = 80;
    static constexpr int templateSectionHeight = 200;
    static constexpr int sectionGap = 10;
    static constexpr int slotRowHeight = 25;
    static constexpr int danteSectionHeight = 55;
    static constexpr int schedulerSectionHeight = 105;
    static constexpr int controllerSectionExtra = 75;
    /** The height of a screen without any section (the red line alone). */
    static constexpr int emptyScreenHeight = 45;

    /** Message and UI text ids of the screen. */
    enum TextId
    {
        introMessage = 346,
        schedulerMessage = 347,
        controllerMessage = 348,
        templateHintMessage = 418,
        templateHeading = 854,
        cardHeading = 337,
        danteHeading = 657,
        systemHeading = 717,
        slotLabel = 338,
        danteLabel = 657,
        schedulerLabel = 719,
        controllerLabel = 720,
        disableText = 269,
        enableAsMasterText = 721
    };

    ZDeviceCardConfigScreen();
    ~ZDeviceCardConfigScreen() override;

    /** Prepares the screen for the device (null lets go of the last one): the template list with
        "Blank Design" selected, the sections the model has, the choices it allows and the device's
        current choices; the height follows the sections, 45 without any. The width is kept. */
    void ZsetDevice(ZBaseDevice* device);

    /** Shows the device's current cards, Dante card and master roles in the boxes. */
    void ZupdateChoiceValues();

    /** Takes the template part off the screen and forgets the templates and the selection. */
    void ZclearTemplateList();

    /** Imports the selected template into the device (the picker's rules: a Tolven DSP device, an
        existing file, a valid FILE_HASH on a fixed-architecture model). True when one was imported. */
    bool ZapplySelectedTemplate() { return templates.ZapplySelectedTemplate(); }

    ZTolvenDevice* ZgetDevice() const noexcept { return device; }
    const ZTolvenDeviceDefinition* ZgetModel() const noexcept { return model; }
    int ZgetSlotCount() const noexcept { return slotCount; }
    const Section& ZgetTemplateSection() const noexcept { return templateSection; }
    const Section& ZgetCardSection() const noexcept { return cardSection; }
    const Section& ZgetDanteSection() const noexcept { return danteSection; }
    const Section& ZgetSystemSection() const noexcept { return systemSection; }

    ZDesignTemplatePicker& ZgetTemplates() noexcept { return templates; }
    juce::Label& ZgetIntroLabel() noexcept { return introLabel; }
    ZStringComboBox& ZgetSlotChoice(int slot) const noexcept { return *slotChoices[(size_t) slot]; }
    ZStringComboBox& ZgetDanteChoice() noexcept { return danteChoice; }
    ZStringComboBox& ZgetSchedulerChoice() noexcept { return schedulerChoice; }
    ZStringComboBox& ZgetControllerChoice() noexcept { return controllerChoice; }
    juce::Label& ZgetSchedulerText() noexcept { return schedulerText; }
    juce::Label& ZgetControllerText() noexcept { return controllerText; }

    /** Where the label of a slot (from 1), the Dante choice or a master role is drawn. */
    juce::Rectangle<int> ZgetSlotLabelBounds(int slotNumber) const;
    juce::Rectangle<int> ZgetSchedulerLabelBounds() const;
    juce::Rectangle<int> ZgetControllerLabelBounds() const;

    void ZpropertyDataChangedHandler(int propertyID, juce::var& value) override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    /** The list mode of the choices: the device's sampling-rate index when it is a DSP device. */
    int listMode() const;
    bool hasOperation(int operation) const;
    bool anySectionShown() const noexcept;
    void showChoice(ZStringComboBox& choice, bool shown);

    ZTolvenDevice* device = nullptr;
    const ZTolvenDeviceDefinition* model = nullptr;
    Section templateSection, cardSection, danteSection, systemSection;
    int slotCount = 0;

    juce::Label introLabel;
    std::array<std::unique_ptr<ZStringComboBox>, maxSlots> slotChoices;
    ZStringComboBox danteChoice, schedulerChoice, controllerChoice;
    juce::Label schedulerText, controllerText;

    // Last: it goes first, so its loader has stopped and left before the controls go.
    ZDesignTemplatePicker templates { *this, ZDesignTemplatePicker::ClearedSelection::keep };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDeviceCardConfigScreen)
};
