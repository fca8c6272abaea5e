#pragma once

#include "definitions/ZFactoryArgument.h"
#include "definitions/ZFactoryObject.h"
#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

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
    Classes plug in by registering a creator under their class name: each folder registers its own
    classes in one function of its own (ZregisterModelClasses in model/, ...), and the program's
    shell and the test main call those functions in layer order at start-up
    (ZregisterProgramClasses). An id whose class is not registered is refused like a reserved one,
    with a log line and null.

    The factory keeps no reference to what it makes. The process-wide factory may be used from any
    thread (proxies and physical devices are made on the network side); registration and lookups
    are guarded by a lock. Failures are written to the log at level 1.
*/
class ZObjectFactory
{
public:
    /** Makes the object of a class; reads the field of the argument its row names. */
    using Creator = std::function<ZFactoryObject*(const ZFactoryArgument& argument)>;

    /** Switches on a container's optional tables; does nothing for an object that is no container. */
    using ContainerOptionsHook = void (*)(ZBaseObject& object, bool textMap, bool uniqueIds32);

    /** Gives the view part of an object, or null when it is not a view. */
    using GUIComponentCast = ZGUIComponent* (*)(ZBaseObject& object);

    /** An empty factory: nothing registered (tests build their own). */
    ZObjectFactory() = default;

    /** The process-wide factory; it holds what the folders registered at start-up. */
    static ZObjectFactory& Zget();

    //==============================================================================
    /** Builds the object of the id: constructs its class, stores the id and the parent, runs
        ZobjectInitialize, stores the GUI type id and, for a container, switches on the container
        options of the row. Null (and logged) for an unknown, reserved, device-processor or
        unregistered id. The caller owns the result. */
    ZBaseObject* ZcreateObject(int definitionId, ZBaseObject* parent, const ZFactoryArgument& argument) const;

    /** The view of a model object: made from its GUI type id with the model object as the argument.
        Null when the object has no view type; a result that is not a view is deleted and null
        returned. The caller owns the view. */
    ZGUIComponent* ZcreateGUIComponent(ZFactoryObject& model, ZBaseObject* viewParent) const;

    /** The view part of a factory result, through the registered cast; null without one. */
    ZGUIComponent* ZasGUIComponent(ZBaseObject& object) const;

    //==============================================================================
    /** Registers the creator of a tabled class. False (logged) for a name the table does not hold
        or one that is registered already. */
    bool ZregisterClass(const char* className, Creator creator);

    bool ZisClassRegistered(const juce::String& className) const;

    /** True when ZcreateObject builds the id now: its class is registered or a test class holds it. */
    bool ZcanCreate(int definitionId) const;

    /** The creator of a class whose constructor takes no argument. */
    template <typename ObjectClass>
    static ZFactoryObject* ZmakeWithoutArgument(const ZFactoryArgument&)
    {
        return new ObjectClass();
    }

    void ZsetContainerOptionsHook(ContainerOptionsHook hook);
    void ZsetGUIComponentCast(GUIComponentCast cast);

    //==============================================================================
    /** The GUI type id of an object without a view. */
    static constexpr int noViewType = 9999999;

    /** A test double in the factory for as long as this object lives: a test installs it and it is
        gone when the test ends.

        The double carries a name of its own, never one of the table's class names, and takes ids:
        - an id outside the table is a test-only id: the object gets the given view type, no
          constructor argument and no container options;
        - a tabled id of a class that is not registered is stood in for: the object gets the row's
          view type, argument and container options. Once the real class is registered the stand-in
          is refused, so no test quietly runs a fake in place of a class that exists.
        Refused as a whole (logged, ZisInstalled false) for a tabled name, a reserved or device
        processor id, an id whose class is registered, or an id that another test class holds. */
    class ZScopedTestClass
    {
    public:
        ZScopedTestClass(ZObjectFactory& factory, const char* testClassName, std::vector<int> ids, Creator creator,
                         int guiTypeId = noViewType);
        ~ZScopedTestClass();

        bool ZisInstalled() const noexcept { return installed; }

    private:
        ZObjectFactory& factory;
        std::vector<int> ids;
        bool installed = false;

        JUCE_DECLARE_NON_COPYABLE (ZScopedTestClass)
    };

    //==============================================================================
    /** Every row of the table; the four precedence ranges come first. */
    static std::span<const ZFactoryRow> ZgetIdTable();

    /** The row that decides an id: the four precedence ranges (4096-8192, 950000-1999999,
        2000000-3999999, 4000000-5999999) are tested before the others. Null for an unknown id. */
    static const ZFactoryRow* ZfindRow(int definitionId);

    /** True when some row names the class. */
    static bool ZisTabledClass(const juce::String& className);

private:
    struct TestClass
    {
        std::string name;
        Creator creator;
        ZFactoryRow row;
    };

    bool installTestClass(const char* name, const std::vector<int>& ids, Creator creator, int guiTypeId);
    void removeTestClass(const std::vector<int>& ids);
    std::unique_ptr<ZFactoryObject> make(int definitionId, ZBaseObject* parent, const ZFactoryArgument& argument) const;
    std::unique_ptr<ZFactoryObject> complete(std::unique_ptr<ZFactoryObject> object, int definitionId,
                                             ZBaseObject* parent, const ZFactoryRow& row) const;
    Creator findCreator(const char* className) const;
    void applyContainerOptions(ZBaseObject& object, const ZFactoryRow& row) const;

    mutable ZCriticalSection lock;
    std::map<std::string, Creator, std::less<>> creators;
    std::map<int, TestClass> testClasses;
    ContainerOptionsHook containerOptionsHook = nullptr;
    GUIComponentCast guiComponentCast = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZObjectFactory)
};
