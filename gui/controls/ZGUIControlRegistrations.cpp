#include "gui/controls/ZGUIControlRegistrations.h"

#include "definitions/ZObjectFactory.h"
#include "gui/controls/ZControlDisplay.h"
#include "gui/controls/ZGUIControlButtonComponent.h"
#include "gui/controls/ZGUIControlCTLTextBoxComponent.h"
#include "gui/controls/ZGUIControlCTLTextEditorComponent.h"
#include "gui/controls/ZGUIControlDialComponent.h"
#include "gui/controls/ZGUIControlGraphComponent.h"
#include "gui/controls/ZGUIControlLedComponent.h"
#include "gui/controls/ZGUIControlMeterComponent.h"
#include "gui/controls/ZGUIControlMiniControls.h"
#include "gui/controls/ZGUIControlPresetButtonComponent.h"
#include "gui/controls/ZGUIControlPresetUpdateComponent.h"
#include "gui/controls/ZGUIControlTextBoxComponent.h"
#include "gui/controls/ZGUIControlTouchPanelLEDComponent.h"
#include "gui/controls/ZGUIControlZWallComponent.h"
#include "gui/controls/ZGUIDrawingEllipseComponent.h"
#include "gui/controls/ZGUIDrawingImageComponent.h"
#include "gui/controls/ZGUIDrawingLabelComponent.h"
#include "gui/controls/ZGUIDrawingLineComponent.h"
#include "gui/controls/ZGUIDrawingPageLogoutButtonComponent.h"
#include "gui/controls/ZGUIDrawingPanelLogoutButtonComponent.h"
#include "gui/controls/ZGUIDrawingRectangleComponent.h"
#include "gui/controls/ZGUIDrawingWebBrowserComponent.h"
#include "model/ZBaseContainer.h"
#include "model/ZComponent.h"

namespace
{
/** A widget view made with the model it shows. */
template <typename View>
ZFactoryObject* makeControlView(const ZFactoryArgument& argument)
{
    return new View(dynamic_cast<ZComponent*>(argument.object));
}

/** The run-time display of the container handed over. */
ZFactoryObject* makeControlDisplay(const ZFactoryArgument& argument)
{
    return new ZControlDisplay(dynamic_cast<ZBaseContainer*>(argument.object));
}
} // namespace

void ZregisterGUIControlClasses(ZObjectFactory& factory)
{
    factory.ZregisterClass("ZGUIControlDialComponent", &makeControlView<ZGUIControlDialComponent>);
    factory.ZregisterClass("ZGUIControlButtonComponent", &makeControlView<ZGUIControlButtonComponent>);
    factory.ZregisterClass("ZGUIControlGraphComponent", &makeControlView<ZGUIControlGraphComponent>);
    factory.ZregisterClass("ZGUIControlPresetButtonComponent", &makeControlView<ZGUIControlPresetButtonComponent>);
    factory.ZregisterClass("ZGUIControlPresetUpdateComponent", &makeControlView<ZGUIControlPresetUpdateComponent>);
    factory.ZregisterClass("ZGUIControlMeterComponent", &makeControlView<ZGUIControlMeterComponent>);
    factory.ZregisterClass("ZGUIControlLedComponent", &makeControlView<ZGUIControlLedComponent>);
    factory.ZregisterClass("ZGUIControlTouchPanelLEDComponent", &makeControlView<ZGUIControlTouchPanelLEDComponent>);
    factory.ZregisterClass("ZGUIControlTextBoxComponent", &makeControlView<ZGUIControlTextBoxComponent>);
    factory.ZregisterClass("ZGUIControlCTLTextBoxComponent", &makeControlView<ZGUIControlCTLTextBoxComponent>);
    factory.ZregisterClass("ZGUIControlCTLTextEditorComponent", &makeControlView<ZGUIControlCTLTextEditorComponent>);
    factory.ZregisterClass("ZGUIControlMiniButtonComponent", &makeControlView<ZGUIControlMiniButtonComponent>);
    factory.ZregisterClass("ZGUIControlMiniDialComponent", &makeControlView<ZGUIControlMiniDialComponent>);
    factory.ZregisterClass("ZGUIControlCANButtonComponent", &makeControlView<ZGUIControlCANButtonComponent>);
    factory.ZregisterClass("ZGUIControlCANDialComponent", &makeControlView<ZGUIControlCANDialComponent>);
    factory.ZregisterClass("ZGUIControlZWallComponent", &makeControlView<ZGUIControlZWallComponent>);
    factory.ZregisterClass("ZControlDisplay", &makeControlDisplay);
    factory.ZregisterClass("ZGUIDrawingRectangleComponent", &makeControlView<ZGUIDrawingRectangleComponent>);
    factory.ZregisterClass("ZGUIDrawingLineComponent", &makeControlView<ZGUIDrawingLineComponent>);
    factory.ZregisterClass("ZGUIDrawingEllipseComponent", &makeControlView<ZGUIDrawingEllipseComponent>);
    factory.ZregisterClass("ZGUIDrawingLabelComponent", &makeControlView<ZGUIDrawingLabelComponent>);
    factory.ZregisterClass("ZGUIDrawingImageComponent", &makeControlView<ZGUIDrawingImageComponent>);
    factory.ZregisterClass("ZGUIDrawingWebBrowserComponent", &makeControlView<ZGUIDrawingWebBrowserComponent>);
    factory.ZregisterClass("ZGUIDrawingPageButtonComponent", &makeControlView<ZGUIDrawingPageButtonComponent>);
    factory.ZregisterClass("ZGUIDrawingPageLogoutButtonComponent",
                           &makeControlView<ZGUIDrawingPageLogoutButtonComponent>);
    factory.ZregisterClass("ZGUIDrawingPanelLogoutButtonComponent",
                           &makeControlView<ZGUIDrawingPanelLogoutButtonComponent>);
}
