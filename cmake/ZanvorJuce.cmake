# JUCE from Debian, compiled once into one static library that the program and every test link.
find_package(JUCE CONFIG REQUIRED)

add_library(zanvor_juce STATIC)
set(zanvor_juce_modules
    juce::juce_core juce::juce_data_structures juce::juce_events juce::juce_graphics
    juce::juce_gui_basics juce::juce_gui_extra juce::juce_opengl juce::juce_cryptography)

# The module targets are interface libraries carrying sources; linking them privately compiles those
# sources here only. Their definitions and include paths are re-exported for our own code.
# The framework's recommended configuration flags are left out on purpose: for Debug they add
# "-g -O0" after our own flags, which would bring back the full debug information that the test
# flavour leaves out (CMakeLists.txt, ZANVOR_DEBUG_INFO); CMake's own defaults give the rest.
target_link_libraries(zanvor_juce PRIVATE ${zanvor_juce_modules})

target_compile_definitions(zanvor_juce PUBLIC
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_USE_CURL=1
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_WEB_BROWSER=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_USE_DARK_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_DEBUG_XERRORS=0)

foreach(module IN LISTS zanvor_juce_modules)
    target_compile_definitions(zanvor_juce INTERFACE
        $<TARGET_PROPERTY:${module},INTERFACE_COMPILE_DEFINITIONS>)
    target_include_directories(zanvor_juce SYSTEM INTERFACE
        $<TARGET_PROPERTY:${module},INTERFACE_INCLUDE_DIRECTORIES>)
endforeach()

find_package(CURL REQUIRED)
target_link_libraries(zanvor_juce PUBLIC CURL::libcurl)

# Debian's JUCE decodes images with the system's libpng and libjpeg and zips with the system zlib.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(ZLIB REQUIRED)
target_link_libraries(zanvor_juce PUBLIC PNG::PNG JPEG::JPEG ZLIB::ZLIB)
