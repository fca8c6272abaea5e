#pragma once

class ZBaseObject;

/** What the object factory needs of what it makes, so that the factory (below the object model)
    builds model objects without knowing the model: the root class ZBaseObject is the one
    implementation. Deletion through this base is deletion of the whole object. */
class ZFactoryObject
{
public:
    virtual ~ZFactoryObject() = default;

private:
    friend class ZObjectFactory;

    /** The made object as the model's root class. */
    virtual ZBaseObject& asBaseObject() noexcept = 0;

    /** The GUI type id of the object's view (9999999: none). */
    virtual int viewTypeOfFactoryObject() const noexcept = 0;

    /** Stores definition id and parent, runs ZobjectInitialize, then stores the GUI type id. */
    virtual void completeCreation(int definitionId, ZBaseObject* parent, int guiTypeId) = 0;
};
