target_sources(zanvor_tests PRIVATE
    resources/ZNamedResourcesTests.cpp
    resources/ZResourceReferencesTests.cpp)

# The generator test runs the resource step in script mode and assembles its output.
target_compile_definitions(zanvor_tests PRIVATE
    ZANVOR_CMAKE_COMMAND="${CMAKE_COMMAND}"
    ZANVOR_ASM_COMPILER="${CMAKE_ASM_COMPILER}"
    ZANVOR_OBJCOPY="${CMAKE_OBJCOPY}")
