#include <gtest/gtest.h>

#include "dialogs/messages/message_dialog.h"
#include "tools/assetgen/interface_art.h"

namespace qz7::test {
namespace {

// The generated message skins put their button wells where the boxes draw their buttons, on any
// screen, and keep the text bands clear of them.
TEST(SkinLayout, MessageSkinsMatchTheBoxes) {
    for (const char* prefix : {"okay_message_dialog_", "yes_no_message_dialog_"})
        for (int size = 1; size <= 3; ++size) {
            const std::string name = prefix + std::to_string(size) + ".bmp";
            SCOPED_TRACE(name);
            const assetgen::SkinSpec* skin = assetgen::find_skin(name);
            ASSERT_TRUE(skin);
            EXPECT_GE(skin->height, 159);
            for (auto [w, h] : {std::pair{1024, 768}, std::pair{1280, 1024}, std::pair{1600, 1200}}) {
                const int32_t x0 = w / 2 - skin->width / 2, y0 = h / 2 - skin->height / 2;
                const std::vector<plat::gfx::Rect> buttons =
                    name[0] == 'o' ? okay_button_rects(w, y0) : yes_no_button_rects(w, y0);
                ASSERT_EQ(buttons.size(), skin->buttons.size());
                for (size_t i = 0; i < buttons.size(); ++i) {
                    const assetgen::SkinButton& b = skin->buttons[i];
                    EXPECT_EQ(buttons[i], (plat::gfx::Rect{x0 + b.x, y0 + b.y, x0 + b.x + b.w, y0 + b.y + b.h}));
                    EXPECT_GE(b.y, 101) << "the button stays below the second text band";
                }
            }
        }
}

}  // namespace
}  // namespace qz7::test
