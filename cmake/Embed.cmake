# Compiles files into the program as byte arrays.
#
# embed_files(<target> FUNCTION <name> FILES <file>...)
#
# Generates <name>.cpp in the current binary folder and adds it to <target>. The source defines
#
#     std::span<const std::pair<std::string_view, std::string_view>> <name>();
#
# which lists every file as its name (without folders) and its bytes, in the order given. The caller
# declares that function itself. Files may be outputs of custom commands; the source is rewritten
# whenever one of them changes. Two files with the same name are an error.
#
# The same file, run as a script (cmake -DOUTPUT=... -DFUNCTION=... -DFILES=a;b -P Embed.cmake),
# writes the source.

set(EMBED_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(embed_files target)
    cmake_parse_arguments(embed "" "FUNCTION" "FILES" ${ARGN})
    if(NOT embed_FUNCTION OR NOT embed_FILES)
        message(FATAL_ERROR "embed_files needs FUNCTION and FILES")
    endif()
    set(names "")
    foreach(file IN LISTS embed_FILES)
        cmake_path(GET file FILENAME name)
        if(name IN_LIST names)
            message(FATAL_ERROR "embed_files: two files are named ${name}")
        endif()
        list(APPEND names ${name})
    endforeach()

    set(output ${CMAKE_CURRENT_BINARY_DIR}/${embed_FUNCTION}.cpp)
    # The list goes through a file, so that no command line grows with it.
    set(listing ${CMAKE_CURRENT_BINARY_DIR}/${embed_FUNCTION}.files)
    list(JOIN embed_FILES "\n" lines)
    file(CONFIGURE OUTPUT ${listing} CONTENT "${lines}\n")
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DFUNCTION=${embed_FUNCTION} -DLISTING=${listing}
                -P ${EMBED_SCRIPT}
        DEPENDS ${embed_FILES} ${listing} ${EMBED_SCRIPT}
        COMMENT "Embedding ${embed_FUNCTION}"
        VERBATIM)
    # The target may live in another folder, where this folder's commands are not seen.
    add_custom_target(${embed_FUNCTION}_source DEPENDS ${output})
    add_dependencies(${target} ${embed_FUNCTION}_source)
    target_sources(${target} PRIVATE ${output})
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    file(STRINGS ${LISTING} files)
    set(arrays "")
    set(entries "")
    set(index 0)
    foreach(file IN LISTS files)
        cmake_path(GET file FILENAME name)
        file(READ ${file} bytes HEX)
        string(LENGTH "${bytes}" digits)
        math(EXPR size "${digits} / 2")
        # Sixteen bytes to a line keeps the generated source readable.
        string(REGEX REPLACE "([0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f])"
               "\\1\n" bytes "${bytes}")
        string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
        # An empty file still needs one element; its size stays 0.
        if(size EQUAL 0)
            set(bytes "'\\0'")
        endif()
        string(APPEND arrays "// ${name}\nconst char kFile${index}[] = {\n${bytes}};\n\n")
        string(APPEND entries "    {\"${name}\", {kFile${index}, ${size}}},\n")
        math(EXPR index "${index} + 1")
    endforeach()
    file(WRITE ${OUTPUT}
         "// Written by cmake/Embed.cmake during the build.\n"
         "#include <span>\n#include <string_view>\n#include <utility>\n\n"
         "std::span<const std::pair<std::string_view, std::string_view>> ${FUNCTION}();\n\n"
         "namespace {\n\n${arrays}"
         "const std::pair<std::string_view, std::string_view> kFiles[] = {\n${entries}};\n\n"
         "}  // namespace\n\n"
         "std::span<const std::pair<std::string_view, std::string_view>> ${FUNCTION}() { return kFiles; }\n")
endif()
