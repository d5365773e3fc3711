# The language standard of every build: the native one, the fuzz build and
# the browser's (web/CMakeLists.txt includes this file too). C++20, with no
# compiler extensions, so that em++ and clang++ read the code as g++ does.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
