target_sources(zanvor_core PRIVATE
    gui/ZAlertWindows.cpp
    gui/ZGUIColours.cpp
    gui/ZGUIComponent.cpp
    gui/ZGUIRectangle.cpp
    gui/ZGUIRegistrations.cpp
    gui/ZGUIThumb.cpp
    gui/ZMouseMoveEventFilter.cpp
    gui/ZSharedGUIResources.cpp)
