# Which Qt the windows build on: Qt 6 on Linux; Qt 5.15 for Windows, the last Qt that runs on
# Windows 7. The code builds with both; the targets are named without the version (Qt::Widgets).
#
#     crossword_add_resources(TARGET NAME PREFIX /p BASE folder FILES file...)
#
# embeds FILES (paths relative to BASE become the resource names under PREFIX), as Qt 6's
# qt_add_resources(TARGET ...) does, with either Qt.
set(CROSSWORD_QT_MAJOR ${crossword_qt_default} CACHE STRING "Qt's major version: 5 or 6")
set_property(CACHE CROSSWORD_QT_MAJOR PROPERTY STRINGS 5 6)
set(crossword_qt Qt${CROSSWORD_QT_MAJOR})

function(crossword_add_resources target name)
    cmake_parse_arguments(PARSE_ARGV 2 res "" "PREFIX;BASE" "FILES")
    set(qrc "${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc")
    set(content "<RCC>\n  <qresource prefix=\"${res_PREFIX}\">\n")
    foreach(file IN LISTS res_FILES)
        get_filename_component(absolute "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        get_filename_component(base "${res_BASE}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        file(RELATIVE_PATH alias "${base}" "${absolute}")
        string(APPEND content "    <file alias=\"${alias}\">${absolute}</file>\n")
    endforeach()
    string(APPEND content "  </qresource>\n</RCC>\n")
    file(CONFIGURE OUTPUT "${qrc}" CONTENT "${content}" @ONLY)
    set_property(TARGET ${target} PROPERTY AUTORCC ON)
    target_sources(${target} PRIVATE "${qrc}")
endfunction()
