// The run: what the program does around its three demonstrations.
//
// A reader of the demonstrations may pass this file by. Before them the
// standard streams are set up and the error watcher (hibafigyelo.h) starts,
// and --help and --version are answered (kapcsolok.h); after them, or when
// something ends them early, the watcher reports, and its report gives the
// run's exit status.

#ifndef FUTAS_H
#define FUTAS_H

// Runs the program with the arguments main() was given: the demonstrations,
// unless an option asks for a text alone. The exit status: 1 when a
// standard stream failed, memory ran out or another std::exception ended the
// demonstrations, each with its line on standard error; else 0.
int Futtat(int argc, char* argv[], void (*bemutatok)());

#endif
