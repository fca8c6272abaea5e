# Every file under resources/ (sub-folders included) is embedded as a named resource; see
# cmake/ZanvorResources.cmake. The glob is re-checked at every build, so adding or removing a file
# regenerates the table without a manual re-configure. Hidden files and editor backups are skipped.
file(GLOB_RECURSE zanvor_resource_files CONFIGURE_DEPENDS LIST_DIRECTORIES false
    "${CMAKE_SOURCE_DIR}/resources/*")
list(FILTER zanvor_resource_files EXCLUDE REGEX "/resources/(sources\\.cmake|README\\.md)$")
list(FILTER zanvor_resource_files EXCLUDE REGEX "/\\.[^/]*$|~$")
list(SORT zanvor_resource_files)

# A Kelbrandor web page loads a core of its own that differs from the standard core only in its kind
# line; it is made from ZBaseCore.js here, so the two cannot drift apart. An edit of the standard
# core re-runs the configure step, which remakes it.
set(zanvor_standard_core "${CMAKE_SOURCE_DIR}/resources/web/ZBaseCore.js")
set(zanvor_standard_kind "const coreKind = 'standard';")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${zanvor_standard_core}")
file(READ "${zanvor_standard_core}" zanvor_core_text)
string(FIND "${zanvor_core_text}" "${zanvor_standard_kind}" zanvor_kind_first)
string(FIND "${zanvor_core_text}" "${zanvor_standard_kind}" zanvor_kind_last REVERSE)
if(zanvor_kind_first EQUAL -1 OR NOT zanvor_kind_first EQUAL zanvor_kind_last)
    message(FATAL_ERROR "resources/web/ZBaseCore.js must hold the line \"${zanvor_standard_kind}\" exactly once")
endif()
string(REPLACE "${zanvor_standard_kind}" "const coreKind = 'kelbrandor';" zanvor_core_text "${zanvor_core_text}")
set(zanvor_kelbrandor_core "${CMAKE_BINARY_DIR}/generated/web/ZKelbrandorBaseCore.js")
zanvor_write_if_changed("${zanvor_kelbrandor_core}" "${zanvor_core_text}")
list(APPEND zanvor_resource_files "${zanvor_kelbrandor_core}")

# The two spreadsheet templates are kept as readable parts (export/templates/<name>/) and packed here
# into reproducible xlsx packages; an edit of a part re-runs the configure step, which repacks them.
find_program(ZANVOR_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(ZANVOR_PYTHON3 NAMES python3 REQUIRED)
set(zanvor_template_packer "${CMAKE_SOURCE_DIR}/scripts/pack-spreadsheet-template.py")
foreach(zanvor_template IN ITEMS BOM_Excel ThirdParty_Excel)
    set(zanvor_template_parts_folder "${CMAKE_SOURCE_DIR}/export/templates/${zanvor_template}")
    file(GLOB_RECURSE zanvor_template_parts CONFIGURE_DEPENDS LIST_DIRECTORIES false "${zanvor_template_parts_folder}/*")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${zanvor_template_parts} "${zanvor_template_packer}")
    set(zanvor_template_package "${CMAKE_BINARY_DIR}/generated/spreadsheets/${zanvor_template}.xlsx")
    execute_process(COMMAND "${ZANVOR_PYTHON3}" "${zanvor_template_packer}" "${zanvor_template_parts_folder}"
                            "${zanvor_template_package}"
                    RESULT_VARIABLE zanvor_template_result)
    if(NOT zanvor_template_result EQUAL 0)
        message(FATAL_ERROR "Cannot pack the spreadsheet template ${zanvor_template}")
    endif()
    list(APPEND zanvor_resource_files "${zanvor_template_package}")
endforeach()

zanvor_add_named_resources(zanvor_core ${zanvor_resource_files})
