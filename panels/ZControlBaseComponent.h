#pragma once

#include "controlblocks/ZCTLControlRange.h"
#include "dspdata/ZDSPParameterID.h"
#include "dspdata/ZGraphControlParameters.h"
#include "model/ZComponentDestroyedListener.h"
#include "model/ZDragableComponent.h"
#include "net/ZListenerList.h"
#include "panels/ZControlComponentListener.h"
#include "schematic/ZModuleComponentListener.h"

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <unordered_set>
#include <vector>

class ZAttributeValueList;
class ZCompilableComponent;
class ZDSP3rdPartyParameterID;
class ZDSPGenericParameterID;
class ZDSPModuleComponent;
class ZDSPProxy;
class ZDSPZanvorParameterID;
class ZGenericValueTable;
class ZParameterDefinition;
class ZProjectContainer;
struct ZDeviceTables;

/** The model of every operable widget of a control panel or web panel (dials, buttons, meters,
    LEDs, text boxes, preset, mini, CAN and ZWall keys, touch LEDs, the response graph). It has no
    view of its own: views follow it through ZControlComponentListener.

    A control is bound to one or more parameters of one kind: 1 a parameter of the maker's DSP
    modules, 2 a 3rd-party control parameter, 3 a generic-protocol parameter, 4 a Lua-driver
    parameter, 5 a parameter of a Kelbrandor DSP module. It owns its parameter identities and its
    graph records. Its range (MAX, MIN, STEP) is in raw parameter units and is clipped by the
    parameter's definition (kinds 1 and 5) to the effective range.

    The value is kept in four forms together: the current value as exchanged with proxies and
    modules (a var), the raw integer, the real value (raw / 10^PRECISION), the display value (rounded
    to the definition's decimals) and the value text. On line the control follows one DSP proxy per
    parameter: the proxy's change message brings the device's value and connection state. The
    control counts itself as a user of each proxy and leaves them (and its module) before it is
    destroyed, so no proxy or module calls a control that is gone.

    The class is abstract in use: only its subclasses are made, by the factory or by cloning.
    Message thread only.
*/
class ZControlBaseComponent : public ZDragableComponent,
                              public ZComponentDestroyedListener,
                              public ZModuleComponentListener,
                              public ZCTLControlRange
{
public:
    /** The kinds of control. */
    enum Kind
    {
        zanvorKind = 1,
        thirdPartyKind = 2,
        genericKind = 3,
        luaDriverKind = 4,
        kelbrandorKind = 5
    };

    /** "No limit" of MAX and MIN (MIN stops one short of the smallest int), "no step", "no fixed
        value", "no network delay". */
    static constexpr int noMaximum = 2147483647;
    static constexpr int noMinimum = -2147483647;
    static constexpr int noStep = 2147483647;
    static constexpr int noValue = -1;
    static constexpr int noNetworkDelay = -1;

    /** Module presets are numbered 0 to 199. */
    static constexpr int numModulePresets = 200;

    static constexpr int controlWidth = 60;
    static constexpr int controlHeight = 40;
    static constexpr int controlOptionFlags = 0xD8;
    static constexpr int numGraphKinds = ZGraphControlParameters::numKinds;

    /** The GRAPH_TYPE of a control element that describes the three graphs of a QuarConsole
        loudspeaker (kinds 0, 5 and 6) in its own attributes. */
    static constexpr int loudspeakerGraphType = 100;

    ZControlBaseComponent();
    ~ZControlBaseComponent() override;

    //==============================================================================
    void ZobjectInitialize() override;

    /** Copies the control's fields, new identities of the kind's class and the graph records into
        another control; proxies, module, listeners and the kind caches other than the definition
        are not copied. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;

    /** The attributes, the parameter children, the graph records; then the proxies are obtained,
        and their result is the read's. */
    bool ZloadXML(const juce::XmlElement& element) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;

    /** The whole COMPONENT element. With the export flag (`contextA` not 0) kinds 1 and 5 with a
        definition also write the effective range and the value texts. */
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;
    juce::String ZgetElementTag() const override;

    /** One DSP line of the web server's configuration per parameter still in the page map, which
        it leaves. */
    bool ZwriteWebServerDSPEntry(juce::OutputStream& stream, ZWebPageMap* pageMap) override;

    /** Also copies the range into a target that is a control. */
    void ZcloneDynamicDisplayNames(ZBaseObject& target) override;

    /** Clears the display names, then range and fixed value go back to their defaults. */
    void ZclearDynamicDisplayNames() override;

    //==============================================================================
    /** Sets the DSP type of every Zanvor parameter that has another (kinds 1 and 5). */
    virtual void ZsetDSPType(int type);

    /** The value text field. */
    virtual juce::String ZgetCurrentValueText() const;

    /** The definition's value-list texts; empty without a definition. */
    virtual juce::StringArray ZgetValueListTexts() const;

    /** The text of a raw value in the control's units (kind 2 maps it onto the control range). */
    virtual juce::String ZgetScaledValueText(int rawValue) const;

    /** The text of a raw value. */
    virtual juce::String ZgetValueText(int rawValue) const;

    /** A real number as a raw value, stored as the current value when the kind takes it; the
        current value. */
    virtual juce::var ZrealToRawValue(double real);

    /** ZrealToValue, but a result outside the range gives the current raw value. */
    virtual int ZrealToValueInRange(double real) const;

    /** A real number as a raw value; the current raw value when the kind has no conversion. */
    virtual int ZrealToValue(double real) const;

    /** A raw value as a real number. */
    virtual double ZvalueToReal(int rawValue) const;

    /** Sets the device component id of every parameter. */
    virtual void ZsetDevicePermID(juce::uint16 permId);

    /** Sets the module id of every parameter. */
    virtual void ZsetModuleID(juce::uint16 moduleId);

    /** Takes the first proxy's value again. */
    virtual void ZrefreshFromProxy();

    /** Leaves the bound module (kinds 1 and 5); other kinds clear the module-attached flag. */
    virtual void ZunbindModule();

    /** Kinds 1 and 5 follow the module off line (null: the module followed before); the module
        listener role is taken once, and the control hears when the module goes. Other kinds only
        mark themselves attached. */
    virtual void ZbindModule(ZCompilableComponent* module);

    /** Off line with the module: the proxies are left, the value is read from the module and the
        views are told the control can be operated. */
    virtual void ZrebindToModule(ZCompilableComponent* module);

    /** On line: the module is left and the proxies of the parameters obtained again. */
    virtual void ZgoOnline();

    /** On line with every parameter moved to the device (see zremapAllDSPProxyToNewDevice). */
    virtual void ZgoOnlineToDevice(juce::int64 deviceId, const ZGenericValueTable* driverTable);

    /** Leaves module and proxies; the current value becomes 0. */
    virtual void ZdetachAll();

    /** A raw value from a view: put on the step grid, stored in every form, then handed to each
        proxy (on line) or written into the bound module's value table (off line). The current
        value again is not sent unless the control repeats its sends. False (logged) when there is
        nowhere to send it. */
    virtual bool ZupdateNetworkDSPValue(int value);

    /** The same road for a text, a real number and a data block. Texts and reals are taken by
        kinds 1 and 5 with a definition and by generic and Lua-driver parameters, blocks only by
        kinds 1 and 5 with a definition; other controls log and answer false. Off line the value
        itself goes into the module's value table. */
    virtual bool ZupdateNetworkDSPValueString(const juce::String& text);
    virtual bool ZupdateNetworkDSPValueDouble(double value);
    virtual bool ZupdateNetworkDSPValueData(const juce::MemoryBlock& data);

    /** Leaves every proxy: listener roles, use count; the list is emptied. */
    virtual void ZreleaseDSPProxies();

    /** Obtains the proxy of every parameter from the DSP proxy manager and works out whether the
        control is connected. False (logged) when a proxy cannot be had. */
    virtual bool zremapAllDSPProxy();

    /** The same after moving every parameter to another device; generic parameters take the value
        table of the driver that serves it (when one is given). */
    virtual bool zremapAllDSPProxyToNewDevice(juce::int64 deviceId, const ZGenericValueTable* driverTable);

    /** Takes a new current value (unless it equals the current one), rebuilds the other forms and
        tells the views. */
    virtual void ZsetCurrentValue(const juce::var& value);

    //==============================================================================
    /** The presets of the bound module, off line, kinds 1 and 5; a parameter that is kept out of
        presets needs nothing done. A preset number outside 0 to 199 is refused (logged). Copy:
        the module's value of each address goes into preset n (made when missing); true when every
        value was found. Remove: each address leaves preset n, an emptied preset is deleted; true
        when every address was there. Read: the preset's values become the module's current
        values, which its controls follow; true when every value was found. */
    bool ZcopyValuesToPreset(int number);
    bool ZremovePresetValues(int number);
    bool ZreadPresetValues(int number);

    /** Preset n of the bound module holds a value under one of the control's addresses. */
    bool ZhasPresetValue(int number) const;

    /** Kinds 1 and 5: a copy of the identity joins the parameters; the cache follows the first. */
    void ZaddDSPParameter(const ZDSPParameterID& identity);

    /** Kinds 1, 3, 4 and 5: the parameter that is this identity goes (and is deleted); the caches
        follow the new first parameter. False for 3rd-party controls and unknown identities. */
    bool ZremoveDSPParameter(const ZDSPParameterID* identity);

    /** Proxies and module are left and every parameter goes, with the all-device data; marked
        modified. ZclearParameters keeps the all-device data and marks nothing. */
    void ZclearParameterBinding();
    void ZclearParameters();

    /** The first parameters are the same, or either control has none. */
    bool ZisSameParameter(const ZControlBaseComponent& other) const;

    //==============================================================================
    // Parameter lists, device re-mapping, live updates, 3rd-party entries and labels
    // (ZControlBaseComponentParameters.cpp).

    /** Merges the identities of the source into the control's parameters (kinds 1, 3, 4 and 5):
        an identity equal to none of them joins as a copy of the control's kind; a control without
        parameters takes its kind from the first identity (generic: 3 for protocol ids 2000000 to
        3999999, 4 for driver ids 4000000 to 5999999). An identity of another family is refused
        (logged). The cache follows the first parameter; true when anything was added. */
    virtual bool ZupdateDSPParameterCache(const juce::Array<ZDSPParameterID*>& source);
    bool ZupdateDSPParameterCache(const ZControlBaseComponent& source);

    /** The parameters follow the devices as the project maps them now: every component id is
        looked up in the device map (0xFFFF the designated schedule device, 0xFFFE the controller
        device; 0 leaves a parameter as it is), generic parameters take the control-driver
        attributes of their device, and a control for all devices is expanded again over the DSP
        devices. On line the proxies are taken again. */
    virtual void ZremapControlParameters(ZProjectContainer* project, const ZDeviceTables& tables);

    /** A first generic parameter takes the control-driver attributes of its device from the table. */
    void ZlinkGenericParameterPanel(const juce::HashMap<int, ZAttributeValueList*>& panels);

    /** Kind 1: the 64-bit key of every Zanvor parameter joins the set. */
    void ZcollectParameterKeys(std::set<juce::int64>& keys) const;

    /** Kind 1: every Zanvor parameter of DSP type 1 or 2 moves to the device. */
    void ZsetZanvorDeviceOfType12(juce::uint16 permId, juce::int64 deviceId);

    /** A control whose first parameter is generic becomes a Lua-driver control of that driver. */
    void ZsetGenericDriverID(int driverId);

    /** The control's parameters are replaced by one new identity of the kind: 3rd-party, generic,
        or generic with the one text key "Default" for a Lua driver (whose range then follows the
        control's). The cache is taken from it. */
    void ZcreateThirdPartyParameter();
    void ZcreateGenericParameter();
    void ZcreateLuaDriverParameter();
    void ZbindLuaDriverControl() { ZcreateLuaDriverParameter(); }

    /** Kind 4 the driver id, kind 3 the protocol id of the parameter, once in the list. */
    void ZcollectLuaDriverIDs(juce::Array<int>& ids) const;
    void ZcollectGenericProtocolIDs(juce::Array<int>& ids) const;

    /** Kind 3 (generic) and kind 2 (3rd-party): an unset maximum or minimum takes the parameter's
        device range, an unset step becomes 1. */
    void ZadoptGenericRange();
    void ZadoptThirdPartyRange();

    /** On line, each Zanvor proxy of the control is subscribed to value updates (or unsubscribed)
        once per change; proxies taken later follow the state. */
    void ZsetSubscribed(bool subscribed);
    bool ZisSubscribed() const noexcept { return subscribed; }

    /** Asks the first proxy to read the value from the device: 3rd-party and generic parameters
        that can be read, kinds 1 and 5 while the proxy is on line. */
    virtual void ZreadValueFromNetwork();

    /** The module's 3rd-party control entry of the control's one parameter (kinds 1 and 5):
        removal asked of the module's device (the module bound or remembered); whether the module
        holds one and its name (off line, bound). */
    bool ZnotifyParameterChanged();
    bool ZisParameterInModuleSet() const;
    bool ZgetBoundDSPParameterText(juce::String& text) const;
    bool ZgetThirdPartyControlName(juce::String& text) const { return ZgetBoundDSPParameterText(text); }
    bool ZgetBoundThirdPartyName(juce::String& text) const { return ZgetBoundDSPParameterText(text); }
    bool ZremoveThirdPartyControlEntry() { return ZnotifyParameterChanged(); }
    bool ZremoveBoundThirdPartyEntry() { return ZnotifyParameterChanged(); }

    /** The THIRD_TYPE of the definition of a kind 1 or 5 control; else 0. */
    int ZgetThirdPartyType() const;

    /** The label names the one Zanvor parameter as the project calls it ("Gain Band 3",
        "Gain In 2 Out 4", "Gain Ch 1"); a label of the control's own is kept. */
    void ZupdateLabelFromParameter();

    /** Lines that name the first parameter: device, module, channel and parameter; UI text 60
        when there is nothing to name. */
    juce::String ZgetParameterDescription();

    //==============================================================================
    /** Listeners of the views: null and duplicates are ignored; removal takes the first match. */
    void ZaddControlListener(ZControlComponentListener* listener);
    void ZremoveControlListener(ZControlComponentListener* listener);

    /** Fills the cache of the control's kind from the identity (module definition by name for
        kinds 1 and 5, the identity itself for kinds 2 to 4) and resets the current value from it;
        the definition (kinds 1 and 5) or null. */
    ZParameterDefinition* zobtainDSPParameterCache(ZDSPParameterID* identity);

    /** Rebuilds raw, real and display value and the text from the current value, and tells the
        views. */
    void ZrecomputeValueFields();

    /** The effective range: the control's range clipped by the definition. */
    int ZgetMinValue() const;
    int ZgetMaxValue() const;
    int ZgetStep() const;

    /** The parameter's own limits: the definition's, the 3rd-party or generic identity's, else the
        control's. */
    int ZgetMinimum() const;
    int ZgetMaximum() const;

    /** Store the control's range, held inside the definition's. */
    void ZsetMinimum(int newMinimum);
    void ZsetMaximum(int newMaximum);
    void ZsetStep(int newStep);

    /** A raw value as the views show it. */
    double ZvalueToDisplayReal(int rawValue) const;

    /** The ids of the value-list texts (value + 1); empty without a definition. */
    juce::Array<int> ZgetValueListIDs() const;

    /** The precision row text for kinds 1 and 5 with a Zanvor parameter; else empty. */
    juce::String ZgetPrecisionText() const;

    /** Replaces the parameters by one Zanvor parameter per entry of the all-device lists, copied
        from the template with that entry's device id and DSP type. Only with "to all devices" and
        a non-empty list. */
    void ZexpandToAllDevices(const ZDSPZanvorParameterID& templateIdentity);

    /** Set the channel or aux number of the one parameter; refused (logged) with several. */
    void ZsetDSPParameterChannelID(juce::uint8 channel);
    void ZsetDSPParameterAuxID(juce::uint8 aux);

    /** Sets the resource number (element offset) of every Kelbrandor parameter that has another. */
    void ZsetKelbrandorResourceNumber(juce::uint8 number);

    /** The address set made again from the parameters. */
    void ZrebuildAddressSet();

    /** The DSP type of a first Zanvor parameter of kinds 1 and 5, else 3. */
    int ZgetBoundParameterDSPType() const;

    /** Kind 1: appends each distinct 64-bit device id of the parameters that the list lacks. */
    void ZcollectDeviceIDs(juce::Array<juce::int64>& deviceIds) const;

    //==============================================================================
    int ZgetKind() const noexcept { return kind; }
    bool ZisThirdParty() const noexcept { return kind == thirdPartyKind; }
    bool ZisGeneric() const noexcept { return kind == genericKind; }
    bool ZisLuaDriver() const noexcept { return kind == luaDriverKind; }
    int ZgetParameterCount() const noexcept { return (int) parameters.size(); }
    ZDSPParameterID* ZgetParameter(int index) const noexcept;
    bool ZhasAddress(juce::int32 address) const { return addresses.count(address) != 0; }
    int ZgetAddressCount() const noexcept { return (int) addresses.size(); }
    const ZGraphControlParameters* ZgetGraphDefinition(int graphKind) const noexcept;

    void ZsetOnlineDisabled(bool disabled) noexcept { onlineDisabled = disabled; }
    bool ZisOnlineDisabled() const noexcept { return onlineDisabled; }
    bool ZgetUseAux() const noexcept { return useAux; }
    int ZgetValue() const noexcept { return fixedValue; }
    void ZsetValue(int newValue) noexcept { fixedValue = newValue; }
    bool ZisControllable() const noexcept { return ! nonControllable; }
    bool ZisOperable() const noexcept { return ! nonControllable && ! moduleAttached; }
    bool ZisOnline() const noexcept { return onlineMode == 1; }
    int ZgetOnlineMode() const noexcept { return onlineMode; }
    ZCompilableComponent* ZgetBoundModule() const noexcept { return boundModule; }

    /** The outermost component above the bound module; null unless off line and bound (kinds 1
        and 5). */
    ZComponent* ZgetBoundModuleRoot() const;

    /** A raw value moved onto the control's step grid: inside the open effective range only, and
        never with a step of 0 or below. */
    int ZsnapToStepGrid(int value) const;
    bool ZisConnected() const noexcept { return connected; }
    bool ZisUsable() const noexcept { return onlineMode == 0 || (connected && ! onlineDisabled); }
    bool ZisAlwaysOnline() const noexcept { return alwaysOnline; }
    bool ZisToAllDevices() const noexcept { return toAllDevices; }
    /** The control goes to every device of the all-device lists (a preset recall, for one). */
    void ZsetToAllDevices(bool flag);
    const juce::Array<juce::int64>& ZgetAllDeviceIDs() const noexcept { return allDeviceIds; }
    const juce::Array<int>& ZgetAllDSPTypes() const noexcept { return allDSPTypes; }
    int ZgetCurrentRawValue() const noexcept { return currentRawValue; }
    double ZgetCurrentRealValue() const noexcept { return currentRealValue; }
    double ZgetCurrentDisplayValue() const noexcept { return currentDisplayValue; }
    const juce::var& ZgetCurrentValue() const noexcept { return currentValue; }
    bool ZgetShowUnit() const noexcept { return showUnit; }
    void ZsetShowUnit(bool show) noexcept { showUnit = show; }
    bool ZgetModuleTypeOneFlag() const noexcept { return moduleTypeOne; }
    const juce::String& ZgetLabel() const noexcept { return label; }
    const juce::String& ZgetDescription() const noexcept { return description; }
    int ZgetNetworkDelay() const noexcept { return networkDelay; }
    int ZgetControlMinimum() const noexcept { return minimum; }
    int ZgetControlMaximum() const noexcept { return maximum; }
    int ZgetControlStep() const noexcept { return step; }
    int ZgetProxyCount() const noexcept { return proxies.size(); }
    ZDSPProxy* ZgetProxy(int index) const noexcept { return proxies[index]; }
    ZParameterDefinition* ZgetDefinitionCache() const noexcept { return definitionCache; }
    bool ZisRepeatSend() const noexcept { return repeatSend; }

    //==============================================================================
    /** Names other pieces call these operations by. */
    void ZresetDisplayData() { ZclearDynamicDisplayNames(); }
    void ZresetControlRange() { ZclearDynamicDisplayNames(); }
    double ZgetDisplayValue(int rawValue) const { return ZvalueToDisplayReal(rawValue); }
    double ZgetRealValueOf(int rawValue) const { return ZvalueToReal(rawValue); }
    juce::String ZgetValueTextOf(int rawValue) const { return ZgetValueText(rawValue); }
    juce::String ZgetMappedValueText(int rawValue) const { return ZgetScaledValueText(rawValue); }
    void ZsetParameterDeviceID(juce::uint16 permId) { ZsetDevicePermID(permId); }

    //==============================================================================
    // What a control IO block takes from the control dropped onto a control schematic.
    void ZgetOwnRange(int& ownMaximum, int& ownMinimum, int& ownStep) const override;
    bool ZgetDefinitionRange(int& definitionMaximum, int& definitionMinimum, int& definitionStep) const override;
    int ZgetParameterMaximum() const override { return ZgetMaximum(); }
    int ZgetParameterMinimum() const override { return ZgetMinimum(); }
    /** Through the definition, the 3rd-party or the generic parameter; without any of them a raw
        value is its own display value. */
    double ZrawToDisplayValue(int raw) const override;
    bool ZmaximumFollowsPoints() const override { return ZhasInputMaximum() || ZhasOutputMaximum(); }
    int ZgetBindingKind() const override { return kind; }
    int ZgetParameterValueType() const override;
    const ZDSPParameterID* ZgetBindingIdentity() const override { return ZgetParameter(0); }
    juce::String ZgetBindingDescription() override { return ZgetParameterDescription(); }

    //==============================================================================
    /** A proxy's change message: connection and value (on line only). */
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    /** The bound or remembered module is going: the pointer is dropped. */
    void ZcomponentDestroyed(ZComponent& component) override;

    /** The bound module's value changed (off line). */
    void ZcurrentValueUpdatedHandler(juce::int32 address, bool allValues) override;
    void ZfrequencyCountChangedHandler(int count) override;
    void ZmoduleResourceChangedHandler(ZBaseObject* block) override;

    //==============================================================================
    // Property rows (ZControlBaseComponentProperties.cpp).
    //
    // The sizable rows come first. A subclass with rows of its own calls these two first: when the
    // fill answers false it answers false, and an id that ZsetPropertyValue took is never looked at
    // by the subclass, so rows cannot be taken twice. A subclass may hide a row of this base again
    // with ZObjectPropertySlot::Zreset after the base filled it.

    /** The property ids of the rows that every control offers. */
    enum PropertyRow
    {
        deviceNameRow = 13,
        moduleNameRow = 14,
        parameterNameRow = 15,
        moduleTypeRow = 16,
        channelRow = 17,
        auxRow = 18,
        controlListRow = 19,
        maximumRow = 23,
        minimumRow = 24,
        stepRow = 25,
        showUnitRow = 95,
        thirdPartyDescriptionRow = 138,
        deviceIPRow = 139,
        portRow = 140,
        protocolRow = 141,
        keepConnectedRow = 142,
        periodicReadRow = 143,
        decimalsRow = 144,
        displayUnitRow = 145,
        networkDelayRow = 160,
        nonControllableRow = 161,
        descriptionRow = 163,
        luaObjectNameRow = 202
    };

    /** The rows of the control's kind, then show unit and the effective range. `editable` and
        `interactive` are the editor's flags; false only when the sizable rows fail. */
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive) override;

    /** True when the id was taken and the value accepted (the control is then marked modified).
        False for ids of another kind and for refused values, which leave every field as it was;
        a misordered range, a failed list removal, a bad address or port show a warning box. */
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    /** Lua-driver controls: the control's range becomes the driver parameter's, each bound only
        where it is set and the parameter's range stays ordered; marked modified when anything
        changed. */
    void ZsyncGenericParameterRange();

    /** The rows of the value a control sends when operated: a number typed in the control's units,
        or one of the parameter's value names. */
    enum ActionValueRow
    {
        actionValueTextRow = 26,
        actionValueChoiceRow = 27
    };

