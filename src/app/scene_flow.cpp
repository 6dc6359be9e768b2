/*
 * Forwards each call to the static scene() of the screen concerned. The screens' headers are
 * included only in this source file, so screens that lead to one another need not include each
 * other.
 */
#include "app/scene_flow.h"

#include "app/escape1_ending_scene.h"
#include "app/escape1_outline_scene.h"
#include "app/escape_title_scene.h"
#include "app/splash_scene.h"
#include "room/escape1_game_scene.h"
#include "story/novel_scene.h"

namespace scene_flow {

eng::Scene* titleScene() { return EscapeTitleScene::scene(); }
eng::Scene* splashScene() { return SplashScene::scene(); }
eng::Scene* roomScene() { return Escape1GameScene::scene(); }
eng::Scene* outlineScene() { return Escape1OutlineScene::scene(); }
eng::Scene* storyScene() { return NovelScene::scene(); }
eng::Scene* endingScene() { return Escape1EndingScene::scene(); }

}  // namespace scene_flow
