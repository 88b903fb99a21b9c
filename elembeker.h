// The element prompt: how the program asks for one element at the console.
// The enumerator's console fill, Feltolt, and the demonstrations' Adatbeker
// ask for every element through it.

#ifndef ELEMBEKER_H
#define ELEMBEKER_H

// Writes the element prompt for row k, column g to standard output, as
// "kerem a(z) 1. sor,0. elemet:" for row 1, column 0, then reads one
// integer from standard input into x.
void Elembeker(int& x, int k, int g);

#endif
