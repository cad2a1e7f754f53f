// The console program's state is held in parts, one a layer (the core's, the
// file layer's, the browser's ...), gathered by the program's state record
// (launch/console_state.h). That record makes its parts current for its
// lifetime; each layer reaches its own part, and those below it, through
// currentPart. The program's entry makes one for the whole run, each test a
// fresh one, so nothing a test leaves behind is seen by the next.
#pragma once

// Using a part with no state made is a fault of the program's entry: it stops
// with a message.
[[noreturn]] void consoleStateMissing();

template <class Part>
struct PartSlot {
  static inline Part* current = nullptr;
};

template <class Part>
Part& currentPart() {
  Part* part = PartSlot<Part>::current;
  if (!part) consoleStateMissing();
  return *part;
}
