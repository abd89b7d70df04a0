// The message boxes and the rename dialog of the main window, each made on first use and kept.
#include "app/main_window.h"
#include "dialogs/messages/message_boxes.h"
#include "dialogs/messages/rename_dialog.h"

namespace qz7 {

InformationMessageMainDialog& MainWindow::information_message_main_dialog() {
    if (!information_message_main_dialog_)
        information_message_main_dialog_ = std::make_unique<InformationMessageMainDialog>(*this);
    return *information_message_main_dialog_;
}

QuestionMessageMainDialog& MainWindow::question_message_main_dialog() {
    if (!question_message_main_dialog_)
        question_message_main_dialog_ = std::make_unique<QuestionMessageMainDialog>(*this);
    return *question_message_main_dialog_;
}

RenameDialog& MainWindow::rename_dialog() {
    if (!rename_dialog_) rename_dialog_ = std::make_unique<RenameDialog>(*this);
    return *rename_dialog_;
}

}  // namespace qz7
