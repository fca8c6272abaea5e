#include "definitions/ZObjectFactory.h"

#include "app/ZLog.h"

#include <memory>
#include <optional>

namespace
{
void logWithId(const char* message, int definitionId)
{
    ZwriteLogString(ZLOG_ERROR, juce::String("ZBaseObject->ZcreateObject: ") + message + juce::String(definitionId));
}

bool contains(const ZFactoryRow& row, int definitionId) noexcept
{
    return definitionId >= row.first && definitionId <= row.last;
}
} // namespace

ZObjectFactory& ZObjectFactory::Zget()
{
    static ZObjectFactory factory;
    return factory;
}

const ZFactoryRow* ZObjectFactory::ZfindRow(int definitionId)
{
    // The precedence ranges lead the table, so the first row that holds the id decides.
    for (const auto& row : ZgetIdTable())
        if (contains(row, definitionId))
            return &row;

    return nullptr;
}

bool ZObjectFactory::ZisTabledClass(const juce::String& className)
{
    for (const auto& row : ZgetIdTable())
        if (row.className != nullptr && className == row.className)
            return true;

    return false;
}

bool ZObjectFactory::ZregisterClass(const char* className, Creator creator)
{
    if (className == nullptr || creator == nullptr || ! ZisTabledClass(className))
    {
        ZwriteLogString(ZLOG_ERROR, juce::String("ZObjectFactory::ZregisterClass: No id is tabled for class ")
                                        + (className != nullptr ? className : "(null)"));
        return false;
    }

    const ZScopedLock sl(lock);
    const auto [entry, inserted] = creators.emplace(className, std::move(creator));
    if (! inserted)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String("ZObjectFactory::ZregisterClass: Class already registered ")
                                        + className);
        return false;
    }

    return true;
}

bool ZObjectFactory::ZisClassRegistered(const juce::String& className) const
{
    const ZScopedLock sl(lock);
    return creators.find(className.toStdString()) != creators.end();
}

bool ZObjectFactory::ZcanCreate(int definitionId) const
{
    {
        const ZScopedLock sl(lock);
        if (testClasses.count(definitionId) != 0)
            return true;
    }

    const auto* row = ZfindRow(definitionId);
    return row != nullptr && row->kind == ZFactoryRowKind::objectClass && ZisClassRegistered(row->className);
}

void ZObjectFactory::ZsetContainerOptionsHook(ContainerOptionsHook hook)
{
    const ZScopedLock sl(lock);
    containerOptionsHook = hook;
}

void ZObjectFactory::ZsetGUIComponentCast(GUIComponentCast cast)
{
    const ZScopedLock sl(lock);
    guiComponentCast = cast;
}

ZObjectFactory::Creator ZObjectFactory::findCreator(const char* className) const
{
    const ZScopedLock sl(lock);
    const auto entry = creators.find(className);
    return entry != creators.end() ? entry->second : Creator();
}

void ZObjectFactory::applyContainerOptions(ZBaseObject& object, const ZFactoryRow& row) const
{
    if (! row.textMap && ! row.uniqueIds32)
        return;

    ContainerOptionsHook hook = nullptr;
    {
        const ZScopedLock sl(lock);
        hook = containerOptionsHook;
    }

    if (hook != nullptr)
        hook(object, row.textMap, row.uniqueIds32);
}

std::unique_ptr<ZFactoryObject> ZObjectFactory::complete(std::unique_ptr<ZFactoryObject> object, int definitionId,
                                                         ZBaseObject* parent, const ZFactoryRow& row) const
{
    if (object != nullptr)
    {
        object->completeCreation(definitionId, parent, row.guiTypeId);
        applyContainerOptions(object->asBaseObject(), row);
    }
    return object;
}

ZGUIComponent* ZObjectFactory::ZcreateGUIComponent(ZFactoryObject& model, ZBaseObject* viewParent) const
{
    const int viewType = model.viewTypeOfFactoryObject();
    if (viewType == noViewType)
        return nullptr;

    auto made = make(viewType, viewParent, &model.asBaseObject());
    if (made == nullptr)
        return nullptr;

    auto* view = ZasGUIComponent(made->asBaseObject());
    if (view != nullptr)
        made.release();

    return view;
}

