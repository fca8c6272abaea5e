#pragma once

#include "definitions/ZFactoryArgument.h"
#include "definitions/ZFactoryObject.h"

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <memory>

class ZObjectPropertySet;
class ZObjectFactory;
class ZGUIComponent;

/** The root of every persistent object, every view object, proxy and physical device: everything
    the object factory can build from a definition id.

    It carries what all of them share (definition id, parent, component id, display order, the GUI
    type id of its paired view, the undo-held flag) and the twelve virtual operations through which
    containers, loaders, writers, the property sheet and the drawing export treat objects alike. The
    base versions are the defaults; subclasses call them first and then add their own part.

    The parent is never owned: a container owns its children. Objects are made by
    ZBaseObject::ZcreateObject, which sets definition id and parent, runs ZobjectInitialize and then
    sets the GUI type id; an object built directly by a subclass constructor must have
    ZobjectInitialize called before use. Deletion is always through the virtual destructor.

    Model and view objects are used on the message thread only.
*/
class ZBaseObject : public ZFactoryObject
{
public:
    /** The one "none" value of definition ids and GUI type ids. */
    static constexpr int noneId = 9999999;

    /** Opaque black (ARGB), the colour ZwriteDXF hands to ZwriteDXFEntity. */
    static constexpr juce::uint32 defaultDrawingColour = 0xFF000000;

    ZBaseObject() noexcept = default;
    ~ZBaseObject() override = default;

    //==============================================================================
    /** Slot 1. Display order -1, GUI type id none, undo-held flag false. */
    virtual void ZobjectInitialize();

    /** Slot 2. Copies GUI type id, component id and display order into the target; the target's
        definition id and parent stay as they are. The base ignores the deep-copy flag. */
    virtual void ZobjectClone(ZBaseObject& target, bool deepCopy);

    /** Slot 3. Reads the element's attributes through ZloadXMLAttribute. The definition id is never
        read here: the loader made the object from the element's DEF_ID. */
    virtual bool ZloadXML(const juce::XmlElement& element);

    /** Slot 4. The base reads nothing. */
    virtual bool ZloadXMLAttribute(const juce::XmlElement& element);

    /** Slot 5. The attributes, then ">". A container passes all four arguments unchanged to each
        child; control-panel widgets read the two context values as their export flag and their
        definition-name flag. False at the first refused write. */
    virtual bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB);

    /** The element the class is always saved as, or empty when the class does not say. A container
        leaves out a child element whose DEF_ID makes an object saved as another element: that
        object would be written under its own tag and lost on the next load. */
    virtual juce::String ZgetElementTag() const { return {}; }

    /** Slot 6. Writes DEF_ID, always the first attribute of an element. */
    virtual bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB);

    /** Slot 7. Enters the component id under property 0, read-only. */
    virtual bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag);

    /** Slot 8. An edit from the property sheet; false when the object did not take the value. */
    virtual bool ZsetPropertyValue(int propertyId, const juce::var& value);

    /** Slot 9. The drawing export of this object: ZwriteDXFEntity in opaque black. */
    virtual bool ZwriteDXF(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                           int& handleCounter);

    /** Slot 10. Shapes draw themselves here; the base draws nothing. */
    virtual bool ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                                 int& handleCounter, juce::uint32 colour);

    /** Slot 11. */
    virtual void ZsetDefinitionID(int newDefinitionId);

    //==============================================================================
    int ZgetDefinitionID() const noexcept { return definitionId; }
    ZBaseObject* ZgetParent() const noexcept { return parent; }
    juce::uint16 ZgetCompID() const noexcept { return compId; }
    void ZsetCompID(juce::uint16 newCompId) noexcept { compId = newCompId; }
    int ZgetDisplayOrder() const noexcept { return displayOrder; }
    void ZsetDisplayOrder(int newDisplayOrder) noexcept { displayOrder = newDisplayOrder; }
    int ZgetGUITypeID() const noexcept;
    bool ZisUndoHeld() const noexcept { return undoHeld; }
    void ZsetUndoHeld() noexcept { undoHeld = true; }

    /** An undo buffer that hands an object back clears the flag: the object's fate is the caller's
        again. */
    void ZclearUndoHeld() noexcept { undoHeld = false; }

    /** The DEF_ID of an element, or none when the attribute is absent. */
    static int ZreadDefinitionID(const juce::XmlElement& element);

    //==============================================================================
    /** Builds the object of a definition id (see ZObjectFactory); null for an id without a built
        class, logged. */
    static std::unique_ptr<ZBaseObject> ZcreateObject(int definitionId, ZBaseObject* parent,
                                                      const ZFactoryArgument& argument = {});

    /** The object of a definition id as the class the caller needs. Null when the id makes nothing
        or makes an object of another class (which is deleted again); callers that expect a class
        log the refusal in their own words. */
    template <typename ObjectClass>
    static std::unique_ptr<ObjectClass> ZcreateObjectAs(int definitionId, ZBaseObject* parent,
                                                        const ZFactoryArgument& argument = {})
    {
        auto made = ZcreateObject(definitionId, parent, argument);
        return ZtakeObjectAs<ObjectClass>(made);
    }

    /** The object as the class, taken out of `object` when it is one; otherwise `object` keeps it
        and the answer is null. */
    template <typename ObjectClass>
    static std::unique_ptr<ObjectClass> ZtakeObjectAs(std::unique_ptr<ZBaseObject>& object)
    {
        auto* typed = dynamic_cast<ObjectClass*>(object.get());
        if (typed == nullptr)
            return nullptr;

        object.release();
        return std::unique_ptr<ObjectClass>(typed);
    }

    /** The view of this object, made by the factory from its GUI type id with this object as the
        argument; null when the object has no view or the factory made something that is not a view
        (which is then deleted). The caller owns the view. */
    ZGUIComponent* ZcreateGUIComponent(ZBaseObject* viewParent);

protected:
    /** The clone target as the cloning class, or null with the "Invalid object type!" log line of
        that class (`className`), for ZobjectClone overrides. */
    template <typename Target>
    static Target* zcloneTargetAs(ZBaseObject& target, const char* className)
    {
        auto* typed = dynamic_cast<Target*>(&target);
        if (typed == nullptr)
            zlogInvalidCloneTarget(className);
        return typed;
    }

    /** Moves the object under another parent: a link restored by an undo takes the point it leaves
        again as its parent. */
    void zsetParent(ZBaseObject* newParent) noexcept { parent = newParent; }

private:
    ZBaseObject& asBaseObject() noexcept override { return *this; }
    int viewTypeOfFactoryObject() const noexcept override { return ZgetGUITypeID(); }
    void completeCreation(int newDefinitionId, ZBaseObject* newParent, int newGuiTypeId) override;

    static void zlogInvalidCloneTarget(const char* className);

    /** GUI type ids are few (one per view class) and objects many: an object keeps the number of
        its id (0 for none), see ZValueNumbers. */
    static juce::uint16 zviewTypeNumberOf(int guiTypeId);

    // Ordered widest first: every object of a project carries these, without padding, and leaves
    // the last bytes to the component part's flags.
    ZBaseObject* parent = nullptr;
    int definitionId = noneId;
    int displayOrder = -1;
    juce::uint16 viewTypeNumber = 0;
    juce::uint16 compId = 0;
    bool undoHeld = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZBaseObject)
};
