# One INTERFACE target that every library, executable and test links, so that the
# warning level, the Qt hygiene defines and the sanitizer flags are set in one place.
add_library(quillmere_hygiene INTERFACE)

target_compile_definitions(quillmere_hygiene INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CONTEXTLESS_CONNECT
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_USE_QSTRINGBUILDER
    QT_NO_KEYWORDS
    _GLIBCXX_ASSERTIONS)

target_compile_options(quillmere_hygiene INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wold-style-cast)

if(QUILLMERE_WERROR)
    target_compile_options(quillmere_hygiene INTERFACE -Werror)
endif()

if(QUILLMERE_SANITIZE)
    target_compile_options(quillmere_hygiene INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(quillmere_hygiene INTERFACE -fsanitize=address,undefined)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC 12 reads the sanitizer instrumentation as uninitialised values inside the standard
        # library (std::function in std::regex); the normal build keeps this warning an error.
        target_compile_options(quillmere_hygiene INTERFACE -Wno-maybe-uninitialized)
    endif()
endif()
