#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

/// Only ASCII letters have a case.
inline bool equalIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char letter) { return letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

/// A small map whose keys ignore letter case. An entry keeps the place and spelling it was first set with.
template <class Value>
class CaselessMap {
public:
    /// Null when the key is missing.
    const Value* find(std::string_view key) const {
        const std::size_t index = indexOf(key);
        return index < size() ? &entries_[index].second : nullptr;
    }
    void set(std::string_view key, Value value) {
        const std::size_t index = indexOf(key);
        if (index == size()) entries_.emplace_back(key, Value());
        entries_[index].second = std::move(value);
    }
    void erase(std::string_view key) {
        if (const std::size_t index = indexOf(key); index < size()) entries_.erase(entries_.begin() + index);
    }

    std::size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::size_t indexOf(std::string_view key) const {
        return std::find_if(begin(), end(), [&](const auto& entry) { return equalIgnoringCase(entry.first, key); }) -
               begin();
    }

    std::vector<std::pair<std::string, Value>> entries_;
};

}  // namespace game
