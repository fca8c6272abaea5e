#pragma once

#include <juce_core/juce_core.h>

class ZDSP3rdPartyControlConfigEntry;
class ZDSPZanvorPreset;

/** The 3rd-party control entries of devices as the 3rd-party views list them: kept sorted by
    device name, module name, channel, aux and parameter number. The entries stay owned by their
    modules' lists. */
using ZDSP3rdPartyControlListing = juce::Array<ZDSP3rdPartyControlConfigEntry*>;

/** The second interface of the project devices that carry DSP schematics: design export and
    import, module and parameter names, presets and 3rd-party control entries over all their
    schematic children. No fields; every operation is the device's own. The project, the 3rd-party
    control screens, the preset dialogs and the device tiles use it. Message thread only.

    Preset numbers are below 200 (the slots of the preset image). */
class ZDSPBaseDevice
{
public:
    virtual ~ZDSPBaseDevice() = default;

    /** Writes the device's schematic and presets to a design file. */
    virtual bool ZexportSchematic(const juce::File& target) = 0;
    /** Replaces the device's schematic by one loaded from a design file. */
    virtual bool ZimportSchematic(const juce::File& source, juce::String& errorText) = 0;
    /** The name of that module in the first schematic child; empty when there is none. */
    virtual juce::String ZgetModuleName(juce::uint16 moduleCompId) = 0;
    virtual juce::String ZgetParameterName(juce::uint16 moduleCompId, int parameter) = 0;
    /** The limits and scaling of a parameter from its module's definition. */
    virtual void ZgetParameterRange(juce::uint16 moduleCompId, int parameter, double& minimum, double& maximum,
                                    double& rawMinimum, double& rawMaximum, juce::String& unit) = 0;
    /** On the device: asks the mapped device to recall the preset; else applies it to every module
        of every schematic. */
    virtual bool ZrecallPreset(bool onDevice, int presetNumber, const juce::String& presetName) = 0;
    virtual bool ZhasPreset(int presetNumber) = 0;
    virtual bool ZhasThirdPartyConfig() = 0;
    /** Stops at the first schematic that fails. */
    virtual bool ZstoreCurrentValuesAsPreset(int presetNumber) = 0;
    /** Stops at the first schematic that fails. */
    virtual bool ZcopyPreset(int fromPreset, int toPreset) = 0;
    virtual bool ZremovePreset(int presetNumber) = 0;
    virtual bool ZisThirdPartyConfigNameFree(const juce::String& name) = 0;
    /** Adds the number of 3rd-party control entries of all modules. */
    virtual void ZcountThirdPartyConfigs(int& count) = 0;
    /** Clears the device's name table and refills it from all modules. */
    virtual void ZcollectThirdPartyConfigNames() = 0;
    /** Inserts the entries of all modules of every schematic into the sorted listing, with the
        device's component id and name; the listing index runs from 1 across the schematics. */
    virtual void ZwriteThirdPartyConfigData(ZDSP3rdPartyControlListing& listing) = 0;
    virtual void ZwritePresetData(ZDSPZanvorPreset& image, int presetNumber) = 0;
    virtual int ZgetThirdPartyConfigCount() = 0;
    /** Stops at the first schematic that refuses. */
    virtual bool ZaddThirdPartyConfig(int entryKey, juce::uint16 moduleCompId, const juce::String& entry) = 0;
    /** Module id 0: from every module. */
    virtual bool ZremoveThirdPartyConfig(int entryKey, juce::uint16 moduleCompId) = 0;
};
