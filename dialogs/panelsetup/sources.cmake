target_sources(zanvor_core PRIVATE
    dialogs/panelsetup/ZConsoleDeviceMappingDialog.cpp
    dialogs/panelsetup/ZConsoleProjectTypeDialog.cpp
    dialogs/panelsetup/ZControlConfigAdvanceScreen.cpp
    dialogs/panelsetup/ZControlConfigDialog.cpp
    dialogs/panelsetup/ZControlConfigScreen.cpp
    dialogs/panelsetup/ZControlConfirmScreen.cpp
    dialogs/panelsetup/ZControlExitDialog.cpp
    dialogs/panelsetup/ZControlNetworkConfigDialog.cpp
    dialogs/panelsetup/ZControlNetworkConfigScreen.cpp
    dialogs/panelsetup/ZControlScreenSelectDialog.cpp
    dialogs/panelsetup/ZControlScreenSelectScreen.cpp
    dialogs/panelsetup/ZPanelDesignFile.cpp
    dialogs/panelsetup/ZTouchBaseScreen.cpp
    dialogs/panelsetup/ZTouchConfigConfirmScreen.cpp
    dialogs/panelsetup/ZTouchPasswordDialog.cpp
    dialogs/panelsetup/detail/ZControlConfigPage.cpp)
