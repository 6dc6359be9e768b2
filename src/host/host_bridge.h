// The calls into the phone's host activity: OS API level, open a web link, show the promotion wall.
//
// Each call names the host method it reaches (name and descriptor, as the host activity declares
// them) and forwards to the engine's host. A host that lacks a method answers nothing: the API
// level is then 0 and the other two calls do nothing.
#pragma once

#include <string>

struct HostMethod {
    const char* name;
    const char* descriptor;
};

inline constexpr HostMethod kAndroidVersionCheckMethod{"androidVersionCheck", "()I"};
inline constexpr HostMethod kOriginalAdMethod{"originalAd", "(Ljava/lang/String;)V"};
inline constexpr HostMethod kAppliPromotionAdMethod{"appliPromotionAd", "()V"};

class OriginalAndroidService {
public:
    // The host OS API level, 0 when the host cannot tell.
    static int androidVersionCheck();
    // Asks the host to open `url`, a full web address in UTF-8.
    static void originalAd(const char* url);
};

class AppliPromotionService {
public:
    static void appliPromotionAd();
};
