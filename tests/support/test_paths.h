// Where the tests find the program under test, the small programs they launch
// and the shared test data. The build gives these paths to test_paths.cpp
// alone, so that no other test file depends on where its checkout lives (one
// compiled test file then serves every checkout of the project).
#pragma once

const char* varrowBinaryPath();
const char* varrowSharedDir();
const char* varrowTestProg();
const char* varrowTestProgPie();

#define VARROW_BINARY varrowBinaryPath()
#define VARROW_SHARED_DIR varrowSharedDir()
#define VARROW_TEST_PROG varrowTestProg()
#define VARROW_TEST_PROG_PIE varrowTestProgPie()
