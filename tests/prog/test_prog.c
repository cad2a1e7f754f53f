/* A small program the launch tests start through the loader stage: it says
   what it was started with and ends with status 7. */
#include <stdio.h>

int main(int argc, char** argv) {
  printf("test program: argc=%d argv[0]=%s\n", argc, argc > 0 ? argv[0] : "(none)");
  return 7;
}
