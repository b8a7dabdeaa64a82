#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "support/app/playtest.h"

namespace test {
namespace {

using namespace game;

/// How many pixels of the picture are the sun's yellow, and how many the moon's pale blue-white.
struct SkyColours {
    int sun = 0, moon = 0;
};

SkyColours skyColoursOf(const Texture& picture) {
    SkyColours found;
    for (const Texture::Pixel pixel : picture.pixels()) {
        if (pixel.a < 128) continue;
        if (pixel.r > 200 && pixel.g > 150 && pixel.b < 120) ++found.sun;
        if (pixel.r > 190 && pixel.g > 200 && pixel.b > 220) ++found.moon;
    }
    return found;
}

// Under a clear sky the weather picture of the top bar is the sun while it is up and the moon while it is down, so
// that nobody takes a clear night for a day or wonders which of the two it is.
TEST(WeatherPicture, AClearSkyShowsTheSunByDayAndTheMoonByNight) {
    Playtest game = Playtest::newGame({.map = 1});
    GameData& data = GameData::inst();
    data.playerData.m_weather = enumWeatherType::sunny;
    data.playerData.m_weatherEndTime = data.getGameTime() + 2 * MinutesPerDay;
    const struct {
        int hour;
        bool sun;
    } cases[] = {{12, true}, {22, false}, {3, false}, {8, true}};
    for (const auto [hour, sun] : cases) {
        game.skipToHour(hour);
        game.wait(1);
        ASSERT_EQ(data.getWeather(), enumWeatherType::sunny) << hour;
        const auto picture = Target("img_weather").get().get<Image>()->picture();
        ASSERT_TRUE(picture) << hour;
        const SkyColours colours = skyColoursOf(*picture);
        game.screenshot(fmt::format("weather_clear_at_{}", hour));
        if (sun) {
            EXPECT_GT(colours.sun, 0) << hour;
            EXPECT_EQ(colours.moon, 0) << hour;
        } else {
            EXPECT_EQ(colours.sun, 0) << hour;
            EXPECT_GT(colours.moon, 0) << hour;
        }
    }
}

}  // namespace
}  // namespace test
