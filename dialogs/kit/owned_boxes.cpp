/*
 * Makes a message box at the first request and reuses it for later ones. The first caller's dialog
 * stays the box's owner, so one OwnedBoxes belongs to one dialog.
 */
#include "dialogs/kit/owned_boxes.h"

#include "app/main_window.h"

namespace qz7 {

InformationMessageDialog& OwnedBoxes::information(GameDialog& owner) {
    if (!information_) information_ = std::make_unique<InformationMessageDialog>(owner);
    return *information_;
}

QuestionMessageDialog& OwnedBoxes::question(GameDialog& owner) {
    if (!question_) question_ = std::make_unique<QuestionMessageDialog>(owner);
    return *question_;
}

bool OwnedBoxes::shown() const {
    // A box that was not made yet, or whose window does not exist, counts as not shown.
    auto up = [](const auto& d) { return d && d->exists() && d->is_visible(); };
    return up(information_) || up(question_);
}

bool OwnedBoxes::ask(GameDialog& owner, bool question, const std::string& title, const std::string& message) {
    MainWindow& main = owner.guard_window();
    // Named so that it lives until ask returns; an unnamed temporary would be gone before the box
    // opens.
    const ScreenInBuffer behind_the_box(owner);
    if (!question) {
        information(owner).activate_dialog(main, white, title, "", "", message);
        return false;
    }
    QuestionMessageDialog& box = this->question(owner);
    box.activate_dialog(main, white, title, "", "", message);
    return box.result_id() == plat::ui::IDYES;
}

}  // namespace qz7
