#pragma once

#include "dialogs/devicesetup/detail/ZOptionCardLookup.h"
#include "model/ZComponentDestroyedListener.h"
#include "physical/devices/ZPhysicalDeviceStatusListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class ZComponent;
class ZTolvenDevice;
class ZTolvenPhysicalDevice;

/** The comparison behind the card configuration warning: the option cards of a Tolven project
    device (the design) beside those that the found device it is mapped to reports, slot by slot
    and for the Dante option card, each pair pink where they differ.

    The screen shows the state at the time of `ZsetDevice` and keeps both devices only to paint
    them, without owning either. Since the dialog can stay open while a device goes away, it hears
    the found device's removal and the project device's destruction, forgets that device and shows
    itself as without it. Message thread only. */
class ZDeviceCardConfigWarningScreen : public juce::Component,
                                       public ZPhysicalDeviceStatusListener,
                                       public ZComponentDestroyedListener
{
public:
    static constexpr int numSlots = 24;
    /** The match flag of the Dante option card, after the slots'. */
    static constexpr int danteMatch = numSlots;
    static constexpr int emptyScreenHeight = 45;

    using Section = ZOptionCardLookup::Section;

    ZDeviceCardConfigWarningScreen();
    ~ZDeviceCardConfigWarningScreen() override;

    /** Compares the two (either may be null: no section) and lays the screen out; its height
        follows the sections, its width stays. */
    virtual void ZsetDevice(ZTolvenDevice* design, ZTolvenPhysicalDevice* physical);

    ZTolvenDevice* ZgetDesignDevice() const noexcept { return design; }
    ZTolvenPhysicalDevice* ZgetPhysicalDevice() const noexcept { return physical; }

    const Section& ZgetCardSection() const noexcept { return cardSection; }
    const Section& ZgetDanteSection() const noexcept { return danteSection; }
    int ZgetSlotCount() const noexcept { return slotCount; }
    /** Slot 0 .. 23, or danteMatch. */
    bool ZisMatch(int index) const noexcept { return matches[(size_t) index]; }

    /** The found device's box and the design's box of slot 0 .. 23. */
    juce::TextEditor& ZgetPhysicalSlotBox(int slot) { return physicalBoxes[(size_t) slot]; }
    juce::TextEditor& ZgetDesignSlotBox(int slot) { return designBoxes[(size_t) slot]; }
    juce::TextEditor& ZgetPhysicalDanteBox() noexcept { return physicalDanteBox; }
    juce::TextEditor& ZgetDesignDanteBox() noexcept { return designDanteBox; }

    void ZdeviceRemoved(ZPhysicalDevice* device) override;
    void ZcomponentDestroyed(ZComponent& component) override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void stopListening();
    bool hasOptionsToShow() const;

    ZTolvenDevice* design = nullptr;
    /** The design as the destruction notice names it (only its ZComponent part is left then). */
    ZComponent* designComponent = nullptr;
    ZTolvenPhysicalDevice* physical = nullptr;
    Section cardSection, danteSection;
    int slotCount = 0;
    std::array<bool, numSlots + 1> matches {};
    std::array<juce::TextEditor, numSlots> physicalBoxes, designBoxes;
    juce::TextEditor physicalDanteBox, designDanteBox;

    JUCE_DECLARE_NON_COPYABLE(ZDeviceCardConfigWarningScreen)
};
