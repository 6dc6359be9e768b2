/*
 * Builds one JSON object from the director's scene stack, the save store, the audio, the ads and
 * the host's requests, and reads single values back out of it by path. Fields common to all
 * screens are set first, then the screens on the stack and the visible overlays write their own
 * over them through describe. A path given beforehand spares reading parts of the save store that
 * it does not need.
 */
#include "app/game_state.h"

#include <algorithm>
#include <charconv>

#include "app/game_text.h"
#include "engine/audio/audio.h"
#include "engine/core/missing_files.h"
#include "engine/director/director.h"
#include "engine/host/host.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/render/texture_cache.h"
#include "engine/store/save_store.h"
#include "host/advertisements.h"
#include "state/save_keys.h"

namespace game_state {
namespace {

using nlohmann::json;

json storeValue(const eng::StoreValue& v) {
    if (const bool* b = std::get_if<bool>(&v)) return *b;
    if (const int* i = std::get_if<int>(&v)) return *i;
    return std::get<std::string>(v);
}

// Depth first, a parent before its children, so the last entry is the front-most. An invisible
// node is skipped with its whole subtree, even if an overlay inside it is itself visible.
void collectOverlays(eng::Node* node, std::vector<eng::Node*>& out) {
    for (const auto& child : node->children()) {
        if (!child->isVisible()) continue;
        auto* screen = dynamic_cast<ScriptedScreen*>(child.get());
        if (screen && screen->isOverlay()) out.push_back(child.get());
        collectOverlays(child.get(), out);
    }
}

// Visible overlays in drawing order, back to front.
std::vector<eng::Node*> overlays(eng::Scene* scene) {
    std::vector<eng::Node*> out;
    if (scene) collectOverlays(scene, out);
    return out;
}

// The texts of the visible labels under `node`, in drawing order (back to front).
void collectLabels(const eng::Node* node, json& out) {
    if (!node->isVisible()) return;
    const auto& children = node->children();
    // Children with a negative z are drawn behind their parent, so their texts come before the
    // node's own and the rest after it. The split relies on the children being sorted by z.
    auto child = children.begin();
    for (; child != children.end() && (*child)->zOrder() < 0; ++child) collectLabels(child->get(), out);
    if (const auto* label = dynamic_cast<const eng::Label*>(node)) out.push_back(label->text());
    for (; child != children.end(); ++child) collectLabels(child->get(), out);
}

json inventory(const eng::SaveStore& store) {
    json items = json::array();
    // A stored count below zero gives an empty list, and one too large stops at the last slot.
    // Slots count from 1 but the array from 0, so "inventory.0" is slot 1.
    int count = std::clamp(store.getInt(state::kItemBoxCount, 0), 0, state::kItemBoxSlotCount);
    for (int slot = 1; slot <= count; ++slot) items.push_back(store.getString(state::itemBoxSlotKey(slot), state::kEmptySlot));
    return items;
}

}  // namespace

// Without a game screen among the children the first child stands in, so the result may not be a
// ScriptedScreen and callers must cast and test. Null for a null or childless scene.
eng::Node* mainLayer(eng::Node* scene) {
    if (!scene) return nullptr;
    for (const auto& child : scene->children())
        if (dynamic_cast<ScriptedScreen*>(child.get())) return child.get();
    return scene->children().empty() ? nullptr : scene->children().front().get();
}

ScriptedScreen* frontScreen() {
    eng::Scene* running = eng::Director::instance().runningScene();
    std::vector<eng::Node*> open = overlays(running);
    if (!open.empty()) return dynamic_cast<ScriptedScreen*>(open.back());
    return dynamic_cast<ScriptedScreen*>(mainLayer(running));
}

namespace {

// The top-level name of a dot path ("store" of "store.member").
std::string_view topField(const std::string& path) { return std::string_view(path).substr(0, path.find('.')); }

// An empty `only` takes all three fields. For "inventory" the function returns before the dump;
// for "store" the dump is made but "selected" and "inventory" are left out of the state.
void addStoreFields(json& state, std::string_view only) {
    eng::SaveStore& store = eng::saveStore();
    if (only.empty() || only == "selected") state["selected"] = store.getString(state::kSelectItem, state::kNoItemSelected);
    if (only.empty() || only == "inventory") state["inventory"] = inventory(store);
    if (!only.empty() && only != "store") return;
    json values = json::object();
    for (const auto& entry : store.dump()) values[entry.key] = storeValue(entry.value);
    state["store"] = values;
}

// The whole state, or (with `only`) no more of the save store than that top-level field needs.
json snapshotOf(std::string_view only) {
    eng::Director& director = eng::Director::instance();
    json state;
    // Before the first frame the first scene is on the stack but not yet running.
    eng::Scene* shown = director.runningScene();
    // The overlays below are still taken from the running scene, so at this stage "scene" has a
    // name while "overlays" is empty.
    if (!shown && !director.sceneStack().empty()) shown = director.sceneStack().back().get();
    eng::Node* main = mainLayer(shown);
    state["scene"] = main ? json(main->className()) : json(nullptr);
    state["scenes"] = json::array();
    for (const auto& scene : director.sceneStack()) {
        eng::Node* layer = mainLayer(scene.get());
        state["scenes"].push_back(layer ? layer->className() : scene->className());
    }
    state["overlays"] = json::array();
    for (eng::Node* overlay : overlays(director.runningScene())) state["overlays"].push_back(overlay->className());
    // These fields are preset so that they exist even when no screen fills them; a reader then
    // finds null or an empty array instead of an absent field.
    state["view"] = nullptr;
    state["wall"] = nullptr;
    state["touch"] = nullptr;
    state["buttons"] = json::array();
    state["story"] = nullptr;
    state["lang"] = game_text::code(game_text::current());
    state["labels"] = json::array();
    // Labels come from the front screen alone: with an overlay open, the texts of the scene
    // beneath it are not listed. The cast goes sideways, from the ScriptedScreen base to the node
    // that also implements it.
    if (const auto* front = dynamic_cast<const eng::Node*>(frontScreen())) collectLabels(front, state["labels"]);
    state["hint"] = nullptr;
    addStoreFields(state, only);
    const std::string& music = eng::Audio::instance().currentBackgroundMusic();
    state["bgm"] = music.empty() ? json(nullptr) : json(music);
    state["missing"] = {{"pictures", eng::missing_files::list(eng::missing_files::Kind::Picture)},
                        {"sounds", eng::missing_files::list(eng::missing_files::Kind::Sound)}};
    // Must be set before the describe calls: the title adds its "own" list inside this object, and
    // assigning "ads" afterwards would wipe it out.
    state["ads"] = ads::describe();
    const eng::HostRequests& asked = eng::hostRequests();
    state["host"] = {{"links", asked.links}, {"promotion", asked.promotions}};

    // Screens fill in their own fields: the scenes of the stack bottom to top, then the overlays.
    for (const auto& scene : director.sceneStack())
        if (auto* screen = dynamic_cast<ScriptedScreen*>(mainLayer(scene.get()))) screen->describe(state);
    // Overlays come last, back to front, so a field that several screens assign ends up with the
    // front-most one's value.
    for (eng::Node* overlay : overlays(director.runningScene()))
        if (auto* screen = dynamic_cast<ScriptedScreen*>(overlay)) screen->describe(state);
    return state;
}

}  // namespace

json snapshot() { return snapshotOf({}); }

// "store.member" becomes "store" here. An empty path has an empty top field and so yields the
// whole state.
json snapshotFor(const std::string& path) { return snapshotOf(topField(path)); }

// Walks one part at a time: "inventory.0" first finds the key "inventory", then takes element 0 of
// its array. A field that is present but null returns a JSON null, which differs from nullopt.
std::optional<json> field(const json& state, const std::string& path) {
    const json* at = &state;
    size_t start = 0;
    // `<=` lets a path that ends in a dot yield one last empty part, which is looked up like any
    // other instead of being ignored.
    while (start <= path.size()) {
        size_t dot = path.find('.', start);
        std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (at->is_object()) {
            auto it = at->find(part);
            if (it == at->end()) return std::nullopt;
            at = &*it;
        } else if (at->is_array()) {
            size_t index = 0;
            const char* last = part.data() + part.size();
            auto [end, ec] = std::from_chars(part.data(), last, index);
            // The whole part must be a number within the array: "", "-1" and "1x" are all absent.
            if (part.empty() || ec != std::errc() || end != last || index >= at->size()) return std::nullopt;
            at = &(*at)[index];
        } else {
            // Strings, numbers and null have nothing beneath them, so "selected.x" is absent.
            return std::nullopt;
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return *at;
}

}  // namespace game_state
