// libFuzzer target over the campaign source compiler: TOML in (a bundle of the main file and the files
// it includes, see source_bundle.h), a clear error or a checked campaign out. A source error names its
// place and is the expected refusal; any other failure, a crash, a leak or a hang is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/records/campaign_validator.h"
#include "fuzz/source_bundle.h"
#include "tools/campaign/compiler.h"
#include "tools/campaign/source_error.h"
#include "tools/campaign/source_loader.h"
#include "tools/campaign/source_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qz7;
    const auto files =
        fuzzing::split_source_bundle(std::string_view(reinterpret_cast<const char*>(data), size));
    const campaign::SourceFileReader read = [&](const std::string& name) -> std::optional<std::string> {
        const auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
    try {
        const Ref<Campaign> c = campaign::compile_campaign(
            campaign::parse_campaign(campaign::load_source(fuzzing::kBundleMain, read)));
        (void)validate_campaign(*c);
    } catch (const campaign::SourceError&) {
    }
    return 0;
}
