#include <gmock/gmock.h>

#include "engine/assets/bundle_writer.h"
#include "foundation/resources/common.h"
#include "foundation/resources/resources_manager.h"
#include "foundation/resources/scene_resources_manager.h"
#include "support/foundation/bundle_sets.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace game {
namespace {

using namespace testing;
using engine::Ref;
using namespace test;

constexpr const char* YardObjects = R"({"SceneObjects":[
    {"AssetName":"Assets/Res/missing.prefab"},
    {"AssetName":"Assets/Res/crate.prefab","ParentName":"shed","Position":{"x":1,"y":2,"z":3},"Scale":{"x":2,"y":2,"z":2}},
    {"AssetName":"Assets/Res/crate.prefab","ParentName":"nobody"}]})";

struct Loading : Test {
    Loading() {
        ship("1", {{"base", {{"crate.prefab", R"({"name":"crate"})"}}},
                   {"texts", {{"One.txt", "1"}, {"two.txt", "2"}, {"both.txt", "first"}}, {"base"}},
                   {.name = "kept", .assets = {{"kept.txt", "k"}, {"both.txt", "second"}}, .permanent = true},
                   {"yard",
                    {{"Yard.scene", R"({"children":[{"name":"shed","position":[10,0,0]}]})"},
                     {"Yard.sceneConfig.txt", YardObjects}},
                    {"texts"}}});
        manager = launch();
    }

    std::vector<std::string> open() const {
        std::vector<std::string> names = manager->MainManifest()->allBundles();
        std::erase_if(names, [&](const std::string& name) { return !manager->FindLoadedAssetBundle(name); });
        return names;
    }

    Ref<AssetBundleManager> manager;
    LogCapture log;
};

TEST_F(Loading, FindsAnAssetInAnyCaseAndLeavesOnlyPermanentBundlesOpen) {
    EXPECT_EQ(loadText("ONE.txt"), "1");
    EXPECT_EQ(loadText("kept.txt"), "k");
    EXPECT_FALSE(ResourcesManager::LoadRes<Template>("one.txt"));
    EXPECT_EQ(loadText("Nothing.txt"), "<none>");
    EXPECT_TRUE(log.contains("AssetBundle can't find. Asset name is (assets/res/nothing.txt)!"));
    EXPECT_THAT(open(), ElementsAre("kept"));
}

TEST_F(Loading, HeldAssetsKeepTheirBundlesOpenUntilTheLastIsUnloaded) {
    for (const char* path : {"one.txt", "two.txt", "kept.txt"}) ResourcesManager::LoadRes<TextAsset>(path, false);
    loadText("both.txt");
    ResourcesManager::Unload("Assets/Res/One.txt");
    ResourcesManager::Unload("Assets/Res/One.txt");
    EXPECT_THAT(open(), UnorderedElementsAre("base", "texts", "kept"));

    ResourcesManager::Unload("Assets/Res/two.txt");
    ResourcesManager::Unload("Assets/Res/kept.txt");
    EXPECT_THAT(open(), ElementsAre("kept"));
}

TEST_F(Loading, FallsBackOnTheNextBundleWhenADependencyIsMissingAndSurvivesADamagedOne) {
    EXPECT_EQ(loadText("both.txt"), "first");
    removeFile(Common::GetFileFullName("base"));
    EXPECT_EQ(loadText("both.txt"), "second");

    writeFile(Common::GetFileFullName("base"), "junk");
    EXPECT_EQ(loadText("one.txt"), "<none>");
    const auto request = manager->LoadAssetAsync("Assets/Res/crate.prefab");
    ASSERT_TRUE(runUntil([&] { return request->IsDone(); }));
    EXPECT_FALSE(request->Asset());
}

TEST_F(Loading, TwoLoadsOverFramesShareABundleThatRefusesOthersWhileItOpens) {
    const auto one = manager->LoadAssetAsync("Assets/Res/One.txt");
    const auto two = manager->LoadAssetAsync("Assets/Res/two.txt");
    EXPECT_FALSE(ResourcesManager::LoadRes<Template>("crate.prefab"));
    EXPECT_TRUE(log.contains("LoadAssetBundle fail !!!base"));

    ASSERT_TRUE(runUntil([&] { return one->IsDone() && two->IsDone(); }));
    EXPECT_EQ(one->Asset<TextAsset>()->bytes + two->Asset<TextAsset>()->bytes, "12");
    EXPECT_THAT(open(), IsEmpty());
    EXPECT_FALSE(manager->LoadAssetAsync("Assets/Res/nothing.txt"));
}

TEST_F(Loading, ABundleThatWasOpeningDuringAShutdownOpensAgain) {
    const auto request = manager->LoadAssetAsync("Assets/Res/crate.prefab");
    launch();
    EXPECT_FALSE(request->IsDone());
    EXPECT_TRUE(ResourcesManager::LoadRes<Template>("crate.prefab"));
}

TEST_F(Loading, ASceneComesInEqualStepsAndHasItsListedObjectsBeforeTheCallback) {
    std::shared_ptr<SceneLoadRequest> request;
    Ref<Object> crate;
    const auto look = [&](const std::string&) { crate = Scenes::findObject("shed")->child(0); };
    ASSERT_TRUE(SceneResourcesManager::LoadSceneAsync(request, "Yard", look));
    std::set<float> steps;
    ASSERT_TRUE(runUntil([&] { return steps.insert(request->Progress()), request->IsDone(); }));

    EXPECT_THAT(steps, ElementsAre(0, 0.25f, 0.5f, 0.75f, 1));
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->position(), Vec3(1, 2, 3));
    EXPECT_EQ(crate->localScale(), Vec3(2));
    EXPECT_THAT(Scenes::roots(), Contains(Truly([](Ref<Object> root) { return root->name() == "crate"; })));
    EXPECT_THAT(open(), IsEmpty());
    EXPECT_FALSE(SceneResourcesManager::LoadSceneAsync("yard"));
}

TEST_F(Loading, ThePatternDecidesWhetherBuiltInResourcesAreUsed) {
    writeFile(Path(Application::folders().package) / Bundle::BuiltInFile,
              writeBundle({{"Assets/Res/builtin/logo.txt", "logo"}, {"Assets/Res/builtin/intro.scene", "{}"}}));
    const auto logo = [] { return ResourcesManager::Load<TextAsset>("Assets/Resources/logo.txt"); };
    EXPECT_TRUE(logo());
    const auto request = SceneResourcesManager::LoadSceneAsync("intro");
    ASSERT_TRUE(request && runUntil([&] { return request->IsDone(); }));

    ResourcesManager::LoadPattern = SceneResourcesManager::LoadPattern = std::make_shared<AssetBundleLoadPattern>();
    EXPECT_FALSE(logo());
    EXPECT_FALSE(SceneResourcesManager::LoadSceneAsync("intro"));

    ResourcesManager::LoadPattern = std::make_shared<OriginalResourcesLoadPattern>();
    EXPECT_EQ(loadText("one.txt"), "<none>");
}

}  // namespace
}  // namespace game
