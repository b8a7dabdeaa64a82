/*
 * Runs the packer on small content folders and checks both what can be loaded from the result and
 * what the packer reports. Game is the shared sample, and useAsPackage points the application at a
 * packed output so that the game's own loading runs on it. Further tests take pictures, sounds and
 * tables one kind at a time. The last ones feed in broken sources and compare the whole list of
 * problems, so an extra message fails them as well as a missing one.
 */
#include <gmock/gmock.h>

#include "engine/assets/scramble.h"
#include "engine/assets/template.h"
#include "engine/base/compression.h"
#include "engine/media/audio_clip.h"
#include "engine/render/texture.h"
#include "engine/runtime/application.h"
#include "engine/runtime/scenes.h"
#include "foundation/resources/common.h"
#include "foundation/resources/resources_manager.h"
#include "foundation/resources/scene_resources_manager.h"
#include "support/core/shipped_content.h"
#include "support/frames.h"
#include "support/pack/content_folder.h"

namespace {

using namespace engine;
using test::ContentFolder;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// Two drawing units span eight pixels, so "one" is red in its left four columns and "_moved" is
// the same shape four columns to the right. "two" has its own size of 6 by 4 and is the only icon
// that depends on the argument, which lets a test change one picture of the sheet and leave the
// others alone.
std::string sheet(const std::string& secondColour) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" viewBox="0 0 2 2">
        <defs><rect id="left" width="1" height="2"/></defs>
        <g id="one"><use href="#left" fill="$red"/></g>
        <g id="_moved"><use href="#one" x="1"/></g>
        <symbol id="two" width="6" height="4"><rect width="6" height="4" fill=")" +
           secondColour + R"("/></symbol></svg>)";
}

// The entries lean on each other: the video is made from an icon and a sound, the sign shows an
// icon, and both scenes use the sign. The sign asks for One.png while the icon's id is "one", so
// the sample packs without problems only if case is ignored.
const ContentFolder::Files Game = {
    {"palette.yaml", "red: '#ff0000'"},
    {"images/icons.sheet.svg", sheet("#00ff00")},
    {"audio/all.sox", "hiss = synth 0.2 whitenoise gain -9"},
    {"video/intro.mp4.ffmpeg", "-loop 1 -i @images/_moved.png -i @audio/hiss.mp3\n-t 0.2 -vf \"scale=32:32\""},
    {"cfg/string.csv", "id,chinese\ns_ok,好\n"},
    {"obj/Sign.prefab.yaml", "SpriteRenderer: {sprite: images/One.png}"},
    {"scenes/Map1.scene.yaml",
     "children: {yard: }\nobjects: [{template: obj/Sign.prefab, position: [1, 2, 3], parent: yard}]"},
    {"builtin/splash.scene.yaml", "children: {bg: {base: obj/Sign}}"},
    {"builtin/splash.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="3" height="2"/>)"},
};

// Starts from the current folders and replaces only the package, so the other locations stay as
// they were set.
void useAsPackage(const ContentFolder& content) {
    Application::Folders folders = Application::folders();
    folders.package = content.options.output;
    Application::setFolders(folders);
}

TEST(Packer, BuiltInContentLoadsBeforeAnythingIsInstalled) {
    ContentFolder content(Game);
    ASSERT_THAT(pack::packContent(content.options).problems, IsEmpty());
    useAsPackage(content);

    EXPECT_EQ(Bundle::builtIn()->load<Texture>("splash")->width(), 3);
    // Map1 is packed too, but it is not among the built-in content and cannot be loaded until the
    // set is installed.
    EXPECT_FALSE(Scenes::canLoad("Map1"));
    Scenes::load("splash");
    test::runFrames();
    EXPECT_TRUE(Scenes::findObject("bg"));
}

