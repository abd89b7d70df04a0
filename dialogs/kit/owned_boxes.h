#pragma once
// The okay and yes/no boxes a skinned dialog opens over itself, each made at its first use and kept
// for the run.
#include <memory>
#include <string>

#include "dialogs/messages/message_boxes.h"

namespace qz7 {

class OwnedBoxes {
  public:
    InformationMessageDialog& information(GameDialog& owner);
    QuestionMessageDialog& question(GameDialog& owner);
    // Either box is up: the owner holds its paint meanwhile.
    bool shown() const;
    // Shows the okay box (`question` false) or the yes/no box over the owner as it stands on the
    // screen: the owner's screen is copied into its back buffer, which the box paints behind it.
    // True when the player answered yes.
    bool ask(GameDialog& owner, bool question, const std::string& title, const std::string& message);

  private:
    std::unique_ptr<InformationMessageDialog> information_;
    std::unique_ptr<QuestionMessageDialog> question_;
};

}  // namespace qz7
