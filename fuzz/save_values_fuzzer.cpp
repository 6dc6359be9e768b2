// Any value of any save-store key the game reads: the input writes keys the game knows (or names of
// its own) with values of any type (counts out of range, a string where a flag belongs, names that
// are no item, huge strings) into a memory store, opens a screen on it (the title, the splash
// screens, the room, its item menu, the story, the outline, the ending or a puzzle) and plays taps,
// button presses, waits and back keys on it. Each input runs at most a few seconds of virtual time.
#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/escape1_ending_scene.h"
#include "app/escape1_outline_scene.h"
#include "app/escape_title_scene.h"
#include "app/game_state.h"
#include "app/sound_setting.h"
#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include "fuzz_check.h"
#include "game_run.h"
#include "inventory/lamp_films.h"
#include "room/escape1_game_scene.h"
#include "screens/escape1_riddle1l_scene.h"
#include "screens/escape1_riddle2l_scene.h"
#include "screens/escape1_riddle3l_scene.h"
#include "screens/escape1_riddle4l_scene.h"
#include "state/init_user_service.h"
#include "state/item_catalogue.h"
#include "state/save_keys.h"
#include "story/novel_scene.h"

namespace {

constexpr int kMaxWrites = 32;
constexpr int kMaxActions = 40;
constexpr int kMaxFrames = 900;  // 15 s of virtual time
constexpr size_t kHugeString = 64 * 1024;

// Every key the game reads: a new game's keys (progress, the items' obtained flags, the inventory,
// the event, item and message flags), the inventory's slots with one beyond each end, the lamp's
// films and the desktop's sound setting.
std::vector<std::string> knownKeys() {
    std::vector<std::string> keys;
    for (const eng::StoreEntry& entry : state::newGameValues()) keys.push_back(entry.key);
    for (int slot = 0; slot <= state::kItemBoxSlotCount + 1; ++slot) keys.push_back(state::itemBoxSlotKey(slot));
    for (const inventory::LampFilm& film : inventory::lampFilms()) keys.emplace_back(film.saveKey);
    keys.emplace_back(sound_setting::kVolumeKey);
    keys.emplace_back(sound_setting::kMutedKey);
    return keys;
}

const std::vector<std::string>& keys() {
    static const std::vector<std::string> all = knownKeys();
    return all;
}

std::string anyKey(FuzzedDataProvider& in) {
    if (in.ConsumeIntegralInRange(0, 15) == 0) return in.ConsumeRandomLengthString(40);
    return keys()[in.ConsumeIntegralInRange<size_t>(0, keys().size() - 1)];
}

int anyInt(FuzzedDataProvider& in) {
    static constexpr int kEdges[] = {0, 1, 2, 3, 4, 5, -1, 17, 18, 19, 300, 301, 330, 340, 1000, INT_MAX, INT_MIN};
    if (in.ConsumeBool()) return in.PickValueInArray(kEdges);
    return in.ConsumeIntegral<int>();
}

std::string anyString(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 4)) {
        case 0: {
            const auto items = state::itemCatalogue();
            return std::string(items[in.ConsumeIntegralInRange<size_t>(0, items.size() - 1)].name);
        }
        case 1: return in.PickValueInArray({"NULL", "null", "", "true", "1", "item3_6a.png", "../item3_1", "bg3-1.png"});
        case 2: return std::string(in.ConsumeIntegralInRange<size_t>(1, kHugeString), 'i');
        default: return in.ConsumeRandomLengthString(80);
    }
}

void writeValues(FuzzedDataProvider& in, eng::SaveStore& store) {
    const int writes = in.ConsumeIntegralInRange(0, kMaxWrites);
    for (int i = 0; i < writes && in.remaining_bytes() > 0; ++i) {
        const std::string key = anyKey(in);
        switch (in.ConsumeIntegralInRange(0, 2)) {
            case 0: store.setBool(key, in.ConsumeBool()); break;
            case 1: store.setInt(key, anyInt(in)); break;
            default: store.setString(key, anyString(in)); break;
        }
    }
}

// The screen the input starts on, opened as the game opens it after the splash screens.
void openScreen(FuzzedDataProvider& in, fuzz_game::Run& run) {
    eng::Director& director = eng::Director::instance();
    switch (in.ConsumeIntegralInRange(0, 9)) {
        case 0: return;  // the splash screens, then the title
        case 1: return director.replaceScene(EscapeTitleScene::scene());
        case 2: return director.replaceScene(Escape1GameScene::scene());
        case 3:
            // The item menu, once the room's fade lets its button be touched.
            director.replaceScene(Escape1GameScene::scene());
            run.platform().runFrames(62);
            if (ScriptedScreen* room = game_state::frontScreen()) {
                for (auto& [name, button] : room->scriptButtons())
                    if (name == "itemmenu" && button) run.platform().tap(button->worldBoundingBox().center());
            }
            return;
        case 4: return director.replaceScene(NovelScene::scene());
        case 5: return director.replaceScene(Escape1OutlineScene::scene());
        case 6: return director.replaceScene(Escape1EndingScene::scene());
        case 7: return director.replaceScene(Escape1Riddle1LScene::scene());
        case 8: return director.replaceScene(Escape1Riddle3LScene::scene());
        default: return director.replaceScene(in.ConsumeBool() ? Escape1Riddle2LScene::scene() : Escape1Riddle4LScene::scene());
    }
}

// Presses the n-th button the front screen shows; false when it shows none.
bool pressButton(eng::HeadlessPlatform& platform, unsigned n) {
    ScriptedScreen* screen = game_state::frontScreen();
    if (!screen) return false;
    std::vector<eng::Node*> shown;
    for (auto& [name, button] : screen->scriptButtons())
        if (button && button->isVisibleInTree()) shown.push_back(button);
    if (shown.empty()) return false;
    platform.tap(shown[n % shown.size()]->worldBoundingBox().center());
    return true;
}

void play(FuzzedDataProvider& in, eng::HeadlessPlatform& platform) {
    int frames = 0;
    for (int i = 0; i < kMaxActions && frames < kMaxFrames && in.remaining_bytes() > 0; ++i) {
        switch (in.ConsumeIntegralInRange(0, 7)) {
            case 0:
            case 1:
            case 2:
                if (!pressButton(platform, in.ConsumeIntegral<uint8_t>())) platform.tap(eng::Vec2(427, 240));
                frames += 2;
                break;
            case 3:
                platform.tap(eng::Vec2(in.ConsumeFloatingPointInRange(0.0f, 854.0f),
                                       in.ConsumeFloatingPointInRange(0.0f, 480.0f)));
                frames += 2;
                break;
            case 4: platform.backKey(); break;
            case 5:
                platform.enterBackground();
                platform.enterForeground();
                break;
            default: {
                const int wait = in.ConsumeIntegralInRange(1, 120);
                platform.runFrames(wait);
                frames += wait;
            }
        }
        (void)game_state::snapshot();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_game::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    auto store = eng::openMemoryStore();
    writeValues(in, *store);
    const eng::Volume volume = sound_setting::load(*store);
    fuzz_check::require(volume.level >= 0 && volume.level <= eng::Volume::kLoudest, "a stored volume is out of range");
    fuzz_game::Run run(std::move(store));
    run.launch();
    openScreen(in, run);
    run.platform().runFrame();
    play(in, run.platform());
    return 0;
}