TEST(Packer, TheGameInstallsTheSetAndLoadsASceneWithItsObjects) {
    ContentFolder content(Game);
    ASSERT_THAT(pack::packContent(content.options).problems, IsEmpty());
    useAsPackage(content);
    test::launchShippedContent();

    ASSERT_TRUE(game::SceneResourcesManager::LoadSceneAsync("Map1", LoadMode::Single));
    // The scene arrives over several frames, so the test waits for the object before it looks at
    // its place and parent.
    ASSERT_TRUE(test::runUntil([] { return bool(Scenes::findObject("Sign")); }));
    EXPECT_EQ(Scenes::findObject("Sign")->position(), Vec3(1, 2, 3));
    EXPECT_EQ(Scenes::findObject("Sign")->parent()->name(), "yard");
    // The sign's sprite lies in the images folder, so its bundle must name that folder's bundle as
    // a dependency.
    EXPECT_THAT(game::Common::LoadMainManifest()->allDependencies("obj_ab"), ElementsAre("images_ab"));
}

TEST(Packer, SameSourcesGiveSameBytesAndOnlyChangesAreRedone) {
    ContentFolder first(Game), second(Game);
    // Six are rendered: three icons of the sheet, the sound, the video and the splash picture.
    EXPECT_EQ(first.pack().rendered, 6);
    second.packOrThrow();
    // The two folders lie in different places, so a path or a time of packing that got into the
    // output would make them differ.
    EXPECT_TRUE(first.output() == second.output());
    // An MP4 file keeps its index in a box named "moov", so its presence shows that a real video
    // was written.
    EXPECT_THAT(first.output().at("video/intro.mp4"), HasSubstr("moov"));

    const pack::Report again = first.pack();
    EXPECT_EQ(again.rendered + again.written, 0);

    first.write({{"images/icons.sheet.svg", sheet("#0000ff")}});
    const pack::Report changed = first.pack();
    // Only "two" changed colour. The other icons of the same sheet are kept, and so is the video,
    // which uses "_moved".
    EXPECT_EQ(changed.rendered, 1);
    EXPECT_EQ(first.load<Texture>("images/two.png")->pixels()[0], (Texture::Pixel{0, 0, 255, 255}));
    // The second folder was not edited and serves as the earlier state. The sign's bundle stays
    // the same to the byte although the images it refers to were packed again.
    EXPECT_EQ(first.output().at("AssetBundle/obj_ab"), second.output().at("AssetBundle/obj_ab"));

    removeFile(first.options.content / "scenes/Map1.scene.yaml");
    first.packOrThrow();
    // Output whose source is gone must be deleted, not merely left out of later runs.
    EXPECT_FALSE(first.output().contains("AssetBundle/scene_map1_ab"));
}

TEST(Packer, ServerLayoutHoldsTheSameBundlesCompressed) {
    ContentFolder package(Game), server(Game);
    server.options.forServer = true;
    package.packOrThrow();
    server.packOrThrow();

    const std::string plain = package.output().at("AssetBundle/obj_ab"),
                      served = server.output().at("AssetBundle/obj_ab.7z");
    EXPECT_EQ(plain.substr(scramble::MarkerAt, 3), scramble::Marker);
    // Unpacking the served file gives back the packaged bundle byte for byte, scrambling included,
    // so compression is the last step.
    EXPECT_EQ(lzmaDecompress(served), plain);
    const Path folder = server.options.output / "AssetBundle";
    const auto resources = game::Common::LoadResourcesManifestByPath(folder / "ResourcesManifest.cfg");
    EXPECT_TRUE(resources->Find("obj_ab")->IsCompress);
    EXPECT_EQ(resources->GetAssetBundleSize("obj_ab"), std::ssize(plain));
    EXPECT_EQ(resources->GetAssetBundleCompressSize("obj_ab"), std::ssize(served));
    // The hash is taken of the unpacked bundle, not of the .7z file, while the resources manifest
    // above lists both sizes.
    EXPECT_EQ(game::Common::LoadMainManifestByPath(folder / "AssetBundle")->hashOf("obj_ab"), Hash128::of(plain));
}

