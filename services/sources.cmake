target_sources(zanvor_core PRIVATE
    services/ZQuarvineCPUDeviceInfoMessage.cpp
    services/ZQuarvineCPUMessage.cpp
    services/ZQuarvineDSPMessage.cpp
    services/ZQuarvineFields.cpp
    services/ZQuarvineMessage.cpp
    services/ZQuarvinePayload.cpp)
