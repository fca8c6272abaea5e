#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The control-panel design files as the panel setup screens see them: the file of designs a
    Tolven DSP device keeps (every `TOLVEN_CONTROL_DEVICE` child of the root is one design, known
    by its position among them and its name) and the panel configuration of this computer,
    "ControlPanelConfig.xml", which holds one of them.

    Both files come from devices and hold load passwords: they are read through the hardened XML
    reader (a file it refuses holds no designs) and the configuration is written private (0600),
    replaced by rename, so a failed write leaves the old one. No password is ever logged. Message
    thread only (the writer builds a model device). */
class ZPanelDesignFile
{
public:
    /** The local copy's name after the device id, and the configuration's name. */
    static constexpr const char* designCopySuffix = "ZTouchConfig.xml";
    static constexpr const char* panelConfigName = "ControlPanelConfig.xml";
    /** The device class a design is loaded into. */
    static constexpr int controlDeviceDefinitionId = 701003;

    /** One design as the list shows it; a missing attribute reads as empty. */
    struct Design
    {
        juce::String name;
        juce::String loadPassword;

        bool operator==(const Design&) const = default;
    };

    /** What applying a design came to. */
    enum class ApplyOutcome
    {
        written,
        notFound, ///< no file, a file that does not parse, or no design of that name at that position
        wrongPassword, ///< the design's load password is set and differs from the one given
        writeFailed ///< the design did not load into a device or the configuration was not written
    };

    /** A device asked for a copy of its design file, and where the copy will appear. */
    struct DeviceCopy
    {
        juce::File localPath;
        juce::String deviceName;
    };

    /** Asks every Tolven DSP device whose proxy reports a design file for a fresh copy (an old
        copy is deleted first, so it is never listed as the new one); the copies are written by
        the proxies' worker threads, complete or not at all. In the proxies' order. */
    static std::vector<DeviceCopy> ZrequestDesignCopies();

    /** The application folder's copy of a device's design file: the device id in decimal (a minus
        sign for a negative one) followed by "ZTouchConfig.xml", so no device can name a path. */
    static juce::File ZgetLocalDesignCopy(juce::int64 deviceId);

    /** "ControlPanelConfig.xml" in the application folder. */
    static juce::File ZgetPanelConfigFile();

    /** The designs of a file in document order; none for a missing file or one the reader
        refuses (logged by the reader). */
    static std::vector<Design> ZreadDesigns(const juce::File& designFile);

    /** The designs of a parsed document in document order. */
    static std::vector<Design> ZreadDesigns(const juce::XmlElement& document);

    /** Writes the design at `position` of the file, provided it is still named `name`, as the
        panel configuration `target`: the frame of type 3 around the element that a freshly made
        control device writes after loading it without being mapped to a found device. A design
        with a load password is written only for that exact password. */
    static ApplyOutcome ZapplyDesign(const juce::File& designFile, int position, const juce::String& name,
                                     const juce::String& password, const juce::File& target);
};
