target_sources(zanvor_tests PRIVATE
    mainwindow/ZSidePanelTests.cpp
)
