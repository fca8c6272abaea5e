target_sources(zanvor_core PRIVATE
    gui/controls/ZControlDialogRequests.cpp
    gui/controls/ZControlSelectThumb.cpp
    gui/controls/ZGUIControlCTLTextBoxComponent.cpp
    gui/controls/ZGUIControlCTLTextEditorComponent.cpp
    gui/controls/ZGUIControlComponent.cpp
    gui/controls/ZGUIControlLedComponent.cpp
    gui/controls/ZGUIControlMeterComponent.cpp
    gui/controls/ZGUIControlPresetButtonComponent.cpp
    gui/controls/ZGUIControlPresetUpdateComponent.cpp
    gui/controls/ZGUIControlRegistrations.cpp
    gui/controls/ZGUIControlTextBoxComponent.cpp
    gui/controls/ZGUIControlTouchPanelLEDComponent.cpp
    gui/controls/detail/ZValueLabel.cpp)
