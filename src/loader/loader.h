// The program-loader stage: started in place of the main program with the ELF
// path and the partition argument, it loads the ELF through the device layer
// and replaces itself with it. Whatever cannot be loaded ends it with status 0
// (back to the console's menu).
#pragma once
#include <string>
#include <vector>

// The argv[0] the new program gets: the load path, or "host:" and the file
// name for a program on a partition ("pfs0:/BIN/X.ELF" gives "host:X.ELF").
std::string programArgv0(const std::string& loadPath);

// The whole file at a device path; false when it cannot be read.
bool readProgram(const std::string& path, std::vector<unsigned char>* bytes);

enum class ProgramKind { Host, Console, Other };
// Host: an x86-64 executable of type 2; Console: a MIPS ELF; Other: anything else.
ProgramKind programKind(const std::vector<unsigned char>& bytes);

// Replace the process with the program. They return only on failure.
void execHostProgram(const std::vector<unsigned char>& bytes, const std::string& argv0);
// Hands the program to the VARROW_ELF_RUNNER command line (split into words,
// no shell), the program's file appended.
void execWithRunner(const char* runner, const std::vector<unsigned char>& bytes, const std::string& argv0);
