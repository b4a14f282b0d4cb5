#include "tablestate.h"

namespace {
// Bones are counted with the smaller value as the outer loop: 0-0..0-6, 1-1..1-6, ...
struct Pips {
    int top, bottom;
};
Pips pipsOf(int bone)
{
    int number = 1;
    for (int top = 0; top <= 6; ++top)
        for (int bottom = top; bottom <= 6; ++bottom, ++number)
            if (number == bone)
                return {top, bottom};
    return {0, 0};  // not a bone; painted blank rather than trusted
}
}  // namespace

int gettopnum(int bone) { return pipsOf(bone).top; }
int getbotnum(int bone) { return pipsOf(bone).bottom; }
