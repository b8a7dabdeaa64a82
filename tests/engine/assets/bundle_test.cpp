/*
 * Writes bundles in memory, opens them again and checks what can be loaded from them. Most tests
 * go through openWith, which packs a list of named assets and opens the bytes; others alter the
 * bytes first and expect a null result together with a logged failure. The rest deals with what
 * outlives a bundle: decoded assets are shared between bundles of equal content until they are
 * forgotten or unused, and references may lead from one open bundle into another.
 */
#include "engine/assets/bundle.h"

#include <gmock/gmock.h>

#include <fstream>

#include "engine/assets/bundle_writer.h"
#include "engine/assets/scramble.h"
#include "engine/assets/template.h"
#include "engine/render/texture.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Link : DocumentAsset {
    std::shared_ptr<Asset> to;

    void fields(Fields& f) override { ENGINE_FIELDS(f, to); }
    // Throws std::bad_cast if the link leads to something other than a text.
    const std::string& text() const { return dynamic_cast<TextAsset&>(*to).bytes; }
};
ENGINE_ASSET(Link, link);

std::shared_ptr<Bundle> openBytes(std::string bytes) { return Bundle::open(InputStream::ofBytes(std::move(bytes))); }
std::shared_ptr<Bundle> openWith(std::vector<PackedAsset> assets) { return openBytes(writeBundle(std::move(assets))); }

TEST(Bundle, FindsAssetsInAnyCaseAndScenesWhileItIsOpen) {
    const auto bundle =
        openWith({{"Assets/Res/b.txt", "bee"}, {"Assets/Res/A.txt", ""}, {"Assets/Res/x/Map1.scene", "{}"}});
    EXPECT_THAT(bundle->assetNames(), ElementsAre("assets/res/a.txt", "assets/res/b.txt", "assets/res/x/map1.scene"));
    EXPECT_EQ(bundle->load<TextAsset>("assets/res/B.TXT")->bytes, "bee");
    EXPECT_EQ(bundle->load<TextAsset>("assets/res/a.txt")->bytes, "");
    // A text asked for as another type gives null, and so does a name that is only the beginning
    // of an existing one.
    EXPECT_FALSE(bundle->load<Template>("assets/res/b.txt"));
    EXPECT_FALSE(bundle->loadAsset("assets/res/b.tx"));
    EXPECT_TRUE(Bundle::loadScene("Map1"));
    // Unlike asset names, scene names keep their case.
    EXPECT_FALSE(Bundle::hasScene("map1"));

    bundle->unload(false);
    EXPECT_FALSE(Bundle::hasScene("Map1"));
    EXPECT_FALSE(bundle->loadAsset("assets/res/b.txt"));
}

TEST(Bundle, EveryCutAndEveryAlteredByteIsNoticed) {
    const std::string whole = writeBundle({{"a.txt", "some text"}});
    ASSERT_GT(whole.size(), scramble::End);
    test::LogCapture log;
    // Each length short of the whole, zero included, and a flipped bit in each byte are tried in
    // turn.
    for (std::size_t at = 0; at < whole.size(); ++at) {
        log.clear();
        EXPECT_FALSE(openBytes(whole.substr(0, at))) << at;
        EXPECT_EQ(log.failures().size(), 1u) << at;

        std::string altered = whole;
        altered[at] ^= 0x80;
        // Bytes 8 to 23 are the only ones that may change unnoticed.
        const bool carriesNothing = at >= 8 && at < 24;
        EXPECT_EQ(openBytes(altered) != nullptr, carriesNothing) << at;
        // One failure is from the cut above; a second comes from the alteration unless the byte
        // carries nothing.
        EXPECT_EQ(log.failures().size(), carriesNothing ? 1u : 2u) << at;
    }
}

TEST(Bundle, AnAssetAlteredWhileItsFileIsOpenLoadsAsNothing) {
    const Path file = test::Sandbox::folder() / "bundle";
    std::string bytes = writeBundle({{"a.txt", "some text"}});
    writeFile(file, bytes);
    const auto bundle = Bundle::open(InputStream::openFile(file));
    // The length stays the same and the file is rewritten in place, so the open bundle reads the
    // new byte when it loads. Opening has already succeeded, which means that loading has to check
    // the content again.
    bytes.back() = '?';
    std::ofstream(file) << bytes;

    test::LogCapture log;
    EXPECT_FALSE(bundle->loadAsset("a.txt"));
    EXPECT_TRUE(log.contains("altered"));
}

TEST(Bundle, ABrokenPictureOrSoundIsLoggedAndLoadsAsNothing) {
    // The escape ends before the P, which is no hexadecimal digit.
    const auto bundle = openWith({{"broken.png", "\x89PNG but no picture"},
                                  {"broken.mp3", "ID3 but no sound"},
                                  {"whole.png", Texture(2, 1, {}).encodePng()}});
    for (const char* name : {"broken.png", "broken.mp3"}) {
        test::LogCapture log;
        EXPECT_FALSE(bundle->loadAsset(name)) << name;
        EXPECT_THAT(log.failures(), ElementsAre(testing::HasSubstr(name)));
    }
    EXPECT_EQ(bundle->load<Texture>("whole.png")->width(), 2);
}

