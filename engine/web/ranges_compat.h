// The range algorithms the game uses, for emscripten 3.1.6's libc++ (13), which has none yet; put
// before every file of the browser build by the compiler (-include). Later libraries bring their own.
#pragma once

#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
#include <algorithm>
#include <functional>
#include <iterator>

namespace std::ranges {

struct CompatIdentity {
    template <class T>
    constexpr T&& operator()(T&& t) const noexcept { return std::forward<T>(t); }
};

template <class R, class Pred, class Proj = CompatIdentity>
constexpr auto find_if(R&& r, Pred pred, Proj proj = {}) {
    auto it = std::begin(r);
    for (; it != std::end(r); ++it)
        if (std::invoke(pred, std::invoke(proj, *it))) break;
    return it;
}

template <class R, class T, class Proj = CompatIdentity>
constexpr auto find(R&& r, const T& value, Proj proj = {}) {
    return std::ranges::find_if(r, [&value](const auto& x) { return x == value; }, proj);
}

template <class R, class Pred, class Proj = CompatIdentity>
constexpr bool all_of(R&& r, Pred pred, Proj proj = {}) {
    for (auto&& x : r)
        if (!std::invoke(pred, std::invoke(proj, x))) return false;
    return true;
}

template <class R, class Pred, class Proj = CompatIdentity>
constexpr auto count_if(R&& r, Pred pred, Proj proj = {}) {
    std::ptrdiff_t n = 0;
    for (auto&& x : r)
        if (std::invoke(pred, std::invoke(proj, x))) ++n;
    return n;
}

}  // namespace std::ranges
#endif
