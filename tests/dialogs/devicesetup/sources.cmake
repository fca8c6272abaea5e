target_sources(zanvor_tests PRIVATE
    dialogs/devicesetup/ZDeviceSetupGeneralScreenTests.cpp
    dialogs/devicesetup/ZDeviceSetupNetworkScreenTests.cpp
    dialogs/devicesetup/ZDeviceSetupResourceScreenTests.cpp
    dialogs/devicesetup/ZDeviceSetupScreenTests.cpp)
