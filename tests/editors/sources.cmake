target_sources(zanvor_tests PRIVATE
    editors/ZDocumentEditorTests.cpp
)
