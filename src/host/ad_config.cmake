# The advertisement configuration supplied with the build: SDK keys and ids, and the maker's own-ad
# server (own-ad images and links, the hint page). All empty unless given, e.g.
#   cmake --preset release -DESCAPE1_AD_SERVER=http://ads.example.net -DESCAPE1_AD_BANNER_KEY=...
# The values go into a generated header, not onto compiler command lines, and no message shows them.
set(ESCAPE1_AD_BANNER_KEY "" CACHE STRING "Title banner API key (40 lower-case hex digits)")
set(ESCAPE1_AD_BANNER_SPOT "" CACHE STRING "Title banner spot id (6 digits)")
set(ESCAPE1_AD_ICON_KEY "" CACHE STRING "Room icon API key (40 lower-case hex digits)")
set(ESCAPE1_AD_ICON_SPOT "" CACHE STRING "Room icon spot id (6 digits)")
set(ESCAPE1_AD_PUBLISHER_ID "" CACHE STRING "Full-screen publisher id (4 digits)")
set(ESCAPE1_AD_MEDIA_ID "" CACHE STRING "Full-screen media id (6 digits)")
set(ESCAPE1_AD_TITLE_SPOT "" CACHE STRING "Title full-screen spot id (6 digits)")
set(ESCAPE1_AD_SUBMENU_SPOT "" CACHE STRING "Sub-menu full-screen spot id (6 digits)")
set(ESCAPE1_AD_SERVER "" CACHE STRING "Own-ad server: a host name or http(s)://host[:port]")

# Each value is empty or of its form, so it can stand inside a C string as it is.
set(_ad_forms
  "ESCAPE1_AD_BANNER_KEY|^[0-9a-f]+$|40|lower-case hexadecimal digits"
  "ESCAPE1_AD_ICON_KEY|^[0-9a-f]+$|40|lower-case hexadecimal digits"
  "ESCAPE1_AD_BANNER_SPOT|^[0-9]+$|6|decimal digits"
  "ESCAPE1_AD_ICON_SPOT|^[0-9]+$|6|decimal digits"
  "ESCAPE1_AD_PUBLISHER_ID|^[0-9]+$|4|decimal digits"
  "ESCAPE1_AD_MEDIA_ID|^[0-9]+$|6|decimal digits"
  "ESCAPE1_AD_TITLE_SPOT|^[0-9]+$|6|decimal digits"
  "ESCAPE1_AD_SUBMENU_SPOT|^[0-9]+$|6|decimal digits")
foreach(form ${_ad_forms})
  string(REPLACE "|" ";" form "${form}")
  list(GET form 0 name)
  list(GET form 1 pattern)
  list(GET form 2 length)
  list(GET form 3 what)
  string(LENGTH "${${name}}" actual)
  if(NOT "${${name}}" STREQUAL "" AND (NOT "${${name}}" MATCHES "${pattern}" OR NOT actual EQUAL length))
    message(FATAL_ERROR "${name} must be empty or ${length} ${what} (the value is not shown)")
  endif()
endforeach()
if(NOT "${ESCAPE1_AD_SERVER}" STREQUAL "" AND
   NOT "${ESCAPE1_AD_SERVER}" MATCHES "^(https?://)?[A-Za-z0-9.-]+(:[0-9]+)?/?$")
  message(FATAL_ERROR "ESCAPE1_AD_SERVER must be empty, a host name or http(s)://host[:port] (the value is not shown)")
endif()

set(ESCAPE1_GENERATED_DIR ${CMAKE_CURRENT_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/ad_config_values.h.in ${ESCAPE1_GENERATED_DIR}/ad_config_values.h @ONLY)
