#pragma once

// Writes standard output and standard error to the console of the process
// that started the program, if there is one; under a debugger without such a
// console, to a console of the program's own. Otherwise they go nowhere.
void attachToConsole();
