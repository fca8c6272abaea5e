target_sources(zanvor_tests PRIVATE
    gui/controls/ZControlDisplayTests.cpp
    gui/controls/ZGUIControlButtonTests.cpp
    gui/controls/ZGUIControlComponentTests.cpp
    gui/controls/ZGUIControlDialTests.cpp
    gui/controls/ZGUIControlDropTests.cpp
    gui/controls/ZGUIControlGraphTests.cpp
    gui/controls/ZGUIControlIndicatorWidgetTests.cpp
    gui/controls/ZGUIControlMiniControlTests.cpp
    gui/controls/ZGUIControlPresetWidgetTests.cpp
    gui/controls/ZGUIControlScriptEditorTests.cpp
    gui/controls/ZGUIControlTextBoxWidgetTests.cpp
    gui/controls/ZGUIControlZWallTests.cpp
    gui/controls/ZGUIDrawingImageTests.cpp
    gui/controls/ZGUIDrawingLabelTests.cpp
    gui/controls/ZGUIDrawingPageButtonTests.cpp
    gui/controls/ZGUIDrawingShapeTests.cpp
    gui/controls/ZGUIDrawingWebBrowserTests.cpp)
