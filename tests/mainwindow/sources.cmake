target_sources(zanvor_tests PRIVATE
    mainwindow/ZBaseTitleBarPanelTests.cpp
    mainwindow/ZControlPanelTests.cpp
    mainwindow/ZDeviceGUIComponentTests.cpp
    mainwindow/ZEditorPanelTests.cpp
    mainwindow/ZNVDeviceActionsTests.cpp
    mainwindow/ZNVDeviceGUIComponentTests.cpp
    mainwindow/ZNVOtherFamilyTileTests.cpp
    mainwindow/ZNVQuarvineFamilyTileTests.cpp
    mainwindow/ZNVQuarvineTileTests.cpp
    mainwindow/ZNVTolvenTileTests.cpp
    mainwindow/ZNetworkViewDisplayTests.cpp
    mainwindow/ZNetworkViewPanelTests.cpp
    mainwindow/ZProjectEditorPanelTests.cpp
    mainwindow/ZQuarvineDeviceGUIComponentTests.cpp
    mainwindow/ZSidePanelTests.cpp
    mainwindow/ZZwallDeviceGUIComponentTests.cpp
)
