target_sources(zanvor_core PRIVATE
    dialogs/devicesetup/ZDanteDeviceSetupChannelScreen.cpp
    dialogs/devicesetup/ZDanteDeviceSetupConfigScreen.cpp
    dialogs/devicesetup/ZDanteDeviceSetupGeneralScreen.cpp
    dialogs/devicesetup/ZDanteDeviceSetupScreen.cpp
    dialogs/devicesetup/ZDeviceSetupGeneralScreen.cpp
    dialogs/devicesetup/ZDeviceSetupPageLook.cpp
    dialogs/devicesetup/ZDeviceSetupResourceScreen.cpp
    dialogs/devicesetup/ZDeviceSetupScreen.cpp)
