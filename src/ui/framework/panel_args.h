#pragma once

#include <any>
#include <concepts>
#include <initializer_list>
#include <string>
#include <vector>

namespace game {

/// What an opener hands to a panel: values of any kinds, such as `{count, 1.5f, "text", item}`.
/// Reading one that is missing or of another kind throws.
class PanelArgs {
public:
    struct Value {
        template <class T>
        requires(!std::same_as<T, Value> && !std::same_as<T, PanelArgs>) Value(T value) : held(std::move(value)) {}
        Value(const char* text) : held(std::string(text)) {}
        Value(double real) : held(static_cast<float>(real)) {}

        std::any held;
    };

    PanelArgs() = default;
    PanelArgs(std::initializer_list<Value> values) : values_(values) {}

    int size() const { return static_cast<int>(values_.size()); }
    bool empty() const { return values_.empty(); }

    /// Null when the element is missing or of another kind.
    template <class T>
    const T* find(int index) const {
        return index >= 0 && index < size() ? std::any_cast<T>(&values_[index].held) : nullptr;
    }
    template <class T>
    const T& at(int index) const {
        if (const T* value = find<T>(index)) return *value;
        refuse(index);
    }

    int intAt(int index) const { return at<int>(index); }
    /// An integer will do too.
    float floatAt(int index) const { return find<int>(index) ? static_cast<float>(intAt(index)) : at<float>(index); }
    const std::string& textAt(int index) const { return at<std::string>(index); }

private:
    [[noreturn]] void refuse(int index) const;

    std::vector<Value> values_;
};

}  // namespace game
