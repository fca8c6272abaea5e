#include "panels/ZPanelRegistrations.h"

#include "definitions/ZObjectFactory.h"
#include "panels/ZControlButtonComponent.h"
#include "panels/ZControlCTLTextBoxComponent.h"
#include "panels/ZControlCTLTextEditorComponent.h"
#include "panels/ZControlDialComponent.h"
#include "panels/ZControlGraphComponent.h"
#include "panels/ZControlLedComponent.h"
#include "panels/ZControlMeterComponent.h"
#include "panels/ZControlMiniControls.h"
#include "panels/ZControlPanelKinds.h"
#include "panels/ZControlPresetButtonComponent.h"
#include "panels/ZControlPresetUpdateComponent.h"
#include "panels/ZControlTextBoxComponent.h"
#include "panels/ZControlTouchPanelLEDComponent.h"
#include "panels/ZControlZWallControlComponent.h"
#include "panels/ZDrawingEllipseComponent.h"
#include "panels/ZDrawingImageComponent.h"
#include "panels/ZDrawingLabelComponent.h"
#include "panels/ZDrawingLineComponent.h"
#include "panels/ZDrawingPageLogoutButtonComponent.h"
#include "panels/ZDrawingPanelLogoutButtonComponent.h"
#include "panels/ZDrawingRectangleComponent.h"
#include "panels/ZDrawingWebBrowserComponent.h"
#include "panels/ZExpandableControlPanelContainer.h"

void ZregisterPanelClasses(ZObjectFactory& factory)
{
    factory.ZregisterClass("ZDrawingLabelComponent", &ZObjectFactory::ZmakeWithoutArgument<ZDrawingLabelComponent>);
    factory.ZregisterClass("ZDrawingRectangleComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZDrawingRectangleComponent>);
    factory.ZregisterClass("ZDrawingImageComponent", &ZObjectFactory::ZmakeWithoutArgument<ZDrawingImageComponent>);
    factory.ZregisterClass("ZDrawingLineComponent", &ZObjectFactory::ZmakeWithoutArgument<ZDrawingLineComponent>);
    factory.ZregisterClass("ZDrawingEllipseComponent", &ZObjectFactory::ZmakeWithoutArgument<ZDrawingEllipseComponent>);
    factory.ZregisterClass("ZDrawingWebBrowserComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZDrawingWebBrowserComponent>);
    factory.ZregisterClass("ZDrawingPageButtonComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZDrawingPageButtonComponent>);
    factory.ZregisterClass("ZDrawingPageLogoutButtonComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZDrawingPageLogoutButtonComponent>);
    factory.ZregisterClass("ZDrawingPanelLogoutButtonComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZDrawingPanelLogoutButtonComponent>);

    factory.ZregisterClass("ZControlPanelPCContainer", &ZObjectFactory::ZmakeWithoutArgument<ZControlPanelPCContainer>);
    factory.ZregisterClass("ZControlPanelMiniContainer",
                           &ZObjectFactory::ZmakeWithoutArgument<ZControlPanelMiniContainer>);
    factory.ZregisterClass("ZControlPanelTouchContainer",
                           &ZObjectFactory::ZmakeWithoutArgument<ZControlPanelTouchContainer>);
    factory.ZregisterClass("ZControlPanelWebContainer",
                           &ZObjectFactory::ZmakeWithoutArgument<ZControlPanelWebContainer>);
    factory.ZregisterClass("ZTolvenControlPanelContainer",
                           &ZObjectFactory::ZmakeWithoutArgument<ZTolvenControlPanelContainer>);
    factory.ZregisterClass("ZExpandableControlPanelContainer",
                           &ZObjectFactory::ZmakeWithoutArgument<ZExpandableControlPanelContainer>);
    factory.ZregisterClass("ZWallPanelContainer", &ZObjectFactory::ZmakeWithoutArgument<ZWallPanelContainer>);
    factory.ZregisterClass("ZControlPanelCANContainer",
                           &ZObjectFactory::ZmakeWithoutArgument<ZControlPanelCANContainer>);
    factory.ZregisterClass("ZControlPanelLuaContainer",
                           &ZObjectFactory::ZmakeWithoutArgument<ZControlPanelLuaContainer>);
    factory.ZregisterClass("ZTouchLEDPanelContainer", &ZObjectFactory::ZmakeWithoutArgument<ZTouchLEDPanelContainer>);
    factory.ZregisterClass("ZControlButtonComponent", &ZObjectFactory::ZmakeWithoutArgument<ZControlButtonComponent>);
    factory.ZregisterClass("ZControlDialComponent", &ZObjectFactory::ZmakeWithoutArgument<ZControlDialComponent>);
    factory.ZregisterClass("ZControlMiniButtonComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZControlMiniButtonComponent>);
    factory.ZregisterClass("ZControlMiniDialComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZControlMiniDialComponent>);
    factory.ZregisterClass("ZControlCANButtonComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZControlCANButtonComponent>);
    factory.ZregisterClass("ZControlCANDialComponent", &ZObjectFactory::ZmakeWithoutArgument<ZControlCANDialComponent>);
    factory.ZregisterClass("ZControlMeterComponent", &ZObjectFactory::ZmakeWithoutArgument<ZControlMeterComponent>);
    factory.ZregisterClass("ZControlLedComponent", &ZObjectFactory::ZmakeWithoutArgument<ZControlLedComponent>);
    factory.ZregisterClass("ZControlTouchPanelLEDComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZControlTouchPanelLEDComponent>);
    factory.ZregisterClass("ZControlTextBoxComponent", &ZObjectFactory::ZmakeWithoutArgument<ZControlTextBoxComponent>);
    factory.ZregisterClass("ZControlCTLTextBoxComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZControlCTLTextBoxComponent>);
    factory.ZregisterClass("ZControlCTLTextEditorComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZControlCTLTextEditorComponent>);
    factory.ZregisterClass("ZControlPresetButtonComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZControlPresetButtonComponent>);
    factory.ZregisterClass("ZControlPresetUpdateComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZControlPresetUpdateComponent>);
    factory.ZregisterClass("ZControlGraphComponent", &ZObjectFactory::ZmakeWithoutArgument<ZControlGraphComponent>);
    factory.ZregisterClass("ZControlZWallControlComponent",
                           &ZObjectFactory::ZmakeWithoutArgument<ZControlZWallControlComponent>);
}
