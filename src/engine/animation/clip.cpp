/*
 * Turns the curves that a state's document gives into evenly spaced poses, so that playing a clip
 * evaluates no curve. The constructor groups the curves by part, bakes each group into a track and
 * puts the events in order of time. The travel part gets a track of its own, from which travelled
 * works out the distance over the rounds of a loop.
 */
#include "engine/animation/clip.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float SamplesPerSecond = 60;
constexpr int FewestIntervals = 16, MostIntervals = 240;
constexpr std::string_view TravelPart = "travel";

// The order matters: ChannelNames runs parallel to it, bake reads three neighbours as one vector,
// and the travel check needs X, Y and Z first.
enum Channel { X, Y, Z, TurnX, TurnY, TurnZ, ScaleX, ScaleY, ScaleZ, Scale, ChannelCount };
constexpr std::array<std::string_view, ChannelCount> ChannelNames{"x",  "y",  "z",  "rx", "ry",
                                                                  "rz", "sx", "sy", "sz", "s"};
using Channels = std::array<const Curve*, ChannelCount>;

std::map<std::string, Channels> channelsByPart(const StateSource& source) {
    std::map<std::string, Channels> parts;
    for (const auto& [name, curve] : source.curves) {
        const std::size_t dot = name.rfind('.');
        const std::string part = name.substr(0, dot);
        const auto channel = std::ranges::find(ChannelNames, name.substr(dot + 1)) - ChannelNames.begin();
        if (channel == ChannelCount) throw ReadError("the channels are x, y, z, rx, ry, rz, sx, sy, sz and s", {name});
        if (part == TravelPart && channel > Z) throw ReadError("travel has only x, y and z", {name});
        // Points into source.curves, so the result must not outlive the source. Channels without a
        // curve stay null.
        parts[part][channel] = &curve;
    }
    return parts;
}

Track bake(const Channels& channels, float length, bool loop) {
    const bool moves = std::ranges::any_of(channels, [](const Curve* curve) { return curve && !curve->isConstant(); });
    // Half a second gives 30 intervals, 0.1 seconds is raised from 6 to 16, and 10 seconds is cut
    // from 600 to 240. Zero intervals leave one sample, the mark of a part that holds still.
    const int intervals = moves ? std::clamp(ceilToInt(length * SamplesPerSecond), FewestIntervals, MostIntervals) : 0;
    Track track{std::vector<PartPose>(intervals + 1)};
    for (int index = 0; index <= intervals; ++index) {
        const float time = moves ? float(index) / float(intervals) : 0;
        const auto value = [&](int channel, float rest) {
            return channels[channel] ? channels[channel]->at(time, loop) : rest;
        };
        const auto vector = [&](int first, float rest) {
            return Vec3{value(first, rest), value(first + 1, rest), value(first + 2, rest)};
        };
        track.samples[index] = {vector(X, 0), fromEuler(vector(TurnX, 0)), vector(ScaleX, 1) * value(Scale, 1)};
    }
    return track;
}

}  // namespace

Clip::Clip(const StateSource& source, std::vector<std::string>& parts)
    : length(source.length.value_or(1)), loop(source.loop.value_or(false)) {
    constexpr float Shortest = 0.01f;
    if (!(length >= Shortest)) throw ReadError("a clip lasts at least 0.01 seconds", {"length"});

    for (const auto& [part, channels] : channelsByPart(source)) {
        if (part == TravelPart) {
            // Baked as if it did not loop, so that the track ends at its last key instead of
            // leading back to the first.
            travel = bake(channels, length, false);
            continue;
        }
        const std::size_t index = std::ranges::find(parts, part) - parts.begin();
        if (index == parts.size()) parts.push_back(part);
        // The list may already hold parts of other clips. Those that come before this one and have
        // no track yet get the default, a single rest pose.
        tracks.resize(parts.size());
        tracks[index] = bake(channels, length, loop);
        isStill &= tracks[index].samples.size() == 1;
    }

    if (!source.events) return;
    for (const auto& [name, times] : *source.events) {
        for (float time : times) {
            if (time < 0 || time > 1) throw ReadError("the time of an event must be from 0 to 1", {"events", name});
            events.push_back({time, name});
        }
    }
    std::ranges::stable_sort(events, {}, &Event::time);
}

Vec3 Clip::travelled(double time) const {
    // At time 2.25 a looping clip gives the offset at 0.25 plus two whole rounds.
    const Vec3 round = travel.samples.back().offset - travel.samples.front().offset;
    return travel.at(phase(time)).offset + round * static_cast<float>(loop ? std::floor(time) : 0);
}

}  // namespace engine
