#include "desktop/gl/texture_cache.h"

#include <vector>

namespace engine::gl {

namespace {

void upload(const Texture& texture) {
    std::vector<Texture::Pixel> pixels(texture.pixels().begin(), texture.pixels().end());
    for (Texture::Pixel& pixel : pixels) {
        if (pixel.a == 255) continue;
        auto scaled = [alpha = pixel.a](unsigned part) { return static_cast<std::uint8_t>((part * alpha + 127) / 255); };
        pixel = {scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
    }
    if (pixels.empty()) pixels.emplace_back();
    const bool whole = !texture.pixels().empty();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, whole ? texture.width() : 1, whole ? texture.height() : 1, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.data());

    // What code fills changes often and is shown at about its own size; pictures from files may be shown much smaller.
    const bool fromFile = !texture.path().empty();
    if (fromFile) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, fromFile ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

void TextureCache::bind(const std::shared_ptr<Texture>& texture) {
    Copy& copy = copies_[texture.get()];
    glBindTexture(GL_TEXTURE_2D, copy.name);
    if (!copy.source.expired() && copy.version == texture->version()) return;
    upload(*texture);
    copy.source = texture;
    copy.version = texture->version();
}

void TextureCache::sweep() {
    std::erase_if(copies_, [](const auto& entry) { return entry.second.source.expired(); });
}

}  // namespace engine::gl
