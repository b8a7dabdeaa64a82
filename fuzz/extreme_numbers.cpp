// Random bytes seldom make a number that parses and is extreme, yet those are what the rules must survive.

#include <cstddef>
#include <random>
#include <string>

// Supplied by libFuzzer: its ordinary mutation of bytes, which the mutator below falls back on.
extern "C" std::size_t LLVMFuzzerMutate(char* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(char* data, std::size_t size, std::size_t maxSize, unsigned seed) {
    constexpr const char* Extremes[] = {"0",     "-1",         "1",          "2",           "13",         "1000",
                                        "65536", "2147483647", "2147483646", "-2147483648", "1000000000", "-100000"};
    constexpr const char* NoIntegers[] = {"3e38", "-3e38", "1e-40", "4294967296", "null"};
    constexpr const char* Digits = "-.0123456789";

    std::minstd_rand random(seed);
    // About a third of the calls keep the ordinary mutation. Empty input must take this way too,
    // as the modulo by text.size() below would divide by zero.
    if (size == 0 || random() % 3 == 0) return LLVMFuzzerMutate(data, size, maxSize);

    std::string text(data, size);
    // Makes 1, 2, 4, 8 or 16 tries. One that starts behind the last digit finds nothing and
    // changes nothing.
    for (unsigned changes = 1u << random() % 5; changes > 0; --changes) {
        const std::size_t digit = text.find_first_of("0123456789", random() % text.size());
        if (digit == text.npos) continue;
        // Widens the digit to its whole number: in "ADD(a,-15)" a hit on the 5 gives first = 6,
        // and "-15" is replaced. At the start of the text npos + 1 wraps to 0.
        const std::size_t first = text.find_last_not_of(Digits, digit) + 1;
        text.replace(
            first, text.find_first_not_of(Digits, digit) - first,
            random() % 16 ? Extremes[random() % std::size(Extremes)] : NoIntegers[random() % std::size(NoIntegers)]);
    }
    // Cuts the text to maxSize, as replacements can make it longer, and answers the length that
    // was kept.
    return text.copy(data, maxSize);
}
