# The Windows programs: each one a self-contained GUI .exe with an icon and version information,
# checked for its imports, handed out in one ZIP and one NSIS installer (cmake/WindowsPackage.cmake).
#
#     crossword_windows_program(TARGET START_MENU_NAME DESCRIPTION)
#
# adds the resources to TARGET and lists it for the packages; START_MENU_NAME is its entry in the
# Start menu. Used only when building for Windows.

enable_language(RC)

# Who makes the programs, as the teacher reads it in a program's properties and in the list of
# installed programs.
set(CROSSWORD_PUBLISHER "Разработчики кроссворда по витаминам")

function(crossword_windows_program target start_menu_name description)
    set(CROSSWORD_RC_NAME ${target})
    set(CROSSWORD_RC_DESCRIPTION "${description}")
    set(CROSSWORD_RC_PRODUCT "${start_menu_name}")
    set(CROSSWORD_RC_ICON "${PROJECT_SOURCE_DIR}/packaging/windows/${target}.ico")
    if(NOT EXISTS "${CROSSWORD_RC_ICON}")
        set(CROSSWORD_RC_ICON "${PROJECT_SOURCE_DIR}/packaging/windows/vitamin-crossword.ico")
    endif()
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in
                   ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)

    set_property(GLOBAL APPEND PROPERTY CROSSWORD_WINDOWS_PROGRAMS ${target})
    set_property(GLOBAL PROPERTY CROSSWORD_WINDOWS_START_MENU_${target} "${start_menu_name}")

    if(CROSSWORD_WINE_TESTS)
        add_test(NAME Windows.${target}.RunsOnWindows7
                 COMMAND ${PROJECT_SOURCE_DIR}/tests/wine/check-exe.sh $<TARGET_FILE:${target}>
                         ${PROJECT_VERSION})
    endif()
endfunction()
