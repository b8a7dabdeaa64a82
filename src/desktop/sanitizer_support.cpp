#ifdef __SANITIZE_ADDRESS__
// Graphics drivers keep memory in their own statics. Once a driver is unloaded the leak checker takes that
// for a leak, in a module that it can no longer name, so in this build libraries stay loaded.
extern "C" int dlclose(void*) noexcept { return 0; }

// SDL starts the D-Bus library and never shuts it down.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
