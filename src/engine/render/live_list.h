#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace engine {

/// The live components of one class, for the renderer to walk. A member adds itself in `enabled` and removes
/// itself in `disabled`, both in constant time.
template <class T>
class LiveList {
public:
    /// In the order they came alive.
    std::span<T* const> all() {
        closeGaps();
        return members_;
    }
    /// `place` is a field of the member, which the list keeps up to date.
    void add(T& member, std::size_t& place) {
        if (gaps_ > members_.size() / 2) closeGaps();
        place = members_.size();
        members_.push_back(&member);
        places_.push_back(&place);
    }
    void remove(std::size_t place) {
        members_[place] = nullptr;
        places_[place] = nullptr;
        ++gaps_;
    }

private:
    void closeGaps() {
        if (gaps_ == 0) return;
        std::erase(members_, nullptr);
        std::erase(places_, nullptr);
        for (std::size_t index = 0; index < places_.size(); ++index) *places_[index] = index;
        gaps_ = 0;
    }

    std::vector<T*> members_;
    std::vector<std::size_t*> places_;
    std::size_t gaps_ = 0;
};

/// Derives a component from `Base` and keeps it in the list `T::live()` while it is live.
template <class T, class Base>
class Listed : public Base {
public:
    /// Valid until a component of the class is enabled or disabled.
    static std::span<T* const> live() { return list().all(); }

    void enabled() override { list().add(static_cast<T&>(*this), place_); }
    void disabled() override { list().remove(place_); }

private:
    static LiveList<T>& list() {
        static auto* const members = new LiveList<T>;  // components may be disabled while statics are destroyed
        return *members;
    }

    std::size_t place_ = 0;
};

}  // namespace engine
