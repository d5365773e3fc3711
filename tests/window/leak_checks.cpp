// The window tests run SDL with X11, Mesa and D-Bus inside the test
// process itself. Those libraries keep allocations for the life of the
// process, which the leak checker would report when the process ends.
// Memory errors are still caught here; leaks in the program's own code are
// checked by every other test binary and by the program runs these tests
// start.
extern "C" int __lsan_is_turned_off() { return 1; }
