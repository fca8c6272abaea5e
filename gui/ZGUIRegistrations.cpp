#include "gui/ZGUIRegistrations.h"

#include "definitions/ZObjectFactory.h"
#include "gui/ZGUIAWDSPModuleComponent.h"
#include "gui/ZGUICTLFeedbackModuleComponent.h"
#include "gui/ZGUICTLIOModuleComponent.h"
#include "gui/ZGUIComponent.h"
#include "gui/ZGUIDSPFeedbackModuleComponent.h"
#include "gui/ZGUIDSPIOModuleComponent.h"
#include "gui/ZGUIDSPPhysicalIOCardComponent.h"
#include "gui/ZGUIIOKinds.h"
#include "gui/ZGUILinkKinds.h"
#include "gui/ZGUISystemComponent.h"
#include "gui/ZGUISystemDanteConnectionDetailIO.h"
#include "gui/ZGUISystemDanteConnectionDetailLink.h"
#include "gui/ZGUISystemIO.h"
#include "gui/ZGUISystemLink.h"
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

    factory.ZregisterClass("ZGUIDSPModuleComponent", &makeView<ZGUIDSPModuleComponent>);
    factory.ZregisterClass("ZGUIAWDSPModuleComponent", &makeView<ZGUIAWDSPModuleComponent>);
    factory.ZregisterClass("ZGUIDSPIOModuleComponent", &makeView<ZGUIDSPIOModuleComponent>);
    factory.ZregisterClass("ZGUIDSPFeedbackModuleComponent", &makeView<ZGUIDSPFeedbackModuleComponent>);
    factory.ZregisterClass("ZGUIDSPPhysicalIOCardComponent", &makeView<ZGUIDSPPhysicalIOCardComponent>);
    factory.ZregisterClass("ZGUICTLModuleComponent", &makeView<ZGUICTLModuleComponent>);
    factory.ZregisterClass("ZGUICTLIOModuleComponent", &makeView<ZGUICTLIOModuleComponent>);
    factory.ZregisterClass("ZGUICTLFeedbackModuleComponent", &makeView<ZGUICTLFeedbackModuleComponent>);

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

    factory.ZregisterClass("ZGUILink", &makeView<ZGUILink>);
    factory.ZregisterClass("ZGUIDSPLink", &makeView<ZGUIDSPLink>);
    factory.ZregisterClass("ZGUIDSPLocalAudioLink", &makeView<ZGUIDSPLocalAudioLink>);
    factory.ZregisterClass("ZGUIDSPLocalLogicLink", &makeView<ZGUIDSPLocalLogicLink>);
    factory.ZregisterClass("ZGUIDSPLocalControlLink", &makeView<ZGUIDSPLocalControlLink>);
    factory.ZregisterClass("ZGUICTLLink", &makeView<ZGUICTLLink>);
    factory.ZregisterClass("ZGUICTLLogicLink", &makeView<ZGUICTLLogicLink>);
    factory.ZregisterClass("ZGUICTLNumericLink", &makeView<ZGUICTLNumericLink>);
    factory.ZregisterClass("ZGUICTLByteStreamLink", &makeView<ZGUICTLByteStreamLink>);

    factory.ZregisterClass("ZGUISystemComponent", &makeView<ZGUISystemComponent>);
    factory.ZregisterClass("ZGUISystemIO", &makeView<ZGUISystemIO>);
    factory.ZregisterClass("ZGUISystemAudioIO", &makeView<ZGUISystemAudioIO>);
    factory.ZregisterClass("ZGUISystemLogicIO", &makeView<ZGUISystemLogicIO>);
    factory.ZregisterClass("ZGUISystemControlIO", &makeView<ZGUISystemControlIO>);
    factory.ZregisterClass("ZGUISystemNetworkAudioIO", &makeView<ZGUISystemNetworkAudioIO>);
    factory.ZregisterClass("ZGUISystemNetworkLogicIO", &makeView<ZGUISystemNetworkLogicIO>);
    factory.ZregisterClass("ZGUISystemNetworkControlIO", &makeView<ZGUISystemNetworkControlIO>);
    factory.ZregisterClass("ZGUISystemRS232IO", &makeView<ZGUISystemRS232IO>);
    factory.ZregisterClass("ZGUISystemRS485IO", &makeView<ZGUISystemRS485IO>);
    factory.ZregisterClass("ZGUISystemPotIO", &makeView<ZGUISystemPotIO>);
    factory.ZregisterClass("ZGUISystemEthernetIO", &makeView<ZGUISystemEthernetIO>);
    factory.ZregisterClass("ZGUISystemUSBIO", &makeView<ZGUISystemUSBIO>);
    factory.ZregisterClass("ZGUISystemDanteConnectionDetailIO", &makeView<ZGUISystemDanteConnectionDetailIO>);
    factory.ZregisterClass("ZGUISystemLink", &makeView<ZGUISystemLink>);
    factory.ZregisterClass("ZGUISystemNetworkLink", &makeView<ZGUISystemNetworkLink>);
    factory.ZregisterClass("ZGUISystemDanteConnectionDetailLink", &makeView<ZGUISystemDanteConnectionDetailLink>);
}
