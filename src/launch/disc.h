// Disc recognition.
#pragma once

// Polls the drive's disc type (with the ESR refinement) and returns the refined type.
int pollDiscType();
