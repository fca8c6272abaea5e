target_sources(zanvor_tests PRIVATE
    dialogs/ZAboutDialogTests.cpp
    dialogs/ZConsoleDeviceIPMappingDialogTests.cpp
    dialogs/ZConsoleDialogWindowsTests.cpp
    dialogs/ZConsoleGenericControlDialogTests.cpp
    dialogs/ZConsoleNativeControlStringDialogTests.cpp
    dialogs/ZConsoleSetupDialogsTests.cpp
    dialogs/ZConsoleStartUpDialogTests.cpp
    dialogs/ZDialogRegistrationsTests.cpp
    dialogs/ZDialogSingletonsTests.cpp
    dialogs/ZNetworkInterfaceSelectionDialogTests.cpp
    dialogs/protocolbuilder/ZGUIBuilderBaseComponentTests.cpp
    dialogs/protocolbuilder/ZGUIBuilderMessageFieldTests.cpp
    dialogs/protocolbuilder/ZGUIBuilderMessageProcessingTests.cpp
    dialogs/protocolbuilder/ZGUIBuilderMessagePollingTests.cpp
    dialogs/protocolbuilder/ZGUIBuilderParameterKeyTests.cpp
    dialogs/protocolbuilder/ZGUIBuilderStringLookupTableTests.cpp
    dialogs/protocolbuilder/ZProtocolBuilderRoundTripTests.cpp)
