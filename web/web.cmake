# The browser build, included by CMakeLists.txt under Emscripten once the
# libraries stand: the editor as WebAssembly with its page, the pictures and
# pal256.pal packed in, the number tests run under node, and the benchmark page.

# The pictures are drawn at build time by make_pictures, a program for this
# machine: it is built by a host build of the same sources beside this one.
include(ExternalProject)
set(TILEWRIGHT_HOST_DIR "${CMAKE_BINARY_DIR}/host")
ExternalProject_Add(host_pictures
  SOURCE_DIR "${CMAKE_SOURCE_DIR}"
  BINARY_DIR "${TILEWRIGHT_HOST_DIR}"
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DTILEWRIGHT_TESTS=OFF -DTILEWRIGHT_BENCH=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build "${TILEWRIGHT_HOST_DIR}" --target tilewright_data
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS "${TILEWRIGHT_HOST_DIR}/data/pal256.pal"
    "${TILEWRIGHT_HOST_DIR}/data/pics/tessed.bmp" "${TILEWRIGHT_HOST_DIR}/data/pics/toolbarg.bmp"
    "${TILEWRIGHT_HOST_DIR}/data/pics/toolbar.bmp")

# The page and everything it loads, served as it stands.
set(TILEWRIGHT_SITE_DIR "${CMAKE_BINARY_DIR}/site")

# ASYNCIFY lets every frame loop sleep at the frame boundary and the browser run
# in between; the storage is IndexedDB behind the file system (IDBFS). The
# display seam's calls through pointers must stay unwindable, so the analysis
# keeps every indirect call (ASYNCIFY_IGNORE_INDIRECT would break them).
set(TILEWRIGHT_WEB_LINK_OPTIONS
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=FS -sFORCE_FILESYSTEM=1 -lidbfs.js)

# The packed files: a change to any of them packs the page's data anew.
set(TILEWRIGHT_PACKED_FILES "${TILEWRIGHT_HOST_DIR}/data/pal256.pal"
  "${TILEWRIGHT_HOST_DIR}/data/pics/tessed.bmp" "${TILEWRIGHT_HOST_DIR}/data/pics/toolbarg.bmp"
  "${TILEWRIGHT_HOST_DIR}/data/pics/toolbar.bmp")
add_executable(tilewright src/app/main_web.cpp src/machine/display_web.cpp)
target_link_libraries(tilewright PRIVATE tw_app)
add_dependencies(tilewright host_pictures)
set_target_properties(tilewright PROPERTIES SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${TILEWRIGHT_SITE_DIR}"
  LINK_DEPENDS "${TILEWRIGHT_PACKED_FILES}")
target_link_options(tilewright PRIVATE ${TILEWRIGHT_WEB_LINK_OPTIONS}
  "SHELL:--preload-file ${TILEWRIGHT_HOST_DIR}/data/pics@/data/pics"
  "SHELL:--preload-file ${TILEWRIGHT_HOST_DIR}/data/pal256.pal@/data/pal256.pal")

file(GLOB TILEWRIGHT_PAGE_FILES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/*.html"
  "${CMAKE_SOURCE_DIR}/web/*.js" "${CMAKE_SOURCE_DIR}/web/*.css")
set(TILEWRIGHT_PAGE_COPIES "")
foreach(source ${TILEWRIGHT_PAGE_FILES})
  get_filename_component(name "${source}" NAME)
  add_custom_command(OUTPUT "${TILEWRIGHT_SITE_DIR}/${name}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${source}" "${TILEWRIGHT_SITE_DIR}/${name}"
    DEPENDS "${source}")
  list(APPEND TILEWRIGHT_PAGE_COPIES "${TILEWRIGHT_SITE_DIR}/${name}")
endforeach()
add_custom_target(tilewright_page ALL DEPENDS ${TILEWRIGHT_PAGE_COPIES})

# The frame pass timed in the page, with the same build options as the editor.
add_executable(frame_bench_web bench/web/frame_bench_web.cpp src/machine/display_web.cpp)
target_link_libraries(frame_bench_web PRIVATE tw_app)
target_include_directories(frame_bench_web PRIVATE "${CMAKE_SOURCE_DIR}/bench")
set_target_properties(frame_bench_web PROPERTIES SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${TILEWRIGHT_SITE_DIR}")
target_link_options(frame_bench_web PRIVATE ${TILEWRIGHT_WEB_LINK_OPTIONS})

# The number reader's tests, the same file as the desktop's, on this build's
# library under node. GoogleTest is built from Debian's sources.
if(TILEWRIGHT_TESTS)
  enable_testing()
  set(TILEWRIGHT_GTEST_SOURCE /usr/src/googletest/googletest)
  add_library(web_gtest STATIC "${TILEWRIGHT_GTEST_SOURCE}/src/gtest-all.cc"
    "${TILEWRIGHT_GTEST_SOURCE}/src/gtest_main.cc")
  target_include_directories(web_gtest SYSTEM PUBLIC "${TILEWRIGHT_GTEST_SOURCE}/include"
    PRIVATE "${TILEWRIGHT_GTEST_SOURCE}")
  target_compile_definitions(web_gtest PUBLIC GTEST_HAS_PTHREAD=0)
  target_compile_options(web_gtest PRIVATE -w)
  add_executable(test_numbers_web tests/document/text_form_test.cpp)
  target_link_libraries(test_numbers_web PRIVATE tw_document web_gtest)
  target_include_directories(test_numbers_web PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  # One file: this emcc fetches a separate .wasm with node's fetch, which takes no paths.
  target_link_options(test_numbers_web PRIVATE -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node
    -sSINGLE_FILE=1)
  add_test(NAME numbers_web COMMAND node "$<TARGET_FILE:test_numbers_web>")
  set_tests_properties(numbers_web PROPERTIES TIMEOUT 120)
endif()
