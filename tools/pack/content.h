#pragma once

#include <map>
#include <set>

#include "pack/tables.h"
#include "pack/value.h"

namespace pack {

/// One asset of the set.
struct Item {
    std::string path;  ///< below the content root, as it was written
    Place origin;
    std::string bytes;
    std::optional<Value> document;     ///< the expanded tree of an asset written in YAML
    std::set<std::string> references;  ///< lower-case paths of the assets it names
    bool broken = false;               ///< it could not be made, which has been reported

    /// One whose name begins with an underscore only serves to make others.
    bool isShipped() const { return !fileNameOf(path).starts_with('_'); }
};

/// Everything that the sources have become.
struct Content {
    std::map<std::string, Item> items;    ///< by lower-case path
    std::map<std::string, Table> tables;  ///< by lower-case path, such as "cfg/item.csv"

    /// Throws `ContentError` when the path is taken or unfit.
    Item& add(std::string path, Place origin, std::string bytes = "");
    /// Whether the game can load the asset at this path below the content root, in any case.
    bool hasAsset(std::string_view path) const;
    /// Whether the string table has the key, in any case.
    bool hasText(std::string_view key) const;
};

/// Whether a text has the form of a key of the string table: "s_" and letters, digits or underscores.
bool isTextKey(std::string_view text);

}  // namespace pack
