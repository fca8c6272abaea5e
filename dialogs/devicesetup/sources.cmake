target_sources(zanvor_core PRIVATE
    dialogs/devicesetup/ZDeviceSetupGeneralScreen.cpp
    dialogs/devicesetup/ZDeviceSetupNetworkScreen.cpp
    dialogs/devicesetup/ZDeviceSetupPageLook.cpp
    dialogs/devicesetup/ZDeviceSetupResourceScreen.cpp
    dialogs/devicesetup/ZDeviceSetupScreen.cpp)
