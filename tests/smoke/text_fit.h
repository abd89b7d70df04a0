#pragma once
// Every text the real program draws, watched as it is drawn: with the fonts the player has, a text
// must fit the rectangle it is given (one line, or the lines it wraps to). The texts that do not are
// listed once each, with the room they were given and the room they need.
#include <set>
#include <string>
#include <tuple>

namespace qz7::smoke {

class TextFit {
  public:
    // Watches every DrawText from now on.
    void watch();
    // Lists the texts cut off so far on stderr; true when there were none.
    bool report() const;

  private:
    // text, room given, room needed (width for one line, height for wrapped lines)
    std::set<std::tuple<std::string, int, int>> cut_;
};

}  // namespace qz7::smoke
