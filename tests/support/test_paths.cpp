// The paths behind test_paths.h, given by the build.
#include "support/test_paths.h"

const char* varrowBinaryPath() { return VARROW_BINARY_PATH; }
const char* varrowSharedDir() { return VARROW_SHARED_DIR_PATH; }
const char* varrowTestProg() { return VARROW_TEST_PROG_PATH; }
const char* varrowTestProgPie() { return VARROW_TEST_PROG_PIE_PATH; }
