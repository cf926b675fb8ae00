# The one place that says which operating system is built for, and every choice that follows
# from it. Where the sources differ, a folder has one per system (FileServiceWin32.cpp and
# FileServicePosix.cpp), chosen by crossword_system_sources.
include(GNUInstallDirs)

if(WIN32)
    set(CROSSWORD_SYSTEM Win32)
    # Qt 5.15, the last Qt that runs on Windows 7; static, with no translations folder beside the
    # programs, so Qt's own Russian texts go inside them.
    set(crossword_qt_default 5)
    set(crossword_embed_qt_translations_default ON)
    # The static Qt may lack Qt Charts; the viewer then paints its chart itself.
    set(crossword_qt_charts QUIET OPTIONAL_COMPONENTS Charts)
    # expat is linked statically.
    set(crossword_expat_definitions XML_STATIC)
    # The example crosswords lie beside the programs.
    set(crossword_examples_destination examples)
    set(crossword_desktop_entries OFF)
else()
    set(CROSSWORD_SYSTEM Posix)
    set(crossword_qt_default 6)
    set(crossword_embed_qt_translations_default OFF)
    set(crossword_qt_charts REQUIRED COMPONENTS Charts)
    set(crossword_expat_definitions)
    set(crossword_examples_destination ${CMAKE_INSTALL_DATADIR}/vitamin-crossword/examples)
    # Menu entries, icons and file types as freedesktop.org desktops read them.
    set(crossword_desktop_entries ON)
endif()

# crossword_system_sources(TARGET Name...) adds Name<system>.cpp for each name.
function(crossword_system_sources target)
    foreach(name IN LISTS ARGN)
        target_sources(${target} PRIVATE ${name}${CROSSWORD_SYSTEM}.cpp)
    endforeach()
endfunction()

# Window-manager hints Qt has no flag for are given through xcb where windows are X11's.
function(crossword_link_window_system target)
    if(CROSSWORD_SYSTEM STREQUAL Posix)
        find_package(X11 REQUIRED)
        target_link_libraries(${target} PRIVATE X11::xcb)
    endif()
endfunction()

# crossword_install_desktop_file(FILE DESTINATION) installs a desktop's file (a menu entry, an
# icon, a file type) under the data folder, where the system's desktop reads such files.
function(crossword_install_desktop_file file destination)
    if(crossword_desktop_entries)
        install(FILES ${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/${destination})
    endif()
endfunction()

# crossword_program(TARGET LIBRARY) makes the program TARGET of its folder's main.cpp on LIBRARY,
# in the build folder's top: a window program on Windows, Qt's Russian texts inside where they
# are not beside it, installed with its menu entry (packaging/TARGET.desktop).
function(crossword_program target library)
    add_executable(${target} WIN32 main.cpp)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
    target_link_libraries(${target} PRIVATE ${library})
    crossword_embed_qt_translations(${target})
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    crossword_install_desktop_file(${PROJECT_SOURCE_DIR}/packaging/${target}.desktop applications)
endfunction()
