// Frames laid into one sheet file the way the game cuts it (row-major, no
// gutters), written together with a contact sheet for people to review.
#pragma once

#include <string>

#include "sheet_frames.h"
#include "image.h"

// Where a generator writes: the game's data folder and the review folder.
struct OutputDirs {
  std::string data;
  std::string contact;
};

// Reads "<data dir> <contact dir>" from the command line; exits with a usage line otherwise.
OutputDirs ParseOutputDirs(int argc, char** argv);

class Sheet {
 public:
  explicit Sheet(const sheet::Layout& layout);

  const sheet::Layout& layout() const { return layout_; }
  const Image& image() const { return image_; }
  // Art of the frame's exact size replaces the frame; smaller art is centred in it.
  void Put(int frame, const Image& art);
  Image Frame(int frame) const;

 private:
  sheet::Layout layout_;
  Image image_;
};

// Writes `relativePath` (e.g. "511/gfx.png") under the data folder and its
// contact sheet under the review folder; exits the program if writing fails.
void WriteSheet(const OutputDirs& out, const std::string& relativePath, const Sheet& sheet);
// Writes a review picture of anything else under the review folder.
void WriteContact(const OutputDirs& out, const std::string& name, const Image& picture);
