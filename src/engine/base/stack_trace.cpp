/*
 * Turns the return addresses of the current thread's stack into readable function names, up to 24
 * deep, leaving out those without a known symbol.
 */
#include "engine/base/stack_trace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace engine {

std::string demangled(const char* name) {
    // The demangler allocates with malloc, hence `free`. It returns null for a name that isn't
    // mangled, which is then given back unchanged.
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(name, nullptr, nullptr, nullptr),
                                                          std::free);
    return readable ? readable.get() : name;
}

std::string stackTrace() {
    std::array<void*, 24> calls;
    const int count = backtrace(calls.data(), calls.size());
    std::string trace;
    // Entry 0 is this function itself.
    for (int i = 1; i < count; ++i) {
        Dl_info symbol;
        if (!dladdr(calls[i], &symbol) || !symbol.dli_sname) continue;
        const std::string name = demangled(symbol.dli_sname);
        if (!trace.empty()) trace += '\n';
        trace += name.substr(0, name.find('('));
    }
    return trace;
}

}  // namespace engine
