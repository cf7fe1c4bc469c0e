# The asset folder is the output of every bake step with the hand-written content laid over it.
set(CONTENT_DIR ${CMAKE_SOURCE_DIR}/content)
set(BAKED_DIR ${CMAKE_BINARY_DIR}/baked)
set(ASSET_DIR ${CMAKE_BINARY_DIR}/assets)
set(BAKE_LAUNCHER "" CACHE STRING "Program through which bake steps run, such as a cache")

# add_bake_step(<name> [INPUTS <glob below content/>...] [AFTER <step>...] [LIBRARIES <target>...])
#
# Builds the sources directly in the current folder into the program bake_<name>, and runs it as
# `bake_<name> <content folder> <output folder>` whenever it or its inputs change. The output of the
# steps named in AFTER is ready by then, in folders beside its own.
function(add_bake_step name)
    cmake_parse_arguments(step "" "" "INPUTS;AFTER;LIBRARIES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    add_executable(bake_${name} ${sources})
    target_link_libraries(bake_${name} PRIVATE bake_kit ${step_LIBRARIES})
    set_target_properties(bake_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bakers)
    target_compile_options(bake_${name} PRIVATE -fpch-instantiate-templates)
    target_precompile_headers(bake_${name} REUSE_FROM bake_kit)

    set(inputs "")
    foreach(pattern IN LISTS step_INPUTS)
        file(GLOB_RECURSE matches CONFIGURE_DEPENDS ${CONTENT_DIR}/${pattern})
        list(APPEND inputs ${matches})
    endforeach()
    foreach(earlier IN LISTS step_AFTER)
        list(APPEND inputs ${BAKED_DIR}/${earlier}.stamp)
    endforeach()

    add_custom_command(
        OUTPUT ${BAKED_DIR}/${name}.stamp
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${BAKED_DIR}/${name}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${BAKED_DIR}/${name}
        COMMAND ${BAKE_LAUNCHER} $<TARGET_FILE:bake_${name}> ${CONTENT_DIR} ${BAKED_DIR}/${name}
        COMMAND ${CMAKE_COMMAND} -E touch ${BAKED_DIR}/${name}.stamp
        DEPENDS bake_${name} ${inputs}
        COMMENT "Baking ${name}")
    add_custom_target(baked_${name} DEPENDS ${BAKED_DIR}/${name}.stamp)
    foreach(earlier IN LISTS step_AFTER)
        add_dependencies(baked_${name} baked_${earlier})
    endforeach()
    set_property(GLOBAL APPEND PROPERTY BAKE_STEPS ${name})
    list(JOIN inputs "\n" listing)
    file(CONFIGURE OUTPUT ${BAKED_DIR}/${name}.inputs CONTENT "${listing}\n")
endfunction()

# Defines the target `assets`. Called once, after the last bake step.
function(assemble_assets)
    get_property(steps GLOBAL PROPERTY BAKE_STEPS)
    list(TRANSFORM steps PREPEND ${BAKED_DIR}/ OUTPUT_VARIABLE folders)
    list(TRANSFORM folders APPEND .stamp OUTPUT_VARIABLE stamps)
    list(TRANSFORM folders APPEND /.)
    file(GLOB_RECURSE written CONFIGURE_DEPENDS
         ${CONTENT_DIR}/resources/* ${CONTENT_DIR}/scenes/* ${CONTENT_DIR}/shaders/*)

    add_custom_command(
        OUTPUT ${ASSET_DIR}.stamp
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${ASSET_DIR}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ASSET_DIR}
        COMMAND cp -R ${folders} ${CONTENT_DIR}/resources/. ${CONTENT_DIR}/scenes ${CONTENT_DIR}/shaders ${ASSET_DIR}
        COMMAND ${CMAKE_COMMAND} -E touch ${ASSET_DIR}.stamp
        DEPENDS ${stamps} ${written}
        COMMENT "Assembling the asset folder")
    add_custom_target(assets ALL DEPENDS ${ASSET_DIR}.stamp)
    foreach(step IN LISTS steps)
        add_dependencies(assets baked_${step})
    endforeach()
    install(DIRECTORY ${ASSET_DIR} DESTINATION share/roduza)
endfunction()
