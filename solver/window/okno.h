// The solver as a window program.
#pragma once

#include "puzzle/files/snimky.h"

namespace tilesmith {

// Creates the application and the solver window and runs the message loop
// until the window is closed; returns the loop's exit code. With deska the
// board window opens beside it.
int spust_okno(int argc, char** argv, int vlaken = 1, const VolbySnimku& snimky = {}, bool deska = false);

}  // namespace tilesmith
