/*
 * Holds the escape events as constant tables and finds their rows by name. A timed step lists what
 * happens at once and names what is due after its delay, so an event is a chain of rows; an
 * animation is one row whose step is called repeatedly. A chain can cross between the tables, as
 * when makeEscapeEvent323a leads to the animation start makeEscapeEvent323c, so both tables draw
 * on one set of names. Some events pause between rows until a notification from the third table
 * starts the next one. Lookups go through an index built once from the first two tables.
 */
#include "room/escape_events.h"

#include <unordered_map>

namespace room {
namespace {

// Operations without an argument, each kept as one constant for the rows to share. A row with
// kLockOut or kTouchOff has to be answered further along its event by kTouchOn, by Op::GiveBack or
// by the end of an animation: makeEscapeEvent305 has kLockOut, and makeEscapeEvent305a, a second
// later, has kTouchOn.
constexpr Step kLockOut = only(Op::LockOut);
constexpr Step kTouchOn = only(Op::TouchOn);
constexpr Step kTouchOff = only(Op::TouchOff);
constexpr Step kButtonsOff = only(Op::ButtonsOff);
constexpr Step kSelectionOff = only(Op::SelectionOff);
constexpr Step kItemFrame = only(Op::ItemFrame);
constexpr Step kReturning = only(Op::Returning);

// Follow `next` to read an event, not the order of the rows. makeEscapeEvent306b leads to 306c
// after a second, and 306c has no `next`; the event goes on when a notification starts 306d, a row
// with no steps that only waits a second before 306e. The " solved" names of 309, 313 and 328 are
// spelt the same in the counter table of mechanisms.cpp, so renaming one means changing both
// places, or the solved counter finds no row to run.
std::span<const EventStep> steps() {
    // Order counts within a row. The old view's removeOf stands before the new picture and `build`
    // after it, as in "makeEscapeEvent306a solved"; a remover run last could hide nodes that both
    // views use. Items exchanged for one another stay in one row, because a row is one write to
    // the store: makeEscapeEvent321a drops seven items and adds item3_22 together, so a saved game
    // cannot hold half of the exchange.
    static const EventStep kSteps[] = {
        {"makeEscapeEvent303", {kLockOut}, 1.0f, "makeEscapeEvent303a"},
        {"makeEscapeEvent303a", {kItemFrame, itemPicture("item3_8"), show("bg3-3-8a-2c.png"), kTouchOn}},
        {"makeEscapeEvent303b", {message(310), kReturning}},
        {"makeEscapeEvent304", {give("item3_10")}},
        {"makeEscapeEvent305", {kLockOut}, 1.0f, "makeEscapeEvent305a"},
        {"makeEscapeEvent305a", {give("item3_25a"), kTouchOn}},
        {"makeEscapeEvent306b", {kLockOut}, 1.0f, "makeEscapeEvent306c"},
        // The needle comes with the eye in one write, so that a game left while the eye's picture is
        // up still gets it; its picture follows the eye's.
        {"makeEscapeEvent306c", {add("item3_9"), add("item3_15"), kItemFrame, itemPicture("item3_9")}},
        {"makeEscapeEvent306d", {}, 1.0f, "makeEscapeEvent306e"},
        {"makeEscapeEvent306e", {kItemFrame, itemPicture("item3_15"), kTouchOn}},
        {"makeEscapeEvent306f", {removeOf("bg3-3-7e.png"), showEither(when(obtained("item3_2")), "bg3-3-7b.png", "bg3-3-7a.png"), message(320), kReturning}},
        {"makeEscapeEvent308", {kLockOut}, 1.0f, "makeEscapeEvent308a"},
        {"makeEscapeEvent308a", {give("item3_3"), kTouchOn}},
        {"makeEscapeEvent309a", {sound("se_riddle201.mp3"), removeOf("bg3-3-2a-3a-1a.png"), picture("bg3-3-2a-3b.png")}, 1.0f, "makeEscapeEvent309b"},
        {"makeEscapeEvent309b", {kItemFrame, itemPicture("item3_13"), kTouchOn, show("bg3-3-2a-3c.png")}},
        {"makeEscapeEvent310a", {kButtonsOff, kTouchOff}, 1.0f, "makeEscapeEvent310b"},
        {"makeEscapeEvent310b", {give("item3_17"), kTouchOn}},
        {"makeEscapeEvent311", {show("bg3-4-7h.png"), kLockOut}, 1.0f, "makeEscapeEvent311a"},
        {"makeEscapeEvent311a", {give("item3_16a"), kTouchOn, clear("event310c")}},
        {"makeEscapeEvent312", {}, 1.0f, "makeEscapeEvent312a"},
        {"makeEscapeEvent312a", {give("item3_12")}},
        {"makeEscapeEvent312b", {}, 1.0f, "makeEscapeEvent312c"},
        {"makeEscapeEvent312c", {kItemFrame, itemPicture("item3_17c"), kTouchOn}},
        {"makeEscapeEvent313a", {removeOf("bg3-4-5a-1a.png"), showEither(when(notObtained("item3_17"), flagFalse("event310b")), "bg3-4-5a.png", "bg3-4-5b.png"), kTouchOn}},
        {"makeEscapeEvent314", {sound("se_riddle133.mp3"), removeOf("bg3-4-5d.png"), show("bg3-4-5e.png"), kTouchOff}, 1.0f, "makeEscapeEvent314a"},
        {"makeEscapeEvent314a", {give("item3_18"), kTouchOn}},
        {"makeEscapeEvent315", {sound("se_riddle127.mp3"), removeOf("bg3-1-2a-1c.png"), show("bg3-1-2a-1d.png"), kTouchOff}, 1.0f, "makeEscapeEvent315a"},
        {"makeEscapeEvent315a", {give("item3_11"), kTouchOn}},
        {"makeEscapeEvent315b", {sound("se_riddle127.mp3"), removeOf("bg3-3-2a-1c.png"), show("bg3-3-2a-1d.png"), kTouchOff}, 1.0f, "makeEscapeEvent315c"},
        {"makeEscapeEvent315c", {give("item3_4"), kTouchOn}},
        {"makeEscapeEvent316", {guarded(when(notAllPieces()), message(321))}},
        {"makeEscapeEvent317a", {message(325), kReturning}},
        {"makeEscapeEvent318", {sound("se_riddle111.mp3"), show("bg3-1-6c.png"), kTouchOff}, 1.0f, "makeEscapeEvent318a"},
        {"makeEscapeEvent318a", {give("item3_21a"), kTouchOn}},
        {"makeEscapeEvent319", {}, 1.0f, "makeEscapeEvent319a"},
        {"makeEscapeEvent319a", {change("item3_16a"), lose("item3_1"), lose("item3_2"), lose("item3_3"), lose("item3_4"), kItemFrame, itemPicture("item3_16a_2")}},
        {"makeEscapeEvent320", {}, 1.0f, "makeEscapeEvent320a"},
        {"makeEscapeEvent320a", {change("item3_21a"), lose("item3_17"), kItemFrame, itemPicture("item3_21b")}},
        {"makeEscapeEvent321", {}, 1.0f, "makeEscapeEvent321a"},
        {"makeEscapeEvent321a", {lose("item3_21b"), lose("item3_16a_2"), lose("item3_16a"), lose("item3_1"), lose("item3_2"), lose("item3_3"), lose("item3_4"), add("item3_22"), kItemFrame, itemPicture("item3_22")}},
        {"makeEscapeEvent322", {kButtonsOff, kTouchOff}, 1.0f, "makeEscapeEvent322a"},
        {"makeEscapeEvent322a", {add("item3_2"), kItemFrame, kTouchOn, itemPicture("item3_2")}},
        {"makeEscapeEvent323", {kSelectionOff, message(327)}},
        {"makeEscapeEvent323a", {only(Op::StopMusic), musicOnce("bgm_riddle8.mp3"), kButtonsOff, kTouchOff}, 20.0f, "makeEscapeEvent323c"},
        {"makeEscapeEvent323d", {sound("se_button2.mp3"), kButtonsOff, kTouchOff}, 1.0f, "makeEscapeEvent323e"},
        {"makeEscapeEvent323e", {add("item3_23"), kItemFrame, kTouchOn, itemPicture("item3_23")}},
        {"makeEscapeEvent323f", {message(328), kReturning}},
        {"makeEscapeEvent325", {}, 1.0f, "makeEscapeEvent325a"},
        {"makeEscapeEvent325a", {change("item3_6a"), lose("item3_23"), kItemFrame, itemPicture("item3_6b")}},
        {"makeEscapeEvent326", {}, 1.0f, "makeEscapeEvent326a"},
        {"makeEscapeEvent326a", {change("item3_6b"), lose("item3_15"), kItemFrame, itemPicture("item3_6c")}},
        {"makeEscapeEvent328b", {sound("se_riddle117.mp3"), removeOf("bg3-3-6a-1a.png"), showEither(when(obtained("item3_24")), "bg3-3-6c.png", "bg3-3-6d.png"), only(Op::GiveBack)}},
        {"makeEscapeEvent328c", {kLockOut}, 1.0f, "makeEscapeEvent328d"},
        {"makeEscapeEvent328d", {give("item3_5"), kTouchOn}},
        {"makeEscapeEvent328e", {sound("se_riddle129.mp3"), kLockOut}, 1.0f, "makeEscapeEvent328f"},
        {"makeEscapeEvent328f", {give("item3_24"), kTouchOn}},

        // What a mechanism's check does on success, named after the check ("... solved").
        {"makeEscapeEvent306a solved", {sound("se_riddle111.mp3"), removeOf("bg3-3-7c.png"), picture("bg3-3-7d.png"), only(Op::ArrowsToCloseUp), build("bg3-3-7d.png"), clear("event306a")}},
        {"makeEscapeEvent307Check solved", {logLine("成功"), clear("event307a"), kSelectionOff, kButtonsOff, kTouchOff}, 1.0f, "makeEscapeEvent307a"},
        {"makeEscapeEvent307a", {sound("se_riddle128.mp3"), removeOf("bg3-1-7a-3a.png"), picture("bg3-1-7a-3a.png")}, 1.0f, "makeEscapeEvent307b"},
        {"makeEscapeEvent307b", {sound("se_riddle104.mp3"), picture("bg3-1-7a-3b.png"), only(Op::ArrowsToCloseUp), build("bg3-1-7a-3b.png"), kTouchOn, kReturning}},
        // The lock comes with the counter's success in one write, not with its picture two seconds
        // later: the counter's digits are not saved, so a game left before the picture showed would
        // have to be solved again.
        {"makeEscapeEvent309 solved", {sound("se_riddle128.mp3"), clear("event309a"), add("item3_13"), kTouchOff, kSelectionOff, kButtonsOff, logLine("正解")}, 1.0f, "makeEscapeEvent309a"},
        {"makeEscapeEvent313 solved", {sound("se_riddle128.mp3"), clear("event313a"), kTouchOff, kSelectionOff, kButtonsOff, logLine("正解")}, 1.0f, "makeEscapeEvent313a"},
        {"makeEscapeEvent328 solved", {kTouchOff, kSelectionOff, kButtonsOff, logLine("正解1")}, 1.0f, "makeEscapeEvent328b"},
    };
    // The array is static, so the span and pointers to its rows stay valid after the call.
    return kSteps;
}

std::span<const Animation> animationRows() {
    // `step` is different in every row, since pending calls are kept by name and two events
    // sharing one could swallow each other's call. 324 and 324a run the same four pictures in
    // opposite order and write the same flag, false with bg3-4-7n.png and true with bg3-4-7i.png,
    // so the flag follows the view. Items an event uses up belong in `lastSteps`:
    // makeEscapeEvent323c drops item3_22 in its ninth call, 20 + 9 = 29 seconds after
    // makeEscapeEvent323a. There StopMusic comes before musicLoop, or it would silence the new
    // track.
    static const Animation kAnimations[] = {
        {.start = "makeEscapeEvent310", .step = "makeEscapeEvent310ChangeBackGround",
         .startSteps = {kLockOut},
         .interval = 1.0f, .repeat = 4, .delay = 1.0f,
         .frames = {{"se_riddle303.mp3", "", "bg3-4-7c.png"}, {"se_riddle303.mp3", "", "bg3-4-7d.png"}, {"se_riddle303.mp3", "", "bg3-4-7e.png"}, {"se_riddle303.mp3", "", "bg3-4-7f.png"}},
         .lastSteps = {},
         .lastSound = "se_riddle213.mp3", .view = "bg3-4-5a.png", .flag = "event310b", .value = false},
        {.start = "makeEscapeEvent316a", .step = "makeEscapeEvent316ChangeBackGround",
         .startSteps = {sound("se_riddle306.mp3"), kLockOut},
         .interval = 0.9f, .repeat = 7, .delay = 0.9f,
         .frames = {{"se_riddle307.mp3", "bg3-1-7a-3b-1a.png", "bg3-1-7a-3b-1b.png"}, {"se_riddle307.mp3", "", "bg3-1-7a-3b-1c.png"}, {"se_riddle307.mp3", "", "bg3-1-7a-3b-1d.png"}, {"se_riddle307.mp3", "", "bg3-1-7a-3b-1e.png"}, {"se_riddle307.mp3", "", "bg3-1-7a-3b-1f.png"}, {"se_riddle307.mp3", "", "bg3-1-7a-3b-1g.png"}, {"se_riddle307.mp3", "", "bg3-1-7a-3b-1h.png"}},
         .lastSteps = {},
         .lastSound = "se_riddle307.mp3", .view = "bg3-1-7a-3b-1i.png", .flag = "event316a", .value = false},
        // The key is used up with the event's end, so that a game left during it still holds the key.
        {.start = "makeEscapeEvent317", .step = "makeEscapeEvent317ChangeBackGround",
         .startSteps = {kLockOut, removeOf("bg3-1-8a.png")},
         .interval = 1.0f, .repeat = 3, .delay = 1.0f,
         .frames = {{"", "", "bg3-1-8b.png"}, {"", "", "bg3-1-8c.png"}, {"se_riddle308.mp3", "", "bg3-1-8d.png"}},
         .lastSteps = {lose("item3_19")},
         .lastSound = "", .view = "bg3-1-8e.png", .flag = "event317a", .value = false},
        {.start = "makeEscapeEvent323c", .step = "makeEscapeEvent323ChangeBackGround",
         .startSteps = {kTouchOff},
         .interval = 1.0f, .repeat = 8, .delay = 1.0f,
         .frames = {{"", "", "bg3-4-7h.png"}, {"", "", "bg3-4-7h1.png"}, {"", "", "bg3-4-7h2.png"}, {"", "", "bg3-4-7h3.png"}, {"", "", "bg3-4-7i.png"}, {"", "", "bg3-1-8g1.png"}, {"", "", "bg3-1-8g2.png"}, {"", "", "bg3-1-8g3.png"}},
         .lastSteps = {only(Op::StopMusic), sound("se_riddle104.mp3"), musicLoop("bgm_riddle6.mp3"), lose("item3_22")},
         .lastSound = "", .view = "bg3-1-8h.png", .flag = "event323a", .value = false},
        {.start = "makeEscapeEvent324", .step = "makeEscapeEvent324CloseChangeBackGround",
         .startSteps = {kLockOut},
         .interval = 1.0f, .repeat = 4, .delay = 1.0f,
         .frames = {{"se_riddle303.mp3", "", "bg3-4-7j.png"}, {"se_riddle303.mp3", "", "bg3-4-7k.png"}, {"se_riddle303.mp3", "", "bg3-4-7l.png"}, {"se_riddle303.mp3", "", "bg3-4-7m.png"}},
         .lastSteps = {},
         .lastSound = "se_riddle303.mp3", .view = "bg3-4-7n.png", .flag = "event324aIsOpen", .value = false},
        {.start = "makeEscapeEvent324a", .step = "makeEscapeEvent324OpenChangeBackGround",
         .startSteps = {kLockOut},
         .interval = 1.0f, .repeat = 4, .delay = 1.0f,
         .frames = {{"se_riddle303.mp3", "", "bg3-4-7m.png"}, {"se_riddle303.mp3", "", "bg3-4-7l.png"}, {"se_riddle303.mp3", "", "bg3-4-7k.png"}, {"se_riddle303.mp3", "", "bg3-4-7j.png"}},
         .lastSteps = {},
         .lastSound = "se_riddle303.mp3", .view = "bg3-4-7i.png", .flag = "event324aIsOpen", .value = true},
        // The bulb is used up with the event's end, so that a game left during it still holds it.
        {.start = "makeEscapeEvent327", .step = "makeEscapeEvent327ChangeBackGround",
         .startSteps = {sound("se_riddle221.mp3"), kLockOut},
         .interval = 1.0f, .repeat = 4, .delay = 1.0f,
         .frames = {{"", "", "bg3-5a.png"}, {"", "", "bg3-5b.png"}, {"", "", "bg3-5c.png"}, {"", "", "bg3-5d.png"}},
         .lastSteps = {lose("item3_6c")},
         .lastSound = "", .view = "bg3-1-7b.png", .flag = "event327a", .value = false},
        {.start = "makeEscapeEvent330 solved", .step = "makeEscapeEvent330ChangeBackGround",
         .startSteps = {sound("se_riddle128.mp3"), logLine("正解"), kLockOut},
         .interval = 1.0f, .repeat = 3, .delay = 1.0f,
         .frames = {{"", "bg3-5-1a-1a.png", "bg3-5-1a.png"}, {"", "", "bg3-5-1b.png"}, {"", "", "bg3-5-1c.png"}},
         .lastSteps = {},
         .lastSound = "se_riddle120.mp3", .view = "bg3-5-1d.png", .flag = "event330a", .value = false},
    };
    // Rows are handed out in place. `frames` is an initializer_list, which only refers to its
    // array, and that array lives as long as this static table.
    return kAnimations;
}

// Each notification is the step's name with a capital M behind "Escape1GameScene", and each step
// is a row of kSteps. No row names one of these steps as its `next`, so within the tables this
// list is their only way in: makeEscapeEvent303a ends with an item's picture up, and 303b, with
// its message, waits for its notification.
constexpr EventObserver kObservers[] = {
    {"Escape1GameSceneMakeEscapeEvent303b", "makeEscapeEvent303b"},
    {"Escape1GameSceneMakeEscapeEvent306d", "makeEscapeEvent306d"},
    {"Escape1GameSceneMakeEscapeEvent306f", "makeEscapeEvent306f"},
    {"Escape1GameSceneMakeEscapeEvent312", "makeEscapeEvent312"},
    {"Escape1GameSceneMakeEscapeEvent312b", "makeEscapeEvent312b"},
    {"Escape1GameSceneMakeEscapeEvent317a", "makeEscapeEvent317a"},
    {"Escape1GameSceneMakeEscapeEvent319", "makeEscapeEvent319"},
    {"Escape1GameSceneMakeEscapeEvent320", "makeEscapeEvent320"},
    {"Escape1GameSceneMakeEscapeEvent321", "makeEscapeEvent321"},
    {"Escape1GameSceneMakeEscapeEvent323a", "makeEscapeEvent323a"},
    {"Escape1GameSceneMakeEscapeEvent323f", "makeEscapeEvent323f"},
    {"Escape1GameSceneMakeEscapeEvent325", "makeEscapeEvent325"},
    {"Escape1GameSceneMakeEscapeEvent326", "makeEscapeEvent326"},
};

// The steps by name and the animations by their start step, looked up rather than searched.
struct Index {
    // The keys view the names in the rows, which are string literals, and the values point into
    // the static tables, so the index owns no text and no rows.
    std::unordered_map<std::string_view, const EventStep*> steps;
    // Keyed by `start` alone; an animation's `step` name is not found here.
    std::unordered_map<std::string_view, const Animation*> starts;
};

// Filled on the first lookup and constant from then on.
const Index& index() {
    static const Index kIndex = [] {
        Index built;
        // emplace keeps the first entry for a key, so a second row with the same name would be
        // dropped silently and could not be reached by name.
        for (const EventStep& row : steps()) built.steps.emplace(row.name, &row);
        for (const Animation& row : animationRows()) built.starts.emplace(row.start, &row);
        return built;
    }();
    return kIndex;
}

// Row is deduced from the map, so one function serves both tables. The search compares characters,
// not addresses, so `name` may view a short-lived string.
template <typename Row>
const Row* lookUp(const std::unordered_map<std::string_view, const Row*>& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace

std::span<const EventStep> eventSteps() { return steps(); }

std::span<const Animation> animations() { return animationRows(); }

// Null for a name that is not a timed step, even if it starts an animation: "makeEscapeEvent323c"
// is null here and found by findAnimationByStart. A caller holding a `next` or " solved" name has
// to try both.
const EventStep* findEventStep(std::string_view name) { return lookUp(index().steps, name); }

const Animation* findAnimationByStart(std::string_view start) { return lookUp(index().starts, start); }

std::span<const EventObserver> eventObservers() { return kObservers; }

}  // namespace room
