/*
 * Checks the helpers that keep the player in view or mark things for him: roofs that hide above
 * him, objects that fade in front of him, highlights, pooled effects, the map mask and a growing
 * curve. Most of them change a renderer or a picture for a while, so the tests check both the
 * change and the return to the exact earlier state. Several of these returns are delayed on
 * purpose, which is why a check often comes once before and once after the delay.
 */
#include "core/config/game_config.h"
#include "engine/assets/template.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui.h"
#include "support/app/yard_test.h"
#include "world/building/moving_building.h"
#include "world/view/bezier_line.h"
#include "world/view/clear_sight.h"
#include "world/view/dont_block_the_view.h"
#include "world/view/fxobject.h"
#include "world/view/high_light.h"
#include "world/view/mini_map_mask_component.h"
#include "world/view/see_through_object.h"

namespace test {
namespace {

using namespace game;
using ViewAids = YardTest;

constexpr int Wall = 51, Roof = 54;

Ref<MeshRenderer> modelOf(Object& object) { return object.getInChildren<MeshRenderer>(); }

TEST_F(ViewAids, ARoofHidesWhileThePlayerIsUnderItAndWallsStay) {
    Object &roof = build(Roof)->object(), &wall = build(Wall, {0, 0, 1.5f})->object();
    std::vector<enumRoofType> reports;
    // Collects each report, so that the end of the test can show there were just two, with no
    // repeats while he stood still.
    player->add<DontBlockTheView>()->onUnderStateChanged.add([&](enumRoofType type) { reports.push_back(type); });

    standAt({});
    runSeconds(0.5f);
    // Looks for the roof to reappear through three whole seconds, which would catch a flicker that
    // a single check could miss.
    EXPECT_FALSE(runUntil([&] { return modelOf(roof)->isEnabled(); }, 3));
    EXPECT_TRUE(modelOf(wall)->isEnabled());
    // A wall can still be put down here while the roof is hidden.
    EXPECT_TRUE(place(Wall, {0, 0, -1.5f})->add<MovingBuilding>()->checkDown());

    standAt({0, 0, -3});
    runSeconds(0.5f);
    // The roof comes back between 0.5 and 1.3 seconds after he has left it.
    EXPECT_FALSE(modelOf(roof)->isEnabled());
    runSeconds(0.8f);
    EXPECT_TRUE(modelOf(roof)->isEnabled());
    // Its layer is back to that of an ordinary building as well.
    EXPECT_EQ(roof.layer(), GameConfig::Layer_Building);
    EXPECT_THAT(reports, testing::ElementsAre(enumRoofType::roof, enumRoofType::none));
}

TEST_F(ViewAids, ARoofBeingPlacedStaysInSightAndAHiddenOneGoesToThePoolVisible) {
    Object &built = build(Roof)->object(), &dragged = *place(Roof, {0, 0, 3});
    dragged.add<MovingBuilding>();
    player->add<DontBlockTheView>();
    standAt({});
    runSeconds(1);
    EXPECT_TRUE(modelOf(dragged)->isEnabled());
    // The roof has to be hidden at this point, or the check after destroying it would prove
    // nothing.
    ASSERT_FALSE(modelOf(built)->isEnabled());
    BuildingController::destroyAll();
    EXPECT_TRUE(modelOf(built)->isEnabled());
}

/// A block of that height, tinted, with its foot there.
Ref<MeshRenderer> block(Vec3 foot, float height) {
    // Doubled braces come out of format as single ones; {0} alone is replaced, by the height.
    const auto model =
        Template::fromJson(
            format(
                R"({{"MeshRenderer": {{"color": [0.5, 0.6, 0.7, 0.9], "shapes": [{{"box": [1, {0}, 1], "foot": 0}}]}}}})",
                height))
            ->instantiate();
    model->setPosition(foot);
    return model->get<MeshRenderer>();
}

TEST_F(ViewAids, WhatStandsTallerThanThePlayerBetweenHimAndTheCameraFadesWhileItDoes) {
    const Color own{0.5f, 0.6f, 0.7f, 0.9f};
    player->add<ClearSight>();
    standAt({});
    watch({});
    // He stands at the origin, so the camera's flat position is also the vector from him to it. It
    // keeps its length: the crown stands a quarter of the way along, and the other block is
    // shifted sideways by 0.3 of that distance.
    const Vec3 towardCamera = flat(camera->position());
    // The crate stands about as close as his body lets it, a corner toward him.
    const auto crown = block(towardCamera * 0.25f, 3.5f), crate = block(normalized(towardCamera) * 1.1f, 1.2f);
    const auto aside = block(glm::cross(Up, towardCamera) * 0.3f, 3.5f);
    // These two checks pin down the scene itself: the crate covers him at 0.6 but no longer at
    // 0.85, so it must stay as it is.
    ASSERT_TRUE(crate->crosses(camera->position(), Up * 0.6f)) << "the crate hides his hips";
    ASSERT_FALSE(crate->crosses(camera->position(), Up * 0.85f)) << "the crate hides his waist";

    runSeconds(0.5f);
    // Fading multiplies the block's own opacity of 0.9 instead of replacing it, and the colour
    // must later return to 0.9, not to 1.
    EXPECT_NEAR(crown->color().a, own.a * SeeThroughObject::FadedOpacity, 1e-3f);
    EXPECT_EQ(crate->color(), own);
    EXPECT_EQ(aside->color(), own);

    standAt(FarAway);
    watch(FarAway);
    runSeconds(0.5f);
    EXPECT_LT(crown->color().a, own.a) << "it stays faded for a moment";
    runSeconds(0.6f);
    EXPECT_EQ(crown->color(), own);
    // The helper component is removed with the fade, so nothing stays behind on the block.
    EXPECT_FALSE(crown->object().get<SeeThroughObject>());
}

// No taller than he is, a fence pressed against him on the camera's side hides him up to his chest, and fades.
TEST_F(ViewAids, ALowFenceThatHidesHimAboveHisWaistFades) {
    player->add<ClearSight>();
    standAt({});
    watch({});
    const Vec3 towardCamera = normalized(flat(camera->position()));
    // Two equal fences stand 1.1 from him, one toward the camera and one beyond him, so only their
    // side can make the difference.
    const auto fence = block(towardCamera * 1.1f, 1.8f), behind = block(-towardCamera * 1.1f, 1.8f);
    runSeconds(0.5f);
    EXPECT_LT(fence->color().a, 0.5f);
    EXPECT_EQ(behind->color().a, 0.9f) << "beyond him it hides nothing";
}

TEST_F(ViewAids, AHighlightComesOffEvenAPartThatHasLeft) {
    const Ref<Object> wall = place(Wall);
    const auto model = modelOf(*wall);
    const auto plain = model->materials();
    const auto mark = wall->add<HighLight>();
    EXPECT_EQ(model->materials().front()->shader, Shader::Highlight);
    // The part leaves the wall while marked, so the highlight has to remember which renderers it
    // changed; a new search through the wall's children would not find this one.
    model->object().setParent({});
    mark->setEnabled(false);
    EXPECT_EQ(model->materials(), plain);
}

TEST_F(ViewAids, AnEffectPlaysOnceAndReturnsToThePool) {
    const auto effect = fxobject::create("weather/rain.prefab", {}, {});
    const Ref<Object> object = effect->object();
    runSeconds(0.5f);
    EXPECT_TRUE(object->isActive());
    // The effect's reference runs empty when it ends, but its object lives on, inactive, for the
    // next use.
    EXPECT_TRUE(runUntil([&] { return !effect; }, 3));
    EXPECT_FALSE(object->isActive());
}

TEST_F(ViewAids, TheMapMaskShowsOldAndNewlyExploredCells) {
    GameConfig::mapViewBlack = true;
    MapInfo map;
    map.id = 1;
    map.width = map.height = 80;
    data.loadMapViewData(map);
    // Explored before the mask exists. Cells are 8 units wide and the map is centred on zero: (-28
    // + 40) / 8 = 1.5 and (-20 + 40) / 8 = 2.5 give cell (1, 2).
    data.mapView()->updatePlayerPostion({-28, 0, -20});

    Object& object = Rect::create("img_mask", {}, {160, 160})->object();
    const auto image = object.add<Image>();
    const auto mask = object.add<MiniMapMaskComponent>();
    const auto revealed = [&](int nx, int ny) {
        // Reads the pixel in the middle of a cell of 16 by 16. Rows run against ny: cell (1, 2) is
        // at column 24, row 159 - 32 - 8 = 119.
        return image->picture()->pixels()[(159 - ny * 16 - 8) * 160 + nx * 16 + 8].a > 200;
    };
    mask->clear();
    mask->init(0, 0, 80, 80);
    runFrames();
    EXPECT_TRUE(revealed(1, 2));
    EXPECT_FALSE(revealed(2, 1) || revealed(7, 5));

    // Cell (60 / 8, 44 / 8) = (7, 5). No frame is run before the check, so the mask takes the new
    // cell at once.
    data.mapView()->updatePlayerPostion({20, 0, 4});
    EXPECT_TRUE(revealed(7, 5));
    mask->clear();
    EXPECT_FALSE(revealed(1, 2));
}

TEST(BezierLine, GrowsAlongItsCurveAndThenGoes) {
    const Ref<Object> object = Object::create();
    const auto line = object->add<LineRenderer>();
    const auto curve = object->add<game::BezierLine>();
    curve->startPoint = Object::create("from", object);
    curve->endPoint = Object::create("to", object);
    curve->MAX_FRAG_CNT = 2;
    curve->start(curve->DrawRay(-Up, {}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}));
    runSeconds(1);
    // Two pieces give three points. The middle one is the cubic curve at one half: x = (3 * 4 + 4)
    // / 8 = 2 and y = (3 * 4 + 3 * 4) / 8 = 3.
    EXPECT_THAT(line->points, testing::ElementsAre(isNear({}), isNear({2, 3, 0}), isNear({4, 0, 0})));
    EXPECT_TRUE(runUntil([&] { return !object; }, 2));
}

}  // namespace
}  // namespace test
