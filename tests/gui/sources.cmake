target_sources(zanvor_tests PRIVATE
    gui/ZAlertWindowsTests.cpp
    gui/ZBaseEditorTests.cpp
    gui/ZComponentLibraryWindowTests.cpp
    gui/ZComponentSelectionDisplayTests.cpp
    gui/ZConsoleDesignTemplateSelectionDialogTests.cpp
    gui/ZConsoleDialogSweepTests.cpp
    gui/ZConsoleNewPresetDialogTests.cpp
    gui/ZDragAndDropDataTests.cpp
    gui/ZGUIComponentTests.cpp
    gui/ZGUIConnectivityComponentTests.cpp
    gui/ZGUIDanteRoutingMatrixTests.cpp
    gui/ZGUIDragRealInputTests.cpp
    gui/ZGUIDragableComponentTests.cpp
    gui/ZGUIIOTests.cpp
    gui/ZGUILinkDragTests.cpp
    gui/ZGUILinkTests.cpp
    gui/ZGUISchematicBlockTests.cpp
    gui/ZGUISizableComponentTests.cpp
    gui/ZGUISystemViewTests.cpp
    gui/ZGUIThumbTests.cpp
    gui/ZInputTextBoxTests.cpp
    gui/ZLabelTests.cpp
    gui/ZLookAndFeelTests.cpp
    gui/ZModalDialogResultListenerTests.cpp
    gui/ZModalDialogWindowTests.cpp
    gui/ZModeTitleBarTests.cpp
    gui/ZMouseMoveEventFilterTests.cpp
    gui/ZObjectPropertyDisplayTests.cpp
    gui/ZPromptDialogTests.cpp
    gui/ZPromptWindowTests.cpp
    gui/ZPropertyComboBoxTests.cpp
    gui/ZPropertyEditorTests.cpp
    gui/ZPropertyIdentifierTableTests.cpp
    gui/ZPropertyIdentifiersTests.cpp
    gui/ZRealInputSupport.cpp
    gui/ZSelectableDisplayRealInputTests.cpp
    gui/ZSelectableDisplayTests.cpp
    gui/ZSelectableDisplayViewTests.cpp
    gui/ZSharedGUIResourcesTests.cpp
    gui/ZTableCellTests.cpp
    gui/ZTitleBarTests.cpp
    gui/ZTooltipWindowTests.cpp
    gui/ZTouchLookAndFeelTests.cpp
    gui/ZTreeItemTests.cpp
    gui/ZWidgetPictureCacheTests.cpp
    gui/ZWindowTestSupportTests.cpp
    gui/ZWindowsTests.cpp)

# The real-input support sends a window the close request itself, through Xlib, whose macros keep
# its file out of the unity batches.
find_package(X11 REQUIRED)
target_link_libraries(zanvor_tests PRIVATE X11::X11)
set_source_files_properties(gui/ZRealInputSupport.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
