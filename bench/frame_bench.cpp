/*
 * Measures whole frames of a crowded scene, by day and by night, with and without a panel of slots
 * over it. CrowdedFrame hangs a world of scenery, lamps and marching figures beneath one root,
 * steps and draws it in the timed loop, then saves a picture and destroys the root. Positions,
 * shapes and colours follow from each piece's index and not from chance, so the cases are built
 * alike and their times can be compared.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cmath>

#include "desktop/window.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/frame_loop.h"
#include "engine/ui/ui.h"
#include "measures.h"
#include "support/app/screenshots.h"
#include "support/frames.h"

using namespace engine;

namespace {

constexpr int SceneryPieces = 2000, Figures = 100, Lamps = 8;
constexpr float SceneryWidth = 70, CrowdWidth = 14;

/// Spreads points evenly, but not in rows, over a square.
Vec3 spot(int index, float width) {
    // Each index adds a fixed fraction to x and z and keeps what lies past the whole number, so no
    // list of used points is needed. The square is centred on the origin: with a width of 70,
    // index 0 falls in the corner at -35, -35 and index 1 at about x 17.8, z 4.9.
    return flat(glm::fract(Vec3(0.7548777f, 0, 0.5698403f) * static_cast<float>(index)) - 0.5f) * width;
}

Ref<Object> addObject(Ref<Object> parent, Vec3 position) {
    Ref<Object> object = Object::create("", parent);
    object->setLocalPosition(position);
    return object;
}

Ref<Object> addMesh(Ref<Object> parent, Vec3 position, const std::vector<Shape>& shapes) {
    Ref<Object> object = addObject(parent, position);
    object->add<MeshRenderer>(shapes);
    return object;
}

/// Trees, rocks, bushes and crates, in ten sizes each.
std::vector<Shape> scenery(int index) {
    // The remainder by 4 picks the kind and the quotient picks the size, so each kind gets every
    // size. Index 7 is a crate (7 % 4 = 3) of size 0.6 + 0.06 * 1 = 0.66; the sizes start again at
    // index 40.
    const float size = 0.6f + 0.06f * static_cast<float>(index / 4 % 10);
    const Color wood = Color::rgb(0x9a734b), leaf = Color::rgb(0x3f6a4f);
    switch (index % 4) {
        case 0:
            return {{.cylinder = Vec3(0.25f, 1, 0.25f), .foot = Vec3(0), .color = wood, .sides = 5},
                    {.cone = Vec3(1.6f * size), .foot = Up * 0.7f, .color = leaf},
                    {.cone = Vec3(1.2f * size), .foot = Up * (0.7f + size), .color = leaf}};
        case 1: return {{.rock = Vec3(0.7f * size), .foot = Vec3(0), .color = Color::rgb(0x8d8e8a)}};
        case 2: return {{.sphere = Vec3(0.8f * size), .foot = Vec3(0), .color = Color::rgb(0x86a652), .sides = 6}};
        default: return {{.box = Vec3(0.6f * size), .foot = Vec3(0), .color = wood, .bevel = 0.04f}};
    }
}

/// Marches on the spot, moving all six of its parts.
class Figure : public Component {
public:
    explicit Figure(Color cloth) : cloth_(cloth) {}

    void created() override {
        addMesh(object(), Up * 1.1f, {{.box = Vec3(0.45f, 0.6f, 0.26f), .color = cloth_, .bevel = 0.04f}});
        addMesh(object(), Up * 1.55f, {{.box = Vec3(0.27f), .color = Color::rgb(0x93a583), .bevel = 0.04f}});
        // Arm, arm, leg, leg, with the sides crossed over: the first arm and the first leg lie on
        // opposite sides. The alternate signs in frame() depend on this order. Each limb's box is
        // set 0.4 down, half its height, so that it swings from its upper end.
        for (Vec3 joint : {Vec3(-0.3f, 1.4f, 0), Vec3(0.3f, 1.4f, 0), Vec3(0.1f, 0.8f, 0), Vec3(-0.1f, 0.8f, 0)}) {
            limbs_.push_back(
                addMesh(object(), joint, {{.box = Vec3(0.15f, 0.8f, 0.17f), .at = Up * -0.4f, .color = cloth_}}));
        }
    }
    void frame() override {
        // The share taken from x turns neighbours different ways; two figures one unit apart in x
        // differ by 90 degrees.
        object().setRotation(turnAbout(Up, 40 * Time::now() + 90 * object().position().x));
        float swing = 35 * std::sin(6 * Time::now());
        // The sign flips before each limb is turned, so limbs 0 and 2 get one angle and limbs 1
        // and 3 its opposite. An arm thus moves with the leg of the other side, as in a real
        // march.
        for (Ref<Object> limb : limbs_) limb->setLocalRotation(turnAbout(Right, swing = -swing));
    }

private:
    Color cloth_;
    // Kept in the order of the joints in created().
    std::vector<Ref<Object>> limbs_;
};

void addWorld(Ref<Object> root, bool night) {
    Ref<Object> camera = addObject(root, {-5, 9, -5});
    camera->lookAt({});
    camera->add<Camera>();

    Ref<Light> sun = addObject(root, {})->add<Light>();
    sun->type = LightType::Directional;
    // Night keeps the sun but gives it no strength, and leaves a tenth of the ambient light. The
    // lamps are there in both cases.
    sun->intensity = night ? 0 : 0.8f;
    sun->object().setEulerAngles({52, -15, 0});
    // A reference, so that the assignment below reaches the environment's own settings.
    Color& ambient = root->add<Environment>()->settings.ambientSkyColor;
    ambient = ambient.scaled(night ? 0.1f : 1);
    for (int index = 0; index < Lamps; ++index) addObject(root, spot(index, 20) + Up * 2.0f)->add<Light>();

    addMesh(root, {}, {{.ground = Vec2(200), .color = Color::rgb(0x74905a)}});
    for (int index = 0; index < SceneryPieces; ++index) addMesh(root, spot(index, SceneryWidth), scenery(index));
    for (int index = 0; index < Figures; ++index) {
        // Only the red byte changes, from 0x4f to 0xbf in eight steps, and it never overflows.
        addObject(root, spot(index, CrowdWidth))->add<Figure>(Color::rgb(0x4f6a8a + 0x100000 * (index % 8)));
    }
}

/// A window over most of the screen, full of labelled slots.
void addPanel(Ref<Object> root) {
    constexpr int Columns = 10, Rows = 5;
    Ref<Object> canvas = Object::create("canvas", root);
    canvas->add<Canvas>();
    auto addPlate = [&](Vec2 position, Vec2 size, Color color) {
        Ref<Rect> rect = Rect::create("plate", canvas, size);
        rect->setAnchoredPosition(position);
        Ref<Image> image = rect->object().add<Image>();
        image->setColor(color);
        image->radius = 12;
        image->outline = Color::rgb(0x888888);
        return rect;
    };
    addPlate({}, {1720, 920}, Color::rgb(0x20242a, 0.9f));
    for (int index = 0; index < Columns * Rows; ++index) {
        // Centres the grid on the canvas: slot 0 is at cell -4.5, -2 and slot 49 at 4.5, 2. At 166
        // a cell, slots 150 wide stand 16 apart and the outermost end at 822, inside the plate's
        // half width of 860.
        const Vec2 cell(index % Columns - (Columns - 1) / 2.0f, index / Columns - (Rows - 1) / 2.0f);
        Ref<Rect> slot = addPlate(cell * 166.0f, Vec2(150), Color::rgb(0x3a4048));
        Rect::create("label", slot->object(), Vec2(140))->object().add<Text>()->setText(fmt::format("木材 {}", index));
    }
}

/// One whole frame, stepped and drawn at 1280×720. The processor time is that of all the rasteriser's threads.
void CrowdedFrame(benchmark::State& state, bool night, bool panel) {
    Window window({.offscreen = true});
    Ref<Object> root = Object::create("crowd");
    addWorld(root, night);
    if (panel) addPanel(root);
    // Steps and draws once before the clock starts, so that first-time work stays out of the
    // figures.
    test::runSeconds(1);
    window.draw();

    for (auto _ : state) {
        test::runFrames();
        window.draw();
    }
    state.counters["drawCalls"] = window.drawCalls();
    test::saveScreenshot(fmt::format("crowd_{}{}", night ? "night" : "day", panel ? "_panel" : ""));
    // Camera, lights and panel all hang beneath the root, so this clears the whole case before the
    // next builds its own.
    destroy(root);
    test::runFrames();
}

BENCHMARK_CAPTURE(CrowdedFrame, day, false, false)->Apply(bench::drawnFrames);
BENCHMARK_CAPTURE(CrowdedFrame, night, true, false)->Apply(bench::drawnFrames);
BENCHMARK_CAPTURE(CrowdedFrame, dayWithPanel, false, true)->Apply(bench::drawnFrames);
BENCHMARK_CAPTURE(CrowdedFrame, nightWithPanel, true, true)->Apply(bench::drawnFrames);

}  // namespace
