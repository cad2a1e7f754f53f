/*
 * Holds the one hook table; notices are dropped while none is connected.
 */
#include "core/hooks.h"

CoreHooks coreHooks;

void showNotice(const char* text) {
  if (coreHooks.notice) coreHooks.notice(text);
}
