#pragma once

#include "model/ZBOMEntry.h"
#include "model/ZBaseObject.h"
#include "model/ZComponentDestroyedListener.h"

#include <juce_events/juce_events.h>

class ZObjectDefinition;
class ZIO;
class ZDocumentContainer;

/** The base of every persistent object that has a definition and can be edited: components on
    canvases, points, links, devices, the component part of containers and the project itself.

    Beyond ZBaseObject it answers the definition (not owned; looked up by the definition id through
    ZDefinitionAccess on each call: the hundreds of thousands of points and links of a large project
    keep no pointer of their own), the owner component (the component part of the container that holds it),
    the modified flag with its change message, the free model and manufacturer texts of foreign
    devices, the not-editable flag and the destroyed-listeners.

    The modified flag climbs: ZmarkModified marks the component and, when its flag changed, its
    parent, up to the document. Questions that only a device or the project can answer (3rd-party
    control names, configuration addresses, link tags, point labels) are forwarded up the parent
    chain until a class that answers them.

    Every component broadcasts changes (its views listen) and listens to changes and actions of
    others. Most components of a large project (points, links) never have a view, a
    destroyed-listener or a model or manufacturer text, so the broadcaster, both listener lists and
    the two texts live in one block that the first of them makes: a component without any carries
    one pointer for them. Message thread only.
*/
class ZComponent : public ZBaseObject
{
public:
    ZComponent();
    ~ZComponent() override;

    //==============================================================================
    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;
    void ZsetDefinitionID(int newDefinitionId) override;

    //==============================================================================
    /** Fills one bill-of-materials row. A null row is logged and clears `added`. Otherwise the item
        counter (top level) or the sub-item counter advances and both are stored in the row; with
        `addEntry` the row is appended to the list (which then owns it) and `added` is set. */
    virtual void ZfillBOMList(ZBOMEntry* entry, bool addEntry, bool& added, juce::OwnedArray<ZBOMEntry>& list,
                              bool topLevel, int& itemCounter, int& subItemCounter);

    /** Whether editors may remove or copy the component. */
    virtual bool ZisRemovable() const;
    virtual bool ZisCopyable() const;

    /** Sets the flag; when it changed, the parent component is marked the same way. */
    virtual void ZmarkModified(bool flag);

    /** Whether the component or anything inside it keeps a password, so that the file that saves it
        must not be readable by others. A container asks its children. */
    virtual bool ZholdsPassword() const;

    /** Forwarded to the parent component; the DSP devices add their component id on the way and the
        project answers. Without a parent component: false, 0, false, false, false. */
    virtual bool ZisThirdPartyControlNameFree(juce::uint16 deviceCompId, const juce::String& name);
    virtual int ZgetThirdPartyControlCount(juce::uint16 deviceCompId);
    virtual bool ZsetThirdPartyControl(int parameterAddress, juce::uint16 deviceCompId, juce::uint16 moduleCompId,
                                       const juce::String& name);
    virtual bool ZremoveThirdPartyControl(int parameterAddress, juce::uint16 deviceCompId,
                                          juce::uint16 moduleCompId);
    virtual bool ZqueryDevices(const juce::String& ipAddress, juce::String& message);

    /** Sets or clears the component's own flag (subclasses also those of their points, links and
        children); true when a flag changed. */
    virtual bool ZsetModifiedFlag(bool flag);

    /** Tells the views that the component changed: forwarded up here, sizable components send their
        own change message. */
    virtual void ZnotifyChange();

    /** The link-tag and point-label walks (check, apply, after apply). The base forwards to the parent
        component: false without one for the first two, true for the third. */
    virtual bool ZpropagateLinkTag(bool propagate, ZIO* point, ZIO* origin, const juce::String& text,
                                   juce::String& message);
    virtual bool ZpropagatePointLabel(bool propagate, ZIO* point, ZIO* origin, const juce::String& text,
                                      juce::String& message);
    virtual bool ZcheckLinkTag(bool propagate, ZIO* point, ZIO* origin, const juce::String& text);

    /** The component part of the container that holds this component; null in the base. */
    virtual ZComponent* ZgetOwnerComponent();

    /** The component id of the device that holds this component (devices answer their own). */
    virtual juce::uint16 ZgetDeviceCompID();

    /** Detaches the component's links; nothing in the base. */
    virtual void Zdisconnect();

    /** Tells the component its owner changed, so that it passes the owner on to what it holds
        (links of points). The base keeps nothing: ZgetOwnerComponent answers from the parent chain. */
    virtual void ZsetOwnerComponent(ZComponent* owner);

