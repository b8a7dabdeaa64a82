#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/bundle.h"
#include "engine/assets/scramble.h"
#include "foundation/prelude.h"

namespace game {

/// Restores a scrambled bundle while it is read; any other file passes through. The three bytes that the
/// scrambling overwrote read as its marker.
class TzDecodeStream final : public InputStream {
public:
    /// Throws when the key is empty.
    TzDecodeStream(std::shared_ptr<InputStream> baseStream, std::string key);

    /// The file carries the marker.
    bool IsEncrypted() const { return _isEncrypted; }
    /// It also is long enough to have been scrambled.
    bool ShouldDecrypt() const { return _shouldDecrypt; }

    std::size_t read(char* buffer, std::size_t count) override;
    void seek(std::int64_t position) override { _baseStream->seek(position); }
    std::int64_t position() const override { return _baseStream->position(); }
    std::int64_t length() const override { return _baseStream->length(); }

private:
    char restored(char stored, std::size_t position) const;

    std::shared_ptr<InputStream> _baseStream;
    std::string _key;
    std::array<char, scramble::Marker.size()> _savedHeaderBytes{};
    bool _isEncrypted = false, _shouldDecrypt = false;
};

}  // namespace game
