// The asset bundle the page downloads before the game starts (web/loader.js; tools/web/asset_index.py
// makes it), in the form eng::BundleReader reads.
#pragma once

#include <string>

namespace eng {

// Its bytes, handed over once; empty, with a warning, when the page gave none.
std::string pageBundle();

}  // namespace eng
