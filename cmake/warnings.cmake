# Applied to every target of the project through bittiler_options.
add_library(bittiler_options INTERFACE)
target_compile_options(bittiler_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
if(BITTILER_WERROR)
  target_compile_options(bittiler_options INTERFACE -Werror)
endif()
if(BITTILER_SANITIZE)
  target_compile_options(bittiler_options INTERFACE -fsanitize=address,undefined
    -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(bittiler_options INTERFACE -fsanitize=address,undefined)
endif()
if(BITTILER_FUZZ)
  target_compile_options(bittiler_options INTERFACE -fsanitize=address,undefined,fuzzer-no-link
    -fno-omit-frame-pointer)
  target_link_options(bittiler_options INTERFACE -fsanitize=address,undefined)
endif()
