/*
 * Writes bundles and reads them back, checking hashes on the way. `writeBundle` sorts the assets
 * by name, builds the index and the contents side by side, then puts the magic and the index hash
 * in front. `BundleIndex` goes the opposite way, from the header through the hashed index to the
 * contents. Offsets are not stored, so both sides rely on the contents lying in index order.
 * `find` is a binary search, so it relies on the writer having sorted with the same `nameBefore`.
 */
#include "engine/assets/bundle_format.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/bundle_writer.h"
#include "engine/assets/scramble.h"
#include "engine/base/json.h"

namespace engine {

namespace {

using detail::EntriesAt, detail::HashAt, detail::HashedFrom;

constexpr std::string_view Magic = "HOLDOUT1";
// The index must end at 577 or later, because scrambling refuses a bundle of 576 bytes or fewer.
// The upper bound caps what is allocated before the index hash is checked.
constexpr std::size_t ShortestIndexEnd = scramble::End + 1, LongestIndexEnd = 16u << 20;

// The kept bytes take 14 to 16, after the magic and before the hash at 24, so they overwrite
// nothing that the reader needs.
static_assert(scramble::KeptAt >= Magic.size() && scramble::KeptAt + scramble::Marker.size() <= HashAt);
static_assert(scramble::MarkerAt + scramble::Marker.size() <= EntriesAt);

void require(bool holds, const char* problem) {
    if (!holds) throw std::runtime_error(problem);
}

bool nameBefore(std::string_view a, std::string_view b) {
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    return std::ranges::lexicographical_compare(a, b, {}, lower, lower);
}

void append(std::string& bytes, std::uint64_t number) {
    for (int shift = 0; shift < 64; shift += 8) bytes += static_cast<char>(number >> shift);
}

void append(std::string& bytes, Hash128 hash) {
    append(bytes, hash.high);
    append(bytes, hash.low);
}

struct Cursor {
    std::string_view rest;

    std::string_view take(std::uint64_t count) {
        require(count <= rest.size(), "its index is cut short");
        const std::string_view taken = rest.substr(0, count);
        rest.remove_prefix(count);
        return taken;
    }
    std::uint64_t number() {
        const std::string_view bytes = take(8);
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i) value |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << 8 * i;
        return value;
    }
    Hash128 hash() { return {number(), number()}; }
};

std::string readAt(InputStream& stream, std::uint64_t offset, std::uint64_t size) {
    std::string bytes(size, '\0');
    stream.seek(static_cast<std::int64_t>(offset));
    require(stream.read(bytes.data(), size) == size, "it is cut short");
    return bytes;
}

}  // namespace

detail::BundleIndex::BundleIndex(InputStream& stream) {
    const std::string headerBytes = readAt(stream, 0, EntriesAt);
    require(headerBytes.starts_with(Magic), "it is not a bundle");
    Cursor header{std::string_view(headerBytes).substr(HashAt)};
    const Hash128 hash = header.hash();
    const std::uint64_t length = header.number(), indexEnd = header.number(), count = header.number();
    require(length == static_cast<std::uint64_t>(stream.length()), "it has the wrong length");
    require(indexEnd >= ShortestIndexEnd && indexEnd <= std::min<std::uint64_t>(length, LongestIndexEnd),
            "its header is damaged");

    // Entry names are views into this string, so it must stay unchanged while the entries are in
    // use.
    bytes_ = readAt(stream, HashedFrom, indexEnd - HashedFrom);
    require(Hash128::of(bytes_) == hash, "its index is damaged");
    Cursor index{std::string_view(bytes_).substr(EntriesAt - HashedFrom)};
    // Each offset is the index end plus the sizes before it: with an index end of 577 and sizes 10
    // and 5, the assets start at 577 and 587. The size check keeps `offset` at or below `length`,
    // so the subtraction cannot wrap. A count larger than the index holds makes `take` throw.
    for (std::uint64_t offset = indexEnd; entries_.size() < count; offset += entries_.back().size) {
        Entry& entry = entries_.emplace_back();
        entry.hash = index.hash();
        entry.offset = offset;
        entry.size = index.number();
        entry.name = index.take(index.number());
        require(entry.size <= length - offset, "an asset lies beyond its end");
    }
    // The bytes are dropped; this pass is there for the hash check in `read`.
    for (const Entry& entry : entries_) read(stream, entry);
}

const detail::BundleIndex::Entry* detail::BundleIndex::find(std::string_view name) const {
    const auto exact = std::ranges::lower_bound(entries_, name, nameBefore, &Entry::name);
    if (exact != entries_.end() && !nameBefore(name, exact->name)) return &*exact;

    // The first name at or after "panel." has that stem if any name does: of "Panel.mat" and
    // "Panel.prefab", "panel" gives "Panel.mat". The dot keeps "PanelMain.prefab" from matching.
    const std::string stem = toLower(name) + '.';
    const auto longer = std::ranges::lower_bound(entries_, std::string_view(stem), nameBefore, &Entry::name);
    return longer != entries_.end() && toLower(longer->name).starts_with(stem) ? &*longer : nullptr;
}

std::string detail::BundleIndex::read(InputStream& stream, const Entry& entry) {
    std::string bytes = readAt(stream, entry.offset, entry.size);
    require(Hash128::of(bytes) == entry.hash, "its bytes were altered");
    return bytes;
}

std::string writeBundle(std::vector<PackedAsset> assets) {
    std::ranges::sort(assets, nameBefore, &PackedAsset::name);
    // After sorting, a name that is not strictly before its neighbour equals it, so names that
    // differ only in case are refused too.
    const auto twin = std::ranges::adjacent_find(assets, std::not_fn(nameBefore), &PackedAsset::name);
    if (twin != assets.end()) throw std::invalid_argument("two assets are named " + twin->name);

    std::string entries, contents;
    for (const PackedAsset& asset : assets) {
        append(entries, Hash128::of(asset.bytes));
        append(entries, asset.bytes.size());
        append(entries, asset.name.size());
        entries += asset.name;
        contents += asset.bytes;
    }
    // Pads with zeros to at least 441 bytes, which puts the index end at 577 even when there are
    // no assets.
    entries.resize(std::max(entries.size(), ShortestIndexEnd - EntriesAt));

    std::string index;
    append(index, EntriesAt + entries.size() + contents.size());
    append(index, EntriesAt + entries.size());
    append(index, assets.size());
    index.resize(EntriesAt - HashedFrom);
    index += entries;

    std::string file(Magic);
    file.resize(HashAt);
    append(file, Hash128::of(index));
    return file + index + contents;
}

std::string writeMainBundle(const BundleManifest& manifest) {
    return writeBundle({{std::string(BundleManifest::AssetName).append(".manifest"), toJson(manifest)}});
}

}  // namespace engine
