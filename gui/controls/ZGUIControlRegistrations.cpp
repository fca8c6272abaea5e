#include "gui/controls/ZGUIControlRegistrations.h"

#include "definitions/ZObjectFactory.h"
#include "gui/controls/ZGUIControlButtonComponent.h"
#include "gui/controls/ZGUIControlDialComponent.h"
#include "gui/controls/ZGUIControlGraphComponent.h"
#include "gui/controls/ZGUIControlPresetButtonComponent.h"
#include "gui/controls/ZGUIControlPresetUpdateComponent.h"
#include "model/ZComponent.h"

namespace
{
/** A widget view made with the model it shows. */
template <typename View>
ZFactoryObject* makeControlView(const ZFactoryArgument& argument)
{
    return new View(dynamic_cast<ZComponent*>(argument.object));
}
} // namespace

void ZregisterGUIControlClasses(ZObjectFactory& factory)
{
    factory.ZregisterClass("ZGUIControlDialComponent", &makeControlView<ZGUIControlDialComponent>);
    factory.ZregisterClass("ZGUIControlButtonComponent", &makeControlView<ZGUIControlButtonComponent>);
    factory.ZregisterClass("ZGUIControlGraphComponent", &makeControlView<ZGUIControlGraphComponent>);
    factory.ZregisterClass("ZGUIControlPresetButtonComponent", &makeControlView<ZGUIControlPresetButtonComponent>);
    factory.ZregisterClass("ZGUIControlPresetUpdateComponent", &makeControlView<ZGUIControlPresetUpdateComponent>);
}
