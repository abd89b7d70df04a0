#pragma once
// Steps of the compiler shared between its files.
#include "engine/records/campaign.h"
#include <map>
#include <string_view>
#include <vector>

#include "tools/campaign/source_model.h"

namespace qz7::campaign::detail {

void compile_countries(const CampaignSource& source, Campaign& campaign);
void compile_map(const CampaignSource& source, Campaign& campaign);
void compile_units(const CampaignSource& source, Campaign& campaign);

// Resolves the names an event's attributes may use: places by their resource names wherever a
// position goes, `{ first, regions }` cell lists, named decisions and `list = "always"`.
class EventNames {
public:
    EventNames(const CampaignSource& source, const Campaign& campaign);
    void resolve(std::string_view event_class, Attributes& attributes) const;

private:
    MapPosition place(const Node& n) const;
    int32_t region(const Node& n) const;
    Node region_cells(const Node& table) const;
    Node always(std::string_view list_class, const Node& value) const;
    void resolve_value(const std::string& key, Node& value) const;

    const CampaignSource& source_;
    const Campaign& campaign_;
    std::map<std::string, std::vector<MapPosition>> places_;
};

}  // namespace qz7::campaign::detail
