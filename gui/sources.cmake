target_sources(zanvor_core PRIVATE
    gui/ZAlertWindows.cpp
    gui/ZApplicationLookAndFeels.cpp
    gui/ZBaseEditor.cpp
    gui/ZDraggedViews.cpp
    gui/ZGUIColours.cpp
    gui/ZGUIComponent.cpp
    gui/ZGUIDragableComponent.cpp
    gui/ZGUIRectangle.cpp
    gui/ZGUIRegistrations.cpp
    gui/ZGUISizableComponent.cpp
    gui/ZGUIThumb.cpp
    gui/ZLookAndFeel.cpp
    gui/ZMouseMoveEventFilter.cpp
    gui/ZSelectableDisplay.cpp
    gui/ZSharedGUIResources.cpp
    gui/ZTouchLookAndFeel.cpp)
