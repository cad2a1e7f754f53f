// Media kept outside the console root. Image files named on the command line
// (--card0, --card1, --hdd, --disc) stand in for the root's own media, and a
// file dropped on the window goes where it belongs: a disc image into the
// tray, a card image mounted as a virtual card. Neither is copied or linked
// into the root. Each file is held as the root's own media are: a card while
// it is mounted, and every named file for the whole run against a second
// Varrow (an advisory lock that the system lets go of when the process ends).
#pragma once
#include <string>
#include <vector>

enum class MediaKind { Card, Disk, Disc, Unknown };

// What a host file holds, by its content: a memory card image, a formatted
// hard-disk (APA) image, a disc (an ISO 9660 image, or a folder as cdrom/ is).
MediaKind hostMediaKind(const std::string& path);

// The image files of the command line ("" for the root's own).
struct MediaFileOptions {
  std::string card[2];
  std::string hdd;
  std::string disc;
};

// The part of the host's state: the files locked for the run.
struct MediaFilesState {
  MediaFilesState() = default;
  MediaFilesState(const MediaFilesState&) = delete;
  MediaFilesState& operator=(const MediaFilesState&) = delete;
  ~MediaFilesState();
  std::vector<int> locks;  // open descriptors holding a lock each
};

// Registers the media's part of the state kept across a program start.
void hostSetupMedia();

// Checks and locks the named files and puts them in place of the root's own
// media (after the root is open). False, with one line saying which file and
// why in *error, when a file is missing, is not what its option asks for, or
// is in use by another Varrow; nothing is changed then.
bool hostUseMediaFiles(const MediaFileOptions& options, std::string* error);

// A file dropped on the window. *message says what became of it, or why nothing did.
bool hostDropFile(const std::string& path, std::string* message);
