#pragma once

#include "panels/ZControlPanelContainer.h"

class ZCompilableComponent;
class ZControlBaseComponent;
class ZExpandableComponent;

/** The parameter panel of a multi-channel module: a layout drawn once, for one channel, that is
    multiplied to the module's real size when the panel is opened. Each widget's expansion settings
    (ZExpandableComponent) say whether it repeats per input, per output, per input and output pair
    or per band; the copies are laid out in a grid, each bound to its own channel and aux number and
    labelled with its channel's name.

    The counts and names of the last expansion are kept (not saved) so that opening the panel again
    with the same module size and channel names leaves the copies and their values alone. The
    module list is not owned: the parameter panel that made this page keeps the modules alive
    while it shows it. Message thread only.
*/
class ZExpandableControlPanelContainer : public ZControlPanelContainer
{
public:
    ZExpandableControlPanelContainer();
    ~ZExpandableControlPanelContainer() override;

    /** The layout of that name: the embedded resource, else the file of that plain name in the
        application folder's "AWSchematicStore". False (logged) when neither exists, when the name
        is not a plain file name, when the text does not parse or lacks the panel's element, or when
        a widget cannot be read; the page then holds no widget. */
    bool ZloadContainerXMLFromResource(const juce::String& resourceName) override;

    /** The embedded name of a requested layout: every character that an embedded file's name
        cannot carry written as "_", as the embedding writes "." and "-". The preamp panels are asked
        for by card and schematic names ("Zanvor_Analog Audio Card S1_xml", "AES/EBU ..."). */
    static juce::String ZembeddedLayoutName(const juce::String& requested);

    /** Multiplies the layout to `inputs` x `outputs` channels and `bands` bands, with channel numbers
        starting at `channelBase` (without split addressing), the channel names of the lists (either
        may be null), the limits above which copies stay disabled on line (0 for none) and the modules
        whose parameters the controls show. The copies of an earlier expansion go first (recorded for
        undo), unless the counts and names are those of the last call, when nothing changes. Always
        true. */
    bool ZexpandMultiChannelControlElements(int inputs, int outputs, int bands, int channelBase,
                                            const juce::StringArray* inputLabels, const juce::StringArray* outputLabels,
                                            int inputLimit, int outputLimit,
                                            const juce::Array<ZCompilableComponent*>& modules);

    int ZgetInputCount() const noexcept { return inputCount; }
    int ZgetOutputCount() const noexcept { return outputCount; }
    int ZgetBandCount() const noexcept { return bandCount; }
    const juce::StringArray& ZgetInputLabels() const noexcept { return inputLabels; }
    const juce::StringArray& ZgetOutputLabels() const noexcept { return outputLabels; }
    const juce::Array<ZCompilableComponent*>& ZgetModules() const noexcept { return modules; }

private:
    /** The expansion's arguments, shared by every widget of one call. */
    struct Expansion;

    bool zloadLayoutText(const juce::String& resourceName, std::unique_ptr<juce::XmlElement>& document);
    void zremoveGeneratedCopies();
    void zexpandWidget(ZExpandableComponent& widget, const Expansion& expansion);

    int inputCount = -1;
    int outputCount = -1;
    int bandCount = -1;
    juce::StringArray inputLabels;
    juce::StringArray outputLabels;
    juce::Array<ZCompilableComponent*> modules;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZExpandableControlPanelContainer)
};
