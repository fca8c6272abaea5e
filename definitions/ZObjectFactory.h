#pragma once

#include "definitions/ZFactoryArgument.h"
#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <map>
#include <span>
#include <string>

class ZBaseObject;
class ZGUIComponent;

/** What the factory's third argument is for the classes of an id range. */
enum class ZFactoryArgumentKind
{
    none,           // the constructor takes nothing; the argument is ignored
    viewedObject,   // views: the model object shown (not owned)
    shownContainer, // control display and editors: the container shown (not owned)
    mappedDevice,   // project devices: the physical device mapped to, or null
    identityRecord, // device proxies: the found device's identity record, taken over
    proxy,          // physical devices: the proxy listened to
    boardDefinition // IO option cards: the IO board definition (not owned)
};

/** What an id range stands for. */
enum class ZFactoryRowKind
{
    objectClass,    // a class is built
    reserved,       // refused with the "Not Yet Implemented" line only
    deviceProcessor // definitions that are never objects: refused with two lines
};

/** One row of the factory's id table: an inclusive id range and what the factory does for it. */
struct ZFactoryRow
{
    int first;
    int last;
    ZFactoryRowKind kind;
    const char* className;   // null unless kind is objectClass
    int guiTypeId;           // 9999999: the object has no view
    ZFactoryArgumentKind argument;
    bool textMap;            // container option: a fresh text map
    bool uniqueIds32;        // container option: a fresh 32-bit unique-id allocator
};

/** Turns a numeric definition id into a live object: the one place where that happens.

    The complete id table is data (ZgetIdTable): every id range with its class, GUI type id,
    constructor argument and container options, the reserved ranges and the device processor range.
    Classes plug in by registering a creator under their class name; the classes of each subsystem
    register in ZregisterFactoryClasses, which the process-wide factory runs once on first use. An id
    whose class is not registered yet is refused like a reserved one, with a log line and null.

    The factory keeps no reference to what it makes. The process-wide factory may be used from any
    thread (proxies and physical devices are made on the network side); registration and lookups
    are guarded by a lock. Failures are written to the log at level 1.
*/
class ZObjectFactory
{
public:
    /** Makes the object of a class; reads the field of the argument its row names. */
    using Creator = std::function<ZBaseObject*(const ZFactoryArgument& argument)>;

    /** Switches on a container's optional tables; does nothing for an object that is no container. */
    using ContainerOptionsHook = void (*)(ZBaseObject& object, bool textMap, bool uniqueIds32);

    /** Gives the view part of an object, or null when it is not a view. */
    using GUIComponentCast = ZGUIComponent* (*)(ZBaseObject& object);

    /** An empty factory: nothing registered (tests build their own). */
    ZObjectFactory() = default;

    /** The process-wide factory, with the classes of every built subsystem registered. */
    static ZObjectFactory& Zget();

    //==============================================================================
    /** Builds the object of the id: constructs its class, stores the id and the parent, runs
        ZobjectInitialize, stores the GUI type id and, for a container, switches on the container
        options of the row. Null (and logged) for an unknown, reserved, device-processor or not yet
        registered id. The caller owns the result. */
    ZBaseObject* ZcreateObject(int definitionId, ZBaseObject* parent, const ZFactoryArgument& argument) const;

    /** The view of a model object: made from its GUI type id with the model object as the argument.
        Null when the object has no view type; a result that is not a view is deleted and null
        returned. The caller owns the view. */
    ZGUIComponent* ZcreateGUIComponent(ZBaseObject& model, ZBaseObject* viewParent) const;

    /** The view part of a factory result, through the registered cast; null without one. */
    ZGUIComponent* ZasGUIComponent(ZBaseObject& object) const;

    //==============================================================================
    /** Registers the creator of a tabled class. False (logged) for a name the table does not hold
        or one that is registered already. */
    bool ZregisterClass(const char* className, Creator creator);

    bool ZisClassRegistered(const juce::String& className) const;

    /** The creator of a class whose constructor takes no argument. */
    template <typename ObjectClass>
    static ZBaseObject* ZmakeWithoutArgument(const ZFactoryArgument&)
    {
        return new ObjectClass();
    }

    void ZsetContainerOptionsHook(ContainerOptionsHook hook);
    void ZsetGUIComponentCast(GUIComponentCast cast);

    //==============================================================================
    /** Every row of the table; the four precedence ranges come first. */
    static std::span<const ZFactoryRow> ZgetIdTable();

    /** The row that decides an id: the four precedence ranges (4096-8192, 950000-1999999,
        2000000-3999999, 4000000-5999999) are tested before the others. Null for an unknown id. */
    static const ZFactoryRow* ZfindRow(int definitionId);

    /** True when some row names the class. */
    static bool ZisTabledClass(const juce::String& className);

private:
    Creator findCreator(const char* className) const;
    void applyContainerOptions(ZBaseObject& object, const ZFactoryRow& row) const;

    mutable ZCriticalSection lock;
    std::map<std::string, Creator, std::less<>> creators;
    ContainerOptionsHook containerOptionsHook = nullptr;
    GUIComponentCast guiComponentCast = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZObjectFactory)
};

/** Registers the classes of every subsystem that is built. Each subsystem adds its classes here as
    it lands; the process-wide factory calls this once. */
void ZregisterFactoryClasses(ZObjectFactory& factory);
