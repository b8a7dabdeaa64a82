#include "engine/render/texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <stdexcept>

namespace engine {

ENGINE_ASSET(Texture, png);

namespace {
constexpr int LargestSide = 8192;
}

Texture::Texture(int width, int height, Pixel fill) { resize(width, height, fill); }

std::span<Texture::Pixel> Texture::edit() {
    ++version_;
    return pixels_;
}

void Texture::resize(int width, int height, Pixel fill) {
    if (width < 0 || height < 0 || width > LargestSide || height > LargestSide) {
        throw std::length_error("the picture is too large");
    }
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * height, fill);
    ++version_;
}

std::string Texture::encodePng() const {
    std::string bytes;
    auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), size);
    };
    stbi_write_png_to_func(append, &bytes, width_, height_, 4, pixels_.data(), width_ * 4);
    return bytes;
}

void Texture::decode(std::string_view bytes, const AssetResolver&) {
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, size, &width, &height, &channels)) throw std::runtime_error("not a picture");
    resize(width, height, {});

    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(data, size, &width, &height, &channels, 4), stbi_image_free);
    if (!decoded || width != width_ || height != height_) throw std::runtime_error("the picture is damaged");
    std::memcpy(static_cast<void*>(pixels_.data()), decoded.get(), pixels_.size() * sizeof(Pixel));
}

}  // namespace engine
