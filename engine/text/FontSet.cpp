// Font sets, the fontconfig lookup and the default provider.
#include "engine/text/FontSet.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace engine::text {
namespace {

// The installed file of `family`; fontconfig always offers some font, so only a match of the
// family asked for counts.
std::optional<std::filesystem::path> FindFontFile(FcConfig* config, const std::string& family) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return std::nullopt;
    // Both substitution calls have to come before FcFontMatch: the first applies the
    // configuration's rules and aliases, the second fills in whatever the name left unset.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    // The match is a pattern of its own, so the request can be released here, before the null
    // test, and neither exit leaks it.
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<std::filesystem::path> file;
    FcChar8* foundFamily = nullptr;
    FcChar8* foundFile = nullptr;
    // Both strings belong to `match`, so the path is copied into `file` before that pattern is
    // destroyed. Only the first family name of the match is compared, ignoring case.
    if (FcPatternGetString(match, FC_FAMILY, 0, &foundFamily) == FcResultMatch &&
        FcPatternGetString(match, FC_FILE, 0, &foundFile) == FcResultMatch &&
        FcStrCmpIgnoreCase(foundFamily, reinterpret_cast<const FcChar8*>(family.c_str())) == 0)
        file = reinterpret_cast<const char*>(foundFile);
    FcPatternDestroy(match);
    return file;
}

}  // namespace

FontSet::FontSet(std::vector<std::unique_ptr<Font>> fonts) : fonts_(std::move(fonts)) {
    if (fonts_.empty()) throw std::invalid_argument("a font set needs at least one font");
    for (const auto& f : fonts_) {
        // Each metric is a maximum taken separately. With ascents of 18 and 22 the set reports 22,
        // and RenderLayout then draws the first font's runs 4 pixels lower so that the baselines
        // meet.
        ascent_ = std::max(ascent_, f->ascent());
        lineSkip_ = std::max(lineSkip_, f->lineSkip());
    }
}

const Font& FontSet::FontFor(char32_t c) const {
    for (const auto& f : fonts_)
        if (f->HasGlyph(c)) return *f;
    return primary();
}

FontProvider::FontProvider(const std::vector<std::string>& families) {
    // A configuration of our own, released after the lookups, rather than fontconfig's global one.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) throw FontError("cannot load the fontconfig configuration");
    for (const std::string& family : families)
        if (auto file = FindFontFile(config, family)) files_.push_back(*file);
    FcConfigDestroy(config);
    // Some families may be absent as long as one file was found; `files_` keeps the order of
    // `families`, which becomes the fallback order in FontFor.
    if (files_.empty()) {
        std::string names;
        for (const std::string& family : families) names += (names.empty() ? "" : ", ") + family;
        throw FontError("none of these fonts is installed: " + names);
    }
}

const FontSet& FontProvider::At(int pixelSize) {
    // Indexing inserts an empty entry for a new size. If opening a font throws below, the entry
    // stays null and the next call for that size tries again. A finished set lives on the heap and
    // is not replaced, so references to it hold while the provider exists.
    auto& set = sets_[pixelSize];
    if (!set) {
        std::vector<std::unique_ptr<Font>> fonts;
        for (const auto& file : files_) fonts.push_back(std::make_unique<Font>(file, pixelSize));
        set = std::make_unique<FontSet>(std::move(fonts));
    }
    return *set;
}

FontProvider& FontProvider::Default() {
    static FontProvider provider(
        {"Noto Naskh Arabic", "Noto Sans Arabic", "Noto Sans", "DejaVu Sans"});
    return provider;
}

}  // namespace engine::text
