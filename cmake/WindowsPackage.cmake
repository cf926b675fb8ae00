# The two ways the Windows programs are handed out, both made by CPack in the build folder:
#
#     cpack -G ZIP     vitamin-crossword-<version>-win32.zip: the programs and the teacher's text
#     cpack -G NSIS    vitamin-crossword-<version>-win32-setup.exe: an installer with a Start-menu
#                      entry per program and an uninstaller that leaves the journal alone
#
# Include after every crossword_windows_program() call and before include(CPack).

install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows/teacher-ru.txt
        DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME "Прочтите.txt")

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_SYSTEM_NAME win32)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win32)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Кроссворд по витаминам")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${CPACK_PACKAGE_NAME})

# Our own installer script (packaging/windows/NSIS.template.in): Unicode, Russian, shortcuts
# straight in the Start menu, and no options a teacher has to think about.
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
set(CPACK_NSIS_DISPLAY_NAME "Кроссворд по витаминам")
set(CPACK_NSIS_PACKAGE_NAME "Кроссворд по витаминам")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/packaging/windows/vitamin-crossword.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/packaging/windows/vitamin-crossword.ico)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_PACKAGE_VENDOR "${CROSSWORD_PUBLISHER}")

# The Start-menu entries and the uninstaller's list of them, one line per program; a second
# program needs only its own crossword_windows_program() call.
get_property(programs GLOBAL PROPERTY CROSSWORD_WINDOWS_PROGRAMS)
set(create_shortcuts "")
set(delete_shortcuts "")
foreach(program IN LISTS programs)
    get_property(name GLOBAL PROPERTY CROSSWORD_WINDOWS_START_MENU_${program})
    string(APPEND create_shortcuts
        "  CreateShortCut \"$SMPROGRAMS\\${name}.lnk\" \"$INSTDIR\\${program}.exe\"\n")
    string(APPEND delete_shortcuts "  Delete \"$SMPROGRAMS\\${name}.lnk\"\n")
endforeach()
# makensis reads the include as UTF-8 by its byte-order mark.
string(ASCII 239 187 191 bom)
file(WRITE ${PROJECT_BINARY_DIR}/nsis-shortcuts.nsh "${bom}!macro CreateShortcuts\n${create_shortcuts}!macroend\n")
file(APPEND ${PROJECT_BINARY_DIR}/nsis-shortcuts.nsh "!macro DeleteShortcuts\n${delete_shortcuts}!macroend\n")
set(CPACK_NSIS_SHORTCUTS_INCLUDE ${PROJECT_BINARY_DIR}/nsis-shortcuts.nsh)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/windows/cpack-options.cmake)
