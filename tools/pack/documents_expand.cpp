/*
 * Turns a YAML document into the plain tree it stands for. Expansion recurses from the root: a
 * node first works out its base, which is a part or another document with a scope of its own, and
 * then lays its own members over the result. Children are added copy by copy, going through the
 * same steps in a scope that holds the names of their stamp. A Context carries the position in
 * this recursion, while one Expander holds the palette scope and the dice for the whole document.
 */
#include <algorithm>

#include "pack/documents.h"
#include "pack/stamps.h"

namespace pack {

namespace {

using Document = Documents::Document;
using Kind = Value::Kind;

// Cycles are not tracked; they end with an error once the chain of bases reaches a depth of 41.
constexpr int DeepestBase = 40;

bool isComponent(const Value& member) { return std::isupper(static_cast<unsigned char>(member.key[0])); }

bool isDirective(std::string_view key) {
    return key == "base" || key == "with" || key == "params" || key == "define" || key == "edit" || key == "remove";
}

bool isTrue(const Value& value) {
    if (value.isScalar()) return !value.text.empty() && value.text != "false" && value.asNumber() != 0.0;
    return !value.items.empty();
}

/// Maps merge member by member; anything else replaces.
void merge(Value& map, Value member) {
    // Merging {size: {y: 5}} into {size: {x: 1, y: 2}} gives x 1 and y 5, while a list takes the
    // place of the old list.
    Value* old = map.find(member.key);
    if (old && old->isMap() && member.isMap()) {
        for (Value& inner : member.items) merge(*old, std::move(inner));
    } else {
        // Copied first, since the member that owns the key is moved away in the same call.
        const std::string key = member.key;
        map.set(key, std::move(member));
    }
}

// Points into the tree, so adding to or erasing from the siblings can leave it dangling.
struct Child {
    Value* siblings;
    Value* node;
};

/// The nearest node of that name below `node`.
std::optional<Child> findBelow(Value& node, std::string_view name) {
    // Goes level by level. The vector grows while it is walked, which is why the loop uses an
    // index. On one level, the first match in order wins.
    std::vector<Value*> parents{&node};
    for (std::size_t next = 0; next < parents.size(); ++next) {
        Value* children = parents[next]->find("children");
        if (!children) continue;
        for (Value& child : children->items) {
            if (const Value* own = child.find("name"); own && own->text == name) return Child{children, &child};
            parents.push_back(&child);
        }
    }
    return std::nullopt;
}

// Steps need not be direct children: "Panel/Title" takes the nearest Panel, then the nearest Title
// anywhere below it.
Child descendant(Value& node, const std::string& path, const Value& at) {
    Child child{nullptr, &node};
    for (const std::string& name : split(path, '/')) {
        const std::optional<Child> found = findBelow(*child.node, name);
        if (!found) at.fail("the base has nothing named " + inQuotes(path));
        child = *found;
    }
    return child;
}

void removeNamed(Value& node, const Value& names) {
    for (const Value& name : names.isScalar() ? std::vector{names} : names.elements()) {
        // A member of the node itself goes first; a descendant is looked for when there is no such
        // member.
        if (node.take(name.scalar())) continue;
        const auto [siblings, child] = descendant(node, name.text, name);
        // The pointer difference is the child's index. Erasing moves the later siblings, so the
        // next name is looked up afresh.
        siblings->items.erase(siblings->items.begin() + (child - siblings->items.data()));
    }
}

/// Where a node is written: what its names and its bases mean.
struct Context {
    const Document& document;
    // Holds the parameters of the document, but not the names of a copy.
    const Scope& documentScope;
    const Scope& scope;
    int depth = 0;

    Context with(const Scope& inner) const { return {document, documentScope, inner, depth}; }
};

class Expander {
public:
    // Whether objects are made depends on the outermost document and holds for its bases too.
    Expander(const Documents& documents, const Document& document, Problems& problems)
        : documents_(documents), problems_(problems), dice_(document.path), makesObjects_(isTemplate(document.path)) {
        top_ = documents.palette().inner();
        // The scope points at a member of this object, so an Expander must not be copied or moved.
        top_.dice = &dice_;
    }

    Value expand(const Document& document) {
        return named(instance(document.root, {}, document, nullptr, 0), document.root, stemOf(document.path));
    }

private:
    /// The root of a document, or a part under its `define`, which also sees the document's parameters.
    Value instance(const Value& root, Value arguments, const Document& document, const Context* definer, int depth) {
        // A part starts from its document's parameters and so does not see the "i" of the copy
        // that uses it. Another document starts from the palette and sees none of its user's
        // names.
        Scope scope = (definer ? definer->documentScope : top_).inner();
        if (const Value* params = root.find("params")) {
            for (const Value& param : params->members()) {
                // Takes the argument out, so that what remains can go to the base. A default is
                // evaluated with the parameters before it already set.
                std::optional<Value> given = arguments.take(param.key);
                scope.names.set(param.key, given ? std::move(*given) : scope.evaluate(param));
            }
        }
        return node(root, {document, definer ? definer->documentScope : scope, scope, depth}, std::move(arguments));
    }

    /// `passedOn` are the arguments that this node's own parameters did not take; they are for its base.
    Value node(const Value& source, const Context& context, Value passedOn = {}) {
        Value arguments = source.find("with") ? context.scope.evaluate(source.require("with")) : Value{};
        // Set last, so arguments from the user win over this node's own "with".
        for (const Value& argument : passedOn.items) arguments.set(argument.key, argument);

        Value result = source.made(Kind::Map);
        if (const Value* base = source.find("base")) {
            result = inherit(*base, std::move(arguments), context);
        } else if (!arguments.members().empty()) {
            // A misspelt argument is handed down from base to base and reported here, where
            // nothing is left to take it.
            arguments.items.front().fail("there is no parameter " + inQuotes(arguments.items.front().key));
        }
        apply(source, context, result);
        return result;
    }