TEST(Packer, ASheetGivesOnePictureForEachIcon) {
    ContentFolder content{{"palette.yaml", "red: '#ff0000'"},
                          {"a.sheet.svg", replaceAll(sheet("blue"), "_moved", "moved")}};
    content.packOrThrow();

    const Texture::Pixel red{255, 0, 0, 255}, clear;
    const auto one = content.load<Texture>("one.png"), moved = content.load<Texture>("moved.png");
    // The first eight pixels are the top row: four for each half of the drawing.
    EXPECT_THAT(one->pixels().first(8), ElementsAre(red, red, red, red, clear, clear, clear, clear));
    EXPECT_THAT(moved->pixels().first(8), ElementsAre(clear, clear, clear, clear, red, red, red, red));
    EXPECT_EQ(content.load<Texture>("two.png")->width(), 6);
    // A shape inside defs is only material for the icons and gives no picture.
    EXPECT_FALSE(content.load<Texture>("left.png"));
}

TEST(Packer, RecipesChainMixAndPlayNotes) {
    // A # begins a comment only where it stands apart, so the one in C#4 is part of the note. The
    // indented last line continues the song.
    ContentFolder content{{"audio/a.sox", R"(# Lengths tell what was done.
_beep = synth 0.5 sine 440
_harp = synth $(len + 0.5) pluck $note
chain = @_beep ; rest 1 ; @_beep  # two seconds
ui/mix = (@_beep & synth 1.5 sine 220 fade 0 -0 0.5) repeat 1
song = notes @_harp 0.5 C#4 - | Bb3:2
    C4+E4:4
)"}};
    content.packOrThrow();

    // chain is 0.5 + 1 + 0.5 = 2 seconds. In ui/mix the longer part sets 1.5 seconds, and
    // repeating it once more gives 3. The song has 1 + 1 + 2 + 4 = 8 beats of 0.5 seconds, which
    // is 4: the bar sign takes no time, a chord counts once, and the half second that each harp
    // note rings on is not added.
    const std::pair<std::string, float> cases[] = {{"chain", 2}, {"ui/mix", 3}, {"song", 4}};
    for (const auto& [name, seconds] : cases) {
        EXPECT_NEAR(content.load<AudioClip>("audio/" + name + ".mp3")->length(), seconds, 0.1) << name;
    }
    EXPECT_FALSE(content.load<AudioClip>("audio/_beep.mp3"));
}

TEST(Packer, FilesOfAFolderMakeOneScrambledTable) {
    ContentFolder content{{"cfg/demo/a.csv", "\xEF\xBB\xBF;id,p,name\r\n1,a,\"x,\"\"y\"\"\nz\"\r\n; a comment\n\n"},
                          {"cfg/demo/b.csv", "id,extra,name,p,p\n2,e,n,b,c\n3,f\n"}};
    content.packOrThrow();
    // The second file has two p columns, so the table gets two, side by side, and the first file's
    // single p fills the left one. Cells go by column name, which turns "2,e,n,b,c" into
    // "2,b,c,n,e", and cells that a row lacks stay empty. The byte order mark, the leading
    // semicolon, comments, blank lines and carriage returns disappear, but the line break inside
    // quotes is kept.
    EXPECT_EQ(scramble::table(content.load<TextAsset>("cfg/demo.csv")->bytes),
              "id,p,p,name,extra\n1,a,,\"x,\"\"y\"\"\nz\",\n2,b,c,n,e\n3,,,,f\n");
}

TEST(Packer, BrokenContentIsRefusedWithFileAndLine) {
    const struct {
        const char *file, *text, *place, *problem;
    } cases[] = {
        {"a.prefab.yaml", "children:\n  lid:\n    Nonsense: {}", "a.prefab.yaml:3", "lid/Nonsense: unknown component"},
        {"a.prefab.yaml", "SpriteRenderer:\n  colour: 1", "a.prefab.yaml:2", "colour"},
        {"a.prefab.yaml", "\nSpriteRenderer: {sprite: gone.png}", "a.prefab.yaml:2", "gone.png"},
        {"a.prefab.yaml", "\nText: {text: s_gone}", "a.prefab.yaml:2", "s_gone"},
        {"a.prefab.yaml", "a: [1,\nb: }", "a.prefab.yaml:2", ""},
        {"a.prefab.yaml", "name: a\nname: b", "a.prefab.yaml:2", "twice"},
        {"a.prefab.yaml", "\nbase: gone", "a.prefab.yaml:2", "no base"},
        {"a.prefab.yaml", "base: part\nwith: {typo: 1}", "a.prefab.yaml:2", "no parameter \"typo\""},
        {"a.prefab.yaml", "base: part\nedit: {typo: {}}", "a.prefab.yaml:2", "nothing named"},
        {"a.prefab.yaml", "base: part\nwith: {size: big}", "a.prefab.yaml:2", "scale"},
        {"a.prefab.yaml", "base: wrong", "wrong.yaml:2", "(in a.prefab)"},
        {"a.prefab.yaml", "base: d\ndefine: {d: {base: d}}", "a.prefab.yaml:2", "base of itself"},
        {"a.prefab.yaml", "\nscale: $huge", "a.prefab.yaml:2", "$huge"},
        {"a.prefab.yaml", "children:\n- scatter: {count: 9, area: [0, 0, 1], spacing: 5}", "a.prefab.yaml:2",
         "room for only 1"},
        {"a.prefb.yaml", "name: a", "a.prefb.yaml:1", "no kind of asset"},
        {"a.scene.yaml", "objects:\n- {template: gone.prefab}", "a.scene.yaml:2", "no template"},
        {"a.svg", "<svg>\n<g></svg>", "a.svg:2", "mismatched"},
        {"a.svg", "<svg>\n<g fill='$gone'/></svg>", "a.svg:2", "$gone"},
        {"a.png", "not a picture", "a.png", "picture"},
        {"a.sox", "\nx = synth 1 sine 440 nonsense", "a.sox:2", "sox failed"},
        {"a.sox", "x = @x", "a.sox:1", "uses itself"},
        {"a.sox", "x = (rest 1) \"|true\" b.wav", "a.sox:1", "not an effect"},
        {"a.mp4.ffmpeg", "-i @gone.png", "a.mp4.ffmpeg", "gone.png"},
        {"cfg/demo/b.csv", "id,v\n2,\"two\nlines\"\nA,x", "cfg/demo/b.csv:4", "already used at cfg/demo/a.csv:2"},
        {"cfg/demo/b.csv", "id,v\n2,x,y", "cfg/demo/b.csv:2", "more cells"},
        {"a.jpeg", "", "a.jpeg", "no such kind"},
    };
    for (const auto& [file, text, place, problem] : cases) {
        // The first three files are the same in each case. wrong.yaml is faulty, yet it gives a
        // problem only when something is based on it. The id a in a.csv is there to clash with A.
        ContentFolder content{{"part.yaml", "params: {size: 1}\nscale: $size"},
                              {"wrong.yaml", "\nposition: here"},
                              {"cfg/demo/a.csv", "id,v\na,1"},
                              {file, text}};
        EXPECT_THAT(content.pack().problems,
                    ElementsAre(AllOf(StartsWith(std::string(place) + ": "), HasSubstr(problem))))
            << text;
        // A single problem holds back the whole output, so a half-packed set never appears.
        EXPECT_THAT(content.output(), IsEmpty());
    }
}

TEST(Packer, ReportsEveryProblemOfARunOnce) {
    ContentFolder content{{"a.prefab.yaml", "Foo: {}\nchildren:\n- {base: gone}\n- {scale: x, repeat: 3}"},
                          {"b.prefab.yaml", "base: a"},
                          {"c.prefab.yaml", "SpriteRenderer: {sprite: d.png}"},
                          {"d.png", "damaged"}};
    EXPECT_THAT(content.pack().problems, ElementsAre(StartsWith("a.prefab.yaml:1"), StartsWith("a.prefab.yaml:3"),
                                                     StartsWith("a.prefab.yaml:4"), StartsWith("d.png")));
}

}  // namespace
