#pragma once

#include "devices/ZBaseDevice.h"

#include <juce_graphics/juce_graphics.h>

class ZObjectPropertySet;
struct ZBOMEntry;

/** What every project device of the current families does alike, whatever its system-view part
    (`Connectivity`: points from option cards or straight from the definition) and its definition
    (`Definition`): the saved mapping after the component's attributes, a positive saved id mapped
    again when a project opens, mapping changes marking the device modified, the maker rows, the
    bill-of-materials texts, the child documents taking the modified flag, the Dante label rule,
    the control IP check, the Dante names and mutes, and the answers its definition gives under the
    same names in both kinds of definition (model, processor, DSP type, control map, the limits and
    module ids, the network-view tile). Without a definition of that class every answer is neutral.

    The card-based base (ZTolvenBaseDevice) and the console base (ZQuarvineBaseDevice) are its two
    forms; each names itself in its log lines. Message thread only. */
template <typename Connectivity, typename Definition>
class ZComponentDevice : public Connectivity, public ZBaseDevice
{
public:
    static constexpr int defaultWidth = 200;
    static constexpr int defaultHeight = 300;

    explicit ZComponentDevice(ZPhysicalDevice* physicalDevice = nullptr);
    // The device-base part (which unmaps) goes before the component part: no listener call reaches
    // a device whose points are gone.
    ~ZComponentDevice() override = default;

    /** The device definition, or null when the component's definition is of another class. */
    const Definition* ZgetDeviceDefinition() const;

    //==============================================================================
    /** The component's initialisation, then the block size kept and the system-view point names. */
    void ZobjectInitialize() override;
    /** The component's copy; nothing of the device's own (a clone starts unmapped). A target of
        another class is logged. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    /** The component's load, then a mapping of a positive saved id when the device maps on load
        (a device not on the network keeps its saved id; a found one marks the device modified). */
    bool ZloadXML(const juce::XmlElement& element) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;
    /** Texts of the record (and, with a definition, the options text of the device), then the
        component's part. A null record is logged. */
    void ZfillBOMList(ZBOMEntry* entry, bool addEntry, bool& added, juce::OwnedArray<ZBOMEntry>& list, bool topLevel,
                      int& itemCounter, int& subItemCounter) override;
    /** The component, its points and every child document. */
    bool ZsetModifiedFlag(bool flag) override;
    /** Refuses an empty or duplicate label of a Dante output point; otherwise the component's rule. */
    bool ZpropagateLinkTag(bool propagate, ZIO* point, ZIO* origin, const juce::String& text,
                           juce::String& message) override;
    bool ZpropagatePointLabel(bool propagate, ZIO* point, ZIO* origin, const juce::String& text,
                              juce::String& message) override;
    bool ZcheckLinkTag(bool propagate, ZIO* point, ZIO* origin, const juce::String& text) override;
    juce::uint16 ZgetDeviceCompID() override;

    //==============================================================================
    juce::uint16 ZgetComponentID() override;
    juce::String ZgetModelName() override;
    juce::String ZgetPhysicalModel() override;
    juce::String ZgetProcessorName() override;
    bool ZcheckControlIPInUse(const juce::String& ipText, juce::String& message) override;
    /** The model's tile; 410000 without one (logged when there is no definition). */
    int ZgetNetworkViewGUIObjectID() override;
    bool ZmapToPhysicalDevice(juce::int64 deviceId) override;
    bool ZunmapPhysicalDevice() override;
    bool ZsetMappedControlIP(const juce::String& ipText) override;
    bool ZclearMappedControlIP() override;
    bool ZhasControlMap() override;
    /** The mapped Dante device's channel names into the network audio points' labels; logged and
        nothing else when the device is not Dante-capable. */
    void ZupdateDanteIONamesFromPhysicalDevice(int& receiveCount, int& transmitCount) override;
    int ZgetDSPType() override;
    int ZgetMaxAudioIO() override;
    int ZgetMaxNetworkIO() override;
    int ZgetMaxLogicIO() override;
    int ZgetMaxReservedIO() override;
    int ZgetMaxHWChannels() override;
    int ZgetHWModuleID() override;
    int ZgetMaxCPUChannels() override;
    int ZgetCPUModuleID() override;
    int ZgetMaxSYSChannels() override;
    int ZgetSYSModuleID() override;
    /** The n-th network audio output point mutes (unmutes) Dante transmit channel n; always true. */
    bool ZmuteAllDanteTransmit(int request, int argument) override;
    bool ZunmuteAllDanteTransmit(int request, int argument) override;

protected:
    /** The size of the device's block, kept through initialisation. */
    void zsetBlockSize(int width, int height);

    /** The class the device's log lines name. */
    virtual const char* zgetLogClassName() const = 0;
    /** Whether a load maps a positive saved id again; always here. */
    virtual bool zmapsSavedIdOnLoad() const { return true; }
    /** The options text of the bill-of-materials record; none here. */
    virtual juce::String zgetBOMOptionsText() const { return {}; }

    /** The definition's answer, or the fallback without a definition. */
    template <typename Answer, typename Value>
    Value zdefinitionAnswer(Answer&& answer, Value fallback) const
    {
        const auto* definition = ZgetDeviceDefinition();
        return definition != nullptr ? (Value) answer(*definition) : fallback;
    }

    /** The definition's figure, 0 without a definition. */
    template <typename Getter>
    int zdefinitionFigure(Getter getter) const
    {
        const auto* definition = ZgetDeviceDefinition();
        return definition != nullptr ? (int) (definition->*getter)() : 0;
    }

private:
    juce::Point<int> blockSize;

    JUCE_DECLARE_NON_COPYABLE(ZComponentDevice)
};
