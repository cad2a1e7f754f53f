// Host side of the pad library.
#pragma once

// Closes both ports (tests). The ports open only while PADMAN runs.
void hostPadReset();
