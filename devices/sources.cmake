target_sources(zanvor_core PRIVATE
    devices/ZBaseDevice.cpp
    devices/ZTolvenBaseDevice.cpp)
