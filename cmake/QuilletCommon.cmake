# One interface target carries the language level, warnings and Qt defines;
# every target of the project links it.
add_library(quillet_common INTERFACE)
target_compile_features(quillet_common INTERFACE cxx_std_20)
set_target_properties(quillet_common PROPERTIES INTERFACE_CXX_EXTENSIONS OFF)
target_compile_options(quillet_common INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
if(QUILLET_WERROR)
    target_compile_options(quillet_common INTERFACE -Werror)
endif()
target_compile_definitions(quillet_common INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_FOREACH
    QT_NO_CONTEXTLESS_CONNECT)
if(QUILLET_SANITIZE)
    target_compile_options(quillet_common INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(quillet_common INTERFACE -fsanitize=address,undefined)
endif()
