#pragma once

#include <map>

#include "pack/scope.h"

namespace pack {

/// The YAML sources: the palette, the documents that become assets and those that serve only as bases.
class Documents {
public:
    struct Document {
        std::string path;  ///< as it was written; without extension for one that is only a base
        Value root;
    };

    /// Takes a parsed file, whose source must outlive this object.
    void add(Value root, Problems& problems);

    /// By lower-case path.
    const std::map<std::string, Document>& all() const { return documents_; }
    const Scope& palette() const { return palette_; }

    /// The document that `base: name` means in `user`: one beside it, or else by its path. Null when there is none.
    const Document* findBase(const std::string& name, const Document& user) const;
    /// The plain tree that a document stands for, with bases, parameters and copies worked out.
    Value expand(const Document& document, Problems& problems) const;

private:
    void addDocument(std::string path, Value root);

    std::map<std::string, Document> documents_;
    Scope palette_;
};

}  // namespace pack
