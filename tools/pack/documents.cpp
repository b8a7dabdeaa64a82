/*
 * Sorts parsed YAML roots into palette names and documents, and finds the document that a base
 * means.
 */
#include "pack/documents.h"

namespace pack {

void Documents::add(Value root, Problems& problems) {
    const std::string path = withoutExtension(root.source->path);
    if (path == "palette" || extensionOf(path) == ".palette") {
        for (const Value& entry : root.members()) {
            problems.attempt(entry.place(), [&] {
                if (const Value* twin = palette_.find(entry.key))
                    entry.fail("already named at " + twin->place().text());
                if (entry.isNull()) entry.fail("no value; a colour needs quotes, as in \"#aabbcc\"");
                // Evaluated against the names set so far, so an entry can use those before it,
                // also from palettes added earlier.
                palette_.names.set(entry.key, palette_.evaluate(entry));
            });
        }
    } else if (extensionOf(path) == ".set") {
        // One file gives many documents here: the key "red.mat" in "ui/a.set.yaml" becomes
        // "ui/red.mat".
        for (const Value& entry : root.members()) {
            problems.attempt(entry.place(), [&] { addDocument(folderOf(path) + entry.key, entry); });
        }
    } else {
        addDocument(path, std::move(root));
    }
}

void Documents::addDocument(std::string path, Value root) {
    root.members();
    root.kind = Value::Kind::Map;
    root.key.clear();
    root.line = std::max(root.line, 1);
    // The root is copied, not moved, since the failure below still needs it.
    const auto [entry, isNew] = documents_.try_emplace(toLower(path), Document{path, root});
    if (!isNew) root.fail(inQuotes(path) + " is already written at " + entry->second.root.place().text());
}

// For "glow" used in "fx/a.mat" it tries "fx/glow", "fx/glow.mat" and "fx/glow.prefab", then the
// same three without the folder. Skipping the user itself lets a document extend one of its own
// name elsewhere.
const Documents::Document* Documents::findBase(const std::string& name, const Document& user) const {
    for (const std::string& folder : {folderOf(user.path), std::string()}) {
        for (const std::string& extension : {std::string(), extensionOf(user.path), std::string(".prefab")}) {
            const auto found = documents_.find(toLower(folder + name + extension));
            if (found != documents_.end() && &found->second != &user) return &found->second;
        }
    }
    return nullptr;
}

}  // namespace pack
