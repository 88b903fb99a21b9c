// The element prompt; what it is for is at the top of elembeker.h.

#include "elembeker.h"

#include "folyammotor.h"

#include <iostream>

void konzol::Elembeker(int& x, int k, int g)
{
    std::cout << "kerem a(z) " << k << ". sor," << g << ". elemet:" << std::endl;
    // As `std::cin >> x`. While std::cin is plain, with the classic locale's
    // facets, skipws and a decimal basefield, as the program leaves it, the
    // number is read without allocating, whatever the answer's length;
    // otherwise it is read by `std::cin >> x` itself (see folyammotor.h).
    folyammotor::szamolvaso(std::cin) >> x;
}
