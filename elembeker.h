// The element prompt: how the program asks for one element at the console.
// The enumerator's console fill, Feltolt, and the demonstrations' Adatbeker
// ask for every element through it. Its name stands in the namespace konzol
// (console), so that the library adds no global name beside the class's.

#ifndef ELEMBEKER_H
#define ELEMBEKER_H

namespace konzol {

// Writes the element prompt for row k, column g to standard output, as
// "kerem a(z) 1. sor,0. elemet:" for row 1, column 0, then reads one
// integer from standard input into x.
void Elembeker(int& x, int k, int g);

} // namespace konzol

#endif
