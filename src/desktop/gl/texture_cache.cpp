/*
 * Uploads a texture's pixels when it is bound and its version has moved on, either whole or by
 * changed rows. Each copy remembers the source, version and size it was made from, and those help
 * to decide between the two. Binding comes before uploading, since the GL calls act on the bound
 * texture.
 */
#include "desktop/gl/texture_cache.h"

#include <vector>

namespace engine::gl {

namespace {

std::vector<Texture::Pixel> premultiplied(std::span<const Texture::Pixel> straight) {
    std::vector<Texture::Pixel> pixels(straight.begin(), straight.end());
    for (Texture::Pixel& pixel : pixels) {
        if (pixel.a == 255) continue;
        auto scaled = [alpha = pixel.a](unsigned part) {
            // Adding 127 rounds to the nearest: 3 at an alpha of 128 gives 2, not 1.
            return static_cast<std::uint8_t>((part * alpha + 127) / 255);
        };
        pixel = {scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
    }
    return pixels;
}

void uploadChangedRows(const Texture& texture, std::uint64_t since) {
    for (int row = 0; row < texture.height(); ++row) {
        // Joins neighbouring changed rows into one upload: rows 2 to 4 go as three rows from 2 on.
        const int first = row;
        while (row < texture.height() && texture.rowChangedSince(row, since)) ++row;
        if (row == first) continue;
        const auto pixels =
            premultiplied(texture.pixels().subspan(first * texture.width(), (row - first) * texture.width()));
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, texture.width(), row - first, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.data());
    }
}

void upload(const Texture& texture) {
    std::vector<Texture::Pixel> pixels = premultiplied(texture.pixels());
    // An empty texture becomes a single default pixel.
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
    // A new texture can sit at the address of one that is gone; the expired source tells them
    // apart, and a fresh entry also counts as expired.
    if (!copy.source.expired() && copy.version == texture->version()) return;
    const glm::ivec2 size(texture->width(), texture->height());
    // Pictures from files are uploaded whole, since patching rows would leave their smaller
    // mipmaps stale.
    const bool patchable = !copy.source.expired() && copy.size == size && texture->path().empty();
    patchable ? uploadChangedRows(*texture, copy.version) : upload(*texture);
    copy.size = size;
    copy.source = texture;
    copy.version = texture->version();
}

void TextureCache::sweep() {
    std::erase_if(copies_, [](const auto& entry) { return entry.second.source.expired(); });
}

}  // namespace engine::gl
