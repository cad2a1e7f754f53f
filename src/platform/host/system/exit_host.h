// Ending the process from anywhere: output flushed, window closed, no
// destructors of the program's globals run (the console never unwinds).
#pragma once

[[noreturn]] void hostExit(int status);
