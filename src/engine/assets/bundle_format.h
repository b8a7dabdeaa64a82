#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/bundle.h"

/// A bundle file is a header, an index and the assets' bytes. Numbers are 64-bit little-endian.
///
///     0    "HOLDOUT1"
///     8    16 bytes that carry nothing: scrambling overwrites some
///     24   hash of everything from 40 to the end of the index
///     40   the file's length, where the index ends, the number of assets
///     64   zeros, so that no plain bundle has the scrambling marker
///     136  for each asset, by name: hash, size, length of the name, name; padded to be long enough to scramble
///          the assets, in the same order
namespace engine::detail {

inline constexpr std::size_t HashAt = 24, HashedFrom = 40, EntriesAt = 136;

/// Where the assets of one bundle lie.
class BundleIndex {
public:
    struct Entry {
        std::string_view name;
        Hash128 hash;
        std::uint64_t offset = 0, size = 0;
    };

    /// Reads the whole bundle once, and throws when any of it is not as it was written.
    explicit BundleIndex(InputStream& stream);
    BundleIndex(const BundleIndex&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    /// In any case. A name without extension finds the asset of that name with one. Null when there is none.
    const Entry* find(std::string_view name) const;
    /// Throws when the bytes are not as they were written.
    static std::string read(InputStream& stream, const Entry& entry);

private:
    std::string bytes_;
    std::vector<Entry> entries_;
};

}  // namespace engine::detail
