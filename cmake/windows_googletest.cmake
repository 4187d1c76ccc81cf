# GoogleTest for the Windows build: compiled from Debian's own sources (package
# googletest) with the cross toolchain; nothing is downloaded.
set(GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources for the Windows build")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)  # every test is single-threaded
add_subdirectory(${GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Its own CMake gives the GTest::gtest and GTest::gtest_main names as well.
foreach(library gtest gtest_main)
  target_compile_options(${library} PRIVATE -Wno-error)  # not our code
endforeach()
