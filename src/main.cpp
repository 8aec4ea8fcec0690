// The program's entry point: the main loop on the console's standard streams.
#include "ronda.h"

int main()
{
    return programa();
}
