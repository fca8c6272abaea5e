# Every file under resources/ (sub-folders included) is embedded as a named resource; see
# cmake/ZanvorResources.cmake. The glob is re-checked at every build, so adding or removing a file
# regenerates the table without a manual re-configure. Hidden files and editor backups are skipped.
file(GLOB_RECURSE zanvor_resource_files CONFIGURE_DEPENDS LIST_DIRECTORIES false
    "${CMAKE_SOURCE_DIR}/resources/*")
list(FILTER zanvor_resource_files EXCLUDE REGEX "/resources/(sources\\.cmake|README\\.md)$")
list(FILTER zanvor_resource_files EXCLUDE REGEX "/\\.[^/]*$|~$")
list(SORT zanvor_resource_files)
zanvor_add_named_resources(zanvor_core ${zanvor_resource_files})
