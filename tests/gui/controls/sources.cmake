target_sources(zanvor_tests PRIVATE
    gui/controls/ZGUIControlComponentTests.cpp
    gui/controls/ZGUIControlDropTests.cpp
    gui/controls/ZGUIControlIndicatorWidgetTests.cpp
    gui/controls/ZGUIControlPresetWidgetTests.cpp
    gui/controls/ZGUIControlScriptEditorTests.cpp
    gui/controls/ZGUIControlTextBoxWidgetTests.cpp)
