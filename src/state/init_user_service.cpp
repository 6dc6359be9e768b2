/*
 * Puts together the entries of a new game and writes them to the save store. newGameValues()
 * copies the constant tables and the item catalogue into one ordered list of owned strings and
 * typed values, and UserFirstInit() passes each entry to write(), which picks the setter by the
 * value's type. UserInit(), for a continued game, resets the selected item and then creates the
 * GameService.
 */
#include "state/init_user_service.h"

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "state/game_service.h"
#include "state/item_catalogue.h"
#include "state/save_keys.h"

namespace {

using NewGameValue = std::variant<bool, int, std::string_view>;

struct NewGameRow {
    std::string_view key;
    NewGameValue value;
};

// The new game is written in six groups, in this order: progress, item obtained flags (false, in
// catalogue order), inventory, event flags (true), item states, message flags (true).
constexpr NewGameRow kProgressRows[] = {
    {state::kMember, false},
    {state::kStoryProgress, 1},
    {state::kMessageProgress, 1},
};

// The explicit string_view selects the text alternative of NewGameValue; kNoItemSelected is a
// const char*, and a pointer can also convert to bool.
constexpr NewGameRow kInventoryRows[] = {
    {state::kItemBoxCount, 0},
    {state::kSelectItem, std::string_view(state::kNoItemSelected)},
};

constexpr std::string_view kEventFlags[] = {
    "event304a",
    "event306a",
    "event307a",
    "event309a",
    "event310a",
    "event310b",
    "event310c",
    "event313a",
    "event315a",
    "event315b",
    "event315c",
    "event315d",
    "event315e",
    "event315f",
    "event315g",
    "event315h",
    "event315i",
    "event315j",
    "event315k",
    "event315l",
    "event316Arm",
    "event316Ear",
    "event316Eye",
    "event316Foot",
    "event316Neck",
    "event316a",
    "event317a",
    "event318a",
    "event323a",
    "event327a",
    "event328a",
    "event328b",
    "event330a",
    "event324aIsOpen",
};

// The type of each literal decides how its key is stored: "item3_5No" starts as the int 0, its
// neighbours as bools. Writing false for that 0 would send it to setBool() instead of setInt().
constexpr NewGameRow kItemStateRows[] = {
    {"item3_16aBlue", true},
    {"item3_16aGreen", true},
    {"item3_16aRed", true},
    {"item3_16aYellow", true},
    {"item3_5No", 0},
    {"item3_21blocked", true},
};

constexpr std::string_view kMessageFlags[] = {
    "message304Flag",
    "message306Flag",
    "message307Flag",
    "message309Flag",
    "message315Flag",
    "message316Flag",
    "message318Flag",
    "message323Flag",
};

eng::StoreValue toStoreValue(const NewGameValue& value) {
    return std::visit([](auto v) -> eng::StoreValue {
        // The view is copied into an owned std::string; bool and int pass through with their type
        // unchanged.
        if constexpr (std::is_same_v<decltype(v), std::string_view>) return std::string(v);
        else return v;
    }, value);
}

void appendRows(std::vector<eng::StoreEntry>& out, std::span<const NewGameRow> rows) {
    for (const NewGameRow& row : rows) out.push_back({std::string(row.key), toStoreValue(row.value)});
}

void appendFlags(std::vector<eng::StoreEntry>& out, std::span<const std::string_view> keys, bool value) {
    for (std::string_view key : keys) out.push_back({std::string(key), value});
}

void write(eng::SaveStore& store, const eng::StoreEntry& entry) {
    if (const bool* b = std::get_if<bool>(&entry.value)) return store.setBool(entry.key, *b);
    if (const int* i = std::get_if<int>(&entry.value)) return store.setInt(entry.key, *i);
    // std::get throws std::bad_variant_access for anything but a string, so a further value type
    // needs its own branch above.
    store.setString(entry.key, std::get<std::string>(entry.value));
}

}  // namespace

namespace state {

std::vector<eng::StoreEntry> newGameValues() {
    std::vector<eng::StoreEntry> out;
    appendRows(out, kProgressRows);
    // Taken from the catalogue, so an item added there gets its flag here too. The whole list
    // comes to 3 + 41 + 2 + 34 + 6 + 8 = 94 entries.
    for (const CatalogueItem& item : itemCatalogue()) out.push_back({std::string(item.name), false});
    appendRows(out, kInventoryRows);
    appendFlags(out, kEventFlags, true);
    appendRows(out, kItemStateRows);
    appendFlags(out, kMessageFlags, true);
    return out;
}

}  // namespace state

InitUserService* InitUserService::create() { return eng::createWithInit<InitUserService>(); }

void InitUserService::UserFirstInit() {
    eng::SaveStore& store = eng::saveStore();
    // Has to stay in scope until the loop is done, so that the writes fall inside the batch.
    eng::SaveStore::Batch batch(store);
    for (const eng::StoreEntry& entry : state::newGameValues()) write(store, entry);
}

void InitUserService::UserInit() {
    eng::saveStore().setString(state::kSelectItem, state::kNoItemSelected);
    GameService::create();
}
