target_sources(zanvor_core PRIVATE
    physical/ZDanteDeviceID.cpp
    physical/ZDeviceID.cpp
    physical/ZFirmwareFileModelID.cpp
    physical/ZIP232DeviceID.cpp
    physical/ZKelbrandorDeviceID.cpp
    physical/ZQuarvineDeviceID.cpp
    physical/ZQuarvineFamilyDeviceID.cpp
    physical/ZTolvenDeviceID.cpp
    physical/detail/ZIdentityXML.cpp)
