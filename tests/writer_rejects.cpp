// Compiled, not run: CTest compiles it once for each value of KIND and
// expects the line writer to refuse, with its message, each type that it
// would write otherwise than `<<` does (KIND 1 to 4) or that is not its to
// write (KIND 5 and 6), and to take an int, a char, std::endl and, since it
// cannot be told from std::endl as the code compiles, std::flush (KIND 0).

#if !defined(KIND)
#define KIND 0
#endif

#include "folyammotor.h"

#include <cstdint>
#include <ios>
#include <ostream>

void Write(std::ostream& out)
{
    folyammotor::sorkiiro line(out);
#if KIND == 1
    line << true;
#elif KIND == 2
    line << static_cast<signed char>(67);
#elif KIND == 3
    line << static_cast<unsigned char>(65);
#elif KIND == 4
    line << std::int8_t{66};
#elif KIND == 5
    line << 1L;
#elif KIND == 6
    line << std::hex;
#else
    line << 1 << ',' << std::flush << std::endl;
#endif
}