    //==============================================================================
    /** Stores the flag and answers whether it changed. Whenever the flag is now set, the change
        message goes to the listeners (changed or not). */
    bool ZchangeModifiedFlag(bool flag);

    /** What kind of component this is, as a bit mask that callers test; in memory only (never
        saved). 0 unless a class sets its bit. */
    static constexpr juce::uint32 controlBlockKind = 0x100;
    juce::uint32 ZgetComponentKindMask() const noexcept { return componentKindMask; }

    bool ZisModified() const noexcept { return modified; }
    bool ZisEditable() const noexcept { return ! nonEditable; }
    void ZsetNonEditable(bool flag) noexcept { nonEditable = flag; }

    /** The definition of the definition id; null when none was found when the id was set (a
        definition defined later is not seen until the id is set again). */
    ZObjectDefinition* ZgetDefinition() const noexcept;

    /** NAME and DESC of the definition; empty without one. */
    juce::String ZgetDefinitionName() const;
    juce::String ZgetDefinitionDescription() const;

    /** TOLVEN_ONLY of a control definition; true for any other definition or none. */
    bool ZgetControlDefinitionFlag() const;

    const juce::String& ZgetModelText() const noexcept;
    const juce::String& ZgetManufacturerText() const noexcept;

    /** The parent when it is a component, else null. */
    ZComponent* ZgetParentComponent() const;

    /** The project document that holds the component: itself, or the first ancestor whose container
        kind is the project's; null outside a project. */
    ZDocumentContainer* ZgetProjectContainer();

    //==============================================================================
    /** Destroyed-listeners: added once, null ignored; removal takes the first equal entry. */
    void ZaddListener(ZComponentDestroyedListener* listener);
    void ZremoveListener(ZComponentDestroyedListener* listener);

    /** The framework's change-listener registration, counted so that the component knows whether a
        change message would reach anyone. Listeners are told asynchronously, as by a
        juce::ChangeBroadcaster; the source they are given is the component's broadcaster. */
    void addChangeListener(juce::ChangeListener* listener);
    void removeChangeListener(juce::ChangeListener* listener);
    void removeAllChangeListeners();
    bool ZhasChangeListeners() const noexcept;

    /** Posts the change message when someone listens; answers whether it did. */
    bool ZsendChangeMessage();

    /** The framework's names for posting, telling at once and delivering what is pending. */
    void sendChangeMessage() { ZsendChangeMessage(); }
    void sendSynchronousChangeMessage();
    void dispatchPendingMessages();

    //==============================================================================
    /** The modal boxes of property edits (the program's one alert seam, app/ZAlerts.h). */
    static bool ZshowInvalidPropertyWarning(const juce::String& text);
    static bool ZaskYesNo(const juce::String& text);
    static bool ZaskOkCancel(const juce::String& text);

    //==============================================================================
    /** Something this component listens to changed: the flag is set directly (no test, no climb)
        and the component's own listeners hear of it. */
    virtual void changeListenerCallback(juce::ChangeBroadcaster* source);

    /** Actions that no subclass handles are logged. */
    virtual void actionListenerCallback(const juce::String& message);

    /** The component as a listener of a broadcaster: it forwards to the two callbacks above. Few
        components listen to anything, so the listener bases are not carried by every point and link
        of a project; the forwarder is made on first use and lives as long as the component. */
    juce::ChangeListener& ZasChangeListener();
    juce::ActionListener& ZasActionListener();

protected:
    /** Sets the flag without any message or climb, for subclasses' change callbacks. */
    void zsetModifiedDirectly(bool flag) noexcept { modified = flag; }

    /** Sets the class's bits in the kind mask (during its initialisation). */
    void zaddComponentKindBits(juce::uint32 bits) noexcept
    {
        jassert(bits <= 0xFFFF); // the kinds are kept in 16 bits
        componentKindMask = static_cast<juce::uint16>(componentKindMask | bits);
    }

private:
    // Points and links, most of a project's objects, carry these: the flag first takes the byte
    // the base part leaves free at its end, and the last bytes stay free for the subclasses' flags.
    bool modified = false;
    juce::uint16 componentKindMask = 0;
    struct Extras;
    std::unique_ptr<Extras> extras; // made by the first listener or text
    bool nonEditable : 1 = false;
    bool withoutDefinition : 1 = true; // until an id is set: no lookup for an id without a definition

    Extras& zextras();
    void zsetTexts(const juce::String& model, const juce::String& manufacturer);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZComponent)
};
