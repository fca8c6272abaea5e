#include "definitions/ZObjectFactory.h"

#include "app/ZLog.h"
#include "model/ZBaseObject.h"

#include <memory>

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
    static const bool registered = []
    {
        ZregisterFactoryClasses(factory);
        return true;
    }();

    juce::ignoreUnused(registered);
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

ZGUIComponent* ZObjectFactory::ZcreateGUIComponent(ZBaseObject& model, ZBaseObject* viewParent) const
{
    if (model.guiTypeId == ZBaseObject::noneId)
        return nullptr;

    std::unique_ptr<ZBaseObject> made(ZcreateObject(model.guiTypeId, viewParent, &model));
    if (made == nullptr)
        return nullptr;

    auto* view = ZasGUIComponent(*made);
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
    const auto* row = ZfindRow(definitionId);

    if (row == nullptr)
        logWithId("Unknown object ID ", definitionId);
    else if (row->kind == ZFactoryRowKind::deviceProcessor)
        logWithId("Should not instantiate DSP Processor Object object ID ", definitionId);

    const auto creator = (row != nullptr && row->kind == ZFactoryRowKind::objectClass) ? findCreator(row->className)
                                                                                        : Creator();
    std::unique_ptr<ZBaseObject> object(creator != nullptr ? creator(argument) : nullptr);

    if (object == nullptr)
    {
        logWithId("Not Yet Implemented object ID ", definitionId);
        return nullptr;
    }

    object->definitionId = definitionId;
    object->parent = parent;
    object->ZobjectInitialize();
    object->guiTypeId = row->guiTypeId;
    applyContainerOptions(*object, *row);
    return object.release();
}
