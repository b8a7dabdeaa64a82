/*
 * Turns JSON into a tree of nodes, and the nodes into trees of objects. `decode` parses the text
 * into `Node`s, which keep component values as JSON, then builds a trial copy that reports wrong
 * fields and collects the named assets; that copy is freed at once. Later copies come from
 * `dormantCopy`, which reads the same values again but takes assets from the collected map. A copy
 * stays dormant until `refreshActivity`, so it has to be placed before that call.
 */
#include "engine/assets/template.h"

#include <map>

#include "engine/base/json_value.h"
#include "engine/runtime/world.h"

namespace engine {

ENGINE_ASSET(Template, prefab);
ENGINE_ASSET(Template, scene);

namespace {

using Kind = JsonValue::Kind;
using Place = std::vector<std::string>;

/// Runs a step that reads the value at `place`, and adds that place to its errors.
template <class Step>
void readAt(const Place& place, const Step& step) {
    try {
        step();
    } catch (const ReadError& error) {
        Place whole = place;
        whole.insert(whole.end(), error.place.begin(), error.place.end());
        throw ReadError(error.problem, std::move(whole));
    }
}

// Only the first part of the path is searched for deeply; the rest is looked up from that one
// match. "window/title" finds `window`, then `title` from there, without trying another `window`.
Object* findLinked(Object& from, const std::string& path) {
    if (path == ".") return &from;
    const std::size_t slash = path.find('/');
    const Ref<Object> first = from.findDeep(path.substr(0, slash));
    return (first && slash != path.npos ? first->find(path.substr(slash + 1)) : first).get();
}

}  // namespace

struct Template::Node {
    struct Part {
        const detail::ComponentType* type;
        JsonValue fields;
        Place place;  ///< within its node
    };

    std::string name, tag;
    int layer = 0;
    bool active = true;
    Vec3 position, scale{1};
    Quat rotation;
    std::vector<Part> parts;
    std::vector<Node> children;

    /// Takes the component values out of `json`.
    void read(JsonValue& json) {
        if (json.kind != Kind::Map) throw ReadError("expected an object");
        JsonValue* childList = nullptr;
        for (std::size_t i = 0; i < json.keys.size(); ++i) {
            if (json.keys[i] == "children") {
                childList = &json.items[i];
            } else {
                readAt({json.keys[i]}, [&] { readMember(json.keys[i], json.items[i]); });
            }
        }
        // Children come last because they start with this node's layer, and the JSON may list
        // "children" before "layer".
        if (childList) readChildren(*childList);
    }

    void readMember(const std::string& key, JsonValue& value) {
        const ContentContext content;
        const JsonReader reader(value, &content);
        if (key == "name") return Field(name).read(reader);
        if (key == "tag") return Field(tag).read(reader);
        if (key == "active") return Field(active).read(reader);
        if (key == "position") return Field(position).read(reader);
        if (key == "rotation") return Field(rotation).read(reader);
        if (key == "scale") return Field(scale).read(reader);
        if (key == "layer") {
            layer = Layers::number(reader.text());
            return;
        }

        const detail::ComponentType* type = detail::findComponentType(key);
        if (!type) throw ReadError("unknown component \"" + key + "\"");
        // A single value is one component and a list is one per item, so an empty list adds none.
        // The index becomes part of `place` only for a list.
        if (value.kind != Kind::List) return parts.push_back({type, std::move(value), {key}});
        for (std::size_t i = 0; i < value.items.size(); ++i) {
            parts.push_back({type, std::move(value.items[i]), {key, std::to_string(i)}});
        }
    }

    void readChildren(JsonValue& list) {
        if (list.kind != Kind::List && list.kind != Kind::Null) throw ReadError("expected a list", {"children"});
        children.resize(list.items.size());
        for (std::size_t i = 0; i < children.size(); ++i) {
            children[i].layer = layer;
            readAt({"children", std::to_string(i)}, [&] { children[i].read(list.items[i]); });
        }
    }
};

struct Template::Data {
    Node root;
    /// Everything the template names, held so that it can be instantiated after its bundle is closed.
    std::map<std::string, std::shared_ptr<Asset>> assets;
};

/// Makes a dormant copy: first all objects and components, so that fields can link to any of them.
class Template::Builder {
public:
    // The whole tree is built before any field is read, so a link may point to an object later in
    // the tree. If filling fails, the constructor frees the copy itself; once it succeeds, the
    // copy is the caller's to free or wake.
    Builder(const Node& root, AssetResolver resolve) : copy_(build(root, nullptr)) {
        content_.asset = std::move(resolve);
        content_.link = [this](const std::string& path) {
            Object* found = nullptr;
            // Climbs from the object being filled to the top of the copy. The copy has not been
            // put under a parent yet, so a link cannot reach outside it.
            for (Object* from = filling_; from && !found; from = from->parent_) found = findLinked(*from, path);
            return found;
        };
        try {
            fill(root, copy_);
        } catch (...) {
            World::free(copy_);
            throw;
        }
    }

