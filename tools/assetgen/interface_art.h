#pragma once
// The pictures of "Interface\" and its Allied (A) and Axis (B) skin folders.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/assetgen/output.h"
#include "tools/assetgen/palette.h"

namespace qz7::assetgen {

// A button of a dialog skin: where the dialog draws its button frame, which the skin sets in a dark
// well. The dialog writes the caption on the frame itself.
struct SkinButton {
    int x, y, w, h;
};

struct SkinSpec {
    std::string name;  // file name without folder
    int width, height;
    std::string title;
    std::vector<SkinButton> buttons;
    // The wells, boxes and resting arrows of a dialog that draws its own contents over them; the
    // plain inner panel when none.
    std::function<void(Bitmap&, SkinSet)> inlay;
};

// The dialog skins that exist in the plain, A or B folders, at the sizes their dialogs centre.
const std::vector<SkinSpec>& dialog_skins();
const SkinSpec* find_skin(std::string_view name);

Bitmap paint_skin(const SkinSpec& shape, SkinSet set);
// Every other interface picture by file name; nullopt for a name the generator does not know.
std::optional<Bytes> interface_file(std::string_view name, SkinSet set);

}  // namespace qz7::assetgen
