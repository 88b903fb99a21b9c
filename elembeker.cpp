// The element prompt; what it is for is at the top of elembeker.h.

#include "elembeker.h"

#include "folyammotor.h"

#include <iostream>

void konzol::Elembeker(int& x, int k, int g)
{
    std::cout << "kerem a(z) " << k << ". sor," << g << ". elemet:" << std::endl;
    // As `std::cin >> x`: a reader made for one answer flushes the tied
    // stream before it, as `>>` does. On std::cin as the program leaves it,
    // the number is read without allocating, whatever the answer's length;
    // szamolvaso's comment in folyammotor.h says when.
    folyammotor::szamolvaso(std::cin) >> x;
}
