#include "panels/ZPanelRegistrations.h"

#include "definitions/ZObjectFactory.h"
#include "panels/ZDrawingEllipseComponent.h"
#include "panels/ZDrawingImageComponent.h"
#include "panels/ZDrawingLabelComponent.h"
#include "panels/ZDrawingLineComponent.h"
#include "panels/ZDrawingPageLogoutButtonComponent.h"
#include "panels/ZDrawingPanelLogoutButtonComponent.h"
#include "panels/ZDrawingRectangleComponent.h"
#include "panels/ZDrawingWebBrowserComponent.h"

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
}
