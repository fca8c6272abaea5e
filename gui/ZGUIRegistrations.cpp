#include "gui/ZGUIRegistrations.h"

#include "definitions/ZObjectFactory.h"
#include "gui/ZGUIComponent.h"
#include "gui/ZGUIIOKinds.h"
#include "model/ZComponent.h"

namespace
{
ZGUIComponent* viewPartOf(ZBaseObject& object)
{
    return dynamic_cast<ZGUIComponent*>(&object);
}

/** A view class made with the model object it shows. */
template <typename View>
ZFactoryObject* makeView(const ZFactoryArgument& argument)
{
    return new View(dynamic_cast<ZComponent*>(argument.object));
}
} // namespace

void ZregisterGUIClasses(ZObjectFactory& factory)
{
    factory.ZsetGUIComponentCast(&viewPartOf);

    factory.ZregisterClass("ZGUIIO", &makeView<ZGUIIO>);
    factory.ZregisterClass("ZGUIDSPIO", &makeView<ZGUIDSPIO>);
    factory.ZregisterClass("ZGUIDSPLocalAudioIO", &makeView<ZGUIDSPLocalAudioIO>);
    factory.ZregisterClass("ZGUIDSPLocalLogicIO", &makeView<ZGUIDSPLocalLogicIO>);
    factory.ZregisterClass("ZGUIDSPLocalControlIO", &makeView<ZGUIDSPLocalControlIO>);
    factory.ZregisterClass("ZGUICTLIO", &makeView<ZGUICTLIO>);
    factory.ZregisterClass("ZGUICTLLogicIO", &makeView<ZGUICTLLogicIO>);
    factory.ZregisterClass("ZGUICTLNumericIO", &makeView<ZGUICTLNumericIO>);
    factory.ZregisterClass("ZGUICTLByteStreamIO", &makeView<ZGUICTLByteStreamIO>);
    factory.ZregisterClass("ZGUIDSPPhysicalAudioIO", &makeView<ZGUIDSPPhysicalAudioIO>);
    factory.ZregisterClass("ZGUIDSPPhysicalLogicIO", &makeView<ZGUIDSPPhysicalLogicIO>);
    factory.ZregisterClass("ZGUIDSPPhysicalControlIO", &makeView<ZGUIDSPPhysicalControlIO>);
}
