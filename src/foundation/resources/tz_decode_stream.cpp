#include "foundation/resources/tz_decode_stream.h"

namespace game {

using scramble::Begin, scramble::End, scramble::KeptAt, scramble::Marker, scramble::MarkerAt;

TzDecodeStream::TzDecodeStream(std::shared_ptr<InputStream> baseStream, std::string key)
    : _baseStream(std::move(baseStream)), _key(std::move(key)) {
    if (_key.empty()) throw std::invalid_argument("the scrambling key is empty");
    if (std::cmp_less(length(), MarkerAt + Marker.size())) return;

    const std::int64_t start = position();
    std::string mark(Marker.size(), '\0');
    seek(MarkerAt);
    _baseStream->read(mark.data(), mark.size());
    seek(KeptAt);
    _baseStream->read(_savedHeaderBytes.data(), _savedHeaderBytes.size());
    seek(start);

    _isEncrypted = mark == Marker;
    _shouldDecrypt = _isEncrypted && std::cmp_greater(length(), End);
}

std::size_t TzDecodeStream::read(char* buffer, std::size_t count) {
    const auto start = static_cast<std::size_t>(position());
    const std::size_t got = _baseStream->read(buffer, count);
    if (_shouldDecrypt) {
        for (std::size_t i = 0; i < got && start + i < End; ++i) buffer[i] = restored(buffer[i], start + i);
    }
    return got;
}

char TzDecodeStream::restored(char stored, std::size_t position) const {
    const auto isIn = [&](std::size_t first) { return position >= first && position < first + Marker.size(); };
    if (isIn(KeptAt)) return Marker[position - KeptAt];
    if (isIn(MarkerAt)) stored = _savedHeaderBytes[position - MarkerAt];
    return position < Begin ? stored : static_cast<char>(stored ^ _key[(position - Begin) % _key.size()]);
}

}  // namespace game
