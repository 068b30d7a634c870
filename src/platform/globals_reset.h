// SPDX-License-Identifier: MIT
// The game keeps the state its parts share in plain globals, each part's in
// its own header. Beside their definitions every part registers how to put
// its globals back to program start, and resetGameGlobals() runs every
// registered reset: whatever parts a program links, all of them start
// afresh (every test fixture calls it), and a part it does not link has no
// globals to reset. The resets are independent of one another.
#pragma once

using GlobalsReset = void (*)();

// Adds `reset` to those resetGameGlobals() runs; true, so that a part
// registers in the initialiser of a namespace-scope constant.
bool registerGlobalsReset(GlobalsReset reset);

// Every registered part's globals back to program start.
void resetGameGlobals();
