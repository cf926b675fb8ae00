# Cross-builds for 32-bit Windows with mingw-w64: one program for Windows 7 SP1 to 11, 32- and
# 64-bit. ctest runs the tests under the 32-bit Wine of scripts/build-wine-roots.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs carry their runtime, so Wine needs no extra DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Wine inside its 32-bit Debian root, never the host's (which runs no 32-bit program).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/wine/run-test)

# The whole program links the static Qt 5.15 and libjpeg-turbo that scripts/build-windows-deps
# makes: their prefix joins the search roots; moc, rcc and uic are the ones that Qt's build made.
# The environment variable wins over the cache entry, so scripts can point at a keyed prefix; the
# windows' default is the script's link to its current prefix, under XDG_CACHE_HOME as the script
# has it.
if(DEFINED ENV{CROSSWORD_WINDOWS_DEPS} AND NOT "$ENV{CROSSWORD_WINDOWS_DEPS}" STREQUAL "")
    set(CROSSWORD_WINDOWS_DEPS "$ENV{CROSSWORD_WINDOWS_DEPS}" CACHE PATH "" FORCE)
elseif(NOT CROSSWORD_WINDOWS_DEPS AND CROSSWORD_BUILD_UI)
    if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
        set(cache_root "$ENV{XDG_CACHE_HOME}")
    else()
        set(cache_root "$ENV{HOME}/.cache")
    endif()
    set(CROSSWORD_WINDOWS_DEPS "${cache_root}/vitamin-crossword/mingw" CACHE PATH
        "The prefix of the Windows libraries (scripts/build-windows-deps)")
endif()
if(CROSSWORD_WINDOWS_DEPS)
    if(NOT EXISTS "${CROSSWORD_WINDOWS_DEPS}/lib/cmake/Qt5/Qt5Config.cmake")
        message(FATAL_ERROR "No static Qt for Windows in ${CROSSWORD_WINDOWS_DEPS}: run "
                            "scripts/build-windows-deps first")
    endif()
    get_filename_component(CROSSWORD_WINDOWS_DEPS "${CROSSWORD_WINDOWS_DEPS}" REALPATH)
    list(PREPEND CMAKE_FIND_ROOT_PATH "${CROSSWORD_WINDOWS_DEPS}")
    # try_compile projects read this file again without the cache.
    set(ENV{CROSSWORD_WINDOWS_DEPS} "${CROSSWORD_WINDOWS_DEPS}")
endif()