protected:
    /** The control's fields of its page's object list, after the sizable lines: the parameters with
        their devices and targets, the value texts, the display limits; each parameter's page joins
        the page map (ZControlBaseComponentWeb.cpp). A control class without a web entry of its own
        (the wall panels' controls) never writes them. */
    bool zwriteWebFields(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream, ZWebPageMap* pageMap,
                         int& pageNumber) override;

    /** A preset button shows its first parameter as fixed identity rows instead of the list. */
    virtual bool zshowsParameterIdentityRows() const { return false; }

    /** A value as an int: a number beyond 32 bits saturates, NaN gives 0. */
    static int zintOf(const juce::var& value);

    /** A colour name from the sheet's colour list, which offers "DEFAULT" for the look's own
        colour: that one is stored as the empty name. */
    static juce::String zcolourFromSheet(const juce::var& value);

    /** A number from the sheet: a number, or a text that is a plain decimal; never NaN or infinite. */
    static bool zreadSheetNumber(const juce::var& value, double& number);

    /** Row 27 offering the value names (ids value + 1) with the action value's name when the
        parameter has names; else row 26 showing `typedText`. */
    void zfillActionValueRow(ZObjectPropertySet& properties, bool locked, const juce::String& typedText) const;

    /** Row 26 takes a typed number that lies inside the range, row 27 one of the value names; either
        becomes the action value when it differs, and the control is marked modified. */
    bool zsetActionValueRow(int propertyId, const juce::var& value);

