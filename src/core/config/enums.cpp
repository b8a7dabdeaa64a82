/*
 * Supplies the text names of the kinds of usable object, as a fixed table that pairs each name
 * with its enumerator.
 */
#include "core/config/enums.h"

namespace game {

// The argument's value is not read. Its type alone picks this overload, so a caller may pass
// whichever enumerator is at hand.
std::span<const engine::EnumName<OperationIconType>> enumNames(OperationIconType) {
    using enum OperationIconType;
    // The pairs follow the order of the enumeration, from none at 0 to kennel at 28, and each name
    // is spelled as its enumerator, with the capital in Refrigerator. A new kind needs a pair here
    // as well, since the compiler does not notice a missing one. Add it at the end of the
    // enumeration: the enumerators carry no explicit numbers, so one put in the middle would shift
    // those after it, and tables and saves store these numbers.
    static constexpr engine::EnumName<OperationIconType> names[] = {{"none", none},
                                                                    {"item", item},
                                                                    {"door", door},
                                                                    {"save", save},
                                                                    {"make", make},
                                                                    {"plant", plant},
                                                                    {"mapGate", mapGate},
                                                                    {"npc", npc},
                                                                    {"box", box},
                                                                    {"road", road},
                                                                    {"storage", storage},
                                                                    {"shop", shop},
                                                                    {"hideDoor", hideDoor},
                                                                    {"fishing", fishing},
                                                                    {"well", well},
                                                                    {"tent", tent},
                                                                    {"Refrigerator", Refrigerator},
                                                                    {"lightSwitch", lightSwitch},
                                                                    {"build", build},
                                                                    {"farm", farm},
                                                                    {"bucket", bucket},
                                                                    {"dryingTable", dryingTable},
                                                                    {"fermentationTable", fermentationTable},
                                                                    {"pet", pet},
                                                                    {"furniture", furniture},
                                                                    {"motorbike", motorbike},
                                                                    {"torch", torch},
                                                                    {"compost", compost},
                                                                    {"kennel", kennel}};
    // The span only points at the array, which is static and so is still there after the return.
    return names;
}

}  // namespace game
