target_sources(zanvor_core PRIVATE
    gui/controls/ZControlComboBox.cpp
    gui/controls/ZControlDialogRequests.cpp
    gui/controls/ZControlGraphThumb.cpp
    gui/controls/ZControlSelectThumb.cpp
    gui/controls/ZControlSliderThumb.cpp
    gui/controls/ZGUIControlButtonComponent.cpp
    gui/controls/ZGUIControlComponent.cpp
    gui/controls/ZGUIControlDialComponent.cpp
    gui/controls/ZGUIControlGraphComponent.cpp
    gui/controls/ZGUIControlPresetButtonComponent.cpp
    gui/controls/ZGUIControlPresetUpdateComponent.cpp
    gui/controls/ZGUIControlRegistrations.cpp)
