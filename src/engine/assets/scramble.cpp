/*
 * XORs whole tables, or one range of a bundle, with a repeating key; a second pass over a table
 * restores it.
 */
#include "engine/assets/scramble.h"

#include <span>
#include <stdexcept>

#include "engine/base/settings.h"

namespace engine::scramble {

namespace {

void applyKey(std::span<char> bytes) {
    const std::string mask = key();
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= mask[i % mask.size()];
}

}  // namespace

std::string key() {
    std::string text = Settings::text("scrambleKey");
    if (text.empty()) throw std::runtime_error("the setting scrambleKey is empty");
    return text;
}

std::string table(std::string bytes) {
    applyKey(bytes);
    return bytes;
}

std::string bundle(std::string bytes) {
    if (bytes.size() <= End) throw std::length_error("the bundle is too short to be scrambled");
    applyKey(std::span(bytes).subspan(Begin, End - Begin));
    // The range is already XORed, so the three bytes copied from 128 to 14 are scrambled ones.
    // Writing the marker first would lose them.
    bytes.replace(KeptAt, Marker.size(), bytes.substr(MarkerAt, Marker.size()));
    bytes.replace(MarkerAt, Marker.size(), Marker);
    return bytes;
}

}  // namespace engine::scramble
