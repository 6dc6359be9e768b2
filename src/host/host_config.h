// Values the build supplies (cache variables of src/CMakeLists.txt, e.g.
// -DESCAPE1_HOST_ACTIVITY_CLASS=com/maker/escape1/AppActivity): where the host's methods live and
// where the game's own links point.
#pragma once

#if !defined(ESCAPE1_HOST_ACTIVITY_CLASS) || !defined(ESCAPE1_LINK_SERVER)
#error "ESCAPE1_HOST_ACTIVITY_CLASS and ESCAPE1_LINK_SERVER come from the build (src/CMakeLists.txt)"
#endif

namespace host_config {

// The host activity class whose static methods the host bridge calls.
inline constexpr const char* kHostActivityClass = ESCAPE1_HOST_ACTIVITY_CLASS;
// The maker's server: own advertisements and the hint page.
inline constexpr const char* kLinkServer = ESCAPE1_LINK_SERVER;

}  // namespace host_config
