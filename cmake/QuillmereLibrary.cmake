# A static library of the project: its headers are included by their path below INCLUDE_ROOT (src/
# unless told otherwise, e.g. "backend/AIService.h"), and it builds with the hygiene flags.
#   quillmere_add_library(name SOURCES … [PUBLIC deps…] [PRIVATE deps…] [INCLUDE_ROOT dir])
function(quillmere_add_library name)
    cmake_parse_arguments(ARG "" "INCLUDE_ROOT" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
    if(NOT ARG_INCLUDE_ROOT)
        set(ARG_INCLUDE_ROOT ${PROJECT_SOURCE_DIR}/src)
    endif()
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${ARG_INCLUDE_ROOT})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE} quillmere_hygiene)
endfunction()
