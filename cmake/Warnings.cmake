# ls_project_options(target): warnings (errors in CI) and the sanitizer variant.
add_library(ls_options INTERFACE)
target_compile_options(ls_options INTERFACE -Wall -Wextra -Wpedantic)
if(LS_WERROR)
  target_compile_options(ls_options INTERFACE -Werror)
endif()
if(LS_SANITIZE)
  target_compile_options(ls_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(ls_options INTERFACE -fsanitize=address,undefined)
endif()

if(LS_FUZZ)
  # Every library carries coverage for the fuzzer and the sanitizers; fuzz/ links libFuzzer.
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "LS_FUZZ needs clang (cmake -DCMAKE_CXX_COMPILER=clang++ -DLS_FUZZ=ON ...)")
  endif()
  target_compile_options(ls_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined)
  target_link_options(ls_options INTERFACE -fsanitize=address,undefined)
  # clang 14 cannot build a coroutine with both coverage and the indirect-call type check
  # ("Cannot represent a difference across sections"): that one check is left out.
  target_compile_options(ls_options INTERFACE -fno-sanitize=function)
endif()

# Adds every .cpp under DIR (recursively) to TARGET.
function(ls_glob_sources target dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  target_sources(${target} PRIVATE ${_srcs})
endfunction()
