#pragma once

#include "devices/ZDanteDetailListener.h"
#include "dialogs/devicesetup/ZDanteDeviceSetupScreen.h"

#include <array>

/** The first Dante page: the Dante device's name, which a device of its own lets the user change,
    the identity the Dante network reports, an identify request and, where the device supports
    it, a soft reset of its Dante module. Each part is a framed section shown while the page is
    attached.

    The page sends and does not wait: a confirmed rename leaves the typed name in the box, and the
    device's own name comes back with the next attach or restore. Message thread only. */
class ZDanteDeviceSetupGeneralScreen : public ZDanteDeviceSetupScreen,
                                       public ZDanteDetailListener,
                                       public juce::TextEditor::Listener
{
public:
    /** The sections, from the top. */
    enum Section
    {
        nameSection,
        identitySection,
        resetSection,
        numSections
    };

    /** The capability bit of a Dante module that can be reset on its own. */
    static constexpr std::uint32_t softResetCapability = 2;

    ZDanteDeviceSetupGeneralScreen();
    ~ZDanteDeviceSetupGeneralScreen() override;

    /** Attaches, decides what the sections offer and lays the page out; always starts viewing. */
    void ZsetDanteDevice(ZDanteConnectionDetailDevice* detail, bool standalone) override;
    void ZdetachDevice() override;

    /** Checks the edited name and, once the user confirms, sends it; false when refused. The
        user hears of every refusal. */
    bool ZcheckAndRenameDevice();
    /** Ends editing and shows the device's current name again. */
    void ZrestoreDeviceName();

    bool ZisSectionShown(Section section) const noexcept { return sectionShown[section]; }
    int ZgetSectionTop(Section section) const noexcept { return sectionTop[section]; }
    bool ZisNameEditable() const noexcept { return nameEditable; }
    bool ZisSoftResetOffered() const noexcept { return softResetOffered; }
    bool ZisEditingName() const noexcept { return editingName; }
    /** What the reset section says in place of the button; empty while the button is offered. */
    juce::String ZgetResetNoticeText() const;

    // The page's controls, for the tests and the pictures of the page.
    juce::TextEditor& ZgetNameField() noexcept { return nameField; }
    juce::TextButton& ZgetModifyButton() noexcept { return modifyButton; }
    juce::TextButton& ZgetCancelButton() noexcept { return cancelButton; }
    juce::TextButton& ZgetIdentifyButton() noexcept { return identifyButton; }
    juce::TextButton& ZgetSoftResetButton() noexcept { return softResetButton; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override { repaint(); }
    void ZdanteDetailChangedHandler() override { repaint(); }
    void buttonClicked(juce::Button* button) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;

protected:
    void zremoveDanteListener(ZDanteConnectionDetailDevice& object) override;

private:
    static constexpr int firstSectionTop = 10;
    static constexpr int nameSectionEnd = 75;
    static constexpr int identityStep = 240;
    static constexpr int resetStep = 65;
    static constexpr int nameFrameHeight = 55;
    static constexpr int identityFrameHeight = 230;
    static constexpr int resetFrameHeight = 55;
    static constexpr int rowOffset = 20;
    static constexpr int rowStep = 25;
    static constexpr int valueLeft = 195;

    void startEditing();
    void showViewing();
    void softReset();
    void identify();

    std::array<bool, numSections> sectionShown {};
    std::array<int, numSections> sectionTop {};
    bool nameEditable = false;
    bool softResetOffered = false;
    bool editingName = false;

    juce::TextEditor nameField;
    juce::TextButton modifyButton, cancelButton, identifyButton, softResetButton;

    JUCE_DECLARE_NON_COPYABLE(ZDanteDeviceSetupGeneralScreen)
};
