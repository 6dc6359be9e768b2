# The browser build's dependencies. Emscripten's sysroot has none of Debian's headers, so the
# header-only libraries the game uses are reached through links to their folders alone; threads
# are left out (they would need a page served with cross-origin isolation), and the core uses none.
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/engine/web/ranges_compat.h")
# Emscripten ignores exceptions unless told: a bad line of the story script, which the game reports
# and reads past, would stop the page. WebAssembly's own exceptions cost a tenth more wasm, where
# emscripten's JavaScript ones cost two fifths; the page tells a browser without them so.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Optimised across the whole game at link (a fifteenth less wasm), for size over speed, with
# emscripten's small malloc: the game makes few allocations a frame.
add_compile_options(-flto -Oz)
add_link_options(-flto -Oz "SHELL:-s MALLOC=emmalloc")
set(web_include ${PROJECT_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
foreach(dir nlohmann CLI)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run tools/setup.sh web")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${web_include}/${dir} SYMBOLIC)
endforeach()
# The core reads JSON too, without naming the library (on the desktop it is in /usr/include).
include_directories(SYSTEM ${web_include})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(Threads::Threads INTERFACE IMPORTED)

if(ESCAPE1_DESKTOP)
  message(FATAL_ERROR "the browser build has none of the desktop's libraries: configure it with -DESCAPE1_DESKTOP=OFF (cmake --preset web)")
endif()
add_subdirectory(engine)
add_subdirectory(src)
add_subdirectory(web)
