target_sources(zanvor_tests PRIVATE
    mainwindow/ZBaseTitleBarPanelTests.cpp
    mainwindow/ZSidePanelTests.cpp
)
