// The run's set-up and its end; what they are for is at the top of futas.h.

#include "futas.h"

#include "hibafigyelo.h"
#include "kapcsolok.h"

#include <exception>
#include <iostream>
#include <new>

int Futtat(int argc, char* argv[], void (*bemutatok)())
{
    // Running out of memory ends the run where it happens, after the lines
    // written so far, with one line that says so and exit status 1. Below a
    // certain cap the runtime cannot allocate the exception itself, and no
    // program gets a say.
    try {
        // Nothing in the program reads or writes standard input and output
        // through C stdio, and the watcher writes its lines on standard error
        // through C stdio alone, so the C++ standard streams may keep buffers
        // of their own. The demonstrations still flush every line they write;
        // the text of --help or --version is flushed once, whole.
        std::ios_base::sync_with_stdio(false);
        Hibafigyelo figyelo;

        // --help and --version read nothing; a write error is reported as
        // on any other run.
        if (const char* valasz = Kerdes(argc, argv)) {
            std::cout << valasz << std::flush;
            return figyelo.Jelent();
        }

        // A shape within the limits that the machine cannot hold, or any
        // other std::exception thrown, ends the demonstrations; what they
        // hold is released before the report.
        try {
            bemutatok();
        } catch (const std::bad_alloc&) {
            return figyelo.Jelent("out of memory");
        } catch (const std::exception& e) {
            return figyelo.Jelent(e.what());
        }
        return figyelo.Jelent();
    } catch (const std::bad_alloc&) {
        // Out of memory before the watcher stands (as the standard streams
        // take their buffers, say: Hibafigyelo::Megszakit says what that
        // leaves of std::cerr), or in the watcher's own report.
        return Hibafigyelo::Megszakit("out of memory");
    }
}
