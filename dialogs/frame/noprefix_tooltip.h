#pragma once
// The tool tip of the main window's morale and flag tips and of the war map: it shows while its owner
// is inactive too, and "&" in a tip is shown as it stands.
#include "platform/ui/tooltip.h"

namespace qz7 {

class NoprefixTooltip : public plat::ui::ToolTip {
  public:
    static constexpr uint32_t default_style = plat::ui::TTS_ALWAYSTIP | plat::ui::TTS_NOPREFIX;
    int id = -1;

    bool create(plat::ui::Window& owner) { return ToolTip::create(owner, default_style); }
};

}  // namespace qz7
