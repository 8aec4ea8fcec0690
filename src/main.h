// The main loop of the program.
#pragma once

// Writes the banner and the description, then runs one calculation after another on the
// console until the operator answers 1 to the restart question or the input ends.
// Returns the exit status, 0.
int programa();
