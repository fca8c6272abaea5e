target_sources(zanvor_core PRIVATE
    gui/ZAlertWindows.cpp
    gui/ZGUIComponent.cpp
    gui/ZGUIRegistrations.cpp
    gui/ZMouseMoveEventFilter.cpp)
