target_sources(zanvor_core PRIVATE
    dialogs/ZAboutDialog.cpp
    dialogs/ZAboutScreen.cpp
    dialogs/ZConsoleLanguageSetupDialog.cpp
    dialogs/ZConsoleRegionSetupDialog.cpp
    dialogs/ZConsoleStartUpDialog.cpp
    dialogs/ZNetworkInterfaceSelectionDialog.cpp
    dialogs/ZNetworkInterfaceSelectionScreen.cpp
    dialogs/detail/ZCentredDialogScreen.cpp
    dialogs/detail/ZChoiceSetupDialog.cpp
    dialogs/detail/ZDialogStyle.cpp
    dialogs/detail/ZScreenDialog.cpp
    dialogs/protocolbuilder/ZGUIBuilderBaseComponent.cpp
    dialogs/protocolbuilder/ZGUIBuilderMessagePolling.cpp
    dialogs/protocolbuilder/ZGUIBuilderParameterKey.cpp
    dialogs/protocolbuilder/ZGUIBuilderStringLookupTable.cpp
    dialogs/protocolbuilder/detail/ZBuilderLook.cpp)
