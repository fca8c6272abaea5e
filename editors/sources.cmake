target_sources(zanvor_core PRIVATE
    editors/ZDocumentEditor.cpp
    editors/ZEditorDialogRequests.cpp
    editors/ZEditorRegistrations.cpp
)
