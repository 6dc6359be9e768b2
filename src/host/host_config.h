// Values the build supplies (see src/CMakeLists.txt): where the host's methods live and where the
// game's own links point. Override them with -DESCAPE1_HOST_ACTIVITY_CLASS=... and so on.
#pragma once

#ifndef ESCAPE1_HOST_ACTIVITY_CLASS
#define ESCAPE1_HOST_ACTIVITY_CLASS "org/escape1/app/AppActivity"
#endif
#ifndef ESCAPE1_LINK_SERVER
#define ESCAPE1_LINK_SERVER "https://escape1.example.org"
#endif

namespace host_config {

// The host activity class whose static methods the host bridge calls.
inline constexpr const char* kHostActivityClass = ESCAPE1_HOST_ACTIVITY_CLASS;
// The maker's server: own advertisements and the hint page.
inline constexpr const char* kLinkServer = ESCAPE1_LINK_SERVER;

}  // namespace host_config
