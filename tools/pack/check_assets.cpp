#include <algorithm>

#include "pack/checks.h"

namespace pack {

namespace {

constexpr int MostProblemsPerDocument = 30;

/// A document names an asset whose own problem is reported elsewhere.
struct BrokenReference {};

/// The value that a reader's error is about, and how to name it to an author.
struct Culprit {
    Value* value = nullptr;
    Value* owner = nullptr;  ///< the map that holds it, or the nearest one above
    std::string member;      ///< of `owner`
    std::string trail;
};

Culprit findCulprit(Value& root, const std::vector<std::string>& place) {
    Culprit culprit{&root};
    std::vector<std::string> steps;
    for (const std::string& step : place) {
        Value& value = *culprit.value;
        const int index = parseInt(step).value_or(-1);
        if (Value* member = value.find(step)) {
            culprit = {member, &value, step};
            if (step != "children") steps.push_back(step);
        } else if (value.isList() && index >= 0 && index < std::ssize(value.items)) {
            culprit.value = &value.items[index];
            const Value* name = culprit.value->find("name");
            steps.push_back(name ? name->text : step);
        } else {
            steps.push_back(step);
        }
    }
    culprit.trail = steps.empty() ? "" : join(steps, "/") + ": ";
    return culprit;
}

class AssetChecker {
public:
    AssetChecker(Content& content, Problems& problems) : content_(content), problems_(problems) {}

    /// Null when the asset is broken.
    std::shared_ptr<Asset> load(Item& item) {
        if (const auto known = decoded_.find(&item); known != decoded_.end()) return known->second;
        std::shared_ptr<Asset> asset;
        loading_.insert(&item);
        try {
            if (!item.broken)
                problems_.attempt(item.origin, [&] { asset = item.document ? read(item) : decode(item, item.bytes); });
        } catch (const BrokenReference&) {
        }
        loading_.erase(&item);
        return decoded_[&item] = asset;
    }

    void checkTextKeys(const Value& value) {
        if (value.isScalar() && value.key != "name" && isTextKey(value.text) && !content_.hasText(value.text)) {
            problems_.add(value.place(), "no text has the key " + value.text);
        }
        for (const Value& item : value.items) checkTextKeys(item);
    }

private:
    std::shared_ptr<Asset> decode(Item& item, const std::string& bytes) {
        return decodeAsset(item.path, bytes, [&](const std::string& path) -> std::shared_ptr<Asset> {
            if (!content_.hasAsset(path)) return nullptr;
            Item& other = content_.items.at(toLower(path));
            if (loading_.contains(&other)) throw ReadError(inQuotes(path) + " leads back to this asset");
            item.references.insert(toLower(path));
            std::shared_ptr<Asset> asset = load(other);
            if (!asset) throw BrokenReference{};
            return asset;
        });
    }

    /// A reader stops at its first error, so what it refuses is left out and the rest is read again.
    std::shared_ptr<Asset> read(Item& item) {
        std::optional<Value> rest;
        for (int round = 0; round < MostProblemsPerDocument; ++round) {
            try {
                return decode(item, rest ? rest->json() : item.bytes);
            } catch (const ReadError& error) {
                const bool isFirst = !rest;
                if (isFirst) rest = item.document;
                const Culprit culprit = findCulprit(*rest, error.place);
                // A complaint about the whole may only be about what was left out.
                if (isFirst || culprit.owner) report(item, culprit, error.problem);
                if (!culprit.owner) break;
                culprit.owner->take(culprit.member);
            }
        }
        return nullptr;
    }

    /// A fault of a base is reported once, not for everything that is built on it.
    void report(const Item& item, const Culprit& culprit, const std::string& problem) {
        const Place place = culprit.value->place();
        if (!reported_.emplace(place, problem).second) return;
        problems_.add(place,
                      culprit.trail + problem + (place.file == item.origin.file ? "" : " (in " + item.path + ")"));
    }

    Content& content_;
    Problems& problems_;
    std::map<const Item*, std::shared_ptr<Asset>> decoded_;
    std::set<const Item*> loading_;
    std::set<std::pair<Place, std::string>> reported_;
};

}  // namespace

void checkAssets(Content& content, Problems& problems) {
    AssetChecker checker(content, problems);
    std::map<std::string, const Item*> scenes;
    for (auto& [key, item] : content.items) {
        if (!item.isShipped()) continue;
        // What a tool has made is decoded only when something refers to it.
        const auto asset = item.document || item.origin.file == item.path ? checker.load(item) : nullptr;
        if (item.document && std::dynamic_pointer_cast<TextAsset>(asset) && !key.ends_with(".txt")) {
            problems.add(item.origin, "no kind of asset has the extension " + extensionOf(key));
        }
        if (item.document) checker.checkTextKeys(*item.document);
        if (!isScene(key)) continue;
        const auto [first, isNew] = scenes.try_emplace(stemOf(key), &item);
        if (!isNew) problems.add(item.origin, "a scene of this name is already at " + first->second->origin.text());
    }
}

}  // namespace pack
