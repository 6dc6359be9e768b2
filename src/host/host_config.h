// Values the build supplies (cache variables of src/CMakeLists.txt, e.g.
// -DESCAPE1_HOST_ACTIVITY_CLASS=com/maker/escape1/AppActivity): where the host's methods live.
#pragma once

#if !defined(ESCAPE1_HOST_ACTIVITY_CLASS)
#error "ESCAPE1_HOST_ACTIVITY_CLASS comes from the build (src/CMakeLists.txt)"
#endif

namespace host_config {

// The host activity class whose static methods the host bridge calls.
inline constexpr const char* kHostActivityClass = ESCAPE1_HOST_ACTIVITY_CLASS;

}  // namespace host_config
