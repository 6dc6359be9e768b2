#include "app/layer_scene.h"

#include "engine/director/director.h"

eng::Vec2 windowPoint(float fx, float fy) {
    eng::Size w = eng::Director::instance().winSize();
    return eng::Vec2(w.width * fx, w.height * fy);
}
