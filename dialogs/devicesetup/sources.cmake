target_sources(zanvor_core PRIVATE
    dialogs/devicesetup/ZDanteDeviceSetupChannelScreen.cpp
    dialogs/devicesetup/ZDanteDeviceSetupConfigScreen.cpp
    dialogs/devicesetup/ZDanteDeviceSetupGeneralScreen.cpp
    dialogs/devicesetup/ZDanteDeviceSetupNetworkScreen.cpp
    dialogs/devicesetup/ZDanteDeviceSetupScreen.cpp
    dialogs/devicesetup/ZDeviceCardConfigWarningDialog.cpp
    dialogs/devicesetup/ZDeviceCardConfigWarningScreen.cpp
    dialogs/devicesetup/ZDeviceSetupCardConfigScreen.cpp
    dialogs/devicesetup/ZDeviceSetupForceDanteNetworkScreen.cpp
    dialogs/devicesetup/ZDeviceSetupGeneralScreen.cpp
    dialogs/devicesetup/ZDeviceSetupNetworkScreen.cpp
    dialogs/devicesetup/ZDeviceSetupPageLook.cpp
    dialogs/devicesetup/ZDeviceSetupResourceScreen.cpp
    dialogs/devicesetup/ZDeviceSetupScreen.cpp
    dialogs/devicesetup/detail/ZOptionCardLookup.cpp)
