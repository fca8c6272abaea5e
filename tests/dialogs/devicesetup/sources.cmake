target_sources(zanvor_tests PRIVATE
    dialogs/devicesetup/ZDanteDeviceSetupChannelScreenTests.cpp
    dialogs/devicesetup/ZDanteDeviceSetupConfigScreenTests.cpp
    dialogs/devicesetup/ZDanteDeviceSetupGeneralScreenTests.cpp
    dialogs/devicesetup/ZDanteDeviceSetupNetworkScreenTests.cpp
    dialogs/devicesetup/ZDanteDeviceSetupScreenTests.cpp
    dialogs/devicesetup/ZDeviceCardConfigWarningScreenTests.cpp
    dialogs/devicesetup/ZDeviceSetupBluetoothScreenTests.cpp
    dialogs/devicesetup/ZDeviceSetupCardConfigScreenTests.cpp
    dialogs/devicesetup/ZDeviceSetupFeldiAmpScreenTests.cpp
    dialogs/devicesetup/ZDeviceSetupForceDanteNetworkScreenTests.cpp
    dialogs/devicesetup/ZDeviceSetupGeneralScreenTests.cpp
    dialogs/devicesetup/ZDeviceSetupNetworkScreenTests.cpp
    dialogs/devicesetup/ZDeviceSetupResourceScreenTests.cpp
    dialogs/devicesetup/ZDeviceSetupScreenTests.cpp
    dialogs/devicesetup/ZDeviceSetupUSBScreenTests.cpp
    dialogs/devicesetup/ZIP232DeviceSetupTests.cpp
    dialogs/devicesetup/ZSetupTabbedDialogsTests.cpp)
