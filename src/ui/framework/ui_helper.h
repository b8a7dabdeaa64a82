#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/prelude.h"

namespace game {

/// The string table's text for a key.
std::string tr(const std::string& key);
/// The same, used as a pattern: `tr("s_day", 3)`.
template <class First, class... Rest>
std::string tr(const std::string& key, const First& first, const Rest&... rest) {
    return format(tr(key), first, rest...);
}

/// Small services for panels and their rows. Searches go depth first and include inactive objects.
struct UIHelper {
    /// Of the first descendant of that name; nothing happens when there is none or it has no text.
    static void setText(Ref<Object> parent, std::string_view textname, std::string value);
    /// "1.50KB", "3.00MB".
    static std::string formatByteSize(std::int64_t bytes);

    /// The first such component on an object of that name, `root` included; empty when there is none.
    template <class T>
    static Ref<T> find(const Object& root, std::string_view name) {
        if (root.name() == name) {
            if (Ref<T> own = root.get<T>()) return own;
        }
        for (const Object* below : root.childrenView()) {
            if (Ref<T> found = find<T>(*below, name)) return found;
        }
        return {};
    }
    /// Both throw, naming `root` and the child, when there is none.
    static Object& child(Object& root, std::string_view name);
    template <class T>
    static T& child(const Object& root, std::string_view name) {
        if (Ref<T> found = find<T>(root, name)) return *found;
        throwMissing(root, name);
    }

    /// An instance of a template from the pool, as the last child of `list`, with its key texts translated and
    /// its buttons and toggles free of listeners. Throws when there is no such template.
    static Object& addRow(Object& list, const std::string& prefab);
    /// Returns every child of `list` to the pool.
    static void clearRows(Object& list);
    /// Of the scroll view around a list's content.
    static void scrollToTop(Object& list);

    /// How much of a dimmed button, or of the icon of a thing with nothing to give, is drawn.
    static constexpr float DimmedAlpha = 0.45f;
    /// Draws a button that has nothing to act on dimmed. It stays live, so that a tap on it can say why.
    static void dim(Object& button, bool dimmed);

    /// Drops the listeners of every button and toggle on and below `root`.
    static void dropListeners(Object& root);
    /// The sound of a tapped button.
    static void playClick();

private:
    [[noreturn]] static void throwMissing(const Object& root, std::string_view name);
};

}  // namespace game
