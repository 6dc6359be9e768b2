// The asset bundle the page downloads before the game starts (web/loader.js; tools/web/asset_index.py
// makes it), in the form eng::BundleReader reads.
#pragma once

#include <string>

namespace eng {

// Its bytes, handed over once; empty, with a warning, when the page gave none.
std::string pageBundle();
// The later bundle (escape1-later.data), as the page has it or, not in yet, fetched then; empty, with
// a warning, when it cannot be had.
std::string pageLaterBundle();

}  // namespace eng
