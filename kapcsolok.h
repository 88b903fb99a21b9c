// The program's two options, --help and --version.
//
// A reader of the demonstrations may pass this file by: the demonstrations
// take no arguments, and these two only print a text and end the run.

#ifndef KAPCSOLOK_H
#define KAPCSOLOK_H

// The text the first of --help and --version among the arguments asks for,
// or null when neither is there. Every other argument is passed over.
const char* Kerdes(int argc, char* argv[]);

#endif
