// Font sets, the fontconfig lookup and the default provider.
#include "engine/text/FontSet.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <stdexcept>

namespace engine::text {

FontSet::FontSet(std::vector<std::unique_ptr<Font>> fonts) : fonts_(std::move(fonts)) {
    if (fonts_.empty()) throw std::invalid_argument("a font set needs at least one font");
    for (const auto& f : fonts_) {
        ascent_ = std::max(ascent_, f->ascent());
        lineSkip_ = std::max(lineSkip_, f->lineSkip());
    }
}

const Font& FontSet::FontFor(char32_t c) const {
    for (const auto& f : fonts_)
        if (f->HasGlyph(c)) return *f;
    return primary();
}

std::optional<std::filesystem::path> FindFontFile(const std::string& family) {
    if (!FcInit()) return std::nullopt;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return std::nullopt;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<std::filesystem::path> file;
    FcChar8* foundFamily = nullptr;
    FcChar8* foundFile = nullptr;
    // fontconfig always offers some font; only the family asked for counts.
    if (FcPatternGetString(match, FC_FAMILY, 0, &foundFamily) == FcResultMatch &&
        FcPatternGetString(match, FC_FILE, 0, &foundFile) == FcResultMatch &&
        FcStrCmpIgnoreCase(foundFamily, reinterpret_cast<const FcChar8*>(family.c_str())) == 0)
        file = reinterpret_cast<const char*>(foundFile);
    FcPatternDestroy(match);
    return file;
}

FontProvider::FontProvider(const std::vector<std::string>& families) {
    for (const std::string& family : families)
        if (auto file = FindFontFile(family)) files_.push_back(*file);
    if (files_.empty()) {
        std::string names;
        for (const std::string& family : families) names += (names.empty() ? "" : ", ") + family;
        throw FontError("none of these fonts is installed: " + names);
    }
}

const FontSet& FontProvider::At(int pixelSize) {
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
