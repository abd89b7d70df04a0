#pragma once
// Builds the campaign graph from a parsed source: defaults for everything the source leaves out,
// the source's values by name, and what the rules derive (tile and unit control, edge bits of rivers,
// roads and rails, unit classes and their copies of the country templates, the season).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/records/campaign.h"
#include "engine/store/format.h"
#include "tools/campaign/source_model.h"

namespace qz7::campaign {

// Raises SourceError at the first fault of the source.
Ref<Campaign> compile_campaign(const CampaignSource& source);

// Parses and compiles a source on disk (the main file and its includes).
Ref<Campaign> compile_campaign_file(const std::filesystem::path& main_file);
// As compile_campaign_file, for a campaign file: what no stored campaign could hold (a map past the
// reader's grid limits) is refused at its place. Campaigns made in memory, for tests, may be larger.
Ref<Campaign> compile_stored_campaign_file(const std::filesystem::path& main_file);

// As compile_stored_campaign_file, for a source already parsed.
Ref<Campaign> compile_stored_campaign(const CampaignSource& source);
// The stored bytes of a compiled campaign. A file larger than the game reads (`max_file_bytes`, the
// reader's own limit unless a caller gives a smaller one) is refused at the map's size: the map is what
// makes a campaign file large.
std::vector<uint8_t> stored_campaign_bytes(Campaign& campaign, const CampaignSource& source,
                                           size_t max_file_bytes = StoreLimits{}.max_file_bytes);

// The validator's issues as "file:line:column: issue": each at the value at fault when the source gave
// it, else at the table that wrote the record the issue names, else at the [campaign] table.
std::vector<std::string> located_issues(const CampaignSource& source, const std::vector<std::string>& issues);
// Parses and compiles one TOML text (no includes); `name` is the file name errors use.
Ref<Campaign> compile_campaign_text(std::string_view text, const std::string& name = "campaign.toml");

// The template set of a country's units: the major itself, 9 for Allied and 10 for Axis minors. A
// unit's sprite frame is its template's position in the stored unit template list, counted from 1.
int32_t unit_template_set(const Country& country);

}  // namespace qz7::campaign
