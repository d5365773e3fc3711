# The warnings every source of ours is kept clean of, in every build that
# includes this file (the native one, the fuzz build and the browser's).
# Third-party headers are system headers (imported targets, or SYSTEM
# include folders), so their own warnings stay theirs.
add_compile_options(-Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion)
if(GLINTER_WERROR)
  add_compile_options(-Werror)
endif()