    Value inherit(const Value& base, Value arguments, const Context& context) {
        arguments.members();
        if (context.depth > DeepestBase) base.fail("this is a base of itself");
        const std::string name = context.scope.evaluate(base).scalar();
        // A part of the same document hides another document of that name.
        const Value* parts = context.document.root.find("define");
        if (const Value* part = parts ? parts->find(name) : nullptr) {
            return named(instance(*part, std::move(arguments), context.document, &context, context.depth + 1), *part,
                         name);
        }
        const Document* other = documents_.findBase(name, context.document);
        if (!other) base.fail("there is no base " + inQuotes(name));
        return named(instance(other->root, std::move(arguments), *other, nullptr, context.depth + 1), other->root,
                     stemOf(name));
    }

    /// An object is called after its document or part, unless that gives a name.
    Value named(Value node, const Value& source, const std::string& name) const {
        // Replaces a name that came with the base: a document "shop" built on "window" is called
        // "shop".
        if (makesObjects_ && !source.find("name")) node.set("name", node.made(Kind::Quoted, name));
        return node;
    }

    /// Lays what `source` says over `target`, which is empty, a base or an inherited descendant.
    void apply(const Value& source, const Context& context, Value& target) {
        // The order matters: removing first lets a member be written anew instead of merged, and
        // edits reach the inherited descendants, not the children that this node adds.
        if (const Value* names = source.find("remove")) removeNamed(target, context.scope.evaluate(*names));
        if (const Value* edits = source.find("edit")) edit(*edits, context, target);
        for (const Value& member : source.members()) {
            if (isDirective(member.key)) continue;
            if (makesObjects_ && member.key == "children") {
                // Inherited children stay and the new ones go after them, instead of the list
                // being replaced.
                if (!target.find("children")) target.set("children", member.made(Kind::List));
                addChildren(member, context, *target.find("children"));
                continue;
            }
            Value value = context.scope.evaluate(member);
            if (makesObjects_ && value.isNull() && isComponent(value)) value.kind = Kind::Map;
            // Marked as quoted, so that a name such as 12 stays text.
            if (value.isScalar() && (value.key == "name" || value.key == "tag")) value.kind = Kind::Quoted;
            merge(target, std::move(value));
        }
    }

    void edit(const Value& edits, const Context& context, Value& target) {
        // One value can stand for a whole map of edits. The recursion ends after one step, as
        // evaluatedTree refuses a scalar.
        if (edits.isScalar()) return edit(evaluatedTree(edits, context), context, target);
        for (const Value& change : edits.members()) {
            if (change.find("base") || change.find("with"))
                change.fail("an edit cannot change a base or its parameters");
            apply(change, context, *descendant(target, context.scope.substitute(change.key, change), change).node);
        }
    }

    /// What a parameter that stands for nodes holds.
    static Value evaluatedTree(const Value& reference, const Context& context) {
        Value tree = context.scope.evaluate(reference);
        if (tree.isScalar()) reference.fail("objects are needed here, not " + inQuotes(tree.text));
        return tree;
    }

    void addChildren(const Value& children, const Context& context, Value& list) {
        if (children.isScalar()) return addChildren(evaluatedTree(children, context), context, list);
        for (const Value& child : children.items) {
            // A child that fails is reported on its own, and its siblings are still added.
            problems_.attempt(child.place(), [&] {
                // A scalar entry refers to nodes held elsewhere, such as in a parameter. When
                // these are a list, its entries are added in its place.
                Value source = child.isScalar() ? evaluatedTree(child, context) : child;
                if (source.isList()) return addChildren(source, context, list);
                if (children.isMap() && !source.find("name")) source.set("name", child.made(Kind::Quoted, child.key));
                if (!source.isNull()) addCopies(std::move(source), context, list);
            });
        }
    }

    void addCopies(Value source, const Context& context, Value& list) {
        // Taken out so that it does not end up in the result. It is evaluated anew for each copy
        // and can so depend on "i".
        const std::optional<Value> condition = source.take("if");
        const std::optional<std::vector<Stamp>> stamps = takeStamps(source, context.scope);
        int index = 0;
        // Without stamps, one blank stamp gives a single copy, and "i" is not set.
        for (const Stamp& stamp : stamps.value_or(std::vector<Stamp>(1))) {
            Scope scope = context.scope.inner();
            scope.names = stamp.names;
            // Counts before left-out stamps are skipped, so numbers follow the pattern: of four
            // with the second left out, the copies get 0, 2 and 3.
            if (stamps) scope.names.set("i", source.madeNumber(index++));
            if (stamp.left) continue;
            if (condition && !isTrue(scope.evaluate(*condition))) continue;
            Value copy = node(source, context.with(scope));
            stamp.pose(copy);
            list.items.push_back(std::move(copy));
        }
    }

    const Documents& documents_;
    Problems& problems_;
    Dice dice_;
    Scope top_;
    bool makesObjects_;  ///< a tree of objects, and not a material or the like
};

}  // namespace

// Dice and scopes belong to one call, so documents expanded side by side do not disturb each
// other.
Value Documents::expand(const Document& document, Problems& problems) const {
    return Expander(*this, document, problems).expand(document);
}

}  // namespace pack
