#include "tests/smoke/text_fit.h"

#include <cstdio>

#include "platform/gfx/dc.h"
#include "platform/gfx/text.h"

namespace qz7::smoke {

using namespace plat::gfx;

void TextFit::watch() {
    set_draw_text_observer([this](const TextDrawn& t) {
        if (t.text.empty() || !t.font || (t.format & DT_NOCLIP)) return;
        // The room the text takes in its font, measured as DrawText measures it.
        const DcRef scratch = create_compatible_dc(nullptr);
        scratch->select(t.font);
        Rect needed = t.rect;
        draw_text(*scratch, t.text, needed, t.format | DT_CALCRECT);
        const bool wraps = (t.format & DT_WORDBREAK) && !(t.format & DT_SINGLELINE);
        if (wraps && needed.height() > t.rect.height())
            cut_.emplace(t.text, t.rect.height(), needed.height());
        else if (!wraps && needed.width() > t.rect.width())
            cut_.emplace(t.text, t.rect.width(), needed.width());
    });
}

bool TextFit::report() const {
    for (const auto& [text, room, needed] : cut_)
        std::fprintf(stderr, "text cut off: \"%s\" needs %d pixels where it has %d\n", text.c_str(), needed,
                     room);
    return cut_.empty();
}

}  // namespace qz7::smoke
