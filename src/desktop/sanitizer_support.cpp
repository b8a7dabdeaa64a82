#ifdef __SANITIZE_ADDRESS__
// Graphics drivers keep memory in their own statics. Once a driver is unloaded the leak checker takes that
// for a leak, in a module that it can no longer name, so in this build libraries stay loaded.
extern "C" int dlclose(void*) noexcept { return 0; }

// SDL starts the D-Bus library and never shuts it down.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

// The runtime of g++ 12 tracks the thread-local blocks of loaded libraries (the software rasteriser's compiler has
// one) and learns a block's bounds by a guess that fits only old C libraries: when it starts 16 bytes into a page, it
// reads them from the 16 bytes before it. Today those hold the runtime's own allocator's bookkeeping, so whenever the
// block lands there the leak checker scans a range like 0x79e7-0x1800008ae9 and its tracer dies at exit. Untracked,
// these blocks are scanned still: the dynamic linker allocates them, and the checker takes all it allocates as roots.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0:intercept_tls_get_addr=0"; }
#endif
