# The browser build's libraries: emscripten's own sysroot has none of Debian's headers, so the
# header-only libraries the game uses are reached through links to their folders alone.
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/engine/web/ranges_compat.h")
set(web_include ${PROJECT_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
foreach(dir nlohmann CLI)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run tools/setup.sh web")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${web_include}/${dir} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_include})

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/*.cpp)
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/engine/(sdl|web)/|/net/http_client\\.cpp$|/render/image\\.cpp$|/store/(sqlite_store|store_open|corrupt_aside)\\.cpp$")
add_library(escape1_engine STATIC ${ENGINE_SOURCES})
target_include_directories(escape1_engine PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(escape1_engine PUBLIC nlohmann_json::nlohmann_json)

add_subdirectory(src)
# The desktop's main is not the page's.
set_target_properties(escape1 PROPERTIES EXCLUDE_FROM_ALL ON)
add_subdirectory(engine/web)
add_subdirectory(web)
