// Leaks the sanitizer should not report in the JACK tests through windows:
// those of the JACK tests (midi/leak_suppressions_jack_test.cpp) and of the
// window tests (app/ui/leak_suppressions.cpp), in one program.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:jack_ringbuffer_create\nleak:libdb-5.3.so\nleak:libfontconfig.so\n";
}
