# Where the operating systems differ, a folder has one source per system: FileServiceWin32.cpp
# and FileServicePosix.cpp. This is the one place that says which system is built for.
if(WIN32)
    set(CROSSWORD_SYSTEM Win32)
else()
    set(CROSSWORD_SYSTEM Posix)
endif()

# crossword_system_sources(TARGET Name...) adds Name<system>.cpp for each name.
function(crossword_system_sources target)
    foreach(name IN LISTS ARGN)
        target_sources(${target} PRIVATE ${name}${CROSSWORD_SYSTEM}.cpp)
    endforeach()
endfunction()
