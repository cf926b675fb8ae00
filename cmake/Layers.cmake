# Each layer folder is one library, linked only to the layers below it. A layer's headers are
# reached through its library alone: the folder is seen through a link of its own in the build
# tree, which the library hands to what links it. An include of a layer that is not linked (a
# layer above, or beside) does not compile.
#
# crossword_layer(TARGET FOLDER) gives TARGET the view of FOLDER ("journal", "maker/core").
function(crossword_layer target folder)
    set(view ${CMAKE_BINARY_DIR}/layers/${target})
    # Made anew: a view left by an older layout may hold a link where a folder now goes. The
    # links are removed, never what they point to.
    file(REMOVE_RECURSE ${view})
    get_filename_component(parent ${view}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${view})
    # The layers each one stands on, for the architecture page's check.
    set_property(GLOBAL APPEND PROPERTY CROSSWORD_LAYERS "${target}=${folder}")
endfunction()

# Writes the folder of every layer with the folders of the layers it links directly, one line each
# ("viewer: reading toolkit"), for tests/layers/CheckArchitecture.cmake.
function(crossword_write_layers file)
    get_property(layers GLOBAL PROPERTY CROSSWORD_LAYERS)
    set(folders)
    foreach(entry IN LISTS layers)
        string(REPLACE "=" ";" pair ${entry})
        list(GET pair 0 target)
        list(GET pair 1 folder)
        set(folder_of_${target} ${folder})
    endforeach()
    set(text "")
    foreach(entry IN LISTS layers)
        string(REPLACE "=" ";" pair ${entry})
        list(GET pair 0 target)
        set(below)
        get_target_property(links ${target} LINK_LIBRARIES)
        foreach(link IN LISTS links)
            if(DEFINED folder_of_${link} AND NOT folder_of_${link} STREQUAL folder_of_${target})
                list(APPEND below ${folder_of_${link}})
            endif()
        endforeach()
        list(REMOVE_DUPLICATES below)
        list(SORT below)
        string(JOIN " " below_text ${below})
        string(APPEND text "${folder_of_${target}}: ${below_text}\n")
    endforeach()
    file(WRITE ${file} "${text}")
endfunction()
