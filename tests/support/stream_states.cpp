/*
 * Supplies a table of named stream preparations, and two helpers that settle a stream's state
 * after an exception. HoldToTheRule decides from the state and the mask whether the exception goes
 * on, and marks the stream through SetBadQuietly when nothing else has.
 */
#include "stream_states.h"

#include <locale>
#include <ostream>

const std::vector<StreamState>& StreamStates()
{
    static const std::vector<StreamState> states{
        {"Default", [](std::ios& /*s*/) {}},
        {"AnotherLocaleObject",
         [](std::ios& s) {
             // The locale owns the facet and deletes it, as its reference count starts at 0.
             s.imbue(std::locale(std::locale::classic(), new std::numpunct<char>));
         }},
        {"Showpos", [](std::ios& s) { s.setf(std::ios_base::showpos); }},
        {"Unitbuf", [](std::ios& s) { s.setf(std::ios_base::unitbuf); }},
        {"BasefieldCleared", [](std::ios& s) { s.unsetf(std::ios_base::basefield); }},
        {"AWidth", [](std::ios& s) { s.width(4); }},
    };
    return states;
}

void PrintTo(const StreamState& state, std::ostream* out)
{
    *out << state.name;
}

void SetBadQuietly(std::ios& s)
{
    const std::ios_base::iostate mask = s.exceptions();
    s.exceptions(std::ios_base::goodbit);
    s.setstate(std::ios_base::badbit);
    try {
        s.exceptions(mask);
    } catch (const std::ios_base::failure&) {
        // The mask is set back before this report; the caller reports the
        // failure, if at all.
    }
}

void HoldToTheRule(std::ios& s)
{
    if (s.bad() || (s.rdstate() & s.exceptions()) != 0) {
        // A bare throw passes on the exception being handled; outside a handler it would call
        // std::terminate.
        throw;
    }
    SetBadQuietly(s);
    if ((s.exceptions() & std::ios_base::badbit) != 0) {
        throw;
    }
}
