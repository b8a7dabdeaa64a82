#pragma once

#include <string>

#include "engine/assets/bundle.h"
#include "pack/problems.h"

namespace pack {

/// The folder of a path with its closing slash; empty when there is none.
inline std::string folderOf(std::string_view path) { return std::string(path.substr(0, path.rfind('/') + 1)); }
inline std::string fileNameOf(std::string_view path) { return std::string(path.substr(path.rfind('/') + 1)); }
/// With its dot; empty when there is none.
inline std::string extensionOf(std::string_view path) { return Path(path).extension(); }
inline std::string stemOf(std::string_view path) { return Path(path).stem(); }
inline std::string withoutExtension(std::string_view path) { return folderOf(path) + stemOf(path); }
inline bool isScene(std::string_view path) { return path.ends_with(Bundle::SceneExtension); }
inline bool isTemplate(std::string_view path) { return isScene(path) || path.ends_with(".prefab"); }
inline bool isBuiltIn(std::string_view path) { return path.starts_with(Bundle::BuiltInFolder); }
/// What the game asks for to get the asset at a path below the content root.
inline std::string assetNameOf(std::string_view path) { return std::string(Bundle::ContentRoot).append(path); }

/// One file of the content folder.
struct Source {
    std::string path;  ///< below the content folder
    std::string bytes;

    Place at(int line = 0) const { return {path, line}; }
};

}  // namespace pack