    Object& copy() const { return copy_; }

    /// Moves a dormant object without waking it.
    static void place(Object& object, Object* parent) {
        object.unlink();
        object.link(parent);
        object.invalidatePose();
    }

private:
    // Adds components and children in node order, because `fill` pairs them with the node's parts
    // and children by index.
    static Object& build(const Node& node, Object* parent) {
        Object& object = World::createDormant(node.name, parent);
        object.tag_ = node.tag;
        object.layer_ = node.layer;
        object.activeSelf_ = node.active;
        object.localPosition_ = node.position;
        object.localRotation_ = node.rotation;
        object.localScale_ = node.scale;
        for (const Node::Part& part : node.parts) object.attach(part.type->create(), part.type->hooks);
        for (const Node& child : node.children) build(child, &object);
        return object;
    }

    void fill(const Node& node, Object& object) {
        // Links are searched from this object. Its own components are all filled before the
        // children change `filling_`, so the value need not be restored.
        filling_ = &object;
        for (std::size_t i = 0; i < node.parts.size(); ++i) {
            Component& component = *object.components_[i];
            // Without an "enabled" member the component keeps the state it was created with.
            bool enabled = component.isEnabled();
            readAt(node.parts[i].place, [&] {
                JsonReader(node.parts[i].fields, &content_).record([&](Fields& fields) {
                    component.fields(fields);
                    fields("enabled", enabled);
                });
            });
            component.setEnabled(enabled);
        }
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            try {
                fill(node.children[i], *object.children_[i]);
            } catch (const ReadError& error) {
                throw error.inside(std::to_string(i)).inside("children");
            }
        }
    }

    Object& copy_;
    Object* filling_ = nullptr;
    ContentContext content_;
};

Template::Template() : data_(std::make_unique<Data>()) {}
// Defined here because `std::unique_ptr` needs the complete `Data` to delete it.
Template::~Template() = default;

std::shared_ptr<Template> Template::fromJson(std::string_view json, const AssetResolver& resolve) {
    auto made = std::make_shared<Template>();
    made->decode(json, resolve);
    return made;
}

void Template::decode(std::string_view bytes, const AssetResolver& resolve) {
    JsonValue json = JsonValue::parse(bytes);
    data_->root.name = name();
    data_->root.read(json);

    // A trial copy finds every wrong field, and every asset that the fields name.
    const Builder trial(data_->root, [&](const std::string& path) {
        // The entry is made even when no asset is found, so `at` in `dormantCopy` finds the paths
        // met here. A null entry is resolved again at the next mention.
        std::shared_ptr<Asset>& asset = data_->assets[path];
        if (!asset && resolve) asset = resolve(path);
        return asset;
    });
    World::free(trial.copy());
}

Object& Template::dormantCopy(Ref<Object> parent) const {
    Object& copy = Builder(data_->root, [&](const std::string& path) { return data_->assets.at(path); }).copy();
    if (parent) Builder::place(copy, parent.get());
    return copy;
}

Ref<Object> Template::instantiate(Ref<Object> parent) const {
    Object& copy = dormantCopy(parent);
    World::get().refreshActivity(copy);
    return copy;
}

Ref<Object> Template::instantiate(Vec3 position, Quat rotation, Ref<Object> parent) const {
    Object& copy = dormantCopy(parent);
    // The pose is set after the parent is linked and before the copy wakes, so components start
    // out at the final place.
    copy.setPosition(position);
    copy.setRotation(rotation);
    World::get().refreshActivity(copy);
    return copy;
}

void Template::instantiateAsScene() const {
    Object& holder = dormantCopy({});
    // `place` takes objects out of `children_`, so the loop needs its own list. The holder is
    // freed once they have left it, and the scene's objects wake in one call after all of them are
    // placed.
    const std::vector<Object*> objects = holder.children_;
    for (Object* object : objects) Builder::place(*object, nullptr);
    World::free(holder);
    World::get().refreshActivity(objects);
}

Vec3 Template::position() const { return data_->root.position; }
Quat Template::rotation() const { return data_->root.rotation; }
Vec3 Template::scale() const { return data_->root.scale; }

}  // namespace engine
