# Cross-builds for 64-bit Windows (7 SP1 to 11) with mingw-w64; ctest runs the tests under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs carry their runtime, so Wine needs no extra DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(CROSSWORD_WINE NAMES wine wine64 wine-stable PATHS /usr/lib/wine)
if(CROSSWORD_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CROSSWORD_WINE})
endif()

# The windows link the static Qt 5.15 (the last Qt for Windows 7 and 8) and the libraries that scripts/build-windows-deps makes: their
# prefix joins the search roots (Qt 5's moc, rcc and uic are built for the host in that prefix).
# The environment variable wins over the cache entry, so scripts can point at a keyed prefix; the
# default is the script's link to its current prefix, under XDG_CACHE_HOME as the script has it.
if(DEFINED ENV{CROSSWORD_WINDOWS_DEPS} AND NOT "$ENV{CROSSWORD_WINDOWS_DEPS}" STREQUAL "")
    set(CROSSWORD_WINDOWS_DEPS "$ENV{CROSSWORD_WINDOWS_DEPS}" CACHE PATH "" FORCE)
elseif(NOT CROSSWORD_WINDOWS_DEPS)
    if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
        set(cache_root "$ENV{XDG_CACHE_HOME}")
    else()
        set(cache_root "$ENV{HOME}/.cache")
    endif()
    set(CROSSWORD_WINDOWS_DEPS "${cache_root}/vitamin-crossword/mingw" CACHE PATH
        "The prefix of the Windows libraries (scripts/build-windows-deps)")
endif()
# Only the windows need the libraries; the core and its tests build without them.
if(EXISTS "${CROSSWORD_WINDOWS_DEPS}/lib/cmake/Qt5/Qt5Config.cmake")
    get_filename_component(CROSSWORD_WINDOWS_DEPS "${CROSSWORD_WINDOWS_DEPS}" REALPATH)
    list(PREPEND CMAKE_FIND_ROOT_PATH "${CROSSWORD_WINDOWS_DEPS}")
    # try_compile projects read this file again without the cache.
    set(ENV{CROSSWORD_WINDOWS_DEPS} "${CROSSWORD_WINDOWS_DEPS}")
elseif(CROSSWORD_BUILD_UI)
    message(FATAL_ERROR "No static Qt for Windows in ${CROSSWORD_WINDOWS_DEPS}: run "
                        "scripts/build-windows-deps first")
endif()
