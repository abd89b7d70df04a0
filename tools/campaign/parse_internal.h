#pragma once
// Helpers shared by the section parsers.
#include "tools/campaign/source_model.h"

namespace qz7::campaign::detail {

// Resolves the names an attribute value may use (countries, alignments, target types, colours),
// recursively into inline tables and arrays.
void normalize(const std::string& key, Node& value);
Attributes rest_attributes(TableReader& reader);
// A colour as red + 256 x green + 65536 x blue, from [r, g, b] or the packed number.
int32_t packed_colour(const Node& n);

void parse_countries(const Node& table, CampaignSource& out);
void parse_map(const Node& table, CampaignSource& out);
void parse_units(const Node* units, const Node* arrivals, CampaignSource& out);

}  // namespace qz7::campaign::detail