private:
    bool zsetRangeLimitRow(const juce::var& value, bool upper);
    bool zsetStepRow(const juce::var& value);
    bool zreadRangeRowText(const juce::var& value, int& rawValue) const;
    bool zremoveListedParameter(const juce::var& value);
    bool zsetDeviceRow(int propertyId, const juce::var& value, ZDSP3rdPartyParameterID* thirdParty,
                       ZDSPGenericParameterID* generic);
    bool zsetThirdPartyRow(int propertyId, const juce::var& value, ZDSP3rdPartyParameterID& thirdParty);
    /** The rows that 3rd-party and generic identities share. */
    template <typename Identity>
    bool zsetDeviceIdentityRow(int propertyId, const juce::var& value, Identity& identity);
    bool zacceptPropertyEdit();

protected:
    /** Sets the kind (subclasses and the parameter-making operations); no parameter changes. */
    void zsetKind(int newKind) noexcept { kind = newKind; }

    /** The graph record of a kind, for the response graph to change its band count and module;
        null outside 0 to 9 and for a kind without one. */
    ZGraphControlParameters* zgetGraphDefinition(int graphKind) noexcept
    {
        return graphKind >= 0 && graphKind < numGraphKinds ? graphs[(size_t) graphKind].get() : nullptr;
    }

    /** Subclasses whose presses must be sent every time (buttons, preset keys) set it. */
    void zsetRepeatSend(bool flag) noexcept { repeatSend = flag; }

    /** MAX, MIN and STEP back to unset: the parameter's own range holds again. */
    void zresetRange() noexcept
    {
        maximum = noMaximum;
        minimum = noMinimum;
        step = noStep;
    }

    /** Tells every view whether the control can be operated (connected and not disabled). */
    void ztellConnection();
    void ztellConnection(bool usable);

    /** Tells every view that the value changed. */
    void ztellValueChanged();

    /** Sets the connected state without telling the views: for a new control before any view. */
    void zsetConnected(bool state) noexcept { connected = state; }

    /** A label of the control's own, which the parameter's name does not replace; empty gives the
        label back to the parameter. */
    void zsetOwnLabel(const juce::String& text);

