// The element prompt; what it is for is at the top of elembeker.h.

#include "elembeker.h"

#include "folyammotor.h"

#include <iostream>

void konzol::Elembeker(int& x, int k, int g)
{
    std::cout << "kerem a(z) " << k << ". sor," << g << ". elemet:" << std::endl;
    // As `std::cin >> x`, but without allocating, whatever the answer's
    // length (see folyammotor.h).
    folyammotor::szamolvaso(std::cin) >> x;
}
