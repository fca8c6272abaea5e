# JUCE from Debian, compiled once into one static library that the program and every test link.
find_package(JUCE CONFIG REQUIRED)

# Changes to the framework, carried as patches of our own (cmake/juce-patches/, applied in name order).
# idle-program-sleeps.patch: an idle program sleeps. The X11 window's refresh timer ran at the
# display's rate (100 times a second where the display names none) for as long as the window
# existed; patched, it runs only while the window has something to draw. The framework's timer thread
# woke every 100 ms to keep its approximate millisecond counter fresh; patched, it sleeps until its
# first timer is due (or for good while no timer runs), and the approximate counter reads the clock.
# The top-level windows' focus check backs off after a focus change and then stops instead of
# polling every 1.7 s for as long as a window lives: every focus change reaches it through the
# components' focus callbacks.
# events-read-while-waiting.patch: the X events that Xlib read into its queue while the framework
# waited for the server (destroying a window) are handled at once; they waited for the next event
# on the connection, and a window uncovered by a closed dialog kept the dialog's pixels until the
# pointer moved.
# The modules the patches touch are copied into the build folder, the copies patched and compiled in
# place of Debian's files, which stay as they are. No header changes, so the program and the other
# modules see the same declarations.
file(GLOB zanvor_juce_patches CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/juce-patches/*.patch")
list(SORT zanvor_juce_patches)
set(zanvor_patched_modules "${CMAKE_BINARY_DIR}/juce-patched")
set(zanvor_patched_files)
set(zanvor_patch_hashes)
foreach(patch_file IN LISTS zanvor_juce_patches)
    file(STRINGS "${patch_file}" files_of_patch REGEX "^\\+\\+\\+ b/")
    list(TRANSFORM files_of_patch REPLACE "^\\+\\+\\+ b/" "")
    list(APPEND zanvor_patched_files ${files_of_patch})
    file(SHA256 "${patch_file}" patch_hash)
    list(APPEND zanvor_patch_hashes ${patch_hash})
endforeach()
list(REMOVE_DUPLICATES zanvor_patched_files)
set(zanvor_patched_module_names ${zanvor_patched_files})
list(TRANSFORM zanvor_patched_module_names REPLACE "/.*" "")
list(REMOVE_DUPLICATES zanvor_patched_module_names)
string(SHA256 zanvor_patch_hash "${zanvor_patch_hashes}")
set(zanvor_patch_stamp "${zanvor_patched_modules}/applied-${JUCE_VERSION}-${zanvor_patch_hash}")
if(NOT EXISTS "${zanvor_patch_stamp}")
    file(REMOVE_RECURSE "${zanvor_patched_modules}")
    foreach(module IN LISTS zanvor_patched_module_names)
        file(COPY "${JUCE_MODULES_DIR}/${module}" DESTINATION "${zanvor_patched_modules}")
    endforeach()
    # The framework's files end their lines in CR LF; the patches keep plain line ends.
    foreach(patched_file IN LISTS zanvor_patched_files)
        file(READ "${zanvor_patched_modules}/${patched_file}" text)
        string(REPLACE "\r\n" "\n" text "${text}")
        file(WRITE "${zanvor_patched_modules}/${patched_file}" "${text}")
    endforeach()
    foreach(patch_file IN LISTS zanvor_juce_patches)
        execute_process(COMMAND patch --forward --batch -p1 -d "${zanvor_patched_modules}" -i "${patch_file}"
                        RESULT_VARIABLE patch_result OUTPUT_VARIABLE patch_output ERROR_VARIABLE patch_output)
        if(NOT patch_result EQUAL 0)
            message(FATAL_ERROR "${patch_file} does not apply to JUCE ${JUCE_VERSION}:\n${patch_output}")
        endif()
    endforeach()
    file(TOUCH "${zanvor_patch_stamp}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${zanvor_juce_patches})
foreach(module IN LISTS zanvor_patched_module_names)
    get_target_property(module_sources ${module} INTERFACE_SOURCES)
    list(TRANSFORM module_sources REPLACE "^${JUCE_MODULES_DIR}/${module}/" "${zanvor_patched_modules}/${module}/")
    set_property(TARGET ${module} PROPERTY INTERFACE_SOURCES "${module_sources}")
endforeach()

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
# The framework's own sources get AddressSanitizer but not the undefined-behaviour checks: a report
# from inside the framework is not ours to fix, and the checks cost a third of its compile time. Our
# calls into it, and its inline code in our sources, are still checked.
if(ZANVOR_SANITIZE)
    target_compile_options(zanvor_juce PRIVATE -fno-sanitize=undefined)
endif()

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
