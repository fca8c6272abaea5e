#pragma once

#include "panels/ZControlBaseComponent.h"

class ZQuarvineMiniPanelConfig;

/** The controls of mini-panel pages: each stands for one physical key or knob of the controller
    (its controller id) and carries the short label printed beside it. A mini dial is exactly this
    control; the mini button adds how the key switches. Message thread only. */
class ZControlMiniControlComponent : public ZControlBaseComponent
{
public:
    static constexpr int labelRow = 33;

    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive) override;
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    /** The control's records of the controller's panel image: one per parameter (per listed device
        and parameter when it goes to all devices), or one unbound record without parameters. False
        when a record no longer fitted; those that fitted stay written. */
    bool ZwriteMiniPanelRecords(const juce::Array<juce::uint64>& deviceIds, ZQuarvineMiniPanelConfig& image);

    /** How the compile names the control in its messages: the label, else the component id. */
    juce::String ZgetMiniControlName() const;

    juce::uint8 ZgetControllerID() const noexcept { return controllerId; }
    juce::uint8 ZgetReverse() const noexcept { return reverse; }
    const juce::String& ZgetMiniLabel() const noexcept { return miniLabel; }

protected:
    /** The mini attributes without the button's, for the button to follow with its own. */
    bool zloadMiniAttributes(const juce::XmlElement& element);
    bool zfillMiniRows(ZObjectPropertySet& properties, bool editable, bool interactive);

    juce::uint8 reverse = 0;

private:
    juce::uint8 controllerId = 0;
    juce::String miniLabel;
};

class ZControlMiniButtonComponent : public ZControlMiniControlComponent
{
public:
    static constexpr int actionValueTextRow = 26;
    static constexpr int actionValueChoiceRow = 27;
    static constexpr int switchingRow = 28;
    static constexpr int invertRow = 32;
    static constexpr int actionText = 780;
    static constexpr int toggleText = 781;

    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive) override;
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    bool ZisAction() const noexcept { return asAction; }
    /** Whether the key sends its value once (an action) rather than switching (a toggle). */
    void ZsetAsAction(bool action);

private:
    bool setActionValue(int value);

    // A copy does not take the switching over: a pasted key starts as a toggle.
    bool asAction = false;
};

class ZControlMiniDialComponent : public ZControlMiniControlComponent
{
};

/** The controls of CAN-bus keypad pages: each stands for the physical control of its control id.
    A CAN button and a CAN dial are exactly this control. Message thread only. */
class ZControlCANControlComponent : public ZControlBaseComponent
{
public:
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive) override;

    juce::uint8 ZgetControlID() const noexcept { return controlId; }

private:
    juce::uint8 controlId = 0;
};

class ZControlCANButtonComponent : public ZControlCANControlComponent
{
};

class ZControlCANDialComponent : public ZControlCANControlComponent
{
};
