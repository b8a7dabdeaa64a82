#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/bundle.h"
#include "pack/packer.h"

namespace test {

/// Content written in a test, packed in this process into a folder of the sandbox.
class ContentFolder {
public:
    /// Texts by their path below the content folder.
    using Files = std::map<std::string, std::string>;

    explicit ContentFolder(const Files& files = {});
    ContentFolder(std::initializer_list<Files::value_type> files) : ContentFolder(Files(files)) {}

    void write(const Files& files) const;
    /// Also opens the bundles it made, in place of those of the last call.
    pack::Report pack();
    /// The same, for content that is meant to be right: throws when it is not.
    void packOrThrow();

    /// The packed asset at a path below the content root, or null.
    template <class T>
    std::shared_ptr<T> load(const std::string& path) const {
        return std::dynamic_pointer_cast<T>(loadAsset(path));
    }
    /// The bytes of every file of the output, by path.
    Files output() const;

    pack::Options options;

private:
    std::shared_ptr<engine::Asset> loadAsset(const std::string& path) const;

    std::vector<std::shared_ptr<engine::Bundle>> bundles_;
};

}  // namespace test
