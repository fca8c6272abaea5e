#include "gui/ZGUIRegistrations.h"

#include "definitions/ZObjectFactory.h"
#include "gui/ZGUIComponent.h"

namespace
{
ZGUIComponent* viewPartOf(ZBaseObject& object)
{
    return dynamic_cast<ZGUIComponent*>(&object);
}
} // namespace

void ZregisterGUIClasses(ZObjectFactory& factory)
{
    factory.ZsetGUIComponentCast(&viewPartOf);
}
