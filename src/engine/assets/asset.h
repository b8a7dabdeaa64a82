#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/fields.h"

namespace engine {

class Asset;

/// Answers the asset that a document names by its path below the content root, such as "ui/theme/button.png",
/// or null when there is none.
using AssetResolver = std::function<std::shared_ptr<Asset>(const std::string& path)>;

/// Something loaded from a bundle, shared by whoever uses it. Its file extension decides its class.
class Asset {
public:
    virtual ~Asset() = default;

    /// As it was asked for; empty for an asset made by code.
    const std::string& path() const { return path_; }
    /// The file name without folder and extension.
    std::string name() const;

protected:
    /// Fills the asset from its packed bytes. Throws when they are damaged.
    virtual void decode(std::string_view bytes, const AssetResolver& resolve) = 0;

private:
    friend std::shared_ptr<Asset> decodeAsset(const std::string&, std::string_view, const AssetResolver&);

    std::string path_;
};

/// An asset written in YAML and packed as JSON. Reading is strict: an unknown member is an error.
class DocumentAsset : public Asset {
public:
    virtual void fields(Fields& fields) = 0;

protected:
    /// Called once the fields are read, to check and to derive. Throws `ReadError`.
    virtual void loaded() {}
    void decode(std::string_view bytes, const AssetResolver& resolve) override;
};

/// A file as it is: the class of every extension that no other class claims.
class TextAsset : public Asset {
public:
    std::string bytes;

protected:
    void decode(std::string_view packed, const AssetResolver&) override { bytes = packed; }
};

/// Makes the asset that `path`'s extension calls for. Throws `ReadError` for a document that is wrong,
/// and another exception for other damage. The packer checks content with this same call. Main thread only.
std::shared_ptr<Asset> decodeAsset(const std::string& path, std::string_view bytes, const AssetResolver& resolve);

namespace detail {
bool registerAsset(std::string_view extension, std::shared_ptr<Asset> (*create)());
}

/// Gives a lower-case file extension to an asset class, in that class's source file: `ENGINE_ASSET(Material, mat);`
#define ENGINE_ASSET(Type, extension)                                                            \
    [[maybe_unused]] static const bool registered_##extension = ::engine::detail::registerAsset( \
        "." #extension, []() -> std::shared_ptr<::engine::Asset> { return std::make_shared<Type>(); })

}  // namespace engine
