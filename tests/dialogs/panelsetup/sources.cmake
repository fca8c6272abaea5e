target_sources(zanvor_tests PRIVATE
    dialogs/panelsetup/ZConsoleProjectTypeDialogTests.cpp
    dialogs/panelsetup/ZControlNetworkConfigTests.cpp
    dialogs/panelsetup/ZControlSetupDialogsTests.cpp
    dialogs/panelsetup/ZPanelDesignFileTests.cpp
    dialogs/panelsetup/ZPanelSetupDialogWindowsTests.cpp
    dialogs/panelsetup/ZTouchAboutDialogTests.cpp
    dialogs/panelsetup/ZTouchConfigDialogTests.cpp
    dialogs/panelsetup/ZTouchNetworkConfigTests.cpp
    dialogs/panelsetup/ZTouchPasswordDialogTests.cpp
    dialogs/panelsetup/ZTouchScreenSelectionTests.cpp)
