// The 41 item names as the game's design lists them, in catalogue order (the numbering skips 14);
// tests hold the code's tables against this copy.
#pragma once

#include <string>
#include <vector>

inline const std::vector<std::string> kDesignItemNames = {
    "item3_1",     "item3_1b",  "item3_2",   "item3_2b",  "item3_3",     "item3_3b",    "item3_4",
    "item3_4b",    "item3_5",   "item3_6a",  "item3_6b",  "item3_6c",    "item3_7",     "item3_8",
    "item3_9",     "item3_10",  "item3_11",  "item3_12",  "item3_13",    "item3_15",    "item3_16a",
    "item3_16a_1", "item3_16a_2", "item3_16b", "item3_16d", "item3_16f", "item3_16h",   "item3_17",
    "item3_17b",   "item3_17c", "item3_18",  "item3_19",  "item3_20",    "item3_21a",   "item3_21b",
    "item3_21c",   "item3_22",  "item3_23",  "item3_24",  "item3_25a",   "item3_25b",
};
