target_sources(zanvor_core PRIVATE
    gui/ZAlertWindows.cpp)
