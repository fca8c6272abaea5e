# The fuzz targets also run in the normal suite, replaying the seeds and the kept inputs.
target_sources(zanvor_tests PRIVATE
    fuzz/ZFuzzReplayTests.cpp
    fuzz/ZFuzzTargets.cpp
    fuzz/ZFirmwareFuzzTargets.cpp
    fuzz/ZCodecFuzzTargets.cpp
    fuzz/ZDanteFuzzTargets.cpp
    fuzz/ZLuaFuzzTargets.cpp
    fuzz/ZTolvenFuzzTargets.cpp
    fuzz/ZTolvenServiceFuzzTargets.cpp
    fuzz/ZTolvenReplyFuzzTargets.cpp
    fuzz/ZPanelFuzzTargets.cpp
    fuzz/ZUDPFramingFuzzTargets.cpp
    fuzz/ZQuarvineFuzzTargets.cpp
    fuzz/ZQuarvineServiceFuzzTargets.cpp
    fuzz/ZQuarvineDSPFuzzTargets.cpp
    fuzz/ZGenericFramingFuzzTargets.cpp
    fuzz/ZHTTPReplyFuzzTargets.cpp
    fuzz/ZUpdateFuzzTargets.cpp
    fuzz/ZKelbrandorFuzzTargets.cpp
    fuzz/ZDeviceListFuzzTargets.cpp
    fuzz/ZLuaAppParameterFuzzTargets.cpp
    fuzz/ZLegacyDecodingFuzzTargets.cpp
    fuzz/ZBridgeAndSerialFuzzTargets.cpp
    fuzz/ZTCPFramingFuzzTargets.cpp
    fuzz/ZPanelDeviceFuzzTargets.cpp
    fuzz/ZPanelDesignFuzzTargets.cpp
    fuzz/ZUpdateListFuzzTargets.cpp)
