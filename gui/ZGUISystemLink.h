#pragma once

#include "gui/ZGUILink.h"

#include <memory>

class ZSystemLink;

/** The view of a cable of the system view: a link line in the cable's colour with a yellow label
    at its start that names the cable's type and identity.

    The colour is the model's `CABLE_COLOR` (a colour name of the framework's table, case and
    surrounding blanks ignored) or the kind's default colour for an empty or unknown name, so a
    misspelt name never makes a cable invisible. Selection and highlight draw over it as for every
    link. The label sits on the editor's canvas, beside the start point (or left of it when the
    cable leaves to the left), and exists only while the label text is not empty. Message thread
    only.
*/
class ZGUISystemLink : public ZGUILink
{
public:
    static constexpr juce::uint32 defaultCableColour = 0xFF2020A0;
    static constexpr juce::uint32 labelBackground = 0xFFFFFF00;
    static constexpr int labelHeight = 9;
    static constexpr int labelGap = 3;

    explicit ZGUISystemLink(ZComponent* model, juce::uint32 defaultColourToUse = defaultCableColour);
    ~ZGUISystemLink() override;

    /** The link's values, then the label text and the colour from the cable model. */
    void ZobtainDataFromModel() override;

    /** The link takes the label off the canvas with its thumbs. */
    void ZdetachGUI() override;

    /** The link's routing, then the label follows the start point. */
    void ZupdatePathPosition() override;

    /** Places, makes or removes the label on the canvas of the editor that shows the cable. */
    void zupdateCableLabel();

    juce::Colour ZgetCurrentColour() const noexcept { return currentColour; }
    juce::Colour ZgetDefaultColour() const noexcept { return defaultColour; }
    const juce::String& ZgetCableLabelText() const noexcept { return labelText; }
    juce::Label* ZgetCableLabel() const noexcept { return label.get(); }

    /** The label's width for a text: 5 pixels a character and 8 more. */
    static int ZlabelWidthFor(const juce::String& text) noexcept { return 5 * text.length() + 8; }

    /** The cable's colour for a `CABLE_COLOR` name: the default for an empty or unknown name. */
    static juce::Colour ZcableColourFor(const juce::String& name, juce::Colour defaultColour);

protected:
    juce::Colour zgetLineColour() const override { return currentColour; }
    ZSystemLink* zgetCableModel() const;

private:
    void removeLabel();

    juce::Colour currentColour;
    juce::Colour defaultColour;
    juce::String labelText;
    std::unique_ptr<juce::Label> label;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUISystemLink)
};

/** A network cable: the same view in a darker default colour. */
class ZGUISystemNetworkLink : public ZGUISystemLink
{
public:
    static constexpr juce::uint32 defaultNetworkColour = 0xFF202020;

    explicit ZGUISystemNetworkLink(ZComponent* model) : ZGUISystemLink(model, defaultNetworkColour) {}
};
