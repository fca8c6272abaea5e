target_sources(zanvor_core PRIVATE
    panels/ZControlBaseComponent.cpp
    panels/ZControlBaseComponentParameters.cpp
    panels/ZControlBaseComponentProperties.cpp
    panels/ZControlMiniControls.cpp
    panels/ZControlPanelContainer.cpp
    panels/ZControlPanelKinds.cpp
    panels/ZDrawingComponent.cpp
    panels/ZDrawingEllipseComponent.cpp
    panels/ZDrawingImageComponent.cpp
    panels/ZDrawingLabelComponent.cpp
    panels/ZDrawingLineComponent.cpp
    panels/ZDrawingPageButtonComponent.cpp
    panels/ZDrawingRectangleComponent.cpp
    panels/ZDrawingShapeComponent.cpp
    panels/ZDrawingWebBrowserComponent.cpp
    panels/ZPanelPicture.cpp
    panels/ZPanelRegistrations.cpp)