TEST(Bundle, AnIndexThatLiesIsRefusedEvenWithTheRightHash) {
    // Offsets of 8-byte numbers in a bundle that holds just this one asset; they have to follow
    // any change to the layout.
    const std::pair<const char*, std::size_t> numbers[] = {
        {"asset count", 56}, {"asset size", 152}, {"name length", 160}};
    const std::string whole = writeBundle({{"a.txt", "text"}});
    for (const auto& [what, at] : numbers) {
        std::string forged = whole;
        forged.replace(at, 8, 8, '\xff');
        // The hash at 24 covers everything from byte 40 up to the last four. It is renewed after
        // the change, so the refusal must come from checking the number itself, not from the hash.
        const Hash128 hash = Hash128::of(std::string_view(forged).substr(40, forged.size() - 44));
        forged.replace(24, sizeof hash, reinterpret_cast<const char*>(&hash), sizeof hash);
        test::LogCapture log;
        EXPECT_FALSE(openBytes(forged)) << what;
        EXPECT_FALSE(log.contains("index is damaged")) << what;
    }
}

TEST(Bundle, AnAssetIsDecodedOnceUntilItIsForgottenOrUnused) {
    const auto loadOnce = [](bool forget) {
        const auto bundle = openWith({{"a.txt", "text"}});
        const auto asset = bundle->loadAsset("a.txt");
        bundle->unload(forget);
        return asset;
    };
    const auto held = loadOnce(false);
    // The asset survives because held still refers to it; the next bundle of equal content then
    // returns the same object.
    unloadUnusedAssets();
    EXPECT_EQ(loadOnce(true), held);

    // The call before forgot the asset, so this one is decoded anew. Nothing here owns it, yet it
    // lives on until unused assets are unloaded.
    const std::weak_ptr<Asset> unused = loadOnce(false);
    EXPECT_TRUE(unused.lock() && unused.lock() != held);
    unloadUnusedAssets();
    EXPECT_TRUE(unused.expired());
}

TEST(Bundle, AnUpdateReachesAssetsThatOnlyReferToWhatChanged) {
    const auto loadWith = [](const std::string& text) {
        // Both bundles must be open during the load, as the inner link leads from one into the
        // other, written in different case.
        const auto texts = openWith({{"Assets/Res/t/a.txt", text}});
        const auto links = openWith(
            {{"Assets/Res/outer.link", R"({"to": "inner.link"})"}, {"Assets/Res/inner.link", R"({"to": "T/A.txt"})"}});
        return links->load<Link>("assets/res/outer.link");
    };
    const auto before = loadWith("old");
    // Only the text differs between the calls, and both links keep their bytes. Equal text gives
    // the same object, but new text must yield a new outer link, two references away, while the
    // old one keeps its old text.
    EXPECT_EQ(loadWith("old"), before);
    EXPECT_EQ(dynamic_cast<Link&>(*loadWith("new")->to).text(), "new");
    EXPECT_EQ(dynamic_cast<Link&>(*before->to).text(), "old");
}

TEST(Bundle, AssetsThatReferToEachOtherFailToLoad) {
    const auto bundle =
        openWith({{"Assets/Res/a.link", R"({"to": "b.link"})"}, {"Assets/Res/b.link", R"({"to": "a.link"})"}});
    test::LogCapture log;
    // Loading a needs b, which needs a again; the circle has to end in a logged failure instead of
    // endless recursion.
    EXPECT_FALSE(bundle->loadAsset("assets/res/a.link"));
    EXPECT_TRUE(log.contains("refers to itself"));
}

TEST(Bundle, AsynchronousLoadsEndInALaterFrame) {
    const auto good = Bundle::openAsync(InputStream::ofBytes(writeBundle({{"a.txt", "text"}})));
    const auto bad = Bundle::openAsync(InputStream::ofBytes("junk"));
    // The bytes are already in memory, but the result is still held back until a frame has run, so
    // callers can rely on that order.
    EXPECT_FALSE(good->done);
    test::runFrames();
    // A failed opening also finishes, with a null result.
    EXPECT_TRUE(bad->done && !bad->result);

    const auto asset = good->result->loadAssetAsync("a.txt");
    EXPECT_FALSE(asset->done);
    test::runFrames();
    EXPECT_TRUE(asset->done && asset->result);
}

TEST(Bundle, ManifestListsIndirectDependenciesOnce) {
    BundleManifest written;
    written.bundles = {{"a", {Hash128::of("a").text(), {"b", "c"}}}, {"b", {"", {"c", "d", "a"}}}};
    const auto manifest = openBytes(writeMainBundle(written))->load<BundleManifest>(BundleManifest::AssetName);
    EXPECT_THAT(manifest->allBundles(), ElementsAre("a", "b"));
    // Reached through b, d is included; c is listed once though both name it, and a is left out of
    // its own list despite b's reference back. Neither c nor d has an entry, which counts as
    // having no dependencies.
    EXPECT_THAT(manifest->allDependencies("a"), ElementsAre("b", "c", "d"));
    EXPECT_THAT(manifest->allDependencies("z"), IsEmpty());
    EXPECT_EQ(manifest->hashOf("a"), Hash128::of("a"));
    EXPECT_EQ(manifest->hashOf("z"), Hash128{});
}

}  // namespace
}  // namespace engine
