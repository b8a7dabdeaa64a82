#pragma once

#include <gmock/gmock.h>

#include "engine/runtime/application.h"
#include "support/frames.h"
#include "support/ui_driver.h"

namespace test {

/// A canvas with these children, written as the members of a JSON list, on a screen of one pixel per unit.
inline engine::Ref<engine::Object> showInterface(const std::string& children) {
    engine::Application::setScreenSize(1920, 1080);
    const auto canvas = engine::Template::fromJson(R"({"Canvas": {}, "children": [)" + children + "]}")->instantiate();
    runFrames();
    return canvas;
}

template <class T>
T& named(const char* name) {
    return *Target(name).get().get<T>();
}

MATCHER_P4(IsArea, left, bottom, right, top, "") {
    *result_listener << arg.min.x << " " << arg.min.y << " " << arg.max.x << " " << arg.max.y;
    return glm::length(engine::Vec4(arg.min, arg.max) - engine::Vec4(left, bottom, right, top)) < 0.1f;
}

inline engine::Area areaOf(const char* name) { return named<engine::Rect>(name).screenArea(); }

}  // namespace test
