#pragma once

#include "pack/content.h"
#include "pack/packer.h"

namespace pack {

/// Writes the bundles and their description files, and removes those of an earlier set. Leaves a file that
/// is already right alone, and answers how many it wrote.
int writeBundleSet(const Content& content, const Options& options);

}  // namespace pack