ZGUIComponent* ZObjectFactory::ZasGUIComponent(ZBaseObject& object) const
{
    GUIComponentCast cast = nullptr;
    {
        const ZScopedLock sl(lock);
        cast = guiComponentCast;
    }

    return cast != nullptr ? cast(object) : nullptr;
}

ZBaseObject* ZObjectFactory::ZcreateObject(int definitionId, ZBaseObject* parent, const ZFactoryArgument& argument) const
{
    auto object = make(definitionId, parent, argument);
    return object != nullptr ? &object.release()->asBaseObject() : nullptr;
}

std::unique_ptr<ZFactoryObject> ZObjectFactory::make(int definitionId, ZBaseObject* parent,
                                                     const ZFactoryArgument& argument) const
{
    // A test class holding the id comes first: test-only ids are in no table row.
    std::optional<TestClass> test;
    {
        const ZScopedLock sl(lock);
        if (const auto found = testClasses.find(definitionId); found != testClasses.end())
            test = found->second;
    }

    if (test.has_value())
        return complete(std::unique_ptr<ZFactoryObject>(test->creator(argument)), definitionId, parent, test->row);

    const auto* row = ZfindRow(definitionId);

    if (row == nullptr)
        logWithId("Unknown object ID ", definitionId);
    else if (row->kind == ZFactoryRowKind::deviceProcessor)
        logWithId("Should not instantiate DSP Processor Object object ID ", definitionId);

    const auto creator = (row != nullptr && row->kind == ZFactoryRowKind::objectClass) ? findCreator(row->className)
                                                                                        : Creator();
    std::unique_ptr<ZFactoryObject> object(creator != nullptr ? creator(argument) : nullptr);

    if (object == nullptr)
    {
        logWithId("Not Yet Implemented object ID ", definitionId);
        return nullptr;
    }

    return complete(std::move(object), definitionId, parent, *row);
}

//==============================================================================
ZObjectFactory::ZScopedTestClass::ZScopedTestClass(ZObjectFactory& factoryToUse, const char* testClassName,
                                                   std::vector<int> idsToTake, Creator creator, int guiTypeId)
    : factory(factoryToUse), ids(std::move(idsToTake))
{
    installed = factory.installTestClass(testClassName, ids, std::move(creator), guiTypeId);
}

ZObjectFactory::ZScopedTestClass::~ZScopedTestClass()
{
    if (installed)
        factory.removeTestClass(ids);
}

bool ZObjectFactory::installTestClass(const char* name, const std::vector<int>& ids, Creator creator, int guiTypeId)
{
    const juce::String shownName(name != nullptr ? name : "(null)");
    const auto refuse = [&shownName](const juce::String& reason) {
        ZwriteLogString(ZLOG_ERROR, "ZObjectFactory: Test class " + shownName + " refused: " + reason);
        return false;
    };

    if (name == nullptr || *name == 0 || creator == nullptr || ids.empty())
        return refuse("it needs a name, a creator and ids");
    if (ZisTabledClass(name))
        return refuse("its name belongs to a class of the table");

    const ZScopedLock sl(lock);
    std::vector<ZFactoryRow> rows;
    for (const int id : ids)
    {
        const auto* tabled = ZfindRow(id);
        if (tabled != nullptr && tabled->kind != ZFactoryRowKind::objectClass)
            return refuse("id " + juce::String(id) + " is not a class id");
        if (tabled != nullptr && creators.count(tabled->className) != 0)
            return refuse("id " + juce::String(id) + " belongs to the registered class " + tabled->className);
        if (const auto taken = testClasses.find(id); taken != testClasses.end())
            return refuse("id " + juce::String(id) + " is held by the test class " + taken->second.name);

        rows.push_back(tabled != nullptr ? *tabled
                                         : ZFactoryRow { id, id, ZFactoryRowKind::objectClass, nullptr, guiTypeId,
                                                         ZFactoryArgumentKind::none, false, false });
    }

    for (size_t i = 0; i < ids.size(); ++i)
        testClasses[ids[i]] = TestClass { name, creator, rows[i] };

    return true;
}

void ZObjectFactory::removeTestClass(const std::vector<int>& ids)
{
    const ZScopedLock sl(lock);
    for (const int id : ids)
        testClasses.erase(id);
}