private:
    void zclearParameters();
    void zappendParameter(std::unique_ptr<ZDSPParameterID> identity);
    std::unique_ptr<ZDSPParameterID> zmakeIdentityOfKind() const;
    void zcomputeValueFields();
    void zsetFieldsFromDefinition(int raw);
    void zsetFieldsFromDevice(int raw, bool generic);
    double zscaleFactor() const;
    bool zisDSPModuleKind() const noexcept { return kind == zanvorKind || kind == kelbrandorKind; }
    bool zreadAllDeviceLists(const juce::XmlElement& element);
    bool zreadParameterChildren(const juce::XmlElement& element);
    bool zreadGraphChildren(const juce::XmlElement& element);
    bool zreadOwnGraphs(const juce::XmlElement& element);
    bool zwriteExportAttributes(juce::OutputStream& stream);
    bool zattachProxy(juce::int64 deviceId, ZDSPParameterID& identity, const char* failure);
    void zsettleConnection();
    bool zisProxyConnected(const ZDSPProxy& notifying) const;
    void zleaveModules();
    void zstoreRawValue(int value);
    /** A change of the channel or aux number, which only a control of one parameter can take. */
    void zsetSingleParameterPart(const char* refusal, const std::function<void(ZDSPParameterID&)>& change);
    ZCompilableComponent* zpresetModule(int number, const char* operation) const;
    /** One step of the bound module for each parameter's value in preset `number`; false when any fails. */
    bool zforEachPresetValue(int number, const char* operation, bool (ZCompilableComponent::*step)(int, juce::int32));
    bool zsendCurrentValue(const juce::var& tableValue);
    juce::String zunitText() const;
    bool ztakesTypedValue(bool genericToo, const char* refusal) const;

    bool moduleTypeOne = false;
    bool connected = true;
    bool onlineDisabled = false;
    int kind = zanvorKind;
    int onlineMode = 1;
    std::vector<std::unique_ptr<ZDSPParameterID>> parameters;
    std::unordered_set<juce::int32> addresses;
    std::array<std::unique_ptr<ZGraphControlParameters>, numGraphKinds> graphs;
    bool showUnit = true;
    int maximum = noMaximum;
    int minimum = noMinimum;
    int step = noStep;
    int fixedValue = noValue;
    juce::String description;
    bool nonControllable = false;
    bool toAllDevices = false;
    juce::Array<juce::int64> allDeviceIds;
    juce::Array<int> allDSPTypes;
    bool repeatSend = false;
    ZCompilableComponent* boundModule = nullptr;
    ZCriticalSection listenerLock; // the views' list: message thread only, so never contended
    ZListenerList<ZControlComponentListener> controlListeners { listenerLock };
    juce::Array<ZDSPProxy*> proxies;
    int currentRawValue = 0;
    double currentRealValue = 0.0;
    double currentDisplayValue = 0.0;
    juce::String valueText;
    juce::var currentValue { noValue };
    juce::String label;
    int networkDelay = noNetworkDelay;
    ZCompilableComponent* rememberedModule = nullptr;
    bool moduleAttached = false;
    bool useAux = false;
    bool alwaysOnline = false;
    ZParameterDefinition* definitionCache = nullptr;
    ZDSP3rdPartyParameterID* thirdPartyCache = nullptr; // points into parameters
    ZDSPGenericParameterID* genericCache = nullptr; // points into parameters

    // Parameter lists, re-mapping, live updates and labels (ZControlBaseComponentParameters.cpp).
    bool zadoptIdentity(const ZDSPParameterID& identity);
    void zcreateParameter(int newKind, std::unique_ptr<ZDSPParameterID> identity);
    void zadoptDeviceRange(juce::int32 dspMax, juce::int32 dspMin);
    ZDSPModuleComponent* zthirdPartyModule(bool offLineOnly) const;
    void zsubscribeProxy(ZDSPProxy& proxy, bool subscribe) const;
    void zremapToAllDevices(const ZDeviceTables& tables);
    bool subscribed = false;
    bool labelFromParameter = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlBaseComponent)
};
