#pragma once

#include <cstddef>

class ZBaseObject;
class ZObjectDefinition;
class ZDeviceID;

/** The third argument of the object factory: what a class's constructor takes, if anything.

    Which field a class reads is fixed per id range by the factory table:
    - `object`: the model object a view shows, the container an editor shows, the physical device a
      new project device is mapped to (or null), the proxy a physical device listens to;
    - `definition`: the IO board definition of an IO option card (kept, not owned);
    - `identity`: the identity record of a found device, which a new proxy takes over. When the
      factory returns null the record stays the caller's.

    Implicit construction from each pointer type keeps calls short:
    `ZBaseObject::ZcreateObject (id, parent, modelObject)`.
*/
struct ZFactoryArgument
{
    ZFactoryArgument() noexcept = default;
    ZFactoryArgument(std::nullptr_t) noexcept {}
    ZFactoryArgument(ZBaseObject* objectToUse) noexcept : object(objectToUse) {}
    ZFactoryArgument(const ZObjectDefinition* definitionToUse) noexcept : definition(definitionToUse) {}
    ZFactoryArgument(ZDeviceID* identityToTakeOver) noexcept : identity(identityToTakeOver) {}

    ZBaseObject* object = nullptr;
    const ZObjectDefinition* definition = nullptr;
    ZDeviceID* identity = nullptr;
};
