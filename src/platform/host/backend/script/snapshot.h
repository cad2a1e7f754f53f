// Snapshots of the presented frame: PATH.png (the picture) and PATH.txt (one
// line "X Y COLOUR TEXT" for each text still visible, in drawing order).
#pragma once
#include <string>
#include <vector>

#include "platform/host/video/gs_frame.h"
#include "platform/host/video/gs_host.h"

std::string snapshotTextLine(const TextNote& note);
bool writeFramePng(const std::string& path, const Frame& frame, std::string* error);
bool writeSnapshot(const std::string& path, const Frame& frame, const std::vector<TextNote>& notes,
                   std::string* error);
