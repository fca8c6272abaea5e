#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** The identity of one DSP or control parameter: what live values, preset values, netlist
    parameters and panel bindings are named by. Every family (the maker's own DSPs, Kelbrandor
    controls, generic-protocol and 3rd-party parameters) implements this one interface.

    The virtual operations keep a fixed order, since other parts of the program refer to them by
    position (slot n, counted from the destructor as slot 0); add new ones only at the end of a
    derived class. The base answers every question with "no" or 0 and ignores every setter, so a
    family overrides only what it has.

    An identity caches a 64-bit key (-1 while not computed) that device proxies find live values by;
    the key lives in memory only. Caches are filled lazily and setters do not invalidate them, so
    even the getters change the identity: an identity that several threads reach is guarded by its
    holder. Identities are owned by whoever made them and copied with ZcopyFrom, never shared. */
class ZDSPParameterID
{
public:
    ZDSPParameterID() = default;

    // Slot 0.
    virtual ~ZDSPParameterID() = default;

    // Slots 1 to 4: XML. Reading never fails (missing attributes take their defaults); a writer
    // stops at the first write the stream refuses and returns false.
    virtual bool ZloadXML(const juce::XmlElement& element);
    virtual bool ZloadDSPParamXMLAttribute(const juce::XmlElement& element);
    /** The attributes (ZwriteXMLAttribute), the description, then ">". Families write their whole
        element. */
    virtual bool ZwriteXML(juce::OutputStream& stream);
    virtual bool ZwriteXMLAttribute(juce::OutputStream& stream);

    // Slots 5 to 15: comparisons and copying. Comparisons with another family are false; ZcopyFrom
    // with one copies only the description; null changes nothing.
    virtual bool ZisTypeOne() const;
    virtual bool ZisNotTypeOne() const;
    virtual bool ZisEqual(const ZDSPParameterID& other) const;
    virtual bool ZisSameModuleName(const ZDSPParameterID& other) const;
    virtual bool ZisSameDevice(const ZDSPParameterID& other) const;
    virtual bool ZisSameModuleID(const ZDSPParameterID& other) const;
    virtual bool ZisSameParameterKind(const ZDSPParameterID& other) const;
    virtual bool ZisSameChannel(const ZDSPParameterID& other) const;
    virtual bool ZisSameAux(const ZDSPParameterID& other) const;
    virtual bool ZisSameParameter(const ZDSPParameterID& other) const;
    virtual void ZcopyFrom(const ZDSPParameterID* other);

    // Slots 16 to 23: fields.
    virtual juce::int64 ZgetDeviceID() const;
    virtual juce::uint16 ZgetDevicePermID() const;
    virtual juce::uint16 ZgetModuleID() const;
    virtual juce::String ZgetModuleName() const;
    virtual juce::uint8 ZgetModuleType() const;
    virtual juce::uint8 ZgetChannelID() const;
    virtual juce::uint8 ZgetAuxID() const;
    virtual juce::uint8 ZgetParamID() const;

    // Slots 24 to 32: setters store the value only; they touch neither the key nor the address.
    virtual void ZsetDeviceID(juce::int64 deviceId);
    virtual void ZsetDevicePermID(juce::uint16 permId);
    virtual void ZsetModuleID(juce::uint16 moduleId);
    /** A module name as devices send it: at most 8 bytes, ending early at a NUL or a 0xFF byte;
        each byte is one character (0x80 and above as the character of that code). Never reads more
        than 8 bytes, so an unterminated device field of 8 bytes is safe. */
    virtual void ZsetModuleName(const char* nameBytes);
    /** The text as it is, without a length limit. */
    virtual void ZsetModuleName(const juce::String& name);
    virtual void ZsetModuleType(juce::uint8 moduleType);
    virtual void ZsetChannelID(juce::uint8 channel);
    virtual void ZsetAuxID(juce::uint8 aux);
    virtual void ZsetParamID(juce::uint8 parameter);

    // Slots 33 to 37: the key, the 32-bit address and value checks. The key is computed on first
    // use and then returned as stored until ZupdateParamKey; the same holds for the address.
    virtual juce::int64 ZgetParamKey();
    virtual juce::int64 ZupdateParamKey();
    virtual juce::int32 ZgetAddress();
    virtual juce::int32 ZupdateAddress();
    virtual bool ZisValidValue(const juce::var& value) const = 0;

    //==============================================================================
    const juce::String& ZgetDescName() const noexcept { return description; }
    void ZsetDescName(const juce::String& text) { description = text; }
    /** The same as ZsetDescName, under the name the panel code uses. */
    void ZsetDescription(const juce::String& text) { ZsetDescName(text); }

    static constexpr juce::int64 keyNotComputed = -1;

protected:
    /** "\n<" element, ZwriteXML of this class, the children (when given), "\n</" element ">": the
        frame of every family's element. */
    bool zwriteElement(juce::OutputStream& stream, const char* elementName,
                       const std::function<bool()>& writeChildren = nullptr);

    juce::String description;
    juce::int64 parameterKey = keyNotComputed;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZDSPParameterID)
};
