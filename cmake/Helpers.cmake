# Adds every source file in and below the current folder to a target.
function(add_folder_sources target)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    target_sources(${target} PRIVATE ${sources})
endfunction()

# Adds every sub-folder that has a CMakeLists.txt.
function(add_sub_folders)
    file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# Links a target privately against pkg-config modules, whose headers count as system headers.
function(link_packages target)
    foreach(module IN LISTS ARGN)
        string(MAKE_C_IDENTIFIER ${module} name)
        if(NOT TARGET PkgConfig::${name})
            pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${module})
        endif()
        target_link_libraries(${target} PRIVATE PkgConfig::${name})
    endforeach()
endfunction()

# Turns on RODUZA_SANITIZERS for the current folder and those below it.
macro(use_sanitizers)
    if(RODUZA_SANITIZERS)
        add_compile_options(-fsanitize=${RODUZA_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
        add_link_options(-fsanitize=${RODUZA_SANITIZERS})
    endif()
    # Coverage for the fuzzers; only their own targets link the fuzzing driver.
    if(RODUZA_FUZZ)
        add_compile_options(-fsanitize=fuzzer-no-link)
    endif()
endmacro()

# Precompiles the standard library, glm and fmt for a target; further headers may follow.
function(precompile_common_headers target)
    target_precompile_headers(${target} PRIVATE
        <algorithm> <array> <chrono> <cmath> <coroutine> <filesystem> <functional> <map> <memory> <optional> <set>
        <span> <string> <unordered_map> <variant> <vector>
        <glm/glm.hpp> <glm/gtc/quaternion.hpp> <fmt/format.h> <nlohmann/json_fwd.hpp> ${ARGN})
    target_compile_options(${target} PRIVATE -fpch-instantiate-templates)
endfunction()
