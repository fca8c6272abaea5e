target_sources(zanvor_core PRIVATE
    gui/ZAlerts.cpp)
