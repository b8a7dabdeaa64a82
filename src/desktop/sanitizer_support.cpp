#ifdef __SANITIZE_ADDRESS__
// Graphics drivers keep memory in their own statics. Once a driver is unloaded the leak checker takes that
// for a leak, in a module that it can no longer name, so in this build libraries stay loaded.
extern "C" int dlclose(void*) noexcept { return 0; }
#endif
