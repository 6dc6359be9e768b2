// The escape-event steps that the item menu, the got-item picture and the story layer start by
// notification. Their chains belong to the room's play; until they are built, each step only notes
// in the debug log that it was asked for.
#include "engine/core/log.h"
#include "room/escape1_game_scene.h"

namespace {

void notBuiltYet(const char* step) { eng::log::debug("%s: not built yet", step); }

}  // namespace

void Escape1GameScene::makeEscapeEvent303b() { notBuiltYet("makeEscapeEvent303b"); }
void Escape1GameScene::makeEscapeEvent306d() { notBuiltYet("makeEscapeEvent306d"); }
void Escape1GameScene::makeEscapeEvent306f() { notBuiltYet("makeEscapeEvent306f"); }
void Escape1GameScene::makeEscapeEvent312() { notBuiltYet("makeEscapeEvent312"); }
void Escape1GameScene::makeEscapeEvent312b() { notBuiltYet("makeEscapeEvent312b"); }
void Escape1GameScene::makeEscapeEvent317a() { notBuiltYet("makeEscapeEvent317a"); }
void Escape1GameScene::makeEscapeEvent319() { notBuiltYet("makeEscapeEvent319"); }
void Escape1GameScene::makeEscapeEvent320() { notBuiltYet("makeEscapeEvent320"); }
void Escape1GameScene::makeEscapeEvent321() { notBuiltYet("makeEscapeEvent321"); }
void Escape1GameScene::makeEscapeEvent323a() { notBuiltYet("makeEscapeEvent323a"); }
void Escape1GameScene::makeEscapeEvent323f() { notBuiltYet("makeEscapeEvent323f"); }
void Escape1GameScene::makeEscapeEvent325() { notBuiltYet("makeEscapeEvent325"); }
void Escape1GameScene::makeEscapeEvent326() { notBuiltYet("makeEscapeEvent326"); }
